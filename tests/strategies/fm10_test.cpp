/*
 * Drives the Tfrm10 window through its boxes, edits, buttons and sliders, and checks the profit
 * figures, charts, messages and printed report that come out. A run ticks one underlying side and
 * one option row, types quantities and prices, and then presses OK, the report button or a slider.
 * OK lays 20 prices around the underlying price, starting ten intervals below it, and fills the
 * grid and three charts from them. The price slider afterwards recomputes the charts and the
 * figure box from the edits as they stand, but leaves the grid alone. A side has to be ticked
 * before its values are typed, because the tick rewrites its price.
 */
#include "legrows_window.h"
#include "platform/text/numtext.h"
#include "reports/frpt005.h"
#include "reports/pdf_text.h"
#include "strategies/composite/fm10.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <algorithm>

namespace {

using UnderlyingWindow = LegRowsWindow<Tfrm10>;

// Reads the 20 price columns of one grid row. The loop starts at 1 because column 0 holds the
// row's label, and cell() takes the column first, so the row argument here goes second.
QStringList rowTexts(const UnderlyingWindow& w, int row) {
    QStringList texts;
    for (int c = 1; c <= 20; ++c)
        texts << w.cell(c, row);
    return texts;
}

// The name has to belong to an existing QCheckBox, since the looked-up pointer is dereferenced
// directly.
bool ticked(const UnderlyingWindow& w, const QString& box) {
    return w.named<QCheckBox>(box)->isChecked();
}

// Bought underlying 1 at 7900 with 2 bought calls 8020 at 100, interval 50: the ladder runs 7400 .. 8350 and the
// strike, off the ladder, takes the place of 8050 on the position chart.
void typeBoughtCallExample(const UnderlyingWindow& w) {
    // A click toggles, so the two boxes must be unticked on entry. The tick also comes before the
    // typing because it sets the price edit itself and would overwrite a 7900 typed earlier.
    w.click("chkBuy");
    w.type("txtNumBuy", "1");
    w.type("txtBuyPrice", "7900");
    w.click("chk1");
    w.typeRow(1, "2", "8020", "100");
    w.type("txtRgs", "50");
}

// Pins the state before any input: all six boxes are clear, the four picker buttons wait for their
// row to be ticked, and the figure box GroupBox3 stays disabled until a calculation has filled it.
// Interval edit and interval slider both start at 1.
TEST_F(UnderlyingWindow, OpensWithNothingTicked) {
    EXPECT_EQ(window->objectName(), "frm10");
    EXPECT_EQ(window->windowTitle(), "根本資產與選擇選交易");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "根本資產與選擇選交易");
    EXPECT_EQ(named<QGroupBox>("GroupBox1")->title(), "交易方式");
    EXPECT_EQ(named<QGroupBox>("GroupBox2")->title(), "根本資產交易");
    EXPECT_EQ(named<QCheckBox>("chkBuy")->text(), "買進根本資產");
    EXPECT_EQ(named<QCheckBox>("chkSell")->text(), "賣出根本資產");
    for (const char* box : {"chkBuy", "chkSell", "chk1", "chk2", "chk3", "chk4"})
        EXPECT_FALSE(ticked(*this, box)) << box;
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->isEnabled());
    EXPECT_FALSE(named<QGroupBox>("GroupBox3")->isEnabled());
    EXPECT_EQ(named<QGroupBox>("GroupBox3")->title(), "動態數值");
    EXPECT_FALSE(named<QWidget>("Memo1")->isVisible());
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(named<QSlider>("TrackBar2")->value(), 1);
    EXPECT_EQ(named<QPushButton>("btnRPT")->text(), "報表列印");
    EXPECT_EQ(named<Spread>("Grid1")->MaxRows(), 4);
    // The 20 columns are the ladder prices and the 4 rows are the premium, the option profit, the
    // underlying profit and the total. Labels and prices sit outside that count, at column 0 and
    // row 0.
    EXPECT_EQ(named<Spread>("Grid1")->MaxCols(), 20);
    EXPECT_EQ(named<LineChart>("Chart3")->LeftAxisTitle(), "獲利");
    EXPECT_EQ(named<LineChart>("Chart3")->BottomAxisTitle(), "股價");
}

