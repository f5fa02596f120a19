#include "platform/text/numtext.h"
#include "tools/fm501.h"
#include "tools/margin_window.h"

namespace {

class SingleTradeMargin : public MarginWindowTest<Tfrm501> {
protected:
    // Index option, A 230, B 120, interval 1, as the worked cases type them.
    void enter(const QString& strike, const QString& premium, const QString& number = "2") const {
        type("txtDA", "230");
        type("txtDB", "120");
        type("txtRgs", "1");
        type("txtStrike", strike);
        type("txtPremium", premium);
        type("txtNum", number);
    }
};

TEST_F(SingleTradeMargin, OpensWithTheDefaults) {
    EXPECT_EQ(window->windowTitle(), "frm501");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "台股單一交易保證金試算");
    EXPECT_EQ(text("txtDA"), "23000");
    EXPECT_EQ(text("txtDB"), "12000");
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(named<RadioGroup>("rdsTradeType")->ItemIndex(), 0);
    EXPECT_EQ(named<RadioGroup>("rdsFutureType")->ItemIndex(), 0);
    EXPECT_EQ(named<Spread>("vaSpread1")->MaxRows(), 3);
    EXPECT_EQ(named<Spread>("vaSpread1")->MaxCols(), 20);
}

TEST_F(SingleTradeMargin, WrittenCallAndPutLadders) {
    enter("180", "2");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    QStringList prices, call, put;
    for (int x = 171; x <= 190; ++x) {
        prices << QString::number(x);
        call << (x <= 177 ? "220.00" : x == 178 ? "230.00" : x == 179 ? "280.00" : "330.00");
        put << (x <= 180 ? "305.00" : x == 181 ? "255.00" : x == 182 ? "205.00" : "195.00");
    }
    EXPECT_EQ(cell(0, 0), "現貨價格");
    EXPECT_EQ(cell(0, 1), "保證金(一口)");
    EXPECT_EQ(cell(0, 2), "口數");
    EXPECT_EQ(cell(0, 3), "保證金總額");
    EXPECT_EQ(gridRow(0), prices);
    EXPECT_EQ(gridRow(1), call);
    EXPECT_EQ(gridRow(2), QStringList(20, "2"));
    EXPECT_EQ(cell(9, 3), "560.00"); // at 179
    EXPECT_EQ(slider("TrackBar1")->minimum(), 170);
    EXPECT_EQ(slider("TrackBar1")->maximum(), 189);

    choose("rdsTradeType", 1);
    type("txtPremium", "1.5");
    click("btnOk");
    EXPECT_EQ(gridRow(0), prices);
    EXPECT_EQ(gridRow(1), put);
    EXPECT_EQ(cell(10, 3), "610.00");
}

TEST_F(SingleTradeMargin, StockOptionMultipliesByAThousand) {
    choose("rdsFutureType", 1);
    enter("50", "0.1");
    click("btnOk");
    QStringList prices, margins;
    for (int x = 41; x <= 60; ++x) {
        prices << QString::number(x);
        margins << (x <= 49 ? "220.00" : "330.00");
    }
    EXPECT_EQ(gridRow(0), prices);
    EXPECT_EQ(gridRow(1), margins);
}

TEST_F(SingleTradeMargin, LadderFromZeroWhenTheIntervalReachesBelowZero) {
    enter("50", "2");
    type("txtRgs", "10");
    click("btnOk");
    QStringList prices;
    for (int x = 10; x <= 200; x += 10)
        prices << QString::number(x);
    EXPECT_EQ(gridRow(0), prices);
    EXPECT_EQ(slider("TrackBar1")->minimum(), 0);
    EXPECT_EQ(slider("TrackBar1")->maximum(), 190);
}

TEST_F(SingleTradeMargin, SliderShowsOneContractRoundedToWholeCurrency) {
    enter("180", "2", "2");
    click("btnOk");
    moveSlider("TrackBar1", 179);
    EXPECT_EQ(text("txtStk"), "179");
    EXPECT_EQ(text("txtDV"), "280"); // not 560: the quantity never enters
    moveSlider("TrackBar1", 180);
    EXPECT_EQ(text("txtDV"), "330");
}

