// The slider box and the cursor lines of every analyser show the position the window holds now: after each
// calculation (OK, the report, the interval slider) at the slider's price, figures as the grid shows them,
// and a move of the interval slider that is refused leaves the interval and says so once.

#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"
#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/basic/fm07.h"
#include "strategies/composite/fm03.h"
#include "strategies/composite/fm10.h"
#include "strategies/composite/fm19.h"
#include "strategies/expiry_claims.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm13.h"
#include "strategies/spreads/fm14.h"
#include "suggest/fm04.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/window_picture.h"
#include "support/work_folder.h"

#include <QComboBox>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string_view>

namespace {

using analyser::Leg;
using analyser::LegKind;
using hands::choose;
using hands::click;
using hands::named;
using hands::type;
using hands::typeRow;

const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LP = LegKind::LongPut, WP = LegKind::ShortPut,
              LF = LegKind::LongUnderlying;

// Where a window shows its figures at the slider price.
enum class Box {
    Rows,     // txtPt n, txtDNum n, txtTPt n per leg and txtTPt
    Single,   // the single trade's profit edit on its chart
    Portfolio // one column of the slider grid per ticked leg, and txtTPt
};

// An analyser worked through four positions: `position` makes change n (0: the whole first position, then one
// edit each) as a user does and returns the legs the window holds afterwards, in the order of its slider box.
struct Analyser {
    const char* name;
    std::function<QDialog*()> open;
    Box box;
    std::function<std::vector<Leg>(QDialog&, int)> position;
    const char* premiumEdit; // the first leg's premium; nullptr: the window's calculation reads no edit
};

// The quantity a change types into the first leg: never 2, which the ratio spread sells against one.
const char* const kQuantities[] = {"3", "1", "5", "4"};
double quantity(int change) {
    return QString::fromLatin1(kQuantities[change]).toDouble();
}

// The number a box text stands for ("-.50" as the "###.00" pattern writes it included); a text that is no
// number fails the test.
double figure(QDialog& w, const QString& edit) {
    bool ok = false;
    const double value = named<QLineEdit>(w, edit)->text().toDouble(&ok);
    EXPECT_TRUE(ok) << edit.toStdString() << " reads '" << named<QLineEdit>(w, edit)->text().toStdString() << "'";
    return value;
}

// Every figure of the slider box against the profit at expiry of the legs at the slider's price, worked out
// here; and a green cursor line at that price on every chart that has a red line.
void expectBoxTellsTheLegs(QDialog& w, Box box, const std::vector<Leg>& legs) {
    const int price = named<QSlider>(w, "TrackBar1")->value();
    SCOPED_TRACE("at " + std::to_string(price));
    const double tolerance = 0.005 + 1e-9; // the box shows cents
    EXPECT_NEAR(figure(w, "txtStk"), price, 1e-9);
    double total = 0;
    for (size_t n = 1; n <= legs.size(); ++n) {
        Leg unit = legs[n - 1];
        unit.quantity = 1;
        const double perUnit = claims::profitAt({unit}, price);
        const double legTotal = legs[n - 1].quantity * perUnit;
        total += legTotal;
        const QString row = QString::number(n);
        switch (box) {
        case Box::Rows:
            EXPECT_NEAR(figure(w, "txtPt" + row), perUnit, tolerance) << n;
            EXPECT_NEAR(figure(w, "txtDNum" + row), legs[n - 1].quantity, 1e-9) << n;
            EXPECT_NEAR(figure(w, "txtTPt" + row), legTotal, tolerance) << n;
            break;
        case Box::Portfolio:
            EXPECT_NEAR(named<Spread>(w, "vaSpread3")->Text(int(n), 1).toDouble(), legTotal, tolerance) << n;
            break;
        case Box::Single:
            break;
        }
    }
    if (box == Box::Portfolio) {
        EXPECT_EQ(named<Spread>(w, "vaSpread3")->MaxCols(), int(legs.size()));
    }
    EXPECT_NEAR(figure(w, box == Box::Single ? "txtProfit" : "txtTPt"), total, tolerance);
    for (LineChart* chart : w.findChildren<LineChart*>()) {
        if (chart->Series(0).Count() == 0)
            continue;
        const auto& cursor = chart->Series(1).Points();
        ASSERT_EQ(cursor.size(), 2u) << chart->objectName().toStdString();
        EXPECT_EQ(cursor[0].x, price) << chart->objectName().toStdString();
        EXPECT_EQ(cursor[1].x, price) << chart->objectName().toStdString();
    }
}

QAbstractButton* reportButton(QDialog& w) {
    for (QPushButton* button : w.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("報表列印"))
            return button;
    throw std::runtime_error("no report button");
}

// The rows of a two- to four-leg window: quantities (the first as the change gives it), strikes, premiums.
std::vector<Leg> typeLegs(QDialog& w, int change, const std::vector<int>& rows, const std::vector<Leg>& legs) {
    std::vector<Leg> typed = legs;
    typed[0].quantity = quantity(change);
    if (change == 0) {
        for (size_t i = 0; i < rows.size(); ++i)
            typeRow(w, rows[i], claims::typed(typed[i].quantity), claims::typed(typed[i].strike),
                    claims::typed(typed[i].premium));
        type(w, "txtRgs", "50");
    } else {
        type(w, QStringLiteral("txtNum%1").arg(rows[0]), kQuantities[change]);
    }
    return typed;
}

// The portfolio's legs: a long call, the bought underlying and a written call; which are ticked changes.
std::vector<Leg> portfolio(QDialog& w, int change) {
    auto* list = named<Spread>(w, "vaSpread1");
    const auto tick = [&](int row) {
        named<QTabWidget>(w, "PageControl1")->setCurrentIndex(0);
        list->SetActiveCell(1, row);
        QTest::keyClick(list, Qt::Key_Space);
    };
    const Leg legs[] = {{LC, 2, 4400, 154}, {LF, 1, 4465, 0}, {WC, 1, 4500, 101.5}};
    if (change == 0) {
        hands::addPortfolioLeg(w, "買買權", "2", "4400", "154");
        choose(w, "rdsTradeType", 1);
        type(w, "txtNumBuy", "1");
        type(w, "txtBuyPrice", "4465");
        click(w, "Button1");
        choose(w, "rdsTradeType", 0);
        hands::addPortfolioLeg(w, "賣買權", "1", "4500", "101.5");
        tick(1);
        tick(2);
        type(w, "txtRgs", "50");
        return {legs[0], legs[1]};
    }
    // Then: the written call ticked too, the long call unticked, and ticked again.
    const int row[] = {0, 3, 1, 1};
    tick(row[change]);
    if (change == 1)
        return {legs[0], legs[1], legs[2]};
    if (change == 2)
        return {legs[1], legs[2]};
    return {legs[0], legs[1], legs[2]};
}

const Analyser kAnalysers[] = {
    {"基本交易", [] { return new Tfrm02; }, Box::Single,
     [](QDialog& w, int change) {
         if (change == 0) {
             type(w, "txtStrike", "4400");
             type(w, "txtPremium", "154");
             type(w, "txtRgs", "50");
         }
         type(w, "txtNum", kQuantities[change]);
         return std::vector<Leg>{{LC, quantity(change), 4400, 154}};
     },
     "txtPremium"},
    {"避險策略", [] { return new Tfrm07; }, Box::Rows,
     [](QDialog& w, int change) {
         if (change == 0) {
             choose(w, "rds2", 1); // the quantity typed
             type(w, "txtStrike1", "4400");
             type(w, "txtPrm1", "101.5");
             type(w, "txtFNum", "1");
             type(w, "txtFuture", "4465");
             type(w, "txtRgs", "50");
         }
         type(w, "txtNum1", kQuantities[change]);
         return std::vector<Leg>{{LP, quantity(change), 4400, 101.5}, {LF, 1, 4465, 0}};
     },
     "txtPrm1"},
    {"跨型/鞍型", [] { return new Tfrm05; }, Box::Rows,
     [](QDialog& w, int change) {
         return typeLegs(w, change, {1, 3}, {{LC, 0, 4400, 154}, {LP, 3, 4400, 101.5}});
     },
     "txtPrm1"},
    {"價差交易", [] { return new Tfrm06; }, Box::Rows,
     [](QDialog& w, int change) {
         return typeLegs(w, change, {1, 2}, {{LC, 0, 4400, 154}, {WC, 3, 4500, 101.5}});
     },
     "txtPrm1"},
    {"蝶式", [] { return new Tfrm012; }, Box::Rows,
     [](QDialog& w, int change) {
         if (change == 0) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
         }
         return typeLegs(w, change, {1, 2, 3}, {{LC, 0, 4300, 154}, {WC, 2, 4400, 101.5}, {LC, 1, 4500, 60}});
     },
     "txtPrm1"},
    {"禿形", [] { return new Tfrm013; }, Box::Rows,
     [](QDialog& w, int change) {
         if (change == 0) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
         }
         return typeLegs(w, change, {1, 2, 3, 4},
                         {{LC, 0, 4300, 154}, {WC, 1, 4400, 101.5}, {WC, 1, 4500, 60}, {LC, 3, 4600, 30}});
     },
     "txtPrm1"},
    {"比率價差", [] { return new Tfrm014; }, Box::Rows,
     [](QDialog& w, int change) {
         if (change == 0) {
             choose(w, "rds1", 0);
             choose(w, "rds2", 0);
         }
         return typeLegs(w, change, {1, 2}, {{LC, 0, 4400, 154}, {WC, 2, 4500, 101.5}});
     },
     "txtPrm1"},
    {"自訂交易", [] { return new Tfrm03; }, Box::Rows,
     [](QDialog& w, int change) {
         if (change == 0) {
             click(w, "chk1");
             click(w, "chk4");
         }
         return typeLegs(w, change, {1, 4}, {{LC, 0, 4400, 154}, {WP, 1, 4300, 46.5}});
     },
     "txtPrm1"},
    {"根本資產與選擇權", [] { return new Tfrm10; }, Box::Rows,
     [](QDialog& w, int change) {
         if (change == 0) {
             click(w, "chk1");
             click(w, "chkBuy");
             type(w, "txtNumBuy", "1");
             type(w, "txtBuyPrice", "4465");
         }
         std::vector<Leg> legs = typeLegs(w, change, {1}, {{LC, 0, 4400, 154}});
         legs.push_back({LF, 1, 4465, 0});
         return legs;
     },
     "txtPrm1"},
    {"投資組合", [] { return new Tfrm019; }, Box::Portfolio, portfolio, nullptr},
    {"系統建議", [] { return new Tfrm04; }, Box::Rows,
     [](QDialog& w, int change) {
         if (change == 0) {
             choose(w, "rds1", 2); // volatility uncertain, bull market: way one, a bull call spread
             choose(w, "rds2", 0);
             click(w, "rdTrade1");
         }
         return typeLegs(w, change, {1, 2}, {{LC, 0, 4400, 154}, {WC, 1, 4500, 101.5}});
     },
     "txtPrm1"},
};

