#include "platform/text/numtext.h"
#include "strategies/analyser.h"
#include "support/scripted_dialogs.h"
#include "support/slider_keys.h"
#include "support/work_folder.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// A bull call spread on the shared base, as the spread analysers use it: two legs, the strikes as exact
// key points of the position chart.
class SpreadAnalyser : public StrategyAnalyser {
public:
    static AnalyserSetup setup() {
        AnalyserSetup s;
        s.objectName = "frmTest";
        s.caption = s.title = "test";
        return s;
    }
    SpreadAnalyser() : StrategyAnalyser(setup(), nullptr) {
        for (QLineEdit** e : {&lowStrike, &highStrike}) {
            *e = new QLineEdit(this);
            InputArea()->addWidget(*e);
        }
    }
    QLineEdit* lowStrike;
    QLineEdit* highStrike;
    int keyPoints = 2;
    double keyAbove = 0; // when set, a single key point at this price instead of the strikes

protected:
    QString ValidateInputs() override { return {}; }
    QString ReportWord() override { return "看多買權"; }
    analyser::Position CurrentPosition() override {
        using namespace analyser;
        const double k1 = numtext::toFloat(lowStrike->text()), k2 = numtext::toFloat(highStrike->text());
        Position p;
        p.legs = {Leg{LegKind::LongCall, 1, k1, 5}, Leg{LegKind::ShortCall, 1, k2, 2}};
        p.anchor = k1;
        p.upper = k2;
        // Position profit at each strike: long call -5 below k1; short call +2 below k2.
        const double atK1 = -5 + 2, atK2 = (k2 - k1 - 5) + 2;
        if (keyAbove > 0) {
            p.keyPoints.push_back({keyAbove, 0});
            return p;
        }
        p.keyPoints.push_back({k1, atK1});
        if (keyPoints == 2)
            p.keyPoints.push_back({k2, atK2});
        return p;
    }
};

struct KeyCase {
    const char* lowStrike;
    const char* highStrike;
    int keys;
    int interval;
    size_t points;
    double firstX; // x of the point in place of the replaced ladder point (0: no key point drawn)
    double replacedLadderPrice;
};

TEST(AnalyserBase, KeyPointsTakeThePlaceOfTheFirstLadderPointAtOrAboveTheFirstKeyPrice) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    const KeyCase cases[] = {
        // Key price on a ladder price (ladder 90..109): 100 gives way to (100, -3) and (105, 0): 21 points.
        {"100", "105", 2, 1, 21, 100, 100},
        // One key point between ladder prices: 100.5 replaces 101; 20 points.
        {"100.5", "105", 1, 1, 20, 100.5, 101},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.lowStrike) + " interval " + std::to_string(c.interval));
        SpreadAnalyser w;
        w.show();
        w.keyPoints = c.keys;
        w.lowStrike->setText(c.lowStrike);
        w.highStrike->setText(c.highStrike);
        w.txtRgs->setText(QString::number(c.interval));
        QTest::mouseClick(w.btnOk, Qt::LeftButton);
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        const auto& points = w.Chart(3)->Series(0).Points();
        EXPECT_EQ(points.size(), c.points);
        bool hasKey = false, hasReplaced = false;
        for (const auto& p : points) {
            hasKey = hasKey || (p.x == c.firstX && p.label == numtext::general(c.firstX));
            if (c.replacedLadderPrice != c.firstX)
                hasReplaced = hasReplaced || p.x == c.replacedLadderPrice;
        }
        EXPECT_TRUE(hasKey);
        EXPECT_FALSE(hasReplaced);
        EXPECT_TRUE(
            std::is_sorted(points.begin(), points.end(), [](const auto& a, const auto& b) { return a.x < b.x; }));
        EXPECT_EQ(w.Chart(1)->Series(0).Points().size(), 20u); // leg charts never get key points
    }
}

TEST(AnalyserBase, NoKeyPointWhenNoLadderPriceReachesIt) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    SpreadAnalyser w;
    w.show();
    w.keyAbove = 30; // above the ladder 0..19
    w.lowStrike->setText("10");
    w.highStrike->setText("30");
    w.txtRgs->setText("1");
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    const auto& points = w.Chart(3)->Series(0).Points();
    ASSERT_EQ(points.size(), 20u);
    EXPECT_EQ(points.front().x, 0);
    EXPECT_EQ(points.back().x, 19);
}

