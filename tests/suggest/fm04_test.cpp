#include "suggest_window.h"
#include "support/window_picture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

TEST_F(SuggestWindow, OpensWithNoViewChosen) {
    EXPECT_EQ(window->objectName(), "frm04");
    EXPECT_EQ(window->windowTitle(), "系統建議複式交易形式");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "系統建議複式交易形式");
    EXPECT_EQ(named<RadioGroup>("rds1")->ItemIndex(), -1);
    EXPECT_EQ(named<RadioGroup>("rds2")->ItemIndex(), -1);
    EXPECT_FALSE(named<QRadioButton>("rdTrade1")->isChecked());
    EXPECT_FALSE(named<QRadioButton>("rdTrade2")->isChecked());
    EXPECT_EQ(named<QGroupBox>("GroupBox3")->title(), "黃色區為執行價較高之權證");
    EXPECT_EQ(named<QGroupBox>("GroupBox4")->title(), "建議之交易方式");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(named<QCheckBox>(QStringLiteral("chk%1").arg(n))->isEnabled());
        EXPECT_FALSE(pickerEnabled(n));
        EXPECT_TRUE(edit(QStringLiteral("txtStrike%1").arg(n))->isEnabled());
    }
    EXPECT_FALSE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_EQ(named<Spread>("Grid1")->MaxRows(), 5);
    EXPECT_EQ(named<Spread>("Grid1")->MaxCols(), 20);
    EXPECT_EQ(named<LineChart>("Chart3")->LeftAxisTitle(), "獲利");
    EXPECT_EQ(named<LineChart>("Chart3")->BottomAxisTitle(), "股價");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtOpMsg"), nullptr);

    // No view: OK does nothing and says nothing; with a view but no way neither.
    click("btnOk");
    chooseWay(0, 0, 0);
    EXPECT_EQ(memo("memoTrade1"), QStringList{"買買權"});
    click("btnOk");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(cell(1, 0).isEmpty());
}

TEST_F(SuggestWindow, AWaySetsUpItsRowsAndAChangeOfViewKeepsTheWay) {
    chooseWay(0, 0, 2);
    EXPECT_EQ(memo("memoTrade2"), (QStringList{"1.賣一較低執行價買權", "2.買二個較高執行價之買權"}));
    EXPECT_TRUE(named<QCheckBox>("chk1")->isChecked());
    EXPECT_TRUE(named<QCheckBox>("chk2")->isChecked());
    EXPECT_FALSE(named<QCheckBox>("chk3")->isChecked());
    EXPECT_EQ(text("txtNum1"), "2");
    EXPECT_EQ(text("txtNum2"), "1");
    EXPECT_EQ(colourOf("txtStrike1"), kYellow);
    EXPECT_EQ(colourOf("txtPrm2"), kWhite);
    EXPECT_EQ(colourOf("txtNum3"), kGrey);
    EXPECT_FALSE(edit("txtStrike4")->isEnabled());
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(pickerEnabled(n), n == 1) << n;

    typeRow(1, "2", "110", "4");
    choose("rds1", 1); // falling volatility, bull: the ratio call spread
    EXPECT_TRUE(named<QRadioButton>("rdTrade2")->isChecked());
    EXPECT_EQ(text("txtNum1"), "1");
    EXPECT_EQ(text("txtNum2"), "2");
    EXPECT_TRUE(text("txtStrike1").isEmpty());
    EXPECT_TRUE(text("txtPrm1").isEmpty());
    EXPECT_EQ(colourOf("txtStrike2"), kYellow);
    EXPECT_EQ(colourOf("txtStrike1"), kWhite);

    // One-leg way one of view 11: the written call alone.
    choose("rds2", 1);
    QTest::mouseClick(named<QRadioButton>("rdTrade1"), Qt::LeftButton, {}, QPoint(6, 5));
    EXPECT_EQ(memo("memoTrade1"), QStringList{"賣買權"});
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(named<QCheckBox>(QStringLiteral("chk%1").arg(n))->isChecked(), n == 2) << n;
        EXPECT_EQ(pickerEnabled(n), n == 2) << n;
    }
    EXPECT_EQ(text("txtNum2"), "1");
}