TEST(StaleFigures, EveryCalculationShowsTheSliderBoxOfThePositionJustComputed) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    for (const Analyser& a : kAnalysers) {
        SCOPED_TRACE(a.name);
        const size_t messages = dialogs.messages().size(), previews = dialogs.modals().size();
        std::unique_ptr<QDialog> w(a.open());
        w->show();
        a.position(*w, 0);
        click(*w, "btnOk");
        hands::slide(*w, 4452);
        ASSERT_EQ(named<QSlider>(*w, "TrackBar1")->value(), 4452);

        // OK: the slider stays at 4452, the box and the cursors tell the new position there.
        std::vector<Leg> legs = a.position(*w, 1);
        click(*w, "btnOk");
        expectBoxTellsTheLegs(*w, a.box, legs);

        // The report recomputes as OK does.
        legs = a.position(*w, 2);
        QTest::mouseClick(reportButton(*w), Qt::LeftButton);
        EXPECT_EQ(dialogs.modals().size(), previews + 1);
        expectBoxTellsTheLegs(*w, a.box, legs);

        // The interval slider: one step, and the price slider at the new ladder's start.
        legs = a.position(*w, 3);
        auto* interval = named<QSlider>(*w, "TrackBar2");
        interval->setFocus();
        QTest::keyClick(interval, Qt::Key_Right);
        expectBoxTellsTheLegs(*w, a.box, legs);

        EXPECT_EQ(dialogs.messages().size(), messages) << dialogs.lastMessage().toStdString();
    }
}