TEST_F(UnderlyingWindow, OneSideAndOneOptionRowAtMost) {
    // Before any pick the shared underlying price is empty, and ticking a side puts it into the price.
    click("chkBuy");
    type("txtNumBuy", "3");
    type("txtBuyPrice", "7900");
    // The second side is refused: its box springs back to unticked and its edits stay empty, while
    // the first side keeps its typed 3 and 7900. Changing sides therefore takes two clicks, one to
    // clear the old side and one to tick the new.
    click("chkSell");
    EXPECT_EQ(dialogs.lastMessage(), "最多只能點選一種根本資產交易!");
    EXPECT_FALSE(ticked(*this, "chkSell"));
    EXPECT_TRUE(text("txtNumSell").isEmpty());
    EXPECT_TRUE(text("txtSellPrice").isEmpty());
    EXPECT_TRUE(ticked(*this, "chkBuy"));
    EXPECT_EQ(text("txtNumBuy"), "3");
    EXPECT_EQ(text("txtBuyPrice"), "7900");

    click("chk2");
    EXPECT_TRUE(named<QPushButton>("btnOp2")->isEnabled());
    typeRow(2, "1", "8000", "60");
    // Row 3 is filled while its box is still clear, so the refused tick below has something to
    // wipe. Its three edits come back empty, whereas row 2 keeps 8000.
    typeRow(3, "1", "7800", "40");
    click("chk3");
    EXPECT_EQ(dialogs.lastMessage(), "最多只能點選一種交易形式!");
    // One message for the refused side and one for the refused row, so neither refusal reports
    // twice.
    EXPECT_EQ(dialogs.messages().size(), 2u);
    EXPECT_FALSE(ticked(*this, "chk3"));
    EXPECT_FALSE(named<QPushButton>("btnOp3")->isEnabled());
    for (const char* name : {"txtNum3", "txtStrike3", "txtPrm3"})
        EXPECT_TRUE(text(name).isEmpty()) << name;
    EXPECT_EQ(text("txtStrike2"), "8000");

    // After a pick, ticking a side overwrites its price with the picked quote's underlying price; unticking
    // empties the quantity only.
    PickedQuote call;
    call.strike = "8000";
    queuePick(&call);
    click("btnOp2");
    EXPECT_EQ(text("txtBuyPrice"), "7900"); // a pick alone does not touch the side
    // The buy side is ticked at this point, so this click unticks it. The quantity empties and the
    // typed 7900 gives way to the 4500.00 of the picked quote.
    click("chkBuy");
    EXPECT_TRUE(text("txtNumBuy").isEmpty());
    EXPECT_EQ(text("txtBuyPrice"), "4500.00");
    click("chkSell");
    type("txtNumSell", "2");
    type("txtSellPrice", "4400");
    // Two clicks untick and tick the sell side again. The typed 2 is gone and 4400 is replaced by
    // 4500.00, which shows that typed values do not survive the round trip.
    click("chkSell");
    click("chkSell");
    EXPECT_TRUE(text("txtNumSell").isEmpty());
    EXPECT_EQ(text("txtSellPrice"), "4500.00");
    click("chkBuy");
    EXPECT_EQ(dialogs.lastMessage(), "最多只能點選一種根本資產交易!");
    EXPECT_FALSE(ticked(*this, "chkBuy"));
    EXPECT_EQ(text("txtBuyPrice"), "4500.00");
    EXPECT_TRUE(ticked(*this, "chkSell"));
}

// Checks which blank is reported first. OK stops at one missing value, shows its message and puts
// the focus into that edit, so the user can type straight away. The window is activated first
// because keyboard focus is only given within an active window.
TEST_F(UnderlyingWindow, BlankInputsOfTheTickedSideAndRowAreRefused) {
    window->activateWindow();
    click("chkSell");
    click("chk4");
    typeRow(4, "1", "8000", "80");
    type("txtSellPrice", "8000");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "賣出根本資產數量不得空白!");
    EXPECT_EQ(focused(), edit("txtNumSell"));
    type("txtNumSell", "1");
    type("txtStrike4", "");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "賣賣權執行價格不得為空白!");
    EXPECT_EQ(focused(), edit("txtStrike4"));
    click("chkSell");
    click("chkBuy");
    type("txtNumBuy", "1");
    // The strike of row 4 is still blank here too, yet the message names the buy price: the
    // underlying side is checked before the option row.
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "買進根本資產價格不得空白!"); // no quote picked yet
    // A refused calculation writes nothing, so the grid header is still empty after three
    // attempts.
    EXPECT_TRUE(cell(1, 0).isEmpty());

    // The interval slider says nothing where the inputs give no calculation, as the price slider (the next
    // 確定 says what is missing), and keeps the interval it had.
    const size_t shown = dialogs.messages().size();
    // With the buy price and the row 4 strike blank there is nothing to calculate from. PageUp
    // would otherwise take the interval from 1 to 11, but edit and slider both stay at 1.
    sliderKey("TrackBar2", Qt::Key_PageUp);
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_EQ(dialogs.messages().size(), shown) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(named<QSlider>("TrackBar2")->value(), 1);
}