TEST_F(SuggestWindow, ViewTwentyTwoSuggestsNothing) {
    chooseWay(0, 0, 1);
    typeRow(1, "1", "100", "5");
    chooseWay(2, 2, 0);
    EXPECT_EQ(memo("memoTrade1"), QStringList{"無建議"});
    EXPECT_EQ(memo("memoTrade2"), QStringList{"無建議"});
    EXPECT_FALSE(named<QRadioButton>("rdTrade1")->isEnabled());
    EXPECT_FALSE(named<QPlainTextEdit>("memoTrade1")->isEnabled());
    EXPECT_TRUE(named<QRadioButton>("rdTrade2")->isEnabled());
    EXPECT_TRUE(named<QRadioButton>("rdTrade1")->isChecked()); // the selection stays
    // The rows of the earlier way stay ticked but were emptied.
    EXPECT_TRUE(named<QCheckBox>("chk1")->isChecked());
    EXPECT_TRUE(text("txtStrike1").isEmpty());
    EXPECT_FALSE(pickerEnabled(1));
    click("btnOk");
    EXPECT_EQ(lastMessage(), "買買權數量不得為空白!");
    EXPECT_EQ(focused(), edit("txtNum1"));
}

TEST_F(SuggestWindow, BlankInputsOfTickedRowsAreReportedInRowOrder) {
    chooseWay(0, 1, 2); // put back-spread: rows 3 and 4
    typeRow(3, "2", "100", " ");
    edit("txtStrike4")->clear();
    click("btnOk");
    EXPECT_EQ(lastMessage(), "買賣權利金不得為空白!");
    EXPECT_EQ(focused(), edit("txtPrm3"));
    typeRow(3, "2", "100", "4");
    edit("txtNum4")->clear();
    click("btnOk");
    EXPECT_EQ(lastMessage(), "賣賣權數量不得為空白!");
    EXPECT_EQ(focused(), edit("txtNum4"));
    EXPECT_TRUE(cell(1, 0).isEmpty());
}

// A strike rule broken stops the run with its message and the focus on the strike named, and leaves the charts
// under the titles of the lines they show; strikes that keep the rule run the way, which titles the charts by it.
TEST_F(SuggestWindow, StrikeRulesStopTheRunAndLeaveTheTitlesOfTheLinesShown) {
    struct Rule {
        int outlook, trend, way;
        int rowA, rowB;
        const char* strikeA;
        const char* strikeB;
        const char* message; // empty: the rule holds
        const char* focus;
        const char* keptB; // the second strike that keeps the rule
        const char* titles[3];
    };
    const Rule rules[] = {
        {0, 0, 2, 1, 2, "100", "100", "", "", "", {"賣出買權(Write Call)", "買入買權(Long Call)", "call逆比率價差"}},
        {0,
         0,
         2,
         1,
         2,
         "100",
         "110",
         "建議買較高執行價之買權!",
         "txtStrike1",
         "90",
         {"賣出買權(Write Call)", "買入買權(Long Call)", "call逆比率價差"}},
        {0,
         2,
         2,
         1,
         3,
         "100",
         "100",
         "建議買權與賣權之執行價應不同!",
         "txtStrike1",
         "110",
         {"買入買權(Long Call)", "買入賣權(Long Put)", "買式鞍型交易(Long Strangle)"}},
        {0,
         2,
         1,
         1,
         3,
         "100",
         "110",
         "建議買權與賣權之執行價應相同!",
         "txtStrike1",
         "100",
         {"買入買權(Long Call)", "買入賣權(Long Put)", "買式跨型交易(Long Straddle)"}},
        {1,
         2,
         1,
         2,
         4,
         "100",
         "90",
         "建議賣買權與賣賣權之執行價應相同!",
         "txtStrike2",
         "100",
         {"賣出買權(Write Call)", "賣出賣權(Write Put)", "賣式跨型交易(Short Straddle)"}},
        {2,
         0,
         2,
         3,
         4,
         "110",
         "100",
         "建議賣賣權之執行價應較高!",
         "txtStrike4",
         "120",
         {"買入賣權(Long Put)", "賣出賣權(Write Put)", ""}},
        {2,
         1,
         2,
         1,
         2,
         "100",
         "110",
         "建議買買權之執行價應較高!",
         "txtStrike1",
         "90",
         {"買入買權(Long Call)", "賣出買權(Write Call)", ""}},
    };
    for (const Rule& r : rules) {
        SCOPED_TRACE(r.message);
        chooseWay(r.outlook, r.trend, r.way);
        typeRow(r.rowA, text(QStringLiteral("txtNum%1").arg(r.rowA)), r.strikeA, "5");
        typeRow(r.rowB, text(QStringLiteral("txtNum%1").arg(r.rowB)), r.strikeB, "3");
        const size_t before = dialogs.messages().size();
        if (QString(r.message).isEmpty()) {
            click("btnOk");
            EXPECT_EQ(dialogs.messages().size(), before);
        } else {
            const picture::Picture shown = picture::of(*window);
            click("btnOk");
            EXPECT_EQ(lastMessage(), r.message);
            EXPECT_EQ(focused(), edit(r.focus));
            const QStringList changed = picture::changes(shown, picture::of(*window), {"title", "red", "cell"});
            EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
            typeRow(r.rowB, text(QStringLiteral("txtNum%1").arg(r.rowB)), r.keptB, "3");
            click("btnOk");
            EXPECT_EQ(dialogs.messages().size(), before + 1) << lastMessage().toStdString();
        }
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(chartTitle(c + 1), r.titles[c]) << c;
    }
}

