#include "legrows_window.h"
#include "reports/frpt005.h"
#include "strategies/basic/fm06.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <stdexcept>

namespace {

using SpreadWindow = LegRowsWindow<Tfrm06>;

const QColor kWhite(255, 255, 255), kYellow(255, 255, 0), kGrey(212, 208, 200);

// Bull call spread: buy 1 call 100 at 5, sell 1 call 110 at 2, interval 1.
void typeBullCallExample(const SpreadWindow& w) {
    w.typeRow(1, "1", "100", "5");
    w.typeRow(2, "1", "110", "2");
}

TEST_F(SpreadWindow, AnalysesTheBullCallSpreadExample) {
    typeBullCallExample(*this);
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(0, 0), "股票價格");
    EXPECT_EQ(cell(1, 0), "90");
    EXPECT_EQ(cell(20, 0), "109");
    const QStringList labels{"買買權權利金", "買買權獲利益", "賣買權權利金", "賣買權獲利益", "總獲利益"};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(cell(0, r), labels[r - 1]);
    for (int c = 1; c <= 20; ++c) {
        EXPECT_EQ(cell(c, 1), "-5");
        EXPECT_EQ(cell(c, 3), "2");
    }
    // At 90: long call -5, short call +2, total -3; at 109: 4, 2, 6.
    EXPECT_EQ(cell(1, 2), "-5.00");
    EXPECT_EQ(cell(1, 4), "2.00");
    EXPECT_EQ(cell(1, 5), "-3.00");
    EXPECT_EQ(cell(20, 2), "4.00");
    EXPECT_EQ(cell(20, 5), "6.00");

    // The position chart: the ladder point at 100 gives way to the two strikes' exact points.
    const auto& total = points("Chart3", 0);
    ASSERT_EQ(total.size(), 21u);
    EXPECT_EQ(total[10].x, 100);
    EXPECT_EQ(total[10].y, -3);
    EXPECT_EQ(total.back().x, 110);
    EXPECT_EQ(total.back().y, 7);
    EXPECT_EQ(total.back().label, "110");
    EXPECT_EQ(total.back().colour, QColor(255, 0, 0));
    EXPECT_EQ(points("Chart1", 0).size(), 20u);

    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], "買1單位買權,執行價格在100,權利金每單位為5");
    EXPECT_EQ(lines[1], "賣1單位買權,執行價格在110,權利金每單位為2");
    EXPECT_EQ(lines[2], "Bull Call Spread");
    EXPECT_EQ(lines[3], "此為看多買權價差交易");
    EXPECT_EQ(lines[4], "損益平點:103.00");
    EXPECT_EQ(lines[5], "當現貨價格大於103.00部位開始獲利");
    EXPECT_EQ(lines[6], ",而當現貨價格小於103.00部位開始損失");
    EXPECT_EQ(lines[7], "當現貨價格為100.00時,為此部位的最大損失:-3.00");
    EXPECT_EQ(lines[8], "當現貨價格為110.00時,為此部位的最大獲利:7.00");
    EXPECT_TRUE(lines[9].startsWith("在標的物行情看漲(Bullish)"));
    EXPECT_TRUE(lines[10].startsWith("看多價差交易即買進一個較低價買權"));

    QSlider* slider = named<QSlider>("TrackBar1");
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->minimum(), 90);
    EXPECT_EQ(slider->maximum(), 109);
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());
}

