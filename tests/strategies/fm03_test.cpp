/*
 * Drives the composite-strategy window through its own widgets and checks what the user would see:
 * grid texts, chart points, slider ranges, messages, focus and the staged report. The usual path
 * is to tick one or two of the four leg rows, type number, strike and premium, set the price
 * interval, then press btnOk or btnRTP or move a slider. The result is read back from Grid1, the
 * three charts and the box for a single price. Expected values come from payoff arithmetic over a
 * ladder of 20 prices that starts ten intervals below the lower strike. Messages, modal windows
 * and picker results go through the fixture, so quotes are queued before the click that opens the
 * picker.
 */
#include "legrows_window.h"
#include "reports/frpt004.h"
#include "strategies/composite/fm03.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <algorithm>

namespace {

using CompositeWindow = LegRowsWindow<Tfrm03>;

// Reads one grid row as 20 texts. Column 0 holds the row caption, so values start at column 1, and
// list index i matches column i + 1. The cell call takes the column first, then the row.
QStringList rowTexts(const CompositeWindow& w, int row) {
    QStringList texts;
    for (int c = 1; c <= 20; ++c)
        texts << w.cell(c, row);
    return texts;
}

// Expected row for a value that does not depend on the price, such as a premium, or for an emptied
// row when the text is "".
QStringList repeated(const QString& text) {
    QStringList texts;
    for (int c = 1; c <= 20; ++c)
        texts << text;
    return texts;
}

// Texts of a run of values: first, first + change, ... (20 values).
QStringList runOf(double first, double change) {
    // Each value is worked out from the start instead of by adding up, so rounding does not pile
    // up. The 'g' format with 15 digits gives "7500" without trailing zeros, the form in which the
    // grid's whole-number prices are compared.
    QStringList texts;
    for (int i = 0; i < 20; ++i)
        texts << QString::number(first + i * change, 'g', 15);
    return texts;
}

// A click toggles the box, so the same call also unticks a row. Tests that reuse a row must keep
// track of its current state.
void tick(const CompositeWindow& w, int row) {
    w.click(QStringLiteral("chk%1").arg(row));
}

bool ticked(const CompositeWindow& w, int row) {
    return w.named<QCheckBox>(QStringLiteral("chk%1").arg(row))->isChecked();
}

// The fixture is built anew for every TEST_F, so this state is also the starting point of the
// other tests, including the interval of 1 that applies until txtRgs or TrackBar2 is changed.
TEST_F(CompositeWindow, OpensWithNoLegChosen) {
    EXPECT_EQ(window->objectName(), "frm03");
    EXPECT_EQ(window->windowTitle(), "自訂複式交易形式");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "自訂複式交易形式");
    EXPECT_EQ(named<QGroupBox>("GroupBox1")->title(), "交易形式");
    // Row order used throughout: 1 bought call, 2 written call, 3 bought put, 4 written put.
    // Refusals, grid rows and chart numbers follow this order.
    const QStringList captions{"買買權", "賣買權", "買賣權", "賣賣權"};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(named<QCheckBox>(QStringLiteral("chk%1").arg(n))->text(), captions[n - 1]);
        EXPECT_FALSE(ticked(*this, n));
        EXPECT_FALSE(named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->isEnabled());
        EXPECT_EQ(named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->text(), "權證");
        EXPECT_TRUE(text(QStringLiteral("txtNum%1").arg(n)).isEmpty());
    }
    EXPECT_FALSE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_EQ(named<QGroupBox>("GroupBox2")->title(), "動態數值");
    EXPECT_TRUE(text("txtOpMsg").isEmpty());
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(named<QSlider>("TrackBar2")->value(), 1);
    EXPECT_EQ(named<QPushButton>("btnRTP")->text(), "報表列印");
    // Five rows are enough for two legs: premium and profit for the first, the same for the
    // second, then the total. Row 0 with the prices is not part of this count.
    EXPECT_EQ(named<Spread>("Grid1")->MaxRows(), 5);
    EXPECT_EQ(named<Spread>("Grid1")->MaxCols(), 20);
    for (int n = 1; n <= 3; ++n) {
        const LineChart* chart = named<LineChart>(QStringLiteral("Chart%1").arg(n));
        EXPECT_EQ(chart->LeftAxisTitle(), "獲利");
        EXPECT_EQ(chart->BottomAxisTitle(), "股價");
    }
}