TEST_F(SuggestWindow, BoughtCallLaddersAtIntervalsTenAndThirty) {
    chooseWay(0, 0, 1);
    typeRow(1, "2", "100", "5");
    type("txtRgs", "10");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(cell(0, 1), "買買權權利金");
    EXPECT_EQ(cell(0, 2), "買買權獲利益");
    for (int c = 1; c <= 20; ++c) {
        EXPECT_EQ(cell(c, 0), QString::number((c - 1) * 10));
        EXPECT_EQ(cell(c, 1), "-10");
        for (int r = 3; r <= 5; ++r)
            EXPECT_TRUE(cell(c, r).isEmpty());
    }
    EXPECT_EQ(cell(11, 2), "-10.00"); // at 100
    EXPECT_EQ(cell(20, 2), "170.00"); // at 190
    const auto& line = points("Chart1", 0);
    ASSERT_EQ(line.size(), 20u);
    EXPECT_EQ(line[10].x, 100);
    EXPECT_EQ(line[10].y, -10);
    EXPECT_EQ(line[10].label, "100");
    EXPECT_EQ(line[19].label, "190");
    EXPECT_TRUE(points("Chart2", 0).empty());
    EXPECT_TRUE(points("Chart3", 0).empty());
    EXPECT_EQ(named<QSlider>("TrackBar1")->minimum(), 0);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 190);
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());

    // The interval slider recalculates the way run last: 0, 30, .., 570; 100 replaces the point at 120.
    moveSlider("TrackBar2", 30);
    EXPECT_EQ(text("txtRgs"), "30");
    EXPECT_EQ(cell(20, 0), "570");
    const auto& wider = points("Chart1", 0);
    ASSERT_EQ(wider.size(), 20u);
    EXPECT_EQ(wider[3].x, 90);
    EXPECT_EQ(wider[4].x, 100);
    EXPECT_EQ(wider[4].y, -10);
    EXPECT_EQ(wider[5].x, 150);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 570);
}

TEST_F(SuggestWindow, CallBackSpreadRowsAndKeyPoints) {
    chooseWay(0, 0, 2);
    typeRow(1, "2", "110", "4");
    typeRow(2, "1", "100", "10");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    const QStringList labels{"賣買權權利金", "賣買權獲利益", "買買權權利金", "買買權獲利益", "總獲利益"};
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(cell(0, r), labels[r - 1]);
    EXPECT_EQ(cell(1, 0), "90");
    EXPECT_EQ(cell(5, 1), "10");
    EXPECT_EQ(cell(5, 3), "-8");
    // At 90: written call 10, bought calls -8, total 2; at 109: 1, -8, -7.
    EXPECT_EQ(cell(1, 2), "10.00");
    EXPECT_EQ(cell(1, 4), "-8.00");
    EXPECT_EQ(cell(1, 5), "2.00");
    EXPECT_EQ(cell(20, 5), "-7.00");
    EXPECT_EQ(points("Chart1", 0).size(), 20u);
    EXPECT_EQ(points("Chart1", 0)[0].y, 10);
    EXPECT_EQ(points("Chart2", 0)[0].y, -8);
    // Both key points come in when the ladder reaches 100; 110 lies beyond the ladder's end at 109.
    const auto& total = points("Chart3", 0);
    ASSERT_EQ(total.size(), 21u);
    EXPECT_EQ(total[10].x, 100);
    EXPECT_EQ(total[10].y, 2);
    EXPECT_EQ(total[20].x, 110);
    EXPECT_EQ(total[20].y, -8);
    EXPECT_EQ(window->KeyPrice1, 100);
    EXPECT_EQ(window->KeyValue2, -8);
    EXPECT_EQ(window->LowerBreakEven, 102);
    EXPECT_EQ(window->UpperBreakEven, 118);
    EXPECT_EQ(window->NetPremium, 2);
}