// Follows one case from the edits to the grid, the charts and the figure box. Column c holds the
// price 7400 + (c - 1) x 50, so column 13 is 8000 and column 20 is 8350.
TEST_F(UnderlyingWindow, BoughtUnderlyingWithBoughtCalls) {
    typeBoughtCallExample(*this);
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();

    EXPECT_EQ(cell(0, 0), "股票價格");
    EXPECT_EQ(cell(1, 0), "7400.00");
    EXPECT_EQ(cell(20, 0), "8350.00");
    const QStringList labels{"Long Call 權利金", "Long Call 獲利益", "買進根本資產獲利益", "總獲利益"};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(cell(0, r), labels[r - 1]);
    // The premium does not depend on the price: 2 calls at 100 cost 200 in every column.
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(cell(c, 1), "-200.00");
    // At 8000 the 8020 call is worthless and the whole premium is lost. At 8050 it is worth 30,
    // giving 2 x (30 - 100) = -140, and at 8350 it is worth 330, giving 2 x 230 = 460.
    EXPECT_EQ(cell(13, 2), "-200.00"); // 8000
    EXPECT_EQ(cell(14, 2), "-140.00"); // 8050
    EXPECT_EQ(cell(20, 2), "460.00");
    EXPECT_EQ(cell(1, 3), "-500.00");
    EXPECT_EQ(cell(20, 3), "450.00");
    EXPECT_EQ(cell(1, 4), "-700.00");
    // The total adds the two legs column by column: at 8050 the calls lose 140 and the underlying
    // bought at 7900 gains 150, which leaves 10.
    EXPECT_EQ(cell(14, 4), "10.00");
    EXPECT_EQ(cell(20, 4), "910.00");

    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "買入買權(Long Call)");
    EXPECT_EQ(named<LineChart>("Chart2")->Title(), "買入根本資產");
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "部位損益");
    // The position chart: the strike's exact profit in place of 8050.
    const auto& total = points("Chart3", 0);
    // The strike replaces a ladder point and is not inserted beside it, so the count stays 20 and
    // the x values keep rising: 8000, 8020, 8100.
    ASSERT_EQ(total.size(), 20u);
    EXPECT_EQ(total[13].x, 8020);
    EXPECT_EQ(total[13].y, -80); // 2 x -100 + 120
    EXPECT_EQ(total[13].label, "8020");
    EXPECT_EQ(total[14].x, 8100);
    EXPECT_EQ(points("Chart1", 0)[19].y, 460);

    // The slider went to the ladder's start: every box value with two decimals, the leg captions, the
    // cursor lines; the ladder points keep the calculation's labels.
    auto* slider = named<QSlider>("TrackBar1");
    EXPECT_EQ(slider->minimum(), 7400);
    EXPECT_EQ(slider->maximum(), 8350);
    EXPECT_EQ(slider->value(), 7400);
    EXPECT_TRUE(named<QGroupBox>("GroupBox3")->isEnabled());
    const struct {
        const char* name;
        const char* text;
    } box[] = {{"txtStk", "7400.00"}, {"txtPt1", "-100.00"}, {"txtDNum1", "2.00"},   {"txtTPt1", "-200.00"},
               {"txtPt2", "-500.00"}, {"txtDNum2", "1.00"},  {"txtTPt2", "-500.00"}, {"txtTPt", "-700.00"}};
    for (const auto& b : box)
        EXPECT_EQ(text(b.name), b.text) << b.name;
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(named<QLabel>("lbTOp1")->text(), "買Call總獲利");
    EXPECT_EQ(named<QLabel>("lbOp2")->text(), "買根本資產獲利");
    EXPECT_EQ(named<QLabel>("lbTOp2")->text(), "買根本資產總獲利");
    EXPECT_EQ(points("Chart1", 0)[0].label, "7400");
    EXPECT_EQ(points("Chart3", 0)[13].label, "8020");
    // The cursor line starts on the curve at the slider's price, here -700 at 7400. Its other end
    // is at 910, the highest value of this curve. On the underlying's chart it likewise reaches
    // 450.
    const auto& cursor = points("Chart3", 1);
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0].x, 7400);
    EXPECT_EQ(cursor[0].y, -700);
    EXPECT_EQ(cursor[1].y, 910);
    EXPECT_EQ(cursor[0].colour, LineChart::Green);
    EXPECT_EQ(points("Chart2", 1)[1].y, 450);

    // A second OK leaves the slider where it is and draws the cursor lines and the box there again.
    click("btnOk");
    EXPECT_EQ(points("Chart3", 1).size(), 2u);
    EXPECT_EQ(points("Chart1", 0)[0].label, "7400");
    EXPECT_EQ(text("txtTPt"), "-700.00");
}

