#include "tools/fm503.h"
#include "tools/margin_window.h"

namespace {

class StraddleMargin : public MarginWindowTest<Tfrm503> {
protected:
    void enter(const QString& callStrike, const QString& callPremium, const QString& putStrike,
               const QString& putPremium, const QString& number = "1") const {
        type("txtDA", "230");
        type("txtDB", "120");
        type("txtRgs", "1");
        type("txtNum2", number);
        type("txtNum4", number);
        type("txtStrike2", callStrike);
        type("txtPrm2", callPremium);
        type("txtStrike4", putStrike);
        type("txtPrm4", putPremium);
    }
};

TEST_F(StraddleMargin, LargerSidePlusTheSmallerPremium) {
    EXPECT_EQ(window->windowTitle(), "frm503");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "台股跨型/鞍型交易保證金試算");
    enter("180", "2", "180", "1.5");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    QStringList prices, margins;
    for (int x = 171; x <= 190; ++x) {
        prices << QString::number(x);
        margins << (x <= 179 ? "380.00" : "405.00"); // put side 305 + 75, call side 330 + 75
    }
    EXPECT_EQ(gridRow(0), prices);
    EXPECT_EQ(gridRow(1), margins);
    EXPECT_EQ(gridRow(2), QStringList(20, "1"));
    EXPECT_EQ(gridRow(3), margins);

    moveSlider("TrackBar1", 180);
    EXPECT_EQ(text("txtStk"), "180");
    EXPECT_EQ(text("txtDV"), "405");

    // Three calls and three puts: three pairs.
    type("txtNum2", "3");
    type("txtNum4", "3");
    click("btnOk");
    EXPECT_EQ(cell(1, 3), "1140.00");
    EXPECT_EQ(cell(20, 3), "1215.00");
    EXPECT_EQ(gridRow(1), margins);
}

// The rule prices a written call with a written put. A call row and a put row of unequal quantities are
// refused with both named, more calls or more puts, and leave no figure in the grid or the slider box; equal
// quantities give the pairs' figures.
TEST_F(StraddleMargin, UnequalRowsAreRefusedNamingTheirQuantities) {
    choose("rdsFutureType", 0);
    type("txtDA", "23000");
    type("txtDB", "12000");
    type("txtRgs", "50");
    type("txtStrike2", "5000");
    type("txtPrm2", "138");
    type("txtStrike4", "5000");
    type("txtPrm4", "170");
    type("txtNum2", "3");
    type("txtNum4", "3");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    // At 4550 the put side: 170 x 50 + 23000 = 31500, plus the call's 138 x 50 = 6900; at 5000 the same; at 5500
    // the call side: 6900 + 23000 = 29900, plus 6900.
    const int columns[] = {1, 10, 20};
    const char* prices[] = {"4550", "5000", "5500"};
    const char* margins[] = {"38400.00", "38400.00", "36800.00"};
    const char* totals[] = {"115200.00", "115200.00", "110400.00"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(prices[i]);
        EXPECT_EQ(cell(columns[i], 0), prices[i]);
        EXPECT_EQ(cell(columns[i], 1), margins[i]);
        EXPECT_EQ(cell(columns[i], 2), "3");
        EXPECT_EQ(cell(columns[i], 3), totals[i]);
    }
    moveSlider("TrackBar1", 4550);
    ASSERT_EQ(text("txtDV"), "38400");

    const struct {
        const char *calls, *puts, *message;
    } unequal[] = {
        {"1", "3", "賣買權數量1與賣賣權數量3不相等,請輸入相同的數量!"}, // two written puts left out
        {"3", "1", "賣買權數量3與賣賣權數量1不相等,請輸入相同的數量!"}, // two puts counted that are not there
    };
    for (const auto& c : unequal) {
        SCOPED_TRACE(c.message);
        type("txtNum2", c.calls);
        type("txtNum4", c.puts);
        const std::size_t shown = dialogs.messages().size();
        click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        for (int row = 0; row <= 3; ++row)
            EXPECT_EQ(gridRow(row), QStringList(20, "")) << row;
        EXPECT_EQ(text("txtStk"), "");
        EXPECT_EQ(text("txtDV"), "");
        EXPECT_EQ(window->focusWidget(), edit("txtNum4"));
    }
}