TEST_F(SuggestWindow, StrangleKeyPointsShareTheFirstValue) {
    chooseWay(0, 2, 2);
    typeRow(1, "1", "105", "5");
    typeRow(3, "1", "95", "3");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    // Ladder 85..104 from the put's strike; the call's 105 lies above it: no key point.
    EXPECT_EQ(points("Chart3", 0).size(), 20u);
    type("txtRgs", "2");
    click("btnOk");
    // 75, 77, .., 113: the key points replace the ladder's 105, the one at 95 goes after the ladder's 95.
    const auto& total = points("Chart3", 0);
    ASSERT_EQ(total.size(), 21u);
    EXPECT_EQ(total[10].x, 95);
    EXPECT_EQ(total[10].y, -8);
    EXPECT_EQ(total[16].x, 105);
    EXPECT_EQ(total[16].y, -8);
    EXPECT_EQ(total[16].label, "105");
}

TEST_F(SuggestWindow, DecimalQuantitiesAreUsedAsTyped) {
    chooseWay(1, 1, 1); // written call
    typeRow(2, "1.5", "100", "3.33");
    click("btnOk");
    EXPECT_EQ(cell(1, 1), "4.995");
    EXPECT_EQ(cell(1, 2), "5.00");   // 3.33 x 1.5 = 4.995
    EXPECT_EQ(cell(20, 2), "-8.51"); // at 109: -5.67 x 1.5 = -8.505
}

TEST_F(SuggestWindow, EqualQuantitiesOfARatioWayAreRefused) {
    chooseWay(1, 0, 2);
    typeRow(1, "2", "100", "10");
    typeRow(2, "2", "110", "4");
    click("btnOk");
    EXPECT_EQ(lastMessage(), "買進與賣出數量不可相同!");
    EXPECT_TRUE(cell(1, 0).isEmpty());
    EXPECT_TRUE(window->VariantCode.isEmpty());
}

TEST_F(SuggestWindow, BreakEvensAreWhereTheTotalChangesSign) {
    chooseWay(1, 0, 2); // ratio call spread with three written calls
    typeRow(1, "1", "100", "14");
    typeRow(2, "3", "104", "4");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    // The grid's total changes sign between neighbouring prices around each break-even.
    QList<double> crossings;
    for (int c = 1; c < 20; ++c) {
        const double here = cell(c, 5).toDouble(), next = cell(c + 1, 5).toDouble();
        if ((here < 0) != (next < 0))
            crossings << cell(c, 0).toDouble();
    }
    ASSERT_EQ(crossings.size(), 2);
    EXPECT_GE(window->LowerBreakEven, crossings[0]);
    EXPECT_LE(window->LowerBreakEven, crossings[0] + 1);
    EXPECT_GE(window->UpperBreakEven, crossings[1]);
    EXPECT_LE(window->UpperBreakEven, crossings[1] + 1);
    EXPECT_DOUBLE_EQ(window->LowerBreakEven, 102); // -2 + (x - 100) up to 104
    EXPECT_DOUBLE_EQ(window->UpperBreakEven, 105); // 2 - 2 (x - 104) above
}