TEST_F(SpreadWindow, PriceSliderShowsTheLegsAtOneHundredAndFive) {
    typeBullCallExample(*this);
    click("btnOk");
    moveSlider("TrackBar1", 105);
    EXPECT_EQ(text("txtStk"), "105");
    EXPECT_EQ(text("txtPt1"), "0.00"); // 105 - 100 - 5
    EXPECT_EQ(text("txtPt2"), "2.00");
    EXPECT_EQ(text("txtDNum1"), "1");
    EXPECT_EQ(text("txtTPt1"), "0.00");
    EXPECT_EQ(text("txtTPt2"), "2.00");
    EXPECT_EQ(text("txtTPt"), "2.00");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(named<QLabel>("lbOp2")->text(), "賣Call獲利");
    EXPECT_EQ(named<QLabel>("lbTOp1")->text(), "買Call總獲利");
    EXPECT_EQ(named<QLabel>("lbTOp2")->text(), "賣Call總獲利");
    // Green cursor lines: the leg from its first to its last ladder value, the position from its lowest to
    // its highest ladder total (the exact point 7 at 110 lies beyond the ladder and does not count).
    const auto& legCursor = points("Chart1", 1);
    ASSERT_EQ(legCursor.size(), 2u);
    EXPECT_EQ(legCursor[0].x, 105);
    EXPECT_EQ(legCursor[0].y, -5);
    EXPECT_EQ(legCursor[1].y, 4);
    EXPECT_EQ(legCursor[0].colour, QColor(0, 128, 0));
    const auto& totalCursor = points("Chart3", 1);
    ASSERT_EQ(totalCursor.size(), 2u);
    EXPECT_EQ(totalCursor[0].y, -3);
    EXPECT_EQ(totalCursor[1].y, 6);
    EXPECT_EQ(points("Chart3", 0).size(), 21u);
}

TEST_F(SpreadWindow, ClickingTheChosenItemAgainKeepsTheLegs) {
    // "看多" and "買權(Call)" are chosen at opening; clicking them again changes nothing.
    typeRow(1, "1", "5800", "215.5");
    typeRow(2, "1", "5900", "150");
    choose("rds2", 0);
    choose("rds1", 0);
    EXPECT_EQ(text("txtStrike1"), "5800");
    EXPECT_EQ(text("txtPrm1"), "215.5");
    EXPECT_EQ(text("txtNum2"), "1");
    EXPECT_EQ(text("txtStrike2"), "5900");
    choose("rds2", 1); // another item: the legs of the new variant start empty
    EXPECT_TRUE(text("txtStrike1").isEmpty());
}

TEST_F(SpreadWindow, BearPutSpreadWithUnequalQuantitiesHasTheTrueBreakEvens) {
    // Buy 1 put 110 at 6, sell 2 puts 100 at 2, interval 5. The profit is x - 92 below 100 and 108 - x
    // between 100 and 110, -2 above: it crosses zero at 92 and at 108.
    choose("rds1", 1);
    choose("rds2", 1);
    typeRow(3, "1", "110", "6");
    typeRow(4, "2", "100", "2");
    type("txtRgs", "5");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(1, 0), "50");
    EXPECT_EQ(cell(20, 0), "145");
    EXPECT_EQ(cell(1, 1), "-6");
    EXPECT_EQ(cell(1, 3), "4");
    const auto& total = points("Chart3", 0);
    ASSERT_EQ(total.size(), 21u);
    EXPECT_EQ(total[10].x, 100);
    EXPECT_EQ(total[10].y, 8);
    EXPECT_EQ(total[11].x, 105);
    EXPECT_EQ(total[12].x, 110); // the exact point goes before the ladder point of the same price
    EXPECT_EQ(total[12].y, -2);
    const QStringList lines = memoLines();
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[2], "Bear Put Spread");
    EXPECT_EQ(lines[3], "此為看空賣權價差交易");
    EXPECT_EQ(
        lines.mid(4, 6),
        QStringList({"損益平點:92.00", "當現貨價格大於92.00部位開始獲利", ",而當現貨價格小於92.00部位開始損失",
                     "損益平點:108.00", "當現貨價格小於108.00部位開始獲利", ",而當現貨價格大於108.00部位開始損失"}));
    EXPECT_EQ(lines[10], "當現貨價格為100.00時,為此部位的最大獲利:8.00");
    // Below 92 the loss grows as the price falls: no least profit to tell.
    EXPECT_EQ(lines[11],
              "在標的物行情看跌(Bear),而跌幅不會很大,且無法掌握標的物價格波動性(Volatility)情形下,可用此投資策略!");
    // The grid's total turns sign between 90 and 95 and between 105 and 110.
    EXPECT_EQ(cell(9, 0), "90");
    EXPECT_EQ(cell(9, 5), "-2.00");
    EXPECT_EQ(cell(10, 5), "3.00");
    EXPECT_EQ(cell(12, 5), "3.00");
    EXPECT_EQ(cell(13, 5), "-2.00");
}