// At most two rows may be ticked. The refusal has to undo the click completely: box unticked, pick
// button disabled, the texts typed beforehand removed, and the two accepted rows left as they
// were.
TEST_F(CompositeWindow, AThirdLegIsRefusedAndLeftEmpty) {
    tick(*this, 1);
    typeRow(1, "1", "8000", "100");
    tick(*this, 3);
    typeRow(3, "2", "7900", "80");
    typeRow(4, "3", "7800", "40"); // typed into a row that is not ticked
    tick(*this, 4);
    EXPECT_EQ(dialogs.lastMessage(), "最多只能點選二種交易形式!");
    // One message proves that taking the tick back in code does not raise the refusal a second
    // time.
    EXPECT_EQ(dialogs.messages().size(), 1u);
    EXPECT_FALSE(ticked(*this, 4));
    EXPECT_FALSE(named<QPushButton>("btnOp4")->isEnabled());
    for (const char* name : {"txtNum4", "txtStrike4", "txtPrm4"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    EXPECT_TRUE(ticked(*this, 1));
    EXPECT_TRUE(ticked(*this, 3));
    EXPECT_EQ(text("txtStrike1"), "8000");
    EXPECT_EQ(text("txtPrm3"), "80");
    EXPECT_TRUE(named<QPushButton>("btnOp1")->isEnabled());
    EXPECT_TRUE(named<QPushButton>("btnOp3")->isEnabled());

    // Rows 1 and 2 ticked: the third box clicked stays unticked with empty edits.
    tick(*this, 3);
    // Unticking row 3 just before leaves row 1 alone, so row 2 is accepted here as the second leg
    // and row 3 becomes the refused one.
    tick(*this, 2);
    typeRow(3, "1", "1", "1");
    tick(*this, 3);
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_FALSE(ticked(*this, 3));
    EXPECT_TRUE(text("txtNum3").isEmpty());
    EXPECT_TRUE(text("txtPrm3").isEmpty());
    EXPECT_FALSE(named<QPushButton>("btnOp3")->isEnabled());
}

TEST_F(CompositeWindow, UntickingARowEmptiesIt) {
    tick(*this, 2);
    EXPECT_TRUE(named<QPushButton>("btnOp2")->isEnabled());
    typeRow(2, "1", "8200", "60");
    tick(*this, 2);
    EXPECT_FALSE(named<QPushButton>("btnOp2")->isEnabled());
    for (const char* name : {"txtNum2", "txtStrike2", "txtPrm2"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    EXPECT_TRUE(dialogs.messages().empty());
}

// The check stops at the first blank edit, naming the leg and the field and moving the focus
// there. The window is activated first because keyboard focus belongs to the active window.
TEST_F(CompositeWindow, BlankInputsAreRefusedInRowOrderAndFocused) {
    window->activateWindow();
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "您沒有點選任何一種交易形式!");

    tick(*this, 1);
    tick(*this, 2);
    typeRow(1, "1", "8000", "150");
    type("txtNum2", "1");
    type("txtPrm2", "60");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "賣買權執行價格不得為空白!");
    EXPECT_EQ(focused(), edit("txtStrike2"));
    // Row 2 still lacks its strike, yet the message now names row 1, which shows that rows are
    // checked from the top down. The lone space has to count as blank.
    type("txtPrm1", " ");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "買買權利金不得為空白!");
    EXPECT_EQ(focused(), edit("txtPrm1"));

    // Rows 1 and 2 are unticked here, so their blank edits no longer matter and row 4 is the first
    // one checked.
    tick(*this, 1);
    tick(*this, 2);
    tick(*this, 4);
    typeRow(4, "", "8000", "80");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "賣賣權數量不得為空白!");
    EXPECT_EQ(focused(), edit("txtNum4"));
    EXPECT_TRUE(cell(1, 0).isEmpty()); // nothing was computed
}

