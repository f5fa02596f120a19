/*
 * Holds tables of positions, keyed by a window's object name, and the functions that play one into
 * an open window. An entry works the window's controls through the hands helpers; typeFrom looks
 * it up and runs it, calculateFrom adds the interval and the click on btnOk, and
 * calculateThreeLots then moves the slider. A window without an entry yields false and stays
 * untouched, while a control that hands cannot find throws. Entries click and add without
 * resetting anything first, so they suit a freshly opened window.
 */
#pragma once

// The windows with a price ladder (the analysers, the sensitivity charts, the margin calculators) worked as a
// user works them with index-option figures (strikes 5800 to 6000, premiums 72.5 to 215.5, interval 50; or the
// three-lot positions around 4400): keys into the named edits, clicks on the named buttons and radio items.

#include "platform/grid/spread.h"
#include "support/user_hands.h"

#include <QComboBox>
#include <QWidget>
#include <functional>
#include <map>

namespace positions {

using hands::choose;
using hands::click;
using hands::type;
using hands::typeRow;

// The inputs of one position per analyser (by object name), without pressing 確定.
inline const std::map<QString, std::function<void(QWidget&)>>& positionsByWindow() {
    // Built at the first call and kept until the program ends, so the reference handed out stays
    // valid. The keys must equal objectName() exactly.
    static const std::map<QString, std::function<void(QWidget&)>> table = {
        {"frm02",
         [](QWidget& w) {
             // Set by index through the box itself, not by keys; its change signal still fires
             // when the index differs from the current one.
             w.findChild<QComboBox*>("cmbOptType")->setCurrentIndex(1);
             type(w, "txtNum", "2");
             type(w, "txtStrike", "5900");
             type(w, "txtPremium", "150");
         }},
        {"frm05",
         [](QWidget& w) {
             // Both legs share the strike 5900; their premiums make 150 + 135.5 = 285.5 points.
             typeRow(w, 1, "1", "5900", "150");
             typeRow(w, 3, "1", "5900", "135.5");
         }},
        {"frm06",
         [](QWidget& w) {
             // The strikes lie 200 points apart, the premiums 215.5 - 72.5 = 143.
             typeRow(w, 1, "1", "5800", "215.5");
             typeRow(w, 2, "1", "6000", "72.5");
         }},
        {"frm07",
         [](QWidget& w) {
             // Single edits here, not numbered rows, so typeRow does not serve. The units stand 1
             // to 4 (50 and 200); hundredsOfLotsByWindow turns them round to 4 to 1.
             type(w, "txtBeta", "1");
             type(w, "txtUnit1", "50");
             type(w, "txtUnit2", "200");
             type(w, "txtStrike1", "5800");
             type(w, "txtPrm1", "72.5");
             type(w, "txtFNum", "1");
             type(w, "txtFuture", "5900");
         }},
        {"frm012",
         [](QWidget& w) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
             // The empty quantities leave the lots as the window holds them;
             // threeLotPositionsByWindow types 1, 3 and 1 instead.
             typeRow(w, 1, "", "5800", "215.5");
             typeRow(w, 2, "", "5900", "150");
             typeRow(w, 3, "", "6000", "72.5");
         }},
        {"frm013",
         [](QWidget& w) {
             choose(w, "rds1", 1);
             choose(w, "rds2", 1);
             // 5850 and 5950 are multiples of 50 but not of 100, so they go with the interval 50
             // that calculateFrom types.
             typeRow(w, 1, "", "5800", "72.5");
             typeRow(w, 2, "", "5850", "110");
             typeRow(w, 3, "", "5950", "180");
             typeRow(w, 4, "", "6000", "215.5");
         }},
        {"frm014",
         [](QWidget& w) {
             // The rows follow the choice in rds1: item 1 goes with rows 3 and 4 here, item 0 with
             // rows 1 and 2 in the later tables. Change the two together.
             choose(w, "rds1", 1);
             choose(w, "rds2", 1);
             typeRow(w, 3, "", "5800", "72.5");
             typeRow(w, 4, "", "6000", "215.5");
         }},
        {"frm03",
         [](QWidget& w) {
             // The number of a box is that of the row typed below, so a leg moved to another row
             // takes its box with it. A click toggles a check box, so a second run on the same
             // window would untick it.
             click(w, "chk2");
             click(w, "chk3");
             typeRow(w, 2, "1", "6000", "72.5");
             typeRow(w, 3, "2", "5800", "215.5");
         }},
        {"frm10",
         [](QWidget& w) {
             // The edits typed match the side clicked: chkSell with txtNumSell and txtSellPrice,
             // chkBuy in the three-lot table with txtNumBuy and txtBuyPrice.
             click(w, "chkSell");
             type(w, "txtNumSell", "1");
             type(w, "txtSellPrice", "5900");
             click(w, "chk1");
             typeRow(w, 1, "2", "6000", "72.5");
         }},
        {"frm019",
         [](QWidget& w) {
             // Two legs added to the list and ticked there (the cell, then the space bar).
             hands::addPortfolioLeg(w, "買買權", "1", "5800", "215.5", 1);
             // The last argument is the list row to tick, so the list has to be empty beforehand
             // for the legs to land in rows 1 and 2.
             hands::addPortfolioLeg(w, "賣買權", "1", "6000", "72.5", 2);
         }},
        {"frm04",
         [](QWidget& w) {
             // Item 2 of rds1 goes with rows 3 and 4; the later tables choose item 0 and type rows
             // 1 and 2.
             choose(w, "rds1", 2);
             choose(w, "rds2", 0);
             click(w, "rdTrade2");
             typeRow(w, 3, "", "5800", "72.5");
             typeRow(w, 4, "", "6000", "215.5");
         }},
        // The tools with a price ladder: the sensitivity charts and the margin calculators.
        {"frm015",
         [](QWidget& w) {
             const char* inputs[][2] = {{"Edit1", "5900"}, {"Edit2", "5800"}, {"Edit3", "0.02"},
                                        {"Edit4", "0.25"}, {"Edit5", "0.3"},  {"Edit11", "0"}};
             for (const auto& [edit, value] : inputs)
                 type(w, edit, value);
         }},
        {"frm501",
         [](QWidget& w) {
             type(w, "txtStrike", "5900");
             type(w, "txtPremium", "150");
             type(w, "txtNum", "2");
         }},
        {"frm503",
         [](QWidget& w) {
             // The same figures as for frm05, but in rows 2 and 4 instead of 1 and 3.
             typeRow(w, 2, "1", "5900", "150");
             typeRow(w, 4, "1", "5900", "135.5");
         }},
    };
    return table;
}

