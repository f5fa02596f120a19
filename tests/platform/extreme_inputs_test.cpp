#include "platform/ui/dialogs.h"
#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/basic/fm07.h"
#include "strategies/composite/fm03.h"
#include "strategies/spreads/fm14.h"
#include "suggest/fm04.h"
#include "tools/fm15.h"
#include "window_hand.h"

#include <QRadioButton>

namespace {

// Strikes a user can type digit by digit that once froze the windows' charts or ran them out of memory.
struct Strike {
    const char* what;
    QString text;
};
const Strike kStrikes[] = {
    {"99999999999", QStringLiteral("99999999999")},
    {"1e300", QStringLiteral("1") + QString(300, QLatin1Char('0'))},
    {"0.0001", QStringLiteral("0.0001")},
    {"1e-320", QStringLiteral("0.") + QString(319, QLatin1Char('0')) + QStringLiteral("1")},
};

// An analyser and how a user enters a position with a strike of 5800 and the extreme one: the larger of the two
// in the row of the higher strike, where the window's strike rule wants the rows in order.
struct Analyser {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<void(const WindowHand&, const QString& low, const QString& high)> enter;
    const char* positionChart;
};

const Analyser kAnalysers[] = {
    {"single trade", [] { return std::make_unique<Tfrm02>(); },
     [](const WindowHand& w, const QString& low, const QString& high) {
         w.chooseItem("cmbOptType", 0);
         w.type("txtNum", "2");
         w.type("txtStrike", low == QLatin1String("5800") ? high : low);
         w.type("txtPremium", "72.5");
     },
     "Chart1"},
    {"vertical spread", [] { return std::make_unique<Tfrm06>(); },
     [](const WindowHand& w, const QString& low, const QString& high) {
         w.typeRow(1, "1", low, "215.5");
         w.typeRow(2, "1", high, "72.5");
     },
     "Chart3"},
    {"straddle", [] { return std::make_unique<Tfrm05>(); },
     [](const WindowHand& w, const QString& low, const QString& high) {
         w.choose("rds2", 1); // strangle: the call at the high strike, the put at the low one
         w.typeRow(1, "1", high, "150");
         w.typeRow(3, "1", low, "72.5");
     },
     "Chart3"},
    {"ratio spread", [] { return std::make_unique<Tfrm014>(); },
     [](const WindowHand& w, const QString& low, const QString& high) {
         w.choose("rds1", 0);
         w.choose("rds2", 0);
         w.typeRow(1, "3", low, "215.5");
         w.typeRow(2, "5", high, "150");
     },
     "Chart3"},
    {"suggestion", [] { return std::make_unique<Tfrm04>(); },
     [](const WindowHand& w, const QString& low, const QString& high) {
         w.choose("rds1", 0);
         w.choose("rds2", 2);
         auto* way = w.named<QRadioButton>("rdTrade2");
         QTest::mouseClick(way, Qt::LeftButton, {}, QPoint(6, way->height() / 2));
         w.typeRow(1, "1", high, "150");
         w.typeRow(3, "1", low, "72.5");
     },
     "Chart3"},
};

class ExtremeInputs : public ::testing::Test {
protected:
    PermanentForms forms;
    ScriptedDialogs dialogs;
};

} // namespace

// Each window either draws at once, with axes of a few dozen ticks at most, or says why it cannot; nothing
// shows a figure that is not a number.
TEST_F(ExtremeInputs, StrikesFarFromAnyPriceDrawAtOnceOrAreRefused) {
    for (const Analyser& analyser : kAnalysers) {
        for (const Strike& strike : kStrikes) {
            SCOPED_TRACE(std::string(analyser.name) + ", strike " + strike.what);
            const size_t before = dialogs.messages().size();
            WindowHand w(analyser.open());
            const bool large = strike.text.size() > 8 && !strike.text.startsWith(QLatin1String("0."));
            if (large)
                analyser.enter(w, QStringLiteral("5800"), strike.text);
            else
                analyser.enter(w, strike.text, QStringLiteral("5800"));
            w.click("btnOk");
            const bool refused = dialogs.messages().size() > before;
            const bool drawn = w.pointsOf(analyser.positionChart) > 0;
            EXPECT_TRUE(refused || drawn);
            EXPECT_LE(w.mostTicks(), 40);
            for (const QString& text : w.shownTexts() + QStringList(refused ? dialogs.lastMessage() : QString()))
                EXPECT_FALSE(text.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                             text.contains(QLatin1String("nan"), Qt::CaseInsensitive))
                    << text.toStdString();
        }
    }
}

// The hedge window's interval slider taken to its maximum of 2000 with the keys draws the ladder at once.
TEST_F(ExtremeInputs, HedgeIntervalSliderAtItsMaximumDrawsAtOnce) {
    WindowHand w(std::make_unique<Tfrm07>());
    w.type("txtBeta", "1.2");
    w.type("txtUnit1", "100");
    w.type("txtUnit2", "100");
    w.type("txtStrike1", "58");
    w.type("txtPrm1", "1.2");
    w.type("txtFNum", "10");
    w.type("txtFuture", "60");
    w.click("btnOk");
    w.slideTo("TrackBar2", 2000);
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(w.named<QLineEdit>("txtRgs")->text(), "2000");
    const std::vector<ChartPoint>& total = w.named<LineChart>("Chart3")->Series(0).Points();
    ASSERT_EQ(total.size(), 20u);
    EXPECT_EQ(total[1].x - total[0].x, 2000);
    EXPECT_LE(w.mostTicks(), 40);
}

// An interval typed far beyond the interval slider's maximum draws at once, or is refused with a message.
TEST_F(ExtremeInputs, TypedIntervalsFarBeyondTheSliderDrawAtOnceOrAreRefused) {
    for (const char* interval : {"99999999", "113000000"}) {
        SCOPED_TRACE(interval);
        {
            WindowHand w(std::make_unique<Tfrm03>());
            w.tick("chk1");
            w.tick("chk3");
            w.typeRow(1, "1", "7000", "215.5");
            w.typeRow(3, "2", "7200", "72.5");
            w.type("txtRgs", interval);
            const size_t before = dialogs.messages().size();
            w.click("btnOk");
            EXPECT_TRUE(dialogs.messages().size() > before || w.pointsOf("Chart3") == 20);
            EXPECT_LE(w.mostTicks(), 40);
        }
        {
            WindowHand w(std::make_unique<Tfrm015>());
            const char* inputs[][2] = {{"Edit1", "7050"}, {"Edit2", "7000"}, {"Edit3", "0.02"},
                                       {"Edit4", "0.25"}, {"Edit5", "0.3"},  {"Edit11", "0"}};
            for (const auto& [name, value] : inputs)
                w.type(name, value);
            w.type("txtRgs", interval);
            const size_t before = dialogs.messages().size();
            w.click("btnOk");
            EXPECT_TRUE(dialogs.messages().size() > before || w.pointsOf("Chart2") == 20);
            EXPECT_LE(w.mostTicks(), 40);
        }
    }
}