// The ladder runs from 8000 - 10 x 50 = 7500 to 7500 + 19 x 50 = 8450, which puts the strike in
// column 11.
TEST_F(CompositeWindow, OneBoughtCallOverTheLadder) {
    tick(*this, 1);
    typeRow(1, "1", "8000", "100");
    type("txtRgs", "50");
    click("btnOk");
    // An assertion that ends the test, since everything below would only repeat the news that no
    // calculation took place.
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();

    EXPECT_EQ(cell(0, 0), "股票價格");
    EXPECT_EQ(rowTexts(*this, 0), runOf(7500, 50));
    EXPECT_EQ(cell(0, 1), "買買權權利金");
    EXPECT_EQ(rowTexts(*this, 1), repeated("-100"));
    EXPECT_EQ(cell(0, 2), "買買權獲利益");
    // Up to and including the strike (index 10) the loss is the premium. Beyond it the profit is
    // price - 8000 - 100: index 11 is 8050 and gives -50, index 19 is 8450 and gives 350.
    QStringList profits = repeated("-100");
    for (int i = 11; i < 20; ++i)
        profits[i] = QString::number((i - 10) * 50 - 100);
    EXPECT_EQ(rowTexts(*this, 2), profits);
    EXPECT_EQ(cell(20, 2), "350");
    // With a single leg the total row stays empty as well, because it would only repeat row 2.
    for (int r = 3; r <= 5; ++r) {
        EXPECT_TRUE(cell(0, r).isEmpty());
        EXPECT_EQ(rowTexts(*this, r), repeated(""));
    }

    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "買入買權(Long Call)");
    // Series 0 of a chart is the profit line over the ladder, series 1 the cursor line at the
    // slider's price.
    const auto& line = points("Chart1", 0);
    ASSERT_EQ(line.size(), 20u);
    EXPECT_EQ(line[0].x, 7500);
    EXPECT_EQ(line[0].label, "7500");
    EXPECT_EQ(line[0].colour, LineChart::Red);
    EXPECT_EQ(line[19].y, 350);
    EXPECT_TRUE(points("Chart2", 0).empty());
    EXPECT_TRUE(points("Chart3", 0).empty());

    // The slider spans the ladder and sits at its start, where the box shows the one leg.
    auto* slider = named<QSlider>("TrackBar1");
    EXPECT_EQ(slider->minimum(), 7500);
    EXPECT_EQ(slider->maximum(), 8450);
    EXPECT_EQ(slider->value(), 7500);
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_EQ(text("txtStk"), "7500");
    EXPECT_EQ(text("txtPt1"), "-100");
    EXPECT_EQ(text("txtDNum1"), "1");
    EXPECT_EQ(text("txtTPt1"), "-100");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(named<QLabel>("lbTOp1")->text(), "買Call總獲利");
    // The box shows "0" for the absent second leg but leaves its labels empty, unlike the grid,
    // where the unused rows are blank.
    for (const char* name : {"txtPt2", "txtDNum2", "txtTPt2"})
        EXPECT_EQ(text(name), "0") << name;
    EXPECT_TRUE(named<QLabel>("lbOp2")->text().isEmpty());
    EXPECT_TRUE(named<QLabel>("lbTOp2")->text().isEmpty());
    EXPECT_EQ(text("txtTPt"), "-100");
    // One cursor line, on the leg's chart, from its first to its last ladder value.
    const auto& cursor = points("Chart1", 1);
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0].x, 7500);
    EXPECT_EQ(cursor[0].y, -100);
    EXPECT_EQ(cursor[1].y, 350);
    EXPECT_EQ(cursor[0].colour, LineChart::Green);
    EXPECT_TRUE(points("Chart2", 1).empty());
    EXPECT_TRUE(points("Chart3", 1).empty());
}