TEST(AnalyserBase, SizeButtonsStepTheSharedWidthBetweenBaseAndBasePlusTen) {
    PermanentForms forms;
    SpreadAnalyser w;
    w.show();
    auto width = [&] { return w.Grid1->ColWidth(1); };
    EXPECT_DOUBLE_EQ(width(), 3.8);
    QTest::mouseClick(w.btnGrid1B, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(width(), 4.8);
    EXPECT_DOUBLE_EQ(w.Grid1->ColWidth(0), 15);
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(w.btnGrid1B, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(width(), 13.8);
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(w.btnGrid1S, Qt::LeftButton);
    EXPECT_DOUBLE_EQ(width(), 3.8);
}

// A window whose legs are given by the test: how the base draws, fills and shows what a window supplies.
class GivenLegs : public StrategyAnalyser {
public:
    explicit GivenLegs(const AnalyserSetup& setup) : StrategyAnalyser(setup, nullptr) {}
    static AnalyserSetup setup(int legCharts, int sliderLegs) {
        AnalyserSetup s = SpreadAnalyser::setup();
        s.legCharts = legCharts;
        s.sliderLegs = sliderLegs;
        s.gridRows = 2 * legCharts + 1;
        return s;
    }
    std::vector<analyser::Leg> legs;
    double anchor = 100;
    int positionChart = -1;
    QStringList chartCodes;
    std::vector<analyser::KeyPoint> keyPoints;
    QString blank;
    QStringList trail; // the window's own steps and key figures, in the order they ran
    int activations = 0;

    using StrategyAnalyser::LastLadder;
    using StrategyAnalyser::ShowMessage;

protected:
    QString ValidateInputs() override { return blank; }
    void CalcKeyFigures() override { trail << "key figures"; }
    void ActivationSetup() override { ++activations; }
    bool RunStep(analyser::Step step) override {
        if (int(step) >= int(analyser::Step::Own)) {
            trail << QStringLiteral("own %1 after ladder from %2")
                         .arg(int(step) - int(analyser::Step::Own))
                         .arg(LastLadder().firstPrice);
            return int(step) - int(analyser::Step::Own) != 9; // own step 9 stops the flow
        }
        return StrategyAnalyser::RunStep(step);
    }
    analyser::Position CurrentPosition() override {
        analyser::Position p;
        p.legs = legs;
        analyser::assignArraySets(p.legs);
        p.anchor = anchor;
        p.upper = anchor;
        p.positionChart = positionChart;
        p.chartCodes = chartCodes;
        p.keyPoints = keyPoints;
        return p;
    }
};

using analyser::Leg;
using analyser::LegKind;

double lastY(const GivenLegs& w, int chart) {
    return w.Chart(chart)->Series(0).Points().back().y;
}

QString sliderText(const GivenLegs& w, const QString& name) {
    return w.SliderBox->findChild<QLineEdit*>(name)->text();
}

QString sliderLabel(const GivenLegs& w, const QString& name) {
    return w.SliderBox->findChild<QLabel*>(name)->text();
}

// A butterfly: the third leg is a bought call like the first and goes to the engine's second arrays, so the
// first leg's line is not overwritten. Ladder 90..109; at 109: +4, 2 x -2, -1; at 107: +2, 2 x 0, -1.
TEST(AnalyserBase, TwoLegsOfOneKindKeepTheirOwnLinesAndSliderRows) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    AnalyserSetup setup = GivenLegs::setup(3, 3);
    setup.sliderBoxName = "GroupBox4";
    GivenLegs w(setup);
    w.show();
    w.legs = {Leg{LegKind::LongCall, 1, 100, 5}, Leg{LegKind::ShortCall, 2, 105, 2}, Leg{LegKind::LongCall, 1, 110, 1}};
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(lastY(w, 1), 4);
    EXPECT_EQ(lastY(w, 2), -4);
    EXPECT_EQ(lastY(w, 3), -1);
    EXPECT_EQ(lastY(w, 4), -1);
    EXPECT_EQ(w.Grid1->Text(20, 2), "4.00");  // leg 1's profit row
    EXPECT_EQ(w.Grid1->Text(20, 6), "-1.00"); // leg 3's profit row
    EXPECT_EQ(w.Grid1->Text(20, 7), "-1.00"); // total

    ASSERT_EQ(w.SliderBox->objectName(), "GroupBox4");
    slider_keys::slideTo(w.TrackBar1, 107);
    EXPECT_EQ(sliderText(w, "txtPt1"), "2.00");
    EXPECT_EQ(sliderText(w, "txtTPt2"), "0.00");
    EXPECT_EQ(sliderText(w, "txtPt3"), "-1.00");
    EXPECT_EQ(sliderText(w, "txtDNum2"), "2");
    EXPECT_EQ(sliderLabel(w, "lbOp3"), "買Call獲利");
    EXPECT_EQ(sliderText(w, "txtTPt"), "1.00");
}

// A condor's four legs in a four-row slider box at 100: -1, +2, +2, -1, as the grid shows them.
TEST(AnalyserBase, FourLegSliderBoxShowsEveryLegAndTheTotal) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    AnalyserSetup setup = GivenLegs::setup(4, 4);
    GivenLegs w(setup);
    w.show();
    w.legs = {Leg{LegKind::LongPut, 1, 90, 1}, Leg{LegKind::ShortPut, 1, 95, 2}, Leg{LegKind::ShortCall, 1, 105, 2},
              Leg{LegKind::LongCall, 1, 110, 1}};
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    slider_keys::slideTo(w.TrackBar1, 100);
    EXPECT_EQ(sliderText(w, "txtStk"), "100");
    EXPECT_EQ(sliderText(w, "txtPt1"), "-1.00");
    EXPECT_EQ(sliderText(w, "txtTPt3"), "2.00");
    EXPECT_EQ(sliderText(w, "txtPt4"), "-1.00");
    EXPECT_EQ(sliderText(w, "txtDNum4"), "1");
    EXPECT_EQ(sliderLabel(w, "lbOp2"), "賣Put獲利");
    EXPECT_EQ(sliderLabel(w, "lbTOp4"), "買Call總獲利");
    EXPECT_EQ(sliderText(w, "txtTPt"), "2.00");
    // Cursor lines on the four leg charts and the position chart.
    for (int chart = 1; chart <= 5; ++chart)
        EXPECT_EQ(w.Chart(chart)->Series(1).Count(), 2) << chart;
}