// A position the window refuses (unequal quantities here) gives the sliders nothing to show: before 確定 the
// price slider's box follows the handle on the position the grid shows; once 確定 has refused it and emptied
// the grid, the box stays empty and the interval slider leaves the window as it is. Nothing is said until 確定.
TEST_F(StraddleMargin, SlidersShowNoFigureOfARefusedPosition) {
    enter("180", "2", "180", "1.5");
    click("btnOk");
    moveSlider("TrackBar1", 180);
    ASSERT_EQ(text("txtDV"), "405");
    const QStringList margins = gridRow(1);
    type("txtPrm2", "4"); // 430 + 75 on the call side at 180, were it accepted
    type("txtNum4", "2");

    moveSlider("TrackBar1", 181);
    EXPECT_EQ(text("txtStk"), "181");
    EXPECT_EQ(text("txtDV"), "405"); // the drawn straddle: 330 + 75
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(slider("TrackBar2")->value(), 1);
    EXPECT_EQ(gridRow(1), margins);
    EXPECT_EQ(text("txtDV"), "405");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();

    click("btnOk");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage(), "賣買權數量1與賣賣權數量2不相等,請輸入相同的數量!");
    moveSlider("TrackBar1", 175);
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("txtStk"), "");
    EXPECT_EQ(text("txtDV"), "");
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(gridRow(1), QStringList(20, ""));

    type("txtNum4", "1");
    moveSlider("TrackBar1", 180);
    EXPECT_EQ(text("txtDV"), "505");
}

TEST_F(StraddleMargin, StrangleLadderStartsBelowTheLowerStrike) {
    choose("rdsTradeType", 1);
    enter("182", "1.2", "178", "1");
    click("btnOk");
    EXPECT_EQ(cell(1, 0), "169");
    EXPECT_EQ(cell(20, 0), "188");
    EXPECT_EQ(slider("TrackBar1")->minimum(), 168);
    for (int col = 1; col <= 10; ++col) // 169 .. 178
        EXPECT_EQ(cell(col, 1), "330.00") << col;
    EXPECT_EQ(cell(12, 1), "240.00");    // 180
    for (int col = 14; col <= 20; ++col) // 182 .. 188
        EXPECT_EQ(cell(col, 1), "340.00") << col;
}

TEST_F(StraddleMargin, EqualSidesAndAPutAboveTheCall) {
    enter("180", "2", "180", "2");
    click("btnOk");
    EXPECT_EQ(cell(10, 0), "180");
    EXPECT_EQ(cell(10, 1), "430.00"); // 330 on both sides, plus 50 · 2

    enter("178", "2", "182", "1.5");
    click("btnOk");
    EXPECT_EQ(slider("TrackBar1")->minimum(), 168); // the call's strike is the lower one
    EXPECT_EQ(cell(1, 0), "169");
}

TEST_F(StraddleMargin, BlankInputEmptiesTheGridAndTheSliderBox) {
    enter("180", "2", "180", "1.5");
    click("btnOk");
    moveSlider("TrackBar1", 180);
    ASSERT_EQ(text("txtDV"), "405");
    type("txtPrm4", "");
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), 1u);
    for (int row = 0; row <= 3; ++row)
        EXPECT_EQ(gridRow(row), QStringList(20, "")) << row;
    EXPECT_EQ(text("txtStk"), "");
    EXPECT_EQ(text("txtDV"), "");
}

TEST_F(StraddleMargin, StraddleHoldsTheSecondPickToTheFirstStrike) {
    queuePick(quote("C", "6800", "120", "118"));
    click("btnOp2");
    EXPECT_EQ(pickerOptionType, "C");
    EXPECT_EQ(pickerStrikeCondition, 5);
    EXPECT_EQ(text("txtOpMsg"),
              "TXO-臺指選擇權  2004/02/10  買權  屨約價:6800 開:110  高:125  低:105  收:120  結算:118  "
              "量:3500  未平倉:9000  ▲5  4.35%  6750.25");
    EXPECT_EQ(text("txtStrike2"), "6800");
    EXPECT_EQ(text("txtPrm2"), "118");

    queuePick(quote("P", "6800", "95", "96"));
    click("btnOp4");
    EXPECT_EQ(pickerOptionType, "P");
    EXPECT_EQ(pickerStrikeCondition, 0);
    EXPECT_EQ(pickerStrike, "6800");
    EXPECT_EQ(pickerOpId, "TXO");
    EXPECT_EQ(pickerDate, "2004/02/10");
    EXPECT_EQ(text("txtStrike4"), "6800");
    EXPECT_EQ(text("txtPrm4"), "96");
}

TEST_F(StraddleMargin, StrangleLegsTakeAnyStrike) {
    choose("rdsTradeType", 1);
    queuePick(quote("C", "6900", "120", "118"));
    click("btnOp2");
    EXPECT_EQ(fm098->PickStrike, "");
    EXPECT_EQ(fm098->PickOpId, "TXO");
    queuePick({});
    click("btnOp4");
    EXPECT_EQ(pickerStrikeCondition, 5);
    EXPECT_EQ(pickerStrike, "");
    EXPECT_EQ(text("txtOpMsg"), "");
    EXPECT_EQ(text("txtStrike4"), "");
    EXPECT_EQ(text("txtStrike2"), "6900");
}

} // namespace