TEST_F(UnderlyingWindow, ThePriceSliderMovesAfterEveryCalculation) {
    // OK, the report and the interval slider each make the price slider usable, by keys and by mouse.
    const char* calculations[] = {"btnOk", "btnRPT", "TrackBar2"};
    for (const char* calculation : calculations) {
        SCOPED_TRACE(calculation);
        // A new window for each round, so the price slider starts out unused and an earlier
        // calculation cannot make the next one pass. The new window is built before the old one is
        // destroyed.
        window = std::make_unique<Tfrm10>();
        window->show();
        typeBoughtCallExample(*this);
        if (QLatin1String(calculation) == QLatin1String("TrackBar2"))
            sliderKey("TrackBar2", Qt::Key_PageUp); // interval 11: the ladder 7790 .. 7999
        else
            click(calculation);
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        auto* slider = named<QSlider>("TrackBar1");
        sliderKey("TrackBar1", Qt::Key_End);
        EXPECT_EQ(slider->value(), slider->maximum());
        EXPECT_EQ(text("txtStk"), numtext::formatFloat("0.00", slider->maximum()));
        ASSERT_EQ(points("Chart3", 1).size(), 2u);
        EXPECT_EQ(points("Chart3", 1)[0].x, slider->maximum());
        // Keys took the handle to the top, so dragging to the minimum has to move it across the
        // whole range, and the price text must follow the mouse as it followed the key.
        slider_keys::dragTo(slider, slider->minimum());
        EXPECT_EQ(slider->value(), slider->minimum());
        EXPECT_EQ(text("txtStk"), numtext::formatFloat("0.00", slider->minimum()));
    }
}

TEST_F(UnderlyingWindow, EnterFollowsTheOptionRowsTheUnderlyingBoxAndThePanel) {
    window->activateWindow();
    // The application has no focus widget while the window is inactive, and the key clicks below
    // are sent to that widget, so the test must wait here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    click("chk1"); // its picker button takes the focus too; the others are disabled and skipped
    const QStringList order{"chk1",      "btnOp1",      "txtNum1",   "txtStrike1", "txtPrm1",      "chk2",
                            "txtNum2",   "txtStrike2",  "txtPrm2",   "chk3",       "txtNum3",      "txtStrike3",
                            "txtPrm3",   "chk4",        "txtNum4",   "txtStrike4", "txtPrm4",      "chkBuy",
                            "txtNumBuy", "txtBuyPrice", "chkSell",   "txtNumSell", "txtSellPrice", "btnOk",
                            "btnRPT",    "Button3",     "TrackBar2", "txtRgs",     "btnGrid1B",    "btnGrid1S"};
    ASSERT_EQ(QApplication::focusWidget(), named<QWidget>("chk1"));
    QStringList visited{QApplication::focusWidget()->objectName()};
    // The first name is recorded before the loop, so 30 names need 29 presses. Each press goes to
    // the widget that received the focus from the one before.
    for (int n = 1; n < order.size(); ++n) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        visited << QApplication::focusWidget()->objectName();
    }
    // Comparing joined strings shows the complete path on a failure, which makes the first wrong
    // hop easy to find.
    EXPECT_EQ(visited.join(QLatin1Char(' ')).toStdString(), order.join(QLatin1Char(' ')).toStdString());
    EXPECT_TRUE(dialogs.messages().empty()); // Enter on 確定 moves on and computes nothing
}