TEST_F(CompositeWindow, BoughtAndWrittenCallInEitherStrikeOrder) {
    struct Case {
        const char* strike1;
        const char* strike2;
    } cases[] = {{"8000", "8200"}, {"8200", "8000"}};
    // Both cases run in one window. The boxes are still ticked on the second pass, and a plain
    // click would untick them, hence the test before each tick.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strike1);
        if (!ticked(*this, 1))
            tick(*this, 1);
        if (!ticked(*this, 2))
            tick(*this, 2);
        typeRow(1, "1", c.strike1, "150");
        typeRow(2, "1", c.strike2, "60");
        type("txtRgs", "50");
        click("btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(rowTexts(*this, 0), runOf(7500, 50)); // from the lower strike either way
        const QStringList labels{"買買權權利金", "買買權獲利益", "賣買權權利金", "賣買權獲利益", "總獲利益"};
        for (int r = 1; r <= 5; ++r)
            EXPECT_EQ(cell(0, r), labels[r - 1]);
        EXPECT_EQ(rowTexts(*this, 1), repeated("-150"));
        EXPECT_EQ(rowTexts(*this, 3), repeated("60"));
        EXPECT_EQ(named<LineChart>("Chart1")->Title(), "買入買權(Long Call)");
        EXPECT_EQ(named<LineChart>("Chart2")->Title(), "賣出買權(Write Call)");
        EXPECT_TRUE(named<LineChart>("Chart3")->Title().isEmpty());
        // The total's chart is drawn for two legs but carries no title, so an empty title alone
        // does not mean an empty chart.
        EXPECT_EQ(points("Chart3", 0).size(), 20u);
    }
    // The last case: bought call at 8200, written call at 8000.
    EXPECT_EQ(cell(14, 2), "-150"); // 8150
    EXPECT_EQ(cell(20, 2), "100");  // 8450
    EXPECT_EQ(cell(11, 4), "60");   // 8000
    EXPECT_EQ(cell(20, 4), "-390");

    // Bought call at 8000 and written call at 8200.
    typeRow(1, "1", "8000", "150");
    typeRow(2, "1", "8200", "60");
    click("btnOk");
    EXPECT_EQ(cell(11, 2), "-150");
    EXPECT_EQ(cell(12, 2), "-100");
    EXPECT_EQ(cell(20, 2), "300");
    EXPECT_EQ(cell(15, 4), "60"); // 8200
    EXPECT_EQ(cell(16, 4), "10");
    EXPECT_EQ(cell(20, 4), "-190");
    // Below both strikes the total is 60 - 150 = -90. It climbs by 50 a step from 8050, -40, 10,
    // 60, and stays at 110 from 8200 on, where the written call loses what the bought one gains.
    QStringList totals = repeated("-90");
    totals[11] = "-40", totals[12] = "10", totals[13] = "60";
    for (int i = 14; i < 20; ++i)
        totals[i] = "110";
    EXPECT_EQ(rowTexts(*this, 5), totals);
    EXPECT_EQ(points("Chart3", 0)[19].y, 110);
}

TEST_F(CompositeWindow, OnePutLegOrTwoPutLegs) {
    tick(*this, 3);
    typeRow(3, "2", "8000", "80");
    type("txtRgs", "50");
    click("btnOk");
    EXPECT_EQ(cell(0, 1), "買賣權權利金");
    EXPECT_EQ(rowTexts(*this, 1), repeated("-160"));
    // Two bought puts at 8000 earn (8000 - price - 80) x 2: 840 at 7500, then 100 less for each
    // step of 50, down to -60 at 7950. From the strike on both premiums are lost, which is -160.
    QStringList profits = runOf(840, -100).mid(0, 10);
    while (profits.size() < 20)
        profits << "-160";
    EXPECT_EQ(rowTexts(*this, 2), profits);
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "買入賣權(Long Put)");

    // Row 3 is unticked before row 4 is ticked, so this is again a single leg, now in row 4. It
    // takes grid rows 1 and 2 and Chart1, whichever row it was typed in.
    tick(*this, 3);
    tick(*this, 4);
    typeRow(4, "2", "8000", "80");
    click("btnOk");
    EXPECT_EQ(cell(0, 1), "賣賣權權利金");
    EXPECT_EQ(rowTexts(*this, 1), repeated("160"));
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "賣出賣權(Write Put)");

    // Row 3 joins row 4, which is still ticked. It becomes the first leg although it was ticked
    // later, and the written put moves to grid row 3 and Chart2.
    tick(*this, 3);
    typeRow(3, "1", "7900", "30");
    click("btnOk");
    EXPECT_EQ(cell(0, 1), "買賣權權利金");
    EXPECT_EQ(cell(1, 1), "-30");
    EXPECT_EQ(cell(0, 3), "賣賣權權利金");
    EXPECT_EQ(cell(1, 3), "160");
    EXPECT_EQ(cell(1, 0), "7400"); // from the lower strike
    EXPECT_EQ(named<LineChart>("Chart2")->Title(), "賣出賣權(Write Put)");

    // Back to one leg: the second leg's rows are emptied, its charts emptied with no title of the two legs.
    tick(*this, 3);
    click("btnOk");
    EXPECT_TRUE(cell(0, 3).isEmpty());
    EXPECT_TRUE(cell(1, 5).isEmpty());
    EXPECT_TRUE(points("Chart2", 0).empty());
    EXPECT_TRUE(points("Chart3", 0).empty());
    EXPECT_TRUE(named<LineChart>("Chart2")->Title().isEmpty());
    EXPECT_TRUE(named<LineChart>("Chart3")->Title().isEmpty());
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "賣出賣權(Write Put)");
}