// Positions around 4400 with legs of one and three lots (strikes 4300 to 4500, premiums 101.5 to 220), whose
// slider box shows losses of some hundreds at kThreeLotPrice: the figures of the window pictures.
inline const std::map<QString, std::function<void(QWidget&)>>& threeLotPositionsByWindow() {
    // frm015, frm501 and frm503 have no entry here, so calculateThreeLots returns false for them
    // before any key or click.
    static const std::map<QString, std::function<void(QWidget&)>> table = {
        {"frm02",
         [](QWidget& w) {
             w.findChild<QComboBox*>("cmbOptType")->setCurrentIndex(0);
             type(w, "txtNum", "3");
             type(w, "txtStrike", "4400");
             type(w, "txtPremium", "154");
         }},
        {"frm05",
         [](QWidget& w) {
             choose(w, "rds2", 1);
             typeRow(w, 1, "3", "4500", "101.5");
             typeRow(w, 3, "3", "4400", "154");
         }},
        {"frm06",
         [](QWidget& w) {
             typeRow(w, 1, "3", "4400", "154");
             typeRow(w, 2, "3", "4500", "101.5");
         }},
        {"frm07",
         [](QWidget& w) {
             type(w, "txtBeta", "1");
             type(w, "txtUnit1", "50");
             type(w, "txtUnit2", "200");
             type(w, "txtStrike1", "4400");
             type(w, "txtPrm1", "101.5");
             type(w, "txtFNum", "1");
             type(w, "txtFuture", "4465");
         }},
        {"frm012",
         [](QWidget& w) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
             typeRow(w, 1, "1", "4300", "220");
             typeRow(w, 2, "3", "4400", "154");
             typeRow(w, 3, "1", "4500", "101.5");
         }},
        {"frm013",
         [](QWidget& w) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
             typeRow(w, 1, "3", "4300", "220");
             typeRow(w, 2, "1", "4400", "154");
             typeRow(w, 3, "1", "4450", "128");
             typeRow(w, 4, "3", "4500", "101.5");
         }},
        {"frm014",
         [](QWidget& w) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
             typeRow(w, 1, "1", "4400", "154");
             typeRow(w, 2, "3", "4500", "101.5");
         }},
        {"frm03",
         [](QWidget& w) {
             click(w, "chk1");
             click(w, "chk2");
             typeRow(w, 1, "3", "4400", "154");
             typeRow(w, 2, "3", "4500", "101.5");
         }},
        {"frm10",
         [](QWidget& w) {
             click(w, "chkBuy");
             type(w, "txtNumBuy", "1");
             type(w, "txtBuyPrice", "4465");
             click(w, "chk3");
             typeRow(w, 3, "1", "4400", "101.5");
         }},
        {"frm019",
         [](QWidget& w) {
             // The kind is found by its text, which must match an entry of cmbOptType exactly;
             // without a match findText gives -1 and the box is left with no choice.
             hands::addPortfolioLeg(w, "買買權", "3", "4400", "154", 1);
             hands::addPortfolioLeg(w, "賣買權", "3", "4500", "101.5", 2);
         }},
        {"frm04",
         [](QWidget& w) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
             click(w, "rdTrade2");
             typeRow(w, 1, "1", "4500", "101.5");
             typeRow(w, 2, "3", "4400", "154");
         }},
    };
    return table;
}