// A key on the interval slider whose calculation the inputs as they stand do not give (a blank premium, in a
// fresh window and after 確定) is as quiet as the price slider: no message, and the interval, both sliders, the
// grid, the charts and the box stay as they were; the next 確定 names what is missing.
TEST(StaleFigures, AKeyOnTheIntervalSliderWithoutACalculationChangesNothing) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    for (const Analyser& a : kAnalysers) {
        if (!a.premiumEdit)
            continue;
        SCOPED_TRACE(a.name);
        std::unique_ptr<QDialog> w(a.open());
        w->show();
        auto* interval = named<QSlider>(*w, "TrackBar2");
        auto* price = named<QSlider>(*w, "TrackBar1");
        const auto keyOnTheInterval = [&] {
            const picture::Picture before = picture::of(*w);
            const int pricePosition = price->value();
            const size_t shown = dialogs.messages().size();
            interval->setFocus();
            QTest::keyClick(interval, Qt::Key_Right);
            EXPECT_EQ(dialogs.messages().size(), shown) << dialogs.lastMessage().toStdString();
            EXPECT_EQ(interval->value(), 1);
            EXPECT_EQ(price->value(), pricePosition);
            EXPECT_EQ(w->focusWidget(), interval);
            const QStringList changed =
                picture::changes(before, picture::of(*w), {"title", "red", "green", "cell", "edit"});
            EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
        };

        const std::vector<Leg> legs = a.position(*w, 0);
        const QString premium = named<QLineEdit>(*w, a.premiumEdit)->text();
        type(*w, a.premiumEdit, "");
        keyOnTheInterval();
        const size_t shown = dialogs.messages().size();
        click(*w, "btnOk");
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_TRUE(dialogs.lastMessage().contains("利金")) << dialogs.lastMessage().toStdString(); // the premium

        type(*w, a.premiumEdit, premium);
        click(*w, "btnOk");
        ASSERT_EQ(dialogs.messages().size(), shown + 1) << dialogs.lastMessage().toStdString();
        hands::slide(*w, 4452);
        type(*w, a.premiumEdit, "");
        keyOnTheInterval();
        EXPECT_EQ(named<QLineEdit>(*w, "txtRgs")->text(), "50");
        expectBoxTellsTheLegs(*w, a.box, legs);
    }
}