// Ten intervals below the strike would be 30 - 50 = -20. A price cannot be negative, so the ladder
// starts at 0 and ends at 19 x 5 = 95, and the strike is no longer in column 11.
TEST_F(CompositeWindow, LowStrikeLadderAndSmallPremiums) {
    tick(*this, 1);
    typeRow(1, "3", "30", "0.15");
    type("txtRgs", "5");
    click("btnOk");
    EXPECT_EQ(rowTexts(*this, 0), runOf(0, 5));
    EXPECT_EQ(named<QSlider>("TrackBar1")->minimum(), 0);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 95);
    // The premium row is premium x number, 0.15 x 3, and the text must come out without binary
    // rounding digits.
    EXPECT_EQ(cell(1, 1), "-0.45");
    EXPECT_EQ(cell(20, 2), "194.55"); // (95 - 30 - 0.15) x 3
}

// Two kinds of refusal are covered: a blank edit, found before anything is touched, and a text
// that fails to convert later on. After both, grid and chart still show the calculation for a
// premium of 100.
TEST_F(CompositeWindow, ARefusedCalculationKeepsTheLastResult) {
    tick(*this, 1);
    typeRow(1, "1", "8000", "100");
    type("txtRgs", "50");
    click("btnOk");
    type("txtPrm1", "");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "買買權利金不得為空白!");
    EXPECT_EQ(cell(1, 1), "-100");
    EXPECT_EQ(points("Chart1", 0).size(), 20u);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 8450);

    // A text that is no number reaches the error display once the charts were cleared: they show the lines of
    // the last result again, as the grid does.
    type("txtPrm1", "1.2.3");
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(points("Chart1", 0).size(), 20u);
    EXPECT_EQ(cell(1, 1), "-100");
}

TEST_F(CompositeWindow, PriceSliderShowsBothLegsAndLeavesTheGrid) {
    tick(*this, 1);
    tick(*this, 2);
    typeRow(1, "1.5", "8000", "150");
    typeRow(2, "3", "8200", "60");
    type("txtRgs", "50");
    click("btnOk");
    const QStringList grid = rowTexts(*this, 5);

    // The box reads the edits as they are now, not the calculated grid: the second leg uses 47.7
    // while the grid was computed with 60. That difference lets the two sources be told apart
    // below.
    typeRow(2, "3", "8200", "47.7"); // changed after the calculation
    moveSlider("TrackBar1", 8300);
    EXPECT_EQ(text("txtStk"), "8300");
    EXPECT_EQ(text("txtPt1"), "150"); // 8300 - 8000 - 150
    EXPECT_EQ(text("txtDNum1"), "1.5");
    EXPECT_EQ(text("txtTPt1"), "225");
    EXPECT_EQ(text("txtPt2"), "-52.3"); // 47.7 + 8200 - 8300
    EXPECT_EQ(text("txtDNum2"), "3");
    EXPECT_EQ(text("txtTPt2"), "-156.9");
    // The total is the sum of both legs with their numbers applied: 225 - 156.9 = 68.1.
    EXPECT_EQ(text("txtTPt"), "68.1");
    EXPECT_EQ(named<QLabel>("lbOp2")->text(), "賣Call獲利");
    EXPECT_EQ(named<QLabel>("lbTOp2")->text(), "賣Call總獲利");
    EXPECT_EQ(rowTexts(*this, 5), grid); // a drag leaves the grid

    // Cursor lines: the legs from their first to their last ladder value, the total from its lowest to
    // its highest.
    const auto& leg2 = points("Chart2", 1);
    ASSERT_EQ(leg2.size(), 2u);
    EXPECT_EQ(leg2[0].x, 8300);
    // The cursor line also follows the changed premium: at the first ladder price the written call
    // keeps 47.7 x 3 = 143.1, where the old premium would give 180.
    EXPECT_NEAR(leg2[0].y, 143.1, 1e-9);
    EXPECT_NEAR(leg2[1].y, -606.9, 1e-9); // (47.7 - 250) x 3
    const auto& total = points("Chart3", 1);
    ASSERT_EQ(total.size(), 2u);
    // The ends of the line must be searched for. With 1.5 bought against 3 written calls the total
    // peaks at the strike of 8200 and falls afterwards, so its first and last values are not its
    // extremes.
    double lowest = 1e9, highest = -1e9;
    for (const ChartPoint& p : points("Chart3", 0)) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    EXPECT_EQ(total[0].y, lowest);
    EXPECT_EQ(total[1].y, highest);
}