// A window orders its steps: the ladder before the key figures, its own steps in between, the slider box
// left as it was; an own step that fails ends the flow.
TEST(AnalyserBase, AWindowOrdersItsStepsAndAddsItsOwn) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    using analyser::Step;
    AnalyserSetup setup = GivenLegs::setup(1, 1);
    const Step own1 = Step(int(Step::Own) + 1), stop = Step(int(Step::Own) + 9);
    setup.calcSteps = {Step::ReadInterval, Step::Validate,  Step::ClearCharts, Step::Ladder, own1,
                       Step::KeyFigures,   Step::DrawLines, Step::FillGrid};
    setup.reportSteps = {Step::ReadInterval, Step::Ladder, stop, Step::FillGrid};
    GivenLegs w(setup);
    w.show();
    w.legs = {Leg{LegKind::LongCall, 1, 100, 5}};
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_EQ(w.trail, QStringList({"own 1 after ladder from 90", "key figures"}));
    EXPECT_EQ(w.Grid1->Text(1, 0), "90");
    EXPECT_FALSE(w.SliderBox->isEnabled());
    EXPECT_FALSE(w.TrackBar1->isEnabled());

    w.Grid1->SetText(1, 0, "kept");
    QTest::mouseClick(w.ReportButton, Qt::LeftButton);
    EXPECT_EQ(w.Grid1->Text(1, 0), "kept"); // the flow stopped before the grid
    EXPECT_TRUE(dialogs.messages().empty());

    w.blank = "數量不得為空白!";
    w.trail.clear();
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_EQ(dialogs.lastMessage(), w.blank);
    EXPECT_TRUE(w.trail.isEmpty());
}

// The window chooses where the position goes: on the first chart, or on none. A chart left without points
// has no title, neither an earlier one nor the design's.
TEST(AnalyserBase, PositionChartIsChosenPerCalculation) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    GivenLegs w(GivenLegs::setup(2, 2));
    w.show();
    w.legs = {Leg{LegKind::LongCall, 1, 100, 5}};
    w.keyPoints = {{100.5, -4.5}};
    w.positionChart = 1;
    w.chartCodes = {"0600"};
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    const auto& first = w.Chart(1)->Series(0).Points();
    ASSERT_EQ(first.size(), 40u); // the leg's line and the position's line with its key point
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const ChartPoint& p) { return p.x == 100.5; }));
    EXPECT_EQ(w.Chart(3)->Series(0).Count(), 0);
    EXPECT_EQ(w.Chart(1)->Title(), "看多買權價差易交易");
    EXPECT_TRUE(w.Chart(2)->Title().isEmpty());
    EXPECT_TRUE(w.Chart(3)->Title().isEmpty());

    w.positionChart = 0;
    w.chartCodes = {};
    slider_keys::slideTo(w.TrackBar1, 100);
    EXPECT_EQ(w.Chart(3)->Series(0).Count(), 0);
    EXPECT_EQ(w.Chart(3)->Series(1).Count(), 0);
    EXPECT_EQ(w.Chart(1)->Title(), "看多買權價差易交易");
    EXPECT_TRUE(w.Chart(3)->Title().isEmpty());
}

