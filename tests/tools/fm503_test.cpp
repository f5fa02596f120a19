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

    // The call row's quantity counts; the put row's does not.
    type("txtNum2", "3");
    type("txtNum4", "");
    click("btnOk");
    EXPECT_EQ(cell(1, 3), "1140.00");
    EXPECT_EQ(cell(20, 3), "1215.00");
    EXPECT_EQ(gridRow(1), margins);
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