TEST_F(SuggestWindow, SliderShowsOneLegAtAnyPrice) {
    chooseWay(0, 0, 1);
    typeRow(1, "3", "100", "5");
    click("btnOk");
    slideTo(107);
    EXPECT_EQ(text("txtStk"), "107.00");
    EXPECT_EQ(text("txtPt1"), "2.00");
    EXPECT_EQ(text("txtDNum1"), "3.00");
    EXPECT_EQ(text("txtTPt1"), "6.00");
    EXPECT_EQ(text("txtPt2"), "0.00");
    EXPECT_EQ(text("txtDNum2"), "0.00");
    EXPECT_EQ(text("txtTPt2"), "0.00");
    EXPECT_EQ(text("txtTPt"), "6.00");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(named<QLabel>("lbTOp1")->text(), "買Call總獲利");
    EXPECT_TRUE(named<QLabel>("lbOp2")->text().isEmpty());
    EXPECT_TRUE(named<QLabel>("lbTOp2")->text().isEmpty());
    EXPECT_TRUE(points("Chart2", 0).empty());
    EXPECT_TRUE(points("Chart3", 0).empty());
    const auto& cursor = points("Chart1", 1);
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0].x, 107);
    EXPECT_EQ(cursor[0].y, -15);                   // at 90
    EXPECT_EQ(cursor[1].y, 12);                    // at 109
    EXPECT_EQ(points("Chart1", 0)[0].label, "90"); // a bought call keeps general labels
}

TEST_F(SuggestWindow, SliderShowsBothLegsAndTheTotalsRange) {
    chooseWay(2, 0, 1); // bull call spread
    typeRow(1, "1", "100", "5");
    typeRow(2, "1", "110", "2");
    click("btnOk");
    slideTo(103);
    EXPECT_EQ(text("txtPt1"), "-2.00");
    EXPECT_EQ(text("txtPt2"), "2.00");
    EXPECT_EQ(text("txtTPt"), "0.00");
    EXPECT_EQ(named<QLabel>("lbOp2")->text(), "賣Call獲利");
    const auto& cursor = points("Chart3", 1);
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0].y, -3);
    EXPECT_EQ(cursor[1].y, 6);
    EXPECT_EQ(points("Chart1", 0)[0].label, "90.00");
    EXPECT_EQ(points("Chart3", 0)[10].label, "100"); // a key point

    // A text that is no number gives the slider no position: no message, the charts keep what they showed and
    // the box follows the handle on them.
    type("txtPrm2", "2..0");
    sliderKey("TrackBar1", Qt::Key_Right);
    EXPECT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(points("Chart2", 0).size(), 20u);
    ASSERT_EQ(points("Chart3", 1).size(), 2u);
    EXPECT_EQ(points("Chart3", 1)[0].x, 104);
    EXPECT_EQ(text("txtStk"), "104.00");
    EXPECT_EQ(text("txtTPt"), "1.00"); // bought 100 at 5, sold 110 at 2: 4 - 5 + 2
}

TEST_F(SuggestWindow, OrderedWaysPickTheFirstLegFirst) {
    chooseWay(0, 0, 2);
    PickedQuote first;
    first.strike = "110";
    PickerFilters seen;
    queuePick(&first, &seen);
    click("btnOp1");
    EXPECT_EQ(seen.strikeCondition, 5);
    EXPECT_EQ(seen.optType, "C");
    EXPECT_EQ(text("txtStrike1"), "110");
    EXPECT_EQ(text("txtPrm1"), "5");
    EXPECT_EQ(text("txtNum1"), "2");
    EXPECT_EQ(fm098->PickOpId, "TXO");
    EXPECT_EQ(fm098->PickStrike, "110");
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(pickerEnabled(n), n == 2) << n;

    PickedQuote second;
    second.strike = "100";
    second.premiumBasis = "2";
    queuePick(&second, &seen);
    click("btnOp2");
    EXPECT_EQ(seen.strikeCondition, 2); // "<" the first pick's strike
    EXPECT_EQ(seen.strike, "110");
    EXPECT_EQ(seen.opId, "TXO");
    EXPECT_EQ(text("txtPrm2"), "5.5"); // the close
    EXPECT_TRUE(pickerEnabled(2));

    // Closed without a pick: the row keeps its texts.
    queuePick(nullptr, &seen);
    click("btnOp2");
    EXPECT_EQ(text("txtStrike2"), "100");
    EXPECT_TRUE(pickerEnabled(2));
}