// Grids: a smaller result after a larger one empties the rows below it; a grid of variable rows without
// premium rows takes the rows of each result, and activation leaves them.
TEST(AnalyserBase, GridRowsFollowTheResult) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    AnalyserSetup blanking = GivenLegs::setup(2, 2);
    blanking.blankLeftoverRows = true;
    GivenLegs w(blanking);
    w.show();
    w.legs = {Leg{LegKind::LongCall, 1, 100, 5}, Leg{LegKind::ShortPut, 1, 100, 3}};
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_EQ(w.Grid1->Text(0, 5), "總獲利益");
    w.legs.pop_back();
    QTest::mouseClick(w.btnOk, Qt::LeftButton);
    EXPECT_EQ(w.Grid1->Text(0, 3), "總獲利益");
    for (int row = 4; row <= 5; ++row)
        for (int col = 0; col <= 20; col += 10)
            EXPECT_TRUE(w.Grid1->Text(col, row).isEmpty()) << row << "," << col;

    AnalyserSetup variable = GivenLegs::setup(0, 0);
    variable.gridRows = 0;
    variable.premiumRows = false;
    variable.gridName = "vaSpread2";
    GivenLegs v(variable);
    v.show();
    v.legs = {Leg{LegKind::LongCall, 1, 100, 5}, Leg{LegKind::ShortCall, 1, 105, 2},
              Leg{LegKind::LongUnderlying, 1, 100, 0}};
    QTest::mouseClick(v.btnOk, Qt::LeftButton);
    EXPECT_EQ(v.Grid1->MaxRows(), 4);
    EXPECT_EQ(v.Grid1->Text(0, 1), "買買權獲利益");
    EXPECT_EQ(v.Grid1->Text(0, 3), "現貨獲利益");
    v.FormActivate();
    EXPECT_EQ(v.Grid1->MaxRows(), 4);
    v.legs.resize(1);
    QTest::mouseClick(v.btnOk, Qt::LeftButton);
    EXPECT_EQ(v.Grid1->MaxRows(), 2);
}

// Furniture named by the window: the memo hidden at opening behind show and hide buttons, chart boxes.
TEST(AnalyserBase, MemoShowAndHideButtonsAndChartBoxes) {
    PermanentForms forms;
    AnalyserSetup setup = GivenLegs::setup(4, 4);
    setup.memoButtons = AnalyserSetup::MemoButtons::ShowHide;
    setup.memoHidden = true;
    setup.legChartBoxName = "GroupBox2";
    setup.positionChartBoxName = "GroupBox3";
    setup.sliderBoxName = "GroupBox4";
    GivenLegs w(setup);
    w.show();
    EXPECT_FALSE(w.Memo1->isVisible());
    EXPECT_TRUE(w.btnOpenMemo->isEnabled());
    EXPECT_FALSE(w.btnCloseMemo->isEnabled());
    QTest::mouseClick(w.btnOpenMemo, Qt::LeftButton);
    EXPECT_TRUE(w.Memo1->isVisible());
    EXPECT_FALSE(w.btnOpenMemo->isEnabled());
    QTest::mouseClick(w.btnCloseMemo, Qt::LeftButton);
    EXPECT_FALSE(w.Memo1->isVisible());
    EXPECT_TRUE(w.btnOpenMemo->isEnabled());
    EXPECT_EQ(w.Chart(4)->parentWidget()->objectName(), "GroupBox2");
    EXPECT_EQ(w.Chart(5)->parentWidget()->objectName(), "GroupBox3");
    EXPECT_EQ(w.LegChartBox->title(), "交易方式");
    EXPECT_EQ(w.PositionChartBox->title(), "部位損益");
}

// A window set up at every activation runs its set-up again after each message it showed.
TEST(AnalyserBase, ActivationAfterEveryMessageWhereTheWindowAsksForIt) {
    PermanentForms forms;
    ScriptedDialogs dialogs;
    for (bool everyTime : {false, true}) {
        AnalyserSetup setup = GivenLegs::setup(1, 1);
        setup.activateEveryTime = everyTime;
        GivenLegs w(setup);
        w.show();
        EXPECT_EQ(w.activations, 1);
        w.blank = "請填寫數量!";
        QTest::mouseClick(w.btnOk, Qt::LeftButton);
        EXPECT_EQ(w.activations, everyTime ? 2 : 1);
        w.FormActivate();
        EXPECT_EQ(w.activations, everyTime ? 3 : 1);
    }
}

} // namespace