// Positions of hundreds of lots around 29500 (strikes 29000 to 30500, premiums 700.5 to 1999.55) for the interval
// 500: profits of seven digits and more, as large as the window tests work them.
inline const std::map<QString, std::function<void(QWidget&)>>& hundredsOfLotsByWindow() {
    // Not for calculateFrom, which would type the interval 50: run these with typeFrom and type
    // 500 separately. The strikes are multiples of 500 to suit it.
    static const std::map<QString, std::function<void(QWidget&)>> table = {
        {"frm02",
         [](QWidget& w) {
             w.findChild<QComboBox*>("cmbOptType")->setCurrentIndex(1);
             // The premium alone comes to 999 x 1500.25 = 1498749.75 points, already seven digits
             // before the decimal point.
             type(w, "txtNum", "999");
             type(w, "txtStrike", "29500");
             type(w, "txtPremium", "1500.25");
         }},
        {"frm05",
         [](QWidget& w) {
             choose(w, "rds2", 1);
             typeRow(w, 1, "999", "30000", "999.75");
             typeRow(w, 3, "497", "29000", "1999.55");
         }},
        {"frm06",
         [](QWidget& w) {
             typeRow(w, 1, "999", "29000", "1999.55");
             typeRow(w, 2, "500", "30000", "999.75");
         }},
        {"frm07",
         [](QWidget& w) {
             type(w, "txtBeta", "1.2");
             type(w, "txtUnit1", "200");
             type(w, "txtUnit2", "50");
             type(w, "txtStrike1", "29000");
             type(w, "txtPrm1", "999.75");
             type(w, "txtFNum", "999");
             type(w, "txtFuture", "29500");
         }},
        {"frm012",
         [](QWidget& w) {
             choose(w, "rds1", 1);
             choose(w, "rds2", 1);
             // The outer legs add up to 500 + 497 = 997 lots against 999 in the middle, so the
             // quantities do not balance.
             typeRow(w, 1, "500", "29000", "1999.55");
             typeRow(w, 2, "999", "29500", "1500.25");
             typeRow(w, 3, "497", "30000", "999.75");
         }},
        {"frm013",
         [](QWidget& w) {
             choose(w, "rds1", 1);
             choose(w, "rds2", 1);
             typeRow(w, 1, "500", "29000", "1999.55");
             typeRow(w, 2, "999", "29500", "1500.25");
             typeRow(w, 3, "999", "30000", "999.75");
             typeRow(w, 4, "497", "30500", "700.5");
         }},
        {"frm014",
         [](QWidget& w) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 1);
             typeRow(w, 1, "999", "30000", "999.75");
             typeRow(w, 2, "500", "29000", "1999.55");
         }},
        {"frm03",
         [](QWidget& w) {
             click(w, "chk1");
             click(w, "chk2");
             typeRow(w, 1, "999", "29000", "1999.55");
             typeRow(w, 2, "500", "30000", "999.75");
         }},
        {"frm10",
         [](QWidget& w) {
             click(w, "chkSell");
             type(w, "txtNumSell", "999");
             type(w, "txtSellPrice", "29500");
             click(w, "chk3");
             typeRow(w, 3, "500", "29000", "999.75");
         }},
        {"frm019",
         [](QWidget& w) {
             hands::addPortfolioLeg(w, "買買權", "999", "29000", "1999.55", 1);
             // A sold put, where the other tables sell a call: like the bought call it gains as
             // the price rises, so the two results add up instead of offsetting each other.
             hands::addPortfolioLeg(w, "賣賣權", "500", "30000", "999.75", 2);
         }},
        {"frm04",
         [](QWidget& w) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
             click(w, "rdTrade2");
             typeRow(w, 1, "500", "30000", "999.75");
             typeRow(w, 2, "999", "29000", "1999.55");
         }},
        {"frm015",
         [](QWidget& w) {
             const char* inputs[][2] = {{"Edit1", "29500"}, {"Edit2", "29000"}, {"Edit3", "0.02"},
                                        {"Edit4", "0.25"},  {"Edit5", "0.3"},   {"Edit11", "0"}};
             for (const auto& [edit, value] : inputs)
                 type(w, edit, value);
             // Only this table sets the chart type; the frm015 entry of positionsByWindow leaves
             // it as the window has it.
             w.findChild<QComboBox*>("cmbChartType")->setCurrentIndex(0);
         }},
    };
    return table;
}