// Sign changes of the grid's total row, as prices where it changes (the pair of ladder prices around).
std::vector<std::pair<double, double>> totalSignChanges(const SpreadWindow& w) {
    std::vector<std::pair<double, double>> changes;
    for (int c = 1; c < 20; ++c) {
        const double a = w.cell(c, 5).toDouble(), b = w.cell(c + 1, 5).toDouble();
        if ((a < 0) != (b < 0))
            changes.emplace_back(w.cell(c, 0).toDouble(), w.cell(c + 1, 0).toDouble());
    }
    return changes;
}

TEST_F(SpreadWindow, TwoBoughtCallsAgainstThreeWrittenBreakEvenWhereTheGridTotalCrossesZero) {
    // 2 × (long call 100 at 5) + 3 × (short call 110 at 2): -4 below 100, rising by 2 a point to 16 at 110,
    // then falling by 1 a point: zero at 102 and at 126.
    typeRow(1, "2", "100", "5");
    typeRow(2, "3", "110", "2");
    type("txtRgs", "5");
    click("btnOk");
    const QStringList lines = memoLines();
    EXPECT_EQ(lines[4], "損益平點:102.00");
    EXPECT_EQ(lines[5], "當現貨價格大於102.00部位開始獲利");
    EXPECT_EQ(lines[7], "損益平點:126.00");
    EXPECT_EQ(lines[8], "當現貨價格小於126.00部位開始獲利");
    // Above 126 the loss grows without limit: no least profit to tell.
    EXPECT_EQ(lines[10], "當現貨價格為110.00時,為此部位的最大獲利:16.00");
    EXPECT_FALSE(lines.join("").contains("最大損失"));
    EXPECT_EQ(cell(1, 1), "-10");
    EXPECT_EQ(cell(1, 3), "6");
    const auto changes = totalSignChanges(*this);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_LT(changes[0].first, 102);
    EXPECT_GT(changes[0].second, 102);
    EXPECT_LT(changes[1].first, 126);
    EXPECT_GT(changes[1].second, 126);
}

// Analyses a vertical spread typed as a user types it and checks the explanation and the position chart against
// the profit at expiry; returns the explanation's lines after the position lines. bought and written:
// quantity, strike and premium.
QStringList analyse(SpreadWindow& w, bool calls, bool bull, const double (&bought)[3], const double (&written)[3]) {
    using analyser::LegKind;
    w.choose("rds1", bull ? 0 : 1);
    w.choose("rds2", calls ? 0 : 1);
    const int row = calls ? 1 : 3;
    w.typeRow(row, claims::typed(bought[0]), claims::typed(bought[1]), claims::typed(bought[2]));
    w.typeRow(row + 1, claims::typed(written[0]), claims::typed(written[1]), claims::typed(written[2]));
    w.click("btnOk");
    w.expectTrueFor({{calls ? LegKind::LongCall : LegKind::LongPut, bought[0], bought[1], bought[2]},
                     {calls ? LegKind::ShortCall : LegKind::ShortPut, written[0], written[1], written[2]}},
                    "Chart3", 2);
    return w.memoLines().mid(2);
}