// Covers the seven pairings of side and option row other than bought underlying with bought calls,
// which has its own test. The expected ends follow from the prices: a written call earns 100 at
// 7000 and 100 - 900 = -800 at 8900, and a bought put makes 1000 - 100 = 900 at 7000.
TEST_F(UnderlyingWindow, EachCaseHasItsRowsTitlesAndKeyPoint) {
    // One unit of each at 8000, premium 100, interval 100: the ladder runs 7000 .. 8900 and the strike is its
    // eleventh price.
    struct Case {
        const char* side;
        int row;
        const char* premiumLabel;
        const char* optionLabel;
        const char* underlyingLabel;
        const char* premium;
        const char* optionTitle;
        const char* underlyingTitle;
        double optionFirst, optionLast, underlyingFirst;
    } cases[] = {
        {"chkBuy", 2, "Write Call 權利金", "Write Call 獲利益", "買進根本資產獲利益", "100.00", "賣出買權(Write Call)",
         "買入根本資產", 100, -800, -1000},
        {"chkBuy", 3, "Long Put 權利金", "Long Put 獲利益", "買進根本資產獲利益", "-100.00", "買入賣權(Long Put)",
         "買入根本資產", 900, -100, -1000},
        {"chkBuy", 4, "Write Put 權利金", "Write Put 獲利益", "買進根本資產獲利益", "100.00", "賣出賣權(Write Put)",
         "買入根本資產", -900, 100, -1000},
        {"chkSell", 1, "Long Call 權利金", "Long Call 獲利益", "賣出根本資產獲利益", "-100.00", "買入買權(Long Call)",
         "賣出根本資產", -100, 800, 1000},
        {"chkSell", 2, "Write Call 權利金", "Write Call 獲利益", "賣出根本資產獲利益", "100.00", "賣出買權(Write Call)",
         "賣出根本資產", 100, -800, 1000},
        {"chkSell", 3, "Long Put 權利金", "Long Put 獲利益", "賣出根本資產獲利益", "-100.00", "買入賣權(Long Put)",
         "賣出根本資產", 900, -100, 1000},
        {"chkSell", 4, "Write Put 權利金", "Write Put 獲利益", "賣出根本資產獲利益", "100.00", "賣出賣權(Write Put)",
         "賣出根本資產", -900, 100, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " row " + std::to_string(c.row));
        // The cases share one window, and a second side or row would be refused while an old one
        // is ticked. Everything is therefore unticked first, before the boxes of this case are
        // clicked.
        for (const char* box : {"chkBuy", "chkSell", "chk1", "chk2", "chk3", "chk4"})
            if (ticked(*this, box))
                click(box);
        click(c.side);
        const bool buy = QLatin1String(c.side) == QLatin1String("chkBuy");
        type(buy ? "txtNumBuy" : "txtNumSell", "1");
        type(buy ? "txtBuyPrice" : "txtSellPrice", "8000");
        click(QStringLiteral("chk%1").arg(c.row));
        typeRow(c.row, "1", "8000", "100");
        type("txtRgs", "100");
        click("btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(cell(1, 0), "7000.00");
        EXPECT_EQ(cell(0, 1), c.premiumLabel);
        EXPECT_EQ(cell(0, 2), c.optionLabel);
        EXPECT_EQ(cell(0, 3), c.underlyingLabel);
        EXPECT_EQ(cell(0, 4), "總獲利益");
        EXPECT_EQ(rowTexts(*this, 1), QStringList(20, c.premium));
        EXPECT_EQ(cell(1, 2), numtext::formatFloat("0.00", c.optionFirst));
        EXPECT_EQ(cell(20, 2), numtext::formatFloat("0.00", c.optionLast));
        EXPECT_EQ(cell(1, 3), numtext::formatFloat("0.00", c.underlyingFirst));
        // The total in the first column is built from the two expected legs, for example 100 -
        // 1000 = -900 for a written call on bought underlying.
        EXPECT_EQ(cell(1, 4), numtext::formatFloat("0.00", c.optionFirst + c.underlyingFirst));
        EXPECT_EQ(named<LineChart>("Chart1")->Title(), c.optionTitle);
        EXPECT_EQ(named<LineChart>("Chart2")->Title(), c.underlyingTitle);
        EXPECT_EQ(named<LineChart>("Chart3")->Title(), "部位損益");
        // At the strike both legs' profit is the option's premium paid or received.
        const auto& total = points("Chart3", 0);
        ASSERT_EQ(total.size(), 20u);
        EXPECT_EQ(total[10].x, 8000);
        // Odd rows are the bought options and pay the 100, even rows are the written ones and
        // receive it. The underlying was traded at 8000 too, so it adds nothing at this price.
        EXPECT_EQ(total[10].y, c.row % 2 ? -100 : 100);
        // The key point replaces the ladder point even where both lie at 8000. The label tells
        // them apart: the strike appears without decimals, its neighbour as 7900.00.
        EXPECT_EQ(total[10].label, "8000");
        EXPECT_EQ(total[9].label, "7900.00");
    }
}

// The ladder runs 7500 .. 8450, so a strike of 8500 lies past its end and no point is replaced.
// The last point keeps its ladder price and the slider's range is not stretched to the strike.
TEST_F(UnderlyingWindow, AStrikeBeyondTheLadderHasNoKeyPoint) {
    click("chkBuy");
    type("txtNumBuy", "1");
    type("txtBuyPrice", "8000");
    click("chk4");
    typeRow(4, "1", "8500", "30");
    type("txtRgs", "50");
    click("btnOk");
    const auto& total = points("Chart3", 0);
    ASSERT_EQ(total.size(), 20u);
    EXPECT_EQ(total[19].x, 8450);
    EXPECT_EQ(total[19].y, 450 + 30 - 50); // 8450 bought at 8000, written put 8500 at 30
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 8450);
}