const Analyser& analyser(const char* name) {
    for (const Analyser& a : kAnalysers)
        if (std::string_view(a.name) == name)
            return a;
    throw std::runtime_error(name);
}

// One key on the price slider after the window has changed since 確定: the titles and the red lines stay those
// of the position drawn, the cursor lines move to the new price, and no message is shown.
void expectOneKeyFollowsTheDrawing(QDialog& w, ScriptedDialogs& dialogs, const picture::Picture& drawn) {
    auto* slider = named<QSlider>(w, "TrackBar1");
    const int price = slider->value() + 1;
    const size_t shown = dialogs.messages().size();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(dialogs.messages().size(), shown) << dialogs.lastMessage().toStdString();
    ASSERT_EQ(slider->value(), price);
    const picture::Picture now = picture::of(w);
    const QStringList changed = picture::changes(drawn, now, {"title", "red"});
    EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
    for (LineChart* chart : w.findChildren<LineChart*>()) {
        if (chart->Series(0).Count() == 0)
            continue;
        EXPECT_EQ(chart->Series(1).Count(), 2) << chart->objectName().toStdString();
        for (const ChartPoint& point : chart->Series(1).Points())
            EXPECT_EQ(point.x, price) << chart->objectName().toStdString();
    }
}

// A variant chosen after 確定 (its legs emptied, so the inputs give no position): at the next step of the price
// slider every chart still shows the lines of the position drawn under that position's title, not the variant
// chosen now. In the suggestion window the way chosen now is run and refused on its strike rule first, which
// leaves the charts under the titles of the lines they show.
TEST(StaleFigures, EveryChartIsTitledByTheLinesUnderItAtEverySliderStep) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    const std::pair<const char*, std::function<void(QDialog&)>> changes[] = {
        {"跨型/鞍型", [](QDialog& w) { choose(w, "rds1", 1); }}, // 賣式
        {"價差交易", [](QDialog& w) { choose(w, "rds1", 1); }},  // 看空
        {"蝶式", [](QDialog& w) { choose(w, "rds2", 1); }},
        {"禿形", [](QDialog& w) { choose(w, "rds2", 1); }},
        {"比率價差", [](QDialog& w) { choose(w, "rds1", 1); }},
        {"系統建議",
         [&dialogs](QDialog& w) {
             click(w, "rdTrade2"); // a put spread in rows 3 and 4, its written put below the bought one
             typeRow(w, 3, "", "4500", "60");
             typeRow(w, 4, "", "4400", "30");
             const size_t shown = dialogs.messages().size();
             click(w, "btnOk");
             EXPECT_EQ(dialogs.messages().size(), shown + 1);
             EXPECT_EQ(named<LineChart>(w, "Chart1")->Title(), "買入買權(Long Call)"); // not the put refused
         }},
    };
    for (const auto& [name, change] : changes) {
        const Analyser& a = analyser(name);
        SCOPED_TRACE(a.name);
        std::unique_ptr<QDialog> w(a.open());
        w->show();
        a.position(*w, 0);
        click(*w, "btnOk");
        hands::slide(*w, 4452);
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        const picture::Picture drawn = picture::of(*w);
        change(*w);
        expectOneKeyFollowsTheDrawing(*w, dialogs, drawn);
    }
}