TEST_F(SpreadWindow, ExplanationsHoldForTheQuantitiesTyped) {
    // Bull call spread 1 : 3, bought 100 for 8, three written at 110 for 1: -5 below 100, 5 at 110, then down by
    // 2 a point without limit: two break-evens and no least profit.
    QStringList lines = analyse(*this, true, true, {1, 100, 8}, {3, 110, 1});
    EXPECT_EQ(lines.mid(2, 7),
              QStringList({"損益平點:105.00", "當現貨價格大於105.00部位開始獲利", ",而當現貨價格小於105.00部位開始損失",
                           "損益平點:112.50", "當現貨價格小於112.50部位開始獲利", ",而當現貨價格大於112.50部位開始損失",
                           "當現貨價格為110.00時,為此部位的最大獲利:5.00"}));
    EXPECT_FALSE(lines.join("").contains("最大損失"));

    // Bear put spread, 3 bought 53-puts at 3.32 and 5 written 50-puts at 0.77: both break-evens, 48.555 and
    // 50.963.
    lines = analyse(*this, false, false, {3, 53, 3.32}, {5, 50, 0.77});
    EXPECT_TRUE(lines.contains("損益平點:48.56"));
    EXPECT_TRUE(lines.contains("損益平點:50.96"));

    // One random spread of each variant (the sentences themselves meet hundreds in figurelines_test).
    claims::Dice dice(606);
    for (const bool calls : {true, false})
        for (const bool bull : {true, false}) {
            const double low = 5.0 * dice.whole(12, 24), high = low + 5 * dice.whole(1, 4);
            // A bull spread buys the lower strike, a bear spread the higher.
            const double bought[3] = {double(dice.whole(1, 5)), bull ? low : high, dice.premium(0.5, 20)};
            const double written[3] = {double(dice.whole(1, 5)), bull ? high : low, dice.premium(0.5, 20)};
            SCOPED_TRACE(calls ? "calls" : "puts");
            analyse(*this, calls, bull, bought, written);
        }
}

TEST_F(SpreadWindow, ReversedPremiumsNeverLoseAndShowNoBreakEven) {
    // Bought call 100 at 2, sold call 110 at 5: the position takes in 3 and gains 3 to 13, so there is no
    // price where its profit is zero; the key points still read at the strikes.
    typeRow(1, "1", "100", "2");
    typeRow(2, "1", "110", "5");
    click("btnOk");
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 8);
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("平點")) << line.toStdString();
    EXPECT_EQ(lines[4], "當現貨價格為100.00時,為此部位的最大損失:3.00");
    EXPECT_EQ(lines[5], "當現貨價格為110.00時,為此部位的最大獲利:13.00");
    EXPECT_TRUE(totalSignChanges(*this).empty());
    EXPECT_EQ(cell(1, 5), "3.00");
}

struct StrikeBreach {
    int type, view; // rds2, rds1
    int bought, sold;
    const char* boughtStrike;
    const char* soldStrike;
    const char* message;
    const char* focus;
};

TEST_F(SpreadWindow, StrikeBreachesShowTheirMessageAndFocusTheStrike) {
    const StrikeBreach cases[] = {
        {0, 0, 1, 2, "110", "100", "賣買權執行價需較高!", "txtStrike2"}, // bull call sells the higher
        {0, 1, 1, 2, "100", "110", "買買權執行價需較高!", "txtStrike1"}, // bear call buys the higher
        {1, 0, 3, 4, "110", "100", "賣賣權執行價需較高!", "txtStrike4"},
        {1, 1, 3, 4, "100", "110", "買賣權執行價需較高!", "txtStrike3"},
    };
    for (const StrikeBreach& c : cases) {
        SCOPED_TRACE(c.message);
        choose("rds2", c.type);
        choose("rds1", c.view);
        typeRow(c.bought, "1", c.boughtStrike, "3");
        typeRow(c.sold, "1", c.soldStrike, "3");
        const size_t shown = dialogs.messages().size();
        click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(focused(), edit(c.focus));
        EXPECT_TRUE(cell(1, 0).isEmpty()); // nothing computed

        // Equal strikes pass: both key points lie at the one strike.
        type(QStringLiteral("txtStrike%1").arg(c.sold), c.boughtStrike);
        click("btnOk");
        EXPECT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(points("Chart3", 0).size(), 21u);
        named<Spread>("Grid1")->SetText(1, 0, QString());
    }
}