TEST_F(CompositeWindow, IntervalSliderRewritesTheGridWithoutACheck) {
    tick(*this, 1);
    tick(*this, 3);
    typeRow(1, "2", "8000", "100");
    typeRow(3, "5", "8000", "30");
    // Moving the interval slider calculates by itself and copies its value to txtRgs. Both strikes
    // are 8000, so an interval of 50 gives the ladder from 7500, and row 3 shows -30 x 5 = -150.
    moveSlider("TrackBar2", 50); // no OK before
    EXPECT_EQ(text("txtRgs"), "50");
    EXPECT_EQ(cell(0, 3), "買賣權權利金");
    EXPECT_EQ(rowTexts(*this, 3), repeated("-150"));
    EXPECT_EQ(rowTexts(*this, 0), runOf(7500, 50));
    auto* slider = named<QSlider>("TrackBar1");
    EXPECT_EQ(slider->value(), slider->minimum());
    EXPECT_EQ(slider->minimum(), 7500);
    EXPECT_EQ(text("txtStk"), "7500");
    EXPECT_EQ(points("Chart3", 1).size(), 2u);
    // The price slider in the box is usable too.
    sliderKey("TrackBar1", Qt::Key_End);
    EXPECT_EQ(slider->value(), 8450);
    EXPECT_EQ(text("txtStk"), "8450");

    // A blank edit gives no calculation: the slider says nothing, as the price slider, charts and grid keep
    // what they showed, and the interval stays the one they show.
    type("txtNum3", "");
    // The count is taken before the key press so that the silence can be checked whatever was
    // shown earlier.
    const size_t shown = dialogs.messages().size();
    // The key would move the interval on from 50. With a blank number there is nothing to
    // calculate, so the slider has to return to 50, or it would disagree with the ladder still on
    // display.
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_EQ(dialogs.messages().size(), shown) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("txtRgs"), "50");
    EXPECT_EQ(named<QSlider>("TrackBar2")->value(), 50);
    EXPECT_EQ(points("Chart1", 0).size(), 20u);
    EXPECT_EQ(points("Chart3", 1).size(), 2u);
    EXPECT_EQ(rowTexts(*this, 0), runOf(7500, 50));
    type("txtNum3", "5");
    // With the number filled in again the slider works as before, and the ladder starts at 8000 -
    // 10 x 10 = 7900.
    moveSlider("TrackBar2", 10);
    EXPECT_EQ(rowTexts(*this, 0), runOf(7900, 10));
}