// Inputs that give no leg (every leg row unticked after 確定) are no position: the price slider shows the
// position drawn, in its charts, box and grid alike, and the interval slider leaves the window as it was.
TEST(StaleFigures, NoLegTickedIsNoPositionForTheSliders) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    struct Case {
        const char* name;
        std::function<QDialog*()> open;
        std::function<std::vector<Leg>(QDialog&)> position;
        std::vector<const char*> untick;
    };
    const Case cases[] = {
        {"自訂交易",
         [] { return new Tfrm03; },
         [](QDialog& w) { return analyser("自訂交易").position(w, 0); },
         {"chk1", "chk4"}},
        {"根本資產與選擇權",
         [] { return new Tfrm10; },
         [](QDialog& w) {
             positions::positionsByWindow().at("frm10")(w); // a sold underlying and a bought call row
             type(w, "txtRgs", "50");
             return std::vector<Leg>{{LC, 2, 6000, 72.5}, {LegKind::ShortUnderlying, 1, 5900, 0}};
         },
         {"chk1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> w(c.open());
        w->show();
        const std::vector<Leg> legs = c.position(*w);
        click(*w, "btnOk");
        auto* slider = named<QSlider>(*w, "TrackBar1");
        hands::slide(*w, slider->minimum() + 172);
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        const picture::Picture drawn = picture::of(*w);
        for (const char* box : c.untick)
            click(*w, box);

        expectOneKeyFollowsTheDrawing(*w, dialogs, drawn);
        EXPECT_TRUE(picture::changes(drawn, picture::of(*w), {"cell"}).isEmpty());
        expectBoxTellsTheLegs(*w, Box::Rows, legs);

        const picture::Picture before = picture::of(*w);
        auto* interval = named<QSlider>(*w, "TrackBar2");
        interval->setFocus();
        QTest::keyClick(interval, Qt::Key_Right);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(interval->value(), 1);
        const QStringList changed =
            picture::changes(before, picture::of(*w), {"title", "red", "green", "cell", "edit"});
        EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
    }
}

// A calculation that ends in a message leaves every box, grid and chart as it was: no figure of the refused
// calculation stays, as the hedge quantity worked out from a beta too large to compute with, or the rows of a
// portfolio's legs before the one that holds no number; and the charts keep the lines the grid tells of.
TEST(StaleFigures, ARefusedCalculationLeavesEveryBoxAsItWas) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    struct Case {
        const char* name;
        std::function<QDialog*()> open;
        std::function<void(QDialog&)> position; // calculated with 確定
        std::function<void(QDialog&)> refused;  // what 確定 then refuses
    };
    const Case cases[] = {
        {"避險策略", [] { return new Tfrm07; },
         [](QDialog& w) { // the hedge quantity worked out: 1.01 puts
             type(w, "txtBeta", "1");
             type(w, "txtUnit1", "1");
             type(w, "txtUnit2", "1");
             type(w, "txtStrike1", "4400");
             type(w, "txtPrm1", "101.5");
             type(w, "txtFNum", "1");
             type(w, "txtFuture", "4465");
         },
         [](QDialog& w) { type(w, "txtBeta", "123456789012345"); }},
        {"投資組合", [] { return new Tfrm019; },
         [](QDialog& w) { hands::addPortfolioLeg(w, "買買權", "1", "100", "5", 1); },
         [](QDialog& w) {
             named<QTabWidget>(w, "PageControl1")->setCurrentIndex(0);
             hands::addPortfolioLeg(w, "買買權", "1.2.3", "100", "5", 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> w(c.open());
        w->show();
        c.position(*w);
        const size_t shown = dialogs.messages().size();
        click(*w, "btnOk");
        ASSERT_EQ(dialogs.messages().size(), shown) << dialogs.lastMessage().toStdString();
        c.refused(*w);
        const picture::Picture before = picture::of(*w);
        click(*w, "btnOk");
        EXPECT_EQ(dialogs.messages().size(), shown + 1);
        const QStringList changed =
            picture::changes(before, picture::of(*w), {"title", "red", "green", "cell", "edit"});
        EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
    }
}

// A calculation that ends in a message leaves no figure and no title of its own, at the first 確定 of a fresh
// window as after one: a premium that is no number (found once the charts are cleared) or an interval that is
// none (found after the suggestion window's strike check has named its charts) leave every title, line, cell
// and box as they were.
TEST(StaleFigures, ARefusedConfirmLeavesNoFigureOrTitleOfItsOwn) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    for (const Analyser& a : kAnalysers) {
        if (!a.premiumEdit)
            continue;
        SCOPED_TRACE(a.name);
        for (const bool afterAConfirm : {false, true}) {
            for (const auto& [edit, refused] : {std::pair<const char*, const char*>{a.premiumEdit, "."},
                                                std::pair<const char*, const char*>{"txtRgs", "x"}}) {
                SCOPED_TRACE(std::string(afterAConfirm ? "after 確定, " : "fresh, ") + edit + " '" + refused + "'");
                std::unique_ptr<QDialog> w(a.open());
                w->show();
                a.position(*w, 0);
                const size_t shown = dialogs.messages().size();
                if (afterAConfirm) {
                    click(*w, "btnOk");
                    ASSERT_EQ(dialogs.messages().size(), shown) << dialogs.lastMessage().toStdString();
                    hands::slide(*w, 4452);
                }
                type(*w, edit, refused);
                const picture::Picture before = picture::of(*w);
                click(*w, "btnOk");
                ASSERT_EQ(dialogs.messages().size(), shown + 1);
                EXPECT_TRUE(dialogs.lastMessage().contains(QLatin1String(refused)))
                    << dialogs.lastMessage().toStdString();
                const QStringList changed =
                    picture::changes(before, picture::of(*w), {"title", "red", "green", "cell", "edit"});
                EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
            }
        }
    }
}

// A step of the interval slider that no ladder follows says nothing and leaves the interval as it was, whether
// the interval takes the ladder out of range (a strike of 2147483000 and End) or the strike does at every
// interval (2147483648): 確定 says why. The price slider goes on with the interval the grid was computed with,
// and a step the ladder can take is taken.
TEST(StaleFigures, AnIntervalStepThatNoLadderFollowsSaysNothing) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    const struct {
        const char* name;
        std::function<QDialog*()> open;
        std::function<void(QDialog&, const char*)> position;
        const char* strike;
        const char* grid;
    } windows[] = {
        {"基本交易", [] { return new Tfrm02; },
         [](QDialog& w, const char* strike) {
             type(w, "txtNum", "1");
             type(w, "txtStrike", strike);
             type(w, "txtPremium", "5");
         },
         "txtStrike", "vaSpread1"},
        {"自訂交易", [] { return new Tfrm03; },
         [](QDialog& w, const char* strike) {
             if (!named<QAbstractButton>(w, "chk1")->isChecked())
                 click(w, "chk1");
             typeRow(w, 1, "1", strike, "5");
         },
         "txtStrike1", "Grid1"},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.name);
        size_t told = dialogs.messages().size();
        std::unique_ptr<QDialog> w(window.open());
        w->show();
        window.position(*w, "2147483000");
        type(*w, "txtRgs", "50");
        click(*w, "btnOk");
        ASSERT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
        auto* grid = named<Spread>(*w, window.grid);
        EXPECT_EQ(grid->Text(2, 0).toDouble() - grid->Text(1, 0).toDouble(), 50);
        auto* interval = named<QSlider>(*w, "TrackBar2");
        auto* price = named<QSlider>(*w, "TrackBar1");
        hands::slide(*w, price->minimum() + 120);

        const auto stepsSayNothing = [&](const std::vector<Qt::Key>& keys) {
            const picture::Picture before = picture::of(*w);
            for (Qt::Key key : keys) {
                interval->setFocus();
                QTest::keyClick(interval, key);
                EXPECT_EQ(w->focusWidget(), interval);
            }
            EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
            EXPECT_EQ(interval->value(), 1);
            EXPECT_EQ(named<QLineEdit>(*w, "txtRgs")->text(), "50");
            const QStringList changed =
                picture::changes(before, picture::of(*w), {"title", "red", "green", "cell", "edit"});
            EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
        };
        {
            SCOPED_TRACE("the interval out of range");
            stepsSayNothing({Qt::Key_End});
            hands::slide(*w, price->minimum() + 60);
            EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
        }
        {
            SCOPED_TRACE("a strike out of range at every interval");
            window.position(*w, "2147483648");
            stepsSayNothing({Qt::Key_Right, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_End});
        }
        click(*w, "btnOk");
        ASSERT_EQ(dialogs.messages().size(), ++told);
        EXPECT_TRUE(dialogs.lastMessage().startsWith("股價區間超出可計算的範圍"))
            << dialogs.lastMessage().toStdString();

        window.position(*w, "2147483000");
        interval->setFocus();
        QTest::keyClick(interval, Qt::Key_Right);
        EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(named<QLineEdit>(*w, "txtRgs")->text(), "2");
    }
}