TEST_F(SpreadWindow, BlankInputsAreRefusedInOrderAndFocused) {
    struct Blank {
        const char* edit;
        const char* message;
    };
    const Blank calls[] = {{"txtNum1", "買買權數量不得為空白!"},        {"txtStrike1", "買買權執行價格不得為空白!"},
                           {"txtPrm1", "買買權利金不得為空白!"},        {"txtNum2", "賣買權數量不得為空白!"},
                           {"txtStrike2", "賣買權執行價格不得為空白!"}, {"txtPrm2", "賣買權利金不得為空白!"}};
    for (const Blank& b : calls) {
        SCOPED_TRACE(b.edit);
        typeBullCallExample(*this);
        edit(b.edit)->setText("  ");
        click("btnOk");
        EXPECT_EQ(dialogs.lastMessage(), b.message);
        EXPECT_EQ(focused(), edit(b.edit));
    }
    choose("rds2", 1);
    typeRow(3, "1", "110", "6");
    typeRow(4, "1", "100", "");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "賣賣權利金不得為空白!");
    EXPECT_EQ(focused(), edit("txtPrm4"));
    EXPECT_TRUE(cell(1, 0).isEmpty());
}

TEST_F(SpreadWindow, BearPutVariantEmptiesTheLegsAndOpensThePutRows) {
    typeBullCallExample(*this);
    click("btnOk");
    choose("rds1", 1);
    choose("rds2", 1);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_TRUE(text(QStringLiteral("txtStrike%1").arg(n)).isEmpty());
        EXPECT_EQ(edit(QStringLiteral("txtNum%1").arg(n))->isEnabled(), n >= 3);
        EXPECT_EQ(named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->isEnabled(), n == 3);
        EXPECT_EQ(named<QCheckBox>(QStringLiteral("chk%1").arg(n))->isChecked(), n >= 3);
    }
    EXPECT_EQ(colourOf("txtStrike1"), kGrey);
    EXPECT_EQ(colourOf("txtPrm2"), kGrey);
    EXPECT_EQ(colourOf("txtNum3"), kYellow);
    EXPECT_EQ(colourOf("txtStrike3"), kYellow);
    EXPECT_EQ(colourOf("txtStrike4"), kWhite);
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "買入賣權(Long Put)");
    EXPECT_EQ(named<LineChart>("Chart2")->Title(), "賣出賣權(Write Put)");
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "看空賣權價差易交易");
    // The last result stays until the next calculation.
    EXPECT_EQ(cell(1, 1), "-5");
    EXPECT_EQ(memoLines()[2], "Bull Call Spread");
    EXPECT_TRUE(named<QSlider>("TrackBar1")->isEnabled());
}

// Strikes out of order give the slider no position: it says nothing at every step, and the box and the cursor
// follow the handle on the spread still drawn.
TEST_F(SpreadWindow, BrokenStrikeAtTheSliderKeepsTheChartsAndTheBoxFollows) {
    typeBullCallExample(*this);
    click("btnOk");
    moveSlider("TrackBar1", 100);
    const QStringList atHundred{text("txtPt1"), text("txtPt2"), text("txtTPt")};
    const auto cursorAtHundred = points("Chart3", 1);
    moveSlider("TrackBar1", 90);
    type("txtStrike2", "95");
    moveSlider("TrackBar1", 100);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(points("Chart3", 0).size(), 21u);
    EXPECT_EQ(text("txtStk"), "100");
    EXPECT_EQ((QStringList{text("txtPt1"), text("txtPt2"), text("txtTPt")}), atHundred);
    ASSERT_EQ(points("Chart3", 1).size(), cursorAtHundred.size());
    for (size_t i = 0; i < cursorAtHundred.size(); ++i)
        EXPECT_EQ(points("Chart3", 1)[i].x, cursorAtHundred[i].x);
    // The next 確定 says what is wrong.
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "賣買權執行價需較高!");
}