TEST_F(CompositeWindow, PicksAPutForRowThree) {
    tick(*this, 3);
    type("txtNum3", "4");
    PickedQuote put;
    put.type = "P";
    put.strike = "4600";
    PickerFilters seen;
    // Set to a different value beforehand, so that the 5 seen below must have been put there by
    // the window when it opened the picker.
    fm098->StrikeCondition = 1;
    // The pick is queued before the click because the picker opens during it. The filters it was
    // opened with are recorded in seen, which is therefore read after the click.
    queuePick(&put, &seen);
    click("btnOp3");
    EXPECT_EQ(seen.strikeCondition, 5);
    EXPECT_EQ(seen.optType, "P");
    EXPECT_EQ(text("txtOpMsg"), "TXO-台指選擇權  2002/12/16  賣權  屨約價:4600 開:6.5  高:7  低:5  收:5.5  "
                                "結算:5  量:120  未平倉:300  ▲0.5  10.00%   現貨價格:4500.00");
    EXPECT_EQ(text("txtStrike3"), "4600");
    EXPECT_EQ(text("txtPrm3"), "5"); // settlement
    // A pick fills strike and premium; the number typed by the user is kept.
    EXPECT_EQ(text("txtNum3"), "4");

    // The next picker opens on the previous option and date; the close is taken by the premium basis.
    tick(*this, 1);
    PickedQuote call;
    call.strike = "4700";
    call.premiumBasis = "2";
    queuePick(&call, &seen);
    click("btnOp1");
    // The option type follows the row, call for row 1 and put for row 3, while option and date are
    // carried over from the last pick.
    EXPECT_EQ(seen.optType, "C");
    EXPECT_EQ(seen.opId, "TXO");
    EXPECT_EQ(seen.date, "2002/12/16");
    EXPECT_EQ(text("txtPrm1"), "5.5");
    EXPECT_TRUE(text("txtOpMsg").contains("  買權  屨約價:4700 "));
    EXPECT_EQ(fm098->PickStrike, "4700");

    // Closed without a pick: the line empties, the row keeps its texts.
    queuePick(nullptr);
    click("btnOp3");
    EXPECT_TRUE(text("txtOpMsg").isEmpty());
    EXPECT_EQ(text("txtStrike3"), "4600");
    EXPECT_EQ(text("txtPrm3"), "5");
}

// The columns with prices share one width that starts at 3.8 and changes by 1. Different columns
// are read in turn to show that a click reaches more than one of them.
TEST_F(CompositeWindow, SizeButtonsShareOneWidthAndActivationResetsIt) {
    auto* grid = named<Spread>("Grid1");
    for (double width : {4.8, 5.8, 6.8}) {
        click("btnGrid1B");
        EXPECT_NEAR(grid->ColWidth(7), width, 1e-9);
    }
    // 3.8 is also the lower limit: further clicks on the smaller button change nothing.
    for (double width : {5.8, 4.8, 3.8, 3.8, 3.8}) {
        click("btnGrid1S");
        EXPECT_NEAR(grid->ColWidth(20), width, 1e-9);
    }
    click("btnGrid1B");
    click("btnGrid1B");
    tick(*this, 2);
    queuePick(nullptr);
    click("btnOp2");
    EXPECT_NEAR(grid->ColWidth(1), 3.8, 1e-9);
    EXPECT_NEAR(grid->ColWidth(0), 15, 1e-9);
    // Coming back from the picker set the columns to 3.8 but not the remembered width, which stood
    // at 5.8 after the two clicks above. The next click therefore gives 6.8, not 4.8.
    click("btnGrid1B");
    EXPECT_NEAR(grid->ColWidth(1), 6.8, 1e-9);
}

TEST_F(CompositeWindow, EnterMovesOnAndTheKeyFilterKeepsEditsNumeric) {
    window->activateWindow();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // test waits for activation before it relies on focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    edit("txtNum1")->setFocus();
    QTest::keyClick(edit("txtNum1"), Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), edit("txtNum1"));
    // No row is ticked, so pressing OK would have brought up a message. Its absence shows that
    // Enter moves on without starting a calculation.
    EXPECT_TRUE(dialogs.messages().empty());
    type("txtStrike4", "80a0");
    EXPECT_EQ(text("txtStrike4"), "800");
}