TEST_F(SuggestWindow, StraddlePickersAskForTheSameStrikeOnceOneIsThere) {
    chooseWay(0, 2, 1);
    EXPECT_TRUE(pickerEnabled(1));
    EXPECT_TRUE(pickerEnabled(3));
    PickerFilters seen;
    queuePick(nullptr, &seen);
    click("btnOp3");
    EXPECT_EQ(seen.strikeCondition, 5);
    EXPECT_EQ(seen.optType, "P");
    type("txtStrike1", "100");
    queuePick(nullptr, &seen);
    click("btnOp3");
    EXPECT_EQ(seen.strikeCondition, 0);

    // A written put alone: "=" the strike picked last anywhere.
    fm098->PickStrike = "95";
    chooseWay(1, 0, 1);
    queuePick(nullptr, &seen);
    click("btnOp4");
    EXPECT_EQ(seen.strikeCondition, 0);
    EXPECT_EQ(seen.strike, "95");
}

} // namespace

// A run of view 22, which computes no way, empties the grid and the slider box's figures with the charts: no
// earlier position stays beside them, and the price slider then shows the price alone, without a message.
TEST_F(SuggestWindow, ARunWithoutAWayEmptiesTheGridAndTheBoxWithTheCharts) {
    chooseWay(2, 0, 2); // 波動性不確定, 牛市, 交易方式二: rows 3 and 4 at their default quantities
    typeRow(3, text("txtNum3"), "5800", "72.5");
    typeRow(4, text("txtNum4"), "6000", "215.5");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    ASSERT_FALSE(cell(1, 5).isEmpty());

    choose("rds2", 2); // 不確定: view 22, no way
    typeRow(3, "2", "5000", "120");
    typeRow(4, "1", "5200", "80");
    click("btnOk");
    EXPECT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    for (int chart = 1; chart <= 3; ++chart)
        EXPECT_TRUE(points(QStringLiteral("Chart%1").arg(chart), 0).empty()) << chart;
    for (int row = 0; row <= 5; ++row)
        for (int col = 0; col <= 20; ++col)
            EXPECT_TRUE(cell(col, row).isEmpty()) << col << ", " << row << ": " << cell(col, row).toStdString();
    const char* const figures[] = {"txtPt1", "txtDNum1", "txtTPt1", "txtPt2", "txtDNum2", "txtTPt2", "txtTPt"};
    for (const char* figure : figures)
        EXPECT_TRUE(text(figure).isEmpty()) << figure << ": " << text(figure).toStdString();
    for (const char* label : {"lbOp1", "lbTOp1", "lbOp2", "lbTOp2"}) // no leg word of the way before
        EXPECT_TRUE(named<QLabel>(label)->text().isEmpty()) << label;

    sliderKey("TrackBar1", Qt::Key_End);
    EXPECT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(text("txtStk"), QString::number(named<QSlider>("TrackBar1")->value()) + ".00");
    for (const char* figure : figures)
        EXPECT_TRUE(text(figure).isEmpty()) << figure;
}

// A change of view empties the rows and forgets the way run last; until the next run, the price slider shows
// that way, still on the charts and in the grid, at the handle's price: no message at any step.
TEST_F(SuggestWindow, AfterAChangeOfViewTheSliderShowsTheWayRunLast) {
    chooseWay(2, 0, 2);
    typeRow(3, text("txtNum3"), "5800", "72.5");
    typeRow(4, text("txtNum4"), "6000", "215.5");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    const std::vector<ChartPoint> drawn = points("Chart3", 0);

    choose("rds2", 1); // 熊市
    ASSERT_TRUE(text("txtStrike3").isEmpty());
    QSlider* slider = named<QSlider>("TrackBar1");
    slider->setFocus();
    for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_End}) {
        QTest::keyClick(slider, key);
        EXPECT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
        EXPECT_EQ(focused(), slider);
        EXPECT_EQ(text("txtStk"), QString::number(slider->value()) + ".00");
    }
    // At the ladder's end the box shows the grid's last column.
    ASSERT_EQ(cell(20, 0), QString::number(slider->maximum()));
    EXPECT_EQ(text("txtTPt"), cell(20, 5));
    EXPECT_EQ(text("txtTPt1"), cell(20, 2));
    ASSERT_EQ(points("Chart3", 0).size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(points("Chart3", 0)[i].y, drawn[i].y) << i;
    ASSERT_EQ(points("Chart3", 1).size(), 2u);
    EXPECT_EQ(points("Chart3", 1)[0].x, slider->maximum());
}