TEST_F(SpreadWindow, PickerHandsTheFirstLegsOptionAndStrikeToTheSecond) {
    fm098->StrikeCondition = 3;
    PickedQuote low;
    low.strike = "4500";
    PickerFilters seen;
    queuePick(&low, &seen);
    click("btnOp1");
    EXPECT_EQ(seen.strikeCondition, 5);
    EXPECT_EQ(seen.optType, "C");
    EXPECT_EQ(text("txtOpMsg"), "TXO-台指選擇權  2002/12/16  買權  屨約價:4500 開:6.5  高:7  低:5  收:5.5  "
                                "結算:5  量:120  未平倉:300  ▲0.5  10.00%    現貨價格:4500.00");
    EXPECT_EQ(text("txtStrike1"), "4500");
    EXPECT_EQ(text("txtPrm1"), "5"); // the settlement price
    EXPECT_TRUE(text("txtNum1").isEmpty());
    EXPECT_FALSE(named<QPushButton>("btnOp1")->isEnabled());
    EXPECT_TRUE(named<QPushButton>("btnOp2")->isEnabled());

    PickedQuote high;
    high.strike = "4600";
    high.close = "2.5";
    high.premiumBasis = "2";
    queuePick(&high, &seen);
    click("btnOp2");
    EXPECT_EQ(seen.strikeCondition, 1); // ">": the sold call above the bought one
    EXPECT_EQ(seen.optType, "C");
    EXPECT_EQ(seen.opId, "TXO-台指選擇權");
    EXPECT_EQ(seen.date, "2002/12/16");
    EXPECT_EQ(seen.strike, "4500");
    EXPECT_EQ(text("txtStrike2"), "4600");
    EXPECT_EQ(text("txtPrm2"), "2.5"); // the close
    EXPECT_TRUE(named<QPushButton>("btnOp1")->isEnabled());
    EXPECT_FALSE(named<QPushButton>("btnOp2")->isEnabled());
    EXPECT_EQ(fm098->PickStrike, "4600");

    // Closing the window leaves the picks for the next picker of the run.
    click("Button3");
    EXPECT_EQ(fm098->PickOpId, "TXO-台指選擇權");
    EXPECT_EQ(fm098->PickStrike, "4600");
}

TEST_F(SpreadWindow, BearPutPickerAsksBelowAndAnEmptyPickKeepsTheLeg) {
    choose("rds1", 1);
    choose("rds2", 1);
    PickedQuote put;
    put.type = "P";
    put.strike = "4600";
    PickerFilters seen;
    queuePick(&put, &seen);
    click("btnOp3");
    EXPECT_EQ(seen.optType, "P");
    EXPECT_TRUE(text("txtOpMsg").contains("  賣權  屨約價:4600 "));
    EXPECT_TRUE(named<QPushButton>("btnOp4")->isEnabled());

    queuePick(nullptr, &seen);
    click("btnOp4");
    EXPECT_EQ(seen.strikeCondition, 2); // "<"
    EXPECT_TRUE(text("txtOpMsg").isEmpty());
    EXPECT_TRUE(text("txtStrike4").isEmpty());
    EXPECT_EQ(text("txtStrike3"), "4600");
    EXPECT_TRUE(named<QPushButton>("btnOp3")->isEnabled()); // leg 4 hands back to leg 3
    EXPECT_FALSE(named<QPushButton>("btnOp4")->isEnabled());

    // With both strikes of the pair empty an empty pick leaves the first button alone.
    type("txtStrike3", "");
    queuePick(nullptr);
    click("btnOp3");
    EXPECT_TRUE(named<QPushButton>("btnOp3")->isEnabled());
    EXPECT_FALSE(named<QPushButton>("btnOp4")->isEnabled());
}