TEST_F(CompositeWindow, ReportsTwoLegsWithTheirSentence) {
    tick(*this, 1);
    tick(*this, 2);
    typeRow(1, "2", "5800", "120");
    typeRow(2, "1", "6000", "50");
    type("txtRgs", "50");
    // The report calculates for itself: btnOk was not pressed. The window is brought up to date as
    // well, as the slider range and the enabled box at the end show.
    click("btnRTP");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(rpt004->QRLabel1->Caption, "自訂交易策略報表");
    EXPECT_EQ(rpt004->QRDBRichText1->DataField(), "RPTContent");
    const QString sentence = "您的投資組合為買2買權,執行價格在5800權利金為120賣1買權,執行價格在6000權利金為50";
    const QStringList staged = stagedRows();
    ASSERT_EQ(staged.size(), 6);
    const QStringList header = staged[0].split('|');
    // A staged row has 21 fields: the caption, 19 values and the sentence describing the
    // portfolio. The ladder has 20 values, so the last one is left out of the table.
    ASSERT_EQ(header.size(), 21);
    EXPECT_EQ(header[0], "股票價格");
    EXPECT_EQ(header[1], "5300");
    EXPECT_EQ(header[19], "6200"); // the 20th price, 6250, is not printed
    EXPECT_EQ(header[20], sentence);
    EXPECT_EQ(staged[1].split('|')[1], "-240");
    EXPECT_EQ(staged[5].split('|')[0], "總獲利益");
    EXPECT_EQ(staged[5].split('|')[20], sentence);

    const QStringList titles{"買入買權(Long Call)", "賣出買權(Write Call)", ""};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const LineChart* printed = rpt004->QRChart(n);
        EXPECT_EQ(printed->Title(), titles[n - 1]);
        const auto& shown = points(QStringLiteral("Chart%1").arg(n), 0);
        // The printed charts keep all 20 points, unlike the table, and must match the window's
        // charts in position, height and label.
        ASSERT_EQ(printed->Series(0).Count(), 20);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(printed->Series(0).Point(i).x, shown[i].x);
            EXPECT_EQ(printed->Series(0).Point(i).y, shown[i].y);
            EXPECT_EQ(printed->Series(0).Point(i).label, shown[i].label);
        }
    }
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 6250);
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());
}

TEST_F(CompositeWindow, ReportsOneLegWithEmptyRowsAndUntitledEmptyCharts) {
    // A two-leg report first: its titles do not stay on the charts the one leg leaves empty.
    tick(*this, 3);
    tick(*this, 4);
    typeRow(3, "1", "100", "5");
    typeRow(4, "1", "90", "2");
    click("btnRTP");
    tick(*this, 3);
    tick(*this, 4);

    tick(*this, 1);
    typeRow(1, "2", "8000", "120.50");
    type("txtRgs", "50");
    click("btnOk");
    moveSlider("TrackBar1", 8000);
    click("btnRTP");
    const QStringList staged = stagedRows();
    ASSERT_EQ(staged.size(), 6);
    // The sentence takes the premium as typed, with "120.50" keeping its last zero, while the
    // table holds the calculated number, -120.5 x 2 = -241.
    EXPECT_EQ(staged[0].split('|')[20], "您的投資組合為買2買權,執行價格在8000權利金為120.50");
    EXPECT_EQ(staged[1].split('|')[1], "-241");
    // Field 20 is cut off before comparing, so this covers the caption and the 19 values of the
    // second leg's rows and the total. The rows are still staged, which keeps the count at six.
    for (int r = 3; r <= 5; ++r)
        EXPECT_EQ(staged[r].split('|').mid(0, 20), repeated("").mid(0, 20)) << r;
    EXPECT_EQ(rpt004->QRChart(1)->Title(), "買入買權(Long Call)");
    EXPECT_TRUE(rpt004->QRChart(2)->Title().isEmpty());
    EXPECT_TRUE(rpt004->QRChart(3)->Title().isEmpty());
    EXPECT_EQ(rpt004->QRChart(2)->Series(0).Count(), 0);
    EXPECT_EQ(rpt004->QRChart(3)->Series(0).Count(), 0);
    const auto& printed = rpt004->QRChart(1)->Series(0).Points();
    ASSERT_EQ(printed.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(printed[i].x, 7500 + 50 * i);
    // The slider keeps its position inside the new range.
    EXPECT_EQ(named<QSlider>("TrackBar1")->value(), 8000);

    // A blank input prints nothing.
    type("txtNum1", "");
    click("btnRTP");
    EXPECT_EQ(dialogs.lastMessage(), "買買權數量不得為空白!");
    // Two previews were opened above, one for each report. The refused one adds none and leaves
    // the chart printed last untouched.
    EXPECT_EQ(dialogs.modals().size(), 2);
    EXPECT_EQ(rpt004->QRChart(1)->Series(0).Count(), 20);
}

} // namespace