// A sum of cents in binary leaves digits no input gave ("-0.300000000000004"); the box shows its profits as
// the grid does: with two decimals where the grid has two ("###.00" in the protective window), and with no
// more than the legs' decimals where the grid writes general numbers (the custom composite). Each row: the
// window and its legs, the slider price, the figures expected there.
TEST(StaleFigures, SliderBoxShowsProfitsAsTheGridShowsThem) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    struct Case {
        const char* name;
        std::function<QDialog*()> open;
        std::function<void(QDialog&)> position;
        int price;
        std::vector<std::pair<const char*, const char*>> figures;
    };
    const auto variant = [](QDialog& w) {
        choose(w, "rds1", 0);
        choose(w, "rds2", 0);
    };
    const Case cases[] = {
        // Put -46.6 and underlying 4477 - 4430.7 = 46.3.
        {"避險策略",
         [] { return new Tfrm07; },
         [](QDialog& w) {
             choose(w, "rds2", 1);
             type(w, "txtNum1", "1");
             type(w, "txtStrike1", "4400");
             type(w, "txtPrm1", "46.6");
             type(w, "txtFNum", "1");
             type(w, "txtFuture", "4430.7");
         },
         4477,
         {{"txtTPt1", "-46.60"}, {"txtTPt2", "46.30"}, {"txtTPt", "-.30"}}},
        // Call -60.2, put 72 - 12.7 = 59.3.
        {"跨型/鞍型",
         [] { return new Tfrm05; },
         [](QDialog& w) {
             typeRow(w, 1, "1", "4400", "60.2");
             typeRow(w, 3, "1", "4400", "12.7");
         },
         4328,
         {{"txtPt1", "-60.20"}, {"txtTPt2", "59.30"}, {"txtTPt", "-0.90"}}},
        // -11.3 + 2 x 58.7 - 101.7.
        {"蝶式",
         [] { return new Tfrm012; },
         [&](QDialog& w) {
             variant(w);
             typeRow(w, 1, "1", "4300", "154.3");
             typeRow(w, 2, "2", "4400", "101.7");
             typeRow(w, 3, "1", "4500", "101.7");
         },
         4443,
         {{"txtTPt2", "117.40"}, {"txtTPt", "4.40"}}},
        // -141.3 + 101.7 + 46.6 - 12.7.
        {"禿形",
         [] { return new Tfrm013; },
         [&](QDialog& w) {
             variant(w);
             typeRow(w, 1, "1", "4300", "154.3");
             typeRow(w, 2, "1", "4400", "101.7");
             typeRow(w, 3, "1", "4500", "46.6");
             typeRow(w, 4, "1", "4600", "12.7");
         },
         4313,
         {{"txtTPt1", "-141.30"}, {"txtTPt", "-5.70"}}},
        // -86.3 + 2 x 46.6.
        {"比率價差",
         [] { return new Tfrm014; },
         [&](QDialog& w) {
             variant(w);
             typeRow(w, 1, "1", "4400", "154.3");
             typeRow(w, 2, "2", "4500", "46.6");
         },
         4468,
         {{"txtTPt2", "93.20"}, {"txtTPt", "6.90"}}},
        // 1.5 x -100.3 + 154.3: three decimals at most, shown as the general number.
        {"自訂交易",
         [] { return new Tfrm03; },
         [](QDialog& w) {
             click(w, "chk1");
             click(w, "chk4");
             typeRow(w, 1, "1.5", "4400", "154.3");
             typeRow(w, 4, "1", "4300", "154.3");
         },
         4454,
         {{"txtTPt1", "-150.45"}, {"txtTPt2", "154.3"}, {"txtTPt", "3.85"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QDialog> w(c.open());
        w->show();
        c.position(*w);
        type(*w, "txtRgs", "50");
        click(*w, "btnOk");
        hands::slide(*w, c.price);
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        ASSERT_EQ(named<QSlider>(*w, "TrackBar1")->value(), c.price);
        for (const auto& [edit, text] : c.figures)
            EXPECT_EQ(named<QLineEdit>(*w, edit)->text(), text) << edit;
    }

    // The custom composite's grid writes general numbers the same way: its total at 4450 is
    // 1.5 x -104.3 + 154.3.
    Tfrm03 w;
    w.show();
    cases[5].position(w);
    type(w, "txtRgs", "50");
    click(w, "btnOk");
    ASSERT_EQ(w.Grid1->Text(14, 0), "4450");
    EXPECT_EQ(w.Grid1->Text(14, 2), "-156.45");
    EXPECT_EQ(w.Grid1->Text(14, 5), "-2.15");
}

} // namespace