// OK without a full case is not an error: it gives no message and clears what an earlier case
// left. Before a first ladder exists, the price slider has the empty range 0 .. 0.
TEST_F(UnderlyingWindow, NoCaseEmptiesTheChartsAndTheGrid) {
    click("btnOk"); // nothing ticked, no ladder yet in this run
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(named<QSlider>("TrackBar1")->minimum(), 0);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 0);

    typeBoughtCallExample(*this);
    click("btnOk");
    click("chk1"); // the buy side alone is no case
    click("btnOk");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(points("Chart1", 0).empty());
    EXPECT_TRUE(points("Chart3", 0).empty());
    for (int row = 0; row <= 4; ++row) // no figure of the case before beside the empty charts
        for (int col : {0, 1, 20})
            EXPECT_TRUE(cell(col, row).isEmpty()) << col << ", " << row;
    // Empty charts carry no title and the box no figure of the case before.
    for (const char* chart : {"Chart1", "Chart2", "Chart3"})
        EXPECT_TRUE(named<LineChart>(chart)->Title().isEmpty()) << chart;
    for (const char* figure : {"txtPt1", "txtDNum1", "txtTPt1", "txtPt2", "txtDNum2", "txtTPt2", "txtTPt"})
        EXPECT_TRUE(text(figure).isEmpty()) << figure;
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "交易一");
    // The slider's range is the one thing kept from the previous ladder, which is why it can still
    // be moved to 8000 below.
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 8350);

    // The slider then shows the price and empty charts.
    moveSlider("TrackBar1", 8000);
    EXPECT_EQ(text("txtStk"), "8000.00");
    EXPECT_TRUE(points("Chart3", 1).empty());
}