// After a change of view no way is run: a step of the interval slider finds nothing to calculate and leaves the
// window as the last run drew it, the interval included, without a word.
TEST_F(SuggestWindow, AfterAChangeOfViewTheIntervalSliderLeavesTheWayDrawn) {
    chooseWay(2, 0, 2); // 波動性不確定, 牛市, 交易方式二: rows 3 and 4
    typeRow(3, text("txtNum3"), "5800", "72.5");
    typeRow(4, text("txtNum4"), "6000", "215.5");
    click("btnOk");
    slideTo(named<QSlider>("TrackBar1")->minimum() + 3);
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();

    choose("rds2", 1); // 熊市
    const picture::Picture before = picture::of(*window);
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(named<QSlider>("TrackBar2")->value(), 1);
    const QStringList changed =
        picture::changes(before, picture::of(*window), {"title", "red", "green", "cell", "edit"});
    EXPECT_TRUE(changed.isEmpty()) << changed.join('\n').toStdString();
}

// A run that draws no way (view 22) becomes the position the price slider follows: after a change of view the
// slider shows the empty charts, grid and box of that run, never the lines of the way run before it.
TEST_F(SuggestWindow, ARunWithoutAWayIsThePositionTheSliderFollows) {
    chooseWay(2, 0, 2);
    typeRow(3, text("txtNum3"), "5800", "72.5");
    typeRow(4, text("txtNum4"), "6000", "215.5");
    click("btnOk");
    choose("rds2", 2); // view 22: no way; the rows keep their ticks, and are filled
    typeRow(3, "2", "5000", "120");
    typeRow(4, "1", "5200", "80");
    click("btnOk");
    choose("rds2", 0); // a change of view
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();

    sliderKey("TrackBar1", Qt::Key_Right);
    EXPECT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    for (int chart = 1; chart <= 3; ++chart) {
        EXPECT_TRUE(points(QStringLiteral("Chart%1").arg(chart), 0).empty()) << chart;
        EXPECT_TRUE(points(QStringLiteral("Chart%1").arg(chart), 1).empty()) << chart;
        EXPECT_TRUE(chartTitle(chart).isEmpty()) << chart << ": " << chartTitle(chart).toStdString();
    }
    EXPECT_TRUE(cell(1, 5).isEmpty()) << cell(1, 5).toStdString();
    EXPECT_EQ(text("txtStk"), QString::number(named<QSlider>("TrackBar1")->value()) + ".00");
    EXPECT_TRUE(text("txtTPt").isEmpty()) << text("txtTPt").toStdString();
}

// A way chosen since the last run, its rows typed, does not lend the slider its key figures: the slider draws
// the way run last (a bought put) with its own exact point, not the value of the other way's two legs there.
TEST_F(SuggestWindow, TheSliderDrawsTheWayRunLastWithItsOwnKeyPoints) {
    chooseWay(0, 1, 1); // 01A: a bought put in row 3
    typeRow(3, "1", "100", "5");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    slideTo(named<QSlider>("TrackBar1")->minimum() + 1);
    std::vector<std::pair<double, double>> run;
    for (const ChartPoint& point : points("Chart1", 0))
        run.emplace_back(point.x, point.y);

    auto* wayTwo = named<QRadioButton>("rdTrade2"); // 01B: rows 4 and 3, the view as it was
    QTest::mouseClick(wayTwo, Qt::LeftButton, {}, QPoint(6, wayTwo->height() / 2));
    typeRow(3, "1", "100", "5");
    typeRow(4, "2", "110", "8");
    sliderKey("TrackBar1", Qt::Key_Right);
    sliderKey("TrackBar1", Qt::Key_Left);
    EXPECT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    std::vector<std::pair<double, double>> slid;
    for (const ChartPoint& point : points("Chart1", 0))
        slid.emplace_back(point.x, point.y);
    EXPECT_EQ(slid, run);
}