// Positions of a hundred thousand lots (99999 at strikes 20000 and 20100, premiums 9999.5 and 9000.25) for the
// interval 1000: figures that run to a billion.
inline const std::map<QString, std::function<void(QWidget&)>>& hugeQuantitiesByWindow() {
    static const std::map<QString, std::function<void(QWidget&)>> table = {
        {"frm02",
         [](QWidget& w) {
             // 99999 x 9999.5 = 999940000.5 points of premium, just under a billion. The kind of
             // option is left as the window has it.
             type(w, "txtNum", "99999");
             type(w, "txtStrike", "20000");
             type(w, "txtPremium", "9999.5");
         }},
        {"frm06",
         [](QWidget& w) {
             // Each leg's premium nears a billion, yet their difference is 99999 x 999.25 =
             // 99924000.75, a digit shorter, so the widest figures are those of single legs.
             typeRow(w, 1, "99999", "20000", "9999.5");
             typeRow(w, 2, "99999", "20100", "9000.25");
         }},
        {"frm019",
         [](QWidget& w) {
             hands::addPortfolioLeg(w, "買買權", "99999", "20000", "9999.5", 1);
             hands::addPortfolioLeg(w, "賣買權", "99999", "20100", "9000.25", 2);
         }},
    };
    return table;
}

// Between the strikes 4400 and 4500 and off the 50 grid. For frm019 at expiry, the bought call is
// worth 52 against 154 paid, -102 a lot and -306 for three; the sold call keeps 101.5 a lot,
// +304.5; together -1.5 points.
constexpr int kThreeLotPrice = 4452;

// The window's position of the table typed, without pressing a button; false when the window has none there.
inline bool typeFrom(const std::map<QString, std::function<void(QWidget&)>>& table, QWidget& window) {
    const auto position = table.find(window.objectName());
    if (position == table.end())
        return false;
    // May throw halfway through when a control is missing, leaving the window partly filled.
    position->second(window);
    return true;
}

// The window's position of the table typed, the interval 50, then 確定; false when the window has none there.
inline bool calculateFrom(const std::map<QString, std::function<void(QWidget&)>>& table, QWidget& window) {
    if (!typeFrom(table, window))
        return false;
    // Typed after the position and before the click, so that the button finds all the inputs in
    // place.
    type(window, "txtRgs", "50");
    click(window, "btnOk");
    return true;
}

inline bool calculate(QWidget& window) {
    return calculateFrom(positionsByWindow(), window);
}

// The three-lot position, 確定, and the price slider at kThreeLotPrice.
inline bool calculateThreeLots(QWidget& window) {
    if (!calculateFrom(threeLotPositionsByWindow(), window))
        return false;
    // A price beyond the slider's range stops at the nearer end, so true means that the position
    // was calculated, not that the slider stands at 4452.
    hands::slide(window, kThreeLotPrice);
    return true;
}

} // namespace positions