TEST_F(SingleTradeMargin, IntervalSliderRecomputesAndRewindsThePriceSlider) {
    enter("180", "2");
    click("btnOk");
    moveSlider("TrackBar1", 185);
    moveSlider("TrackBar2", 5);
    EXPECT_EQ(text("txtRgs"), "5");
    EXPECT_EQ(cell(1, 0), "135"); // 180 - 10·5 + 5
    EXPECT_EQ(cell(20, 0), "230");
    EXPECT_EQ(slider("TrackBar1")->value(), 130);
    EXPECT_EQ(text("txtStk"), "130");
}

// Sliders over inputs that give no calculation say nothing at any position they pass, keep the focus, and leave
// the interval, the grid and the slider box as 確定 drew them: the price slider's box follows the handle on the
// position the grid shows. 確定 then names the blank field.
TEST_F(SingleTradeMargin, SlidersOverABlankInputSayNothing) {
    enter("180", "2");
    click("btnOk");
    moveSlider("TrackBar1", 179);
    ASSERT_EQ(text("txtDV"), "280");
    const QStringList prices = gridRow(0), margins = gridRow(1), totals = gridRow(3);
    type("txtPremium", "");
    QSlider* interval = slider("TrackBar2");
    const auto windowAsDrawn = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(text("txtRgs"), "1");
        EXPECT_EQ(interval->value(), 1);
        EXPECT_EQ(gridRow(0), prices);
        EXPECT_EQ(gridRow(1), margins);
        EXPECT_EQ(gridRow(3), totals);
        EXPECT_EQ(slider("TrackBar1")->minimum(), 170);
        EXPECT_EQ(slider("TrackBar1")->maximum(), 189);
    };
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_End}) {
        sliderKey("TrackBar2", key);
        EXPECT_EQ(window->focusWidget(), interval);
        windowAsDrawn("key");
        EXPECT_EQ(text("txtStk"), "179");
        EXPECT_EQ(text("txtDV"), "280");
    }
    slider_keys::dragTo(interval, 500);
    windowAsDrawn("drag");

    for (int price : {185, 170, 178}) {
        moveSlider("TrackBar1", price);
        windowAsDrawn("price slider");
        EXPECT_EQ(window->focusWidget(), slider("TrackBar1"));
        EXPECT_EQ(text("txtStk"), QString::number(price));
    }
    EXPECT_EQ(text("txtDV"), "230"); // the written call K 180, P 2 at 178

    click("btnOk");
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage(), "權利金不得空白!");
    EXPECT_EQ(window->focusWidget(), edit("txtPremium"));

    // The inputs filled again: the interval slider calculates at once.
    type("txtPremium", "2");
    sliderKey("TrackBar2", Qt::Key_Right);
    EXPECT_EQ(text("txtRgs"), "2");
    EXPECT_EQ(cell(1, 0), "162");
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

// A refused calculation leaves no figure of the inputs before beside the changed ones: the grid's figures and
// the slider box are empty (the row labels stay), and the next calculation fills them for the inputs it gets.
TEST_F(SingleTradeMargin, ARefusedCalculationEmptiesTheGridAndTheSliderBox) {
    for (const char* edit : {"txtStrike", "txtPremium", "txtNum", "txtDA", "txtDB", "txtRgs"}) {
        SCOPED_TRACE(edit);
        enter("180", "2");
        click("btnOk");
        moveSlider("TrackBar1", 179);
        ASSERT_EQ(text("txtDV"), "280");
        const int top = slider("TrackBar1")->maximum();
        enter("170", "3", "4");
        type(edit, "");
        const size_t shown = dialogs.messages().size();
        click("btnOk");
        EXPECT_EQ(dialogs.messages().size(), shown + 1);
        for (int row = 0; row <= 3; ++row)
            EXPECT_EQ(gridRow(row), QStringList(20, "")) << row;
        EXPECT_EQ(cell(0, 1), "保證金(一口)");
        EXPECT_EQ(text("txtStk"), "");
        EXPECT_EQ(text("txtDV"), "");
        EXPECT_EQ(slider("TrackBar1")->maximum(), top);
    }
    // Accepted: the grid of K 170, P 3, N 4, and the box at the slider's price for that position.
    enter("170", "3", "4");
    click("btnOk");
    EXPECT_EQ(cell(1, 0), "161");
    EXPECT_EQ(cell(20, 1), "380.00"); // 150 + 230
    EXPECT_EQ(cell(20, 3), "1520.00");
    EXPECT_EQ(text("txtStk"), "179");
    EXPECT_EQ(text("txtDV"), "380");

    // A ladder that leaves the handle's price behind moves the handle: the box shows the price it is at now,
    // with the margin of the position just drawn there.
    enter("100", "3", "4");
    click("btnOk");
    EXPECT_EQ(slider("TrackBar1")->value(), 109);
    EXPECT_EQ(text("txtStk"), "109");
    ASSERT_EQ(cell(19, 0), "109");
    EXPECT_EQ(text("txtDV"), numtext::formatFloat("0", cell(19, 1).toDouble()));
}