TEST_F(UnderlyingWindow, TheSliderFollowsTheCurrentInputs) {
    typeBoughtCallExample(*this);
    click("btnOk");
    const QStringList grid = rowTexts(*this, 4);
    // Changed after OK and without another one, so only the slider can bring the 3 into the
    // figures. At 8350 the underlying makes 3 x 450 = 1350, and with 460 from the calls the total
    // is 1810. The grid still shows the result for quantity 1.
    type("txtNumBuy", "3");
    sliderKey("TrackBar1", Qt::Key_End);
    EXPECT_EQ(text("txtDNum2"), "3.00");
    EXPECT_EQ(text("txtTPt2"), "1350.00");
    EXPECT_EQ(text("txtTPt"), "1810.00");
    EXPECT_EQ(points("Chart2", 0)[19].y, 1350);
    EXPECT_EQ(points("Chart3", 0)[13].y, 160); // the key point follows: -200 + 3 x 120
    EXPECT_EQ(rowTexts(*this, 4), grid);

    // An emptied edit gives no position: no message, the charts keep what they showed, and the box follows the
    // handle on them.
    const QStringList atTheEnd{text("txtTPt1"), text("txtTPt2"), text("txtTPt")};
    // Moving to the start first changes the figures, so finding the end values again afterwards
    // proves that the box was refilled. With the premium blank they can only come from the curves
    // still on the charts.
    sliderKey("TrackBar1", Qt::Key_Home);
    type("txtPrm1", "");
    sliderKey("TrackBar1", Qt::Key_End);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(points("Chart1", 0).size(), 20u);
    EXPECT_EQ(points("Chart3", 1).size(), 2u);
    EXPECT_EQ(text("txtStk"), "8350.00");
    EXPECT_EQ((QStringList{text("txtTPt1"), text("txtTPt2"), text("txtTPt")}), atTheEnd);
}

// Follows a picked quote into the row and into the shared picker fm098. The strike and premium
// edits are filled from the quote and the typed quantity of 2 is kept.
TEST_F(UnderlyingWindow, PicksIntoTheRowAndPresetsTheNextPicker) {
    click("chk3");
    type("txtNum3", "2");
    PickedQuote put;
    put.type = "P";
    put.strike = "4600";
    put.premiumBasis = "2";
    PickerFilters seen;
    fm098->PickStrike = "4300";
    // The quote is queued before the click that asks for it. The filters the picker was opened
    // with land in seen, which can be read once the click returns.
    queuePick(&put, &seen);
    click("btnOp3");
    EXPECT_EQ(seen.strikeCondition, 5);
    EXPECT_EQ(seen.optType, "P");
    EXPECT_EQ(text("txtOpMsg"), "TXO-台指選擇權  2002/12/16  賣權  屨約價:4600 開:6.5  高:7  低:5  收:5.5  "
                                "結算:5  量:120  未平倉:300  ▲0.5  10.00%  現貨價格:4500.00");
    EXPECT_EQ(text("txtStrike3"), "4600");
    EXPECT_EQ(text("txtPrm3"), "5.5"); // the close
    EXPECT_EQ(text("txtNum3"), "2");
    EXPECT_EQ(fm098->PickOpId, "TXO");
    EXPECT_EQ(fm098->PickDate, "2002/12/16");
    // The product and the date of the pick are stored for the next picker, but the strike is not:
    // 4300 stays although 4600 was picked.
    EXPECT_EQ(fm098->PickStrike, "4300");

    // A picker that returns no quote clears the message line only. Strike and premium keep the
    // earlier pick, and the picker had been opened with the TXO stored by it.
    queuePick(nullptr, &seen);
    click("btnOp3");
    EXPECT_EQ(seen.opId, "TXO");
    EXPECT_TRUE(text("txtOpMsg").isEmpty());
    EXPECT_EQ(text("txtStrike3"), "4600");
    EXPECT_EQ(text("txtPrm3"), "5.5");
}

TEST_F(UnderlyingWindow, WidthsReturnOnActivationAndContinueFromTheSharedState) {
    auto* grid = named<Spread>("Grid1");
    click("btnGrid1B");
    click("btnGrid1B");
    EXPECT_NEAR(grid->ColWidth(5), 5.8, 1e-9);
    click("chk1");
    queuePick(nullptr);
    click("btnOp1");
    EXPECT_NEAR(grid->ColWidth(5), 3.8, 1e-9);
    click("btnGrid1B");
    EXPECT_NEAR(grid->ColWidth(5), 6.8, 1e-9);
    click("btnGrid1S");
    EXPECT_NEAR(grid->ColWidth(20), 5.8, 1e-9);
}

