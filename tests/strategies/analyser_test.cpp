#include "platform/text/numtext.h"
#include "strategies/analyser.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>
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
        // Interval 0: all prices equal the anchor, the first ladder point gives way.
        {"100", "105", 1, 0, 20, 100, 100},
        // A falling ladder (110..91) already starts above the key price: its first point gives way.
        {"100", "105", 1, -1, 20, 100, 110},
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

} // namespace