TEST_F(SpreadWindow, PrintingStagesTheGridAndMemoAndTwiceGivesTheSameReport) {
    typeBullCallExample(*this);
    click("btnRPT"); // without an OK before
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    const QStringList first = stagedRows();
    ASSERT_EQ(first.size(), 6);
    const QStringList header = first[0].split('|');
    EXPECT_EQ(header[0], "股票價格");
    EXPECT_EQ(header[1], "90");
    EXPECT_EQ(header[19], "108"); // the 20th price, 109, is not printed
    EXPECT_EQ(first[5].split('|')[0], "總獲利益");
    EXPECT_EQ(first[5].split('|')[1], "-3.00");
    EXPECT_EQ(header[20], named<QPlainTextEdit>("Memo1")->toPlainText());
    EXPECT_EQ(memoLines().size(), 11);
    EXPECT_TRUE(named<QSlider>("TrackBar1")->isEnabled());
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 109);

    // Previewed through the dialog service, titled by the variant, with the window's red lines and exact
    // points and no cursor line.
    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(rpt005->QRLabel1->Caption, "看多買權交易策略分析報表");
    EXPECT_EQ(rpt005->QRDBRichText1->DataField(), "RPTContent");
    EXPECT_EQ(rpt005->QRDBRichText1->DataSet(), &fmDb->ADOTable2);
    const QStringList titles{"買入買權(Long Call)", "賣出買權(Write Call)", "看多買權價差易交易"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const LineChart* printed = rpt005->QRChart(n);
        EXPECT_EQ(printed->Title(), titles[n - 1]);
        ASSERT_EQ(printed->SeriesCount(), 1);
        EXPECT_EQ(printed->Series(0).Count(), n == 3 ? 21 : 20);
    }
    EXPECT_EQ(rpt005->QRChart(3)->Series(0).Points().back().x, 110);
    EXPECT_EQ(rpt005->QRChart(3)->Series(0).Points().back().y, 7);

    click("btnRPT");
    EXPECT_EQ(stagedRows(), first);
    EXPECT_EQ(points("Chart3", 0).size(), 21u);
    EXPECT_EQ(rpt005->QRChart(3)->Series(0).Count(), 21);
    EXPECT_EQ(rpt005->QRChart(1)->Series(0).Count(), 20);
}

TEST_F(SpreadWindow, BearPutReportIsTitledByItsVariant) {
    choose("rds1", 1);
    choose("rds2", 1);
    typeRow(3, "1", "110", "6");
    typeRow(4, "1", "100", "2");
    click("btnRPT");
    EXPECT_EQ(rpt005->QRLabel1->Caption, "看空賣權交易策略分析報表");
    EXPECT_EQ(rpt005->QRChart(1)->Title(), "買入賣權(Long Put)");
    EXPECT_EQ(rpt005->QRChart(3)->Title(), "看空賣權價差易交易");
    EXPECT_EQ(memoLines().size(), 12);            // two position lines and ten explanation lines
    EXPECT_EQ(memoLines()[4], "損益平點:106.00"); // one of each: 110 - (6 - 2)

    // A failing check prints nothing and leaves the report as it was.
    type("txtPrm4", "");
    click("btnRPT");
    EXPECT_EQ(dialogs.lastMessage(), "賣賣權利金不得為空白!");
    EXPECT_EQ(dialogs.modals().size(), 1);
    EXPECT_EQ(rpt005->QRChart(3)->Series(0).Count(), 21);
}

TEST_F(SpreadWindow, AFailingPickerStillHandsOverToTheOtherLeg) {
    typeRow(1, "1", "100", "5");
    dialogs.queueModal([](QDialog&) -> int { throw std::runtime_error("no such table: TXO"); });
    click("btnOp1");
    EXPECT_EQ(dialogs.lastMessage(), "no such table: TXO");
    EXPECT_EQ(text("txtStrike1"), "100");
    EXPECT_EQ(text("txtPrm1"), "5");
    EXPECT_FALSE(named<QPushButton>("btnOp1")->isEnabled());
    EXPECT_TRUE(named<QPushButton>("btnOp2")->isEnabled());
    EXPECT_TRUE(window->findChildren<QDialog*>().isEmpty()); // the picker is gone
}