// A premium of fifteen digits makes margins no number format shows truly: the message, and no figure of the
// inputs before in the grid or the slider box.
TEST_F(SingleTradeMargin, MarginsTooLargeToShowEmptyTheGrid) {
    enter("180", "2");
    click("btnOk");
    moveSlider("TrackBar1", 179);
    enter("170", "1" + QString(14, '0'));
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "輸入的條件無法計算,請檢查輸入資料!");
    EXPECT_EQ(gridRow(0), QStringList(20, ""));
    EXPECT_EQ(gridRow(1), QStringList(20, ""));
    EXPECT_EQ(gridRow(3), QStringList(20, ""));
    EXPECT_EQ(text("txtDV"), "");
    // The slider says nothing, and its box shows no figure while the grid shows none.
    const size_t told = dialogs.messages().size();
    moveSlider("TrackBar1", 180);
    EXPECT_EQ(dialogs.messages().size(), told);
    EXPECT_EQ(text("txtStk"), "");
    EXPECT_EQ(text("txtDV"), "");
}

TEST_F(SingleTradeMargin, PickerOpensForTheTradeKindAndFillsStrikeAndPremium) {
    fm098->PickStrike = "7000";
    queuePick(quote("C", "6800", "120", "118"));
    click("cmbGetOpt");
    EXPECT_EQ(pickerOpId, "TXO");
    EXPECT_EQ(pickerOptionType, "C");
    EXPECT_EQ(pickerStrikeCondition, 5);
    EXPECT_EQ(fm098->PickOpId, "");
    EXPECT_EQ(fm098->PickStrike, "7000"); // left as it was
    EXPECT_EQ(text("txtOpMsg"), "TXO-臺指選擇權  2004/02/10  C  屨約價:6800 開:110  高:125  低:105  收:120  結算:118  "
                                "量:3500  未平倉:9000  ▲5  4.35%  現貨價格:6750.25");
    EXPECT_EQ(text("txtStrike"), "6800");
    EXPECT_EQ(text("txtPremium"), "118");

    // A put on a stock option with the close as premium; the option id is not preset.
    choose("rdsTradeType", 1);
    choose("rdsFutureType", 1);
    fm098->PickOpId = "2330";
    queuePick(quote("P", "50", "1.2", "1.1"), "6750.25", "2");
    click("cmbGetOpt");
    EXPECT_EQ(pickerOpId, "2330");
    EXPECT_EQ(pickerOptionType, "P");
    EXPECT_EQ(fm098->PickOpId, "");
    EXPECT_EQ(text("txtPremium"), "1.2");

    // Closed without a pick: the line empties and the edits keep their texts.
    queuePick({});
    click("cmbGetOpt");
    EXPECT_EQ(text("txtOpMsg"), "");
    EXPECT_EQ(text("txtStrike"), "50");
    EXPECT_EQ(text("txtPremium"), "1.2");
    EXPECT_EQ(fm098->PickOpId, "");
}

} // namespace