// The report button calculates by itself, without OK before it, then writes the staged rows and
// opens the preview. It uses its own row labels, which also replace those in the window's grid.
TEST_F(UnderlyingWindow, PrintsTheWrittenCallCaseWithTheReportsLabels) {
    click("chkBuy");
    type("txtNumBuy", "1");
    type("txtBuyPrice", "8000");
    click("chk2");
    typeRow(2, "1", "8000", "100");
    type("txtRgs", "100");
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(rpt005->QRLabel1->Caption, "根本資產與選擇權交易分析報表");
    const QStringList staged = stagedRows();
    ASSERT_EQ(staged.size(), 5);
    const QStringList header = staged[0].split('|');
    EXPECT_EQ(header[0], "股票價格");
    EXPECT_EQ(header[1], "7000.00");
    // Field 0 is the label and fields 1 to 19 are prices, so the last one printed is 7000 + 18 x
    // 100 = 8800. The twentieth price, 8900, leaves its field empty.
    EXPECT_EQ(header[19], "8800.00");
    EXPECT_TRUE(header[20].isEmpty());
    const QStringList labels{"賣買權利金", "賣買獲利益", "買現貨獲利益", "總獲利益"};
    for (int r = 1; r <= 4; ++r)
        EXPECT_EQ(staged[r].split('|')[0], labels[r - 1]);
    EXPECT_EQ(staged[1].split('|')[5], "100.00");
    EXPECT_EQ(cell(0, 2), "賣買獲利益"); // until the next calculation

    const QStringList titles{"賣出買權(Write Call)", "買入根本資產", "部位損益"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        const LineChart* printed = rpt005->QRChart(n);
        EXPECT_EQ(printed->Title(), titles[n - 1]);
        const auto& shown = points(QStringLiteral("Chart%1").arg(n), 0);
        // The printed charts carry all 20 points although the table stops at 19. The count is
        // asserted first so the loop cannot read past the end of the series.
        ASSERT_EQ(printed->Series(0).Count(), 20);
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(printed->Series(0).Point(i).x, shown[i].x);
            EXPECT_EQ(printed->Series(0).Point(i).y, shown[i].y);
            EXPECT_EQ(printed->Series(0).Point(i).label, shown[i].label);
        }
    }
    // The key point's label reaches the paper as well: the total chart prints 8000 for the strike,
    // while the option chart keeps the two-decimal ladder labels.
    EXPECT_EQ(rpt005->QRChart(3)->Series(0).Point(10).label, "8000");
    EXPECT_EQ(rpt005->QRChart(1)->Series(0).Point(0).label, "7000.00");

    // The printed page: the title, the report's labels and 19 of the 20 prices.
    QTemporaryDir folder;
    const QString path = folder.filePath("frm10.pdf");
    rpt005->QuickRep1->WritePdf(path);
    const QString printed = pdf::text(path);
    for (const char* word : {"根本資產與選擇權交易分析報表", "數值損益分析", "賣買權利金", "賣買獲利益", "買現貨獲利益",
                             "總獲利益", "8800.00"})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(word))) << word;
    EXPECT_FALSE(printed.contains("8900.00"));

    // On the sell side the written call's labels are whole.
    click("chkBuy");
    click("chkSell");
    type("txtNumSell", "1");
    type("txtSellPrice", "8000");
    click("btnRPT");
    const QStringList sold = stagedRows();
    EXPECT_EQ(sold[1].split('|')[0], "賣買權權利金");
    EXPECT_EQ(sold[2].split('|')[0], "賣買權獲利益");
    EXPECT_EQ(sold[3].split('|')[0], "賣現貨獲利益");
}

// Without a case there is nothing to print: the window says so and keeps what it shows, as after a blank input.
TEST_F(UnderlyingWindow, PrintingWithoutACaseSaysThereIsNothingToPrint) {
    typeBoughtCallExample(*this);
    click("btnOk");
    // Unticks the buy side and leaves only the option row. OK would empty the charts and the grid
    // in this state, whereas the report button gives a message and leaves the 20 points and the
    // -700.00 in place.
    click("chkBuy");
    click("btnRPT");
    EXPECT_EQ(dialogs.lastMessage(), "您沒有點選任何一種交易形式,沒有可列印的報表!");
    EXPECT_TRUE(dialogs.modals().isEmpty());
    EXPECT_EQ(points("Chart3", 0).size(), 20u);
    EXPECT_EQ(cell(1, 4), "-700.00");

    // A blank input prints nothing either.
    click("chkSell");
    click("btnRPT");
    EXPECT_EQ(dialogs.lastMessage(), "賣出根本資產數量不得空白!");
    EXPECT_TRUE(dialogs.modals().isEmpty());
}

} // namespace