// A quote whose strike or premium typing could not give (a strike below zero from an older database, an
// exponent) is refused with the message such a typed text gets: the legs keep what they had.
TEST_F(SpreadWindow, APickedQuoteThatTypingCouldNotGiveIsRefused) {
    typeBullCallExample(*this);
    const struct {
        const char* button;
        const char* strike;
        const char* settlement;
        const char* message;
    } cases[] = {
        {"btnOp1", "-5800", "5", "'-5800' 不是正確的數值!"},
        {"btnOp2", "5.8e3", "5", "'5.8e3' 不是正確的數值!"},
        {"btnOp1", "5800", "-1", "'-1' 不是正確的數值!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        PickedQuote bad;
        bad.strike = c.strike;
        bad.settlement = c.settlement;
        queuePick(&bad);
        click(c.button);
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(text("txtStrike1"), "100");
        EXPECT_EQ(text("txtPrm1"), "5");
        EXPECT_EQ(text("txtStrike2"), "110");
        EXPECT_TRUE(text("txtOpMsg").isEmpty());
    }
    click("btnOk");
    EXPECT_EQ(memoLines().value(0), "買1單位買權,執行價格在100,權利金每單位為5");
}

TEST_F(SpreadWindow, EnterMovesToTheNextEditAndNeverClicksOk) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit("txtNum1")->setFocus();
    QTest::keyClick(edit("txtNum1"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("txtStrike1"));
    QTest::keyClick(edit("txtStrike1"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), edit("txtPrm1"));
    EXPECT_TRUE(dialogs.messages().empty());
    type("txtPrm1", "5x");
    EXPECT_EQ(text("txtPrm1"), "5");
}

TEST_F(SpreadWindow, MemoSizeButtonsEnlargeWithinTheWindowAndRestore) {
    // On a 1366x738 window: the memo grows towards three times its height as far as the charts give it room and
    // no further than its text; the slider box stays in sight below it, the window keeps its size and nothing
    // lies over the memo.
    window->setWindowState(Qt::WindowNoState);
    window->resize(1366, 738);
    QApplication::processEvents();
    auto* memo = named<QPlainTextEdit>("Memo1");
    const int height = memo->height();
    // Before a calculation the memo has no text to show in more room: it keeps its height.
    click("btnEnlarge");
    QApplication::processEvents();
    EXPECT_EQ(memo->height(), height);
    click("btnShrink");

    typeBullCallExample(*this);
    click("btnOk");
    QApplication::processEvents();
    EXPECT_EQ(memo->height(), height);
    ASSERT_GT(memo->verticalScrollBar()->maximum(), 0); // the explanation is longer than the memo
    click("btnEnlarge");
    for (int pass = 0; pass < 3; ++pass) // the boxes are laid out one after the other
        QApplication::processEvents();
    EXPECT_GT(memo->height(), height);
    EXPECT_LE(memo->height(), height * 3);
    EXPECT_EQ(window->size(), QSize(1366, 738));
    EXPECT_TRUE(named<QWidget>("GroupBox2")->isVisible());
    const QRect memoPlace(memo->mapTo(window.get(), QPoint(0, 0)), memo->size());
    for (const char* below : {"GroupBox2", "Chart1", "Chart3", "Grid1", "btnOk"}) {
        QWidget* w = named<QWidget>(below);
        EXPECT_GT(w->mapTo(window.get(), QPoint(0, 0)).y(), memoPlace.bottom()) << below;
    }
    EXPECT_FALSE(named<QPushButton>("btnEnlarge")->isEnabled());
    click("btnShrink");
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    EXPECT_EQ(memo->height(), height);
    EXPECT_TRUE(named<QWidget>("GroupBox2")->isVisible());
    EXPECT_TRUE(named<QPushButton>("btnEnlarge")->isEnabled());
}

} // namespace
