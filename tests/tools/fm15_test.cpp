#include "engine/fm99.h"
#include "platform/chart/linechart.h"
#include "platform/text/numtext.h"
#include "reports/frpt015.h"
#include "tools/fm15.h"
#include "tools/tool_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QSlider>

namespace {

class SensitivityChartWindow : public ToolWindowTest<Tfrm015> {
protected:
    void typeInputs(const QStringList& values) const {
        const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit11"};
        for (int i = 0; i < 6; ++i)
            type(names[i], values[i]);
    }
    void chooseFactor(int index) const { named<QComboBox>("cmbChartType")->setCurrentIndex(index); }
    // Chooses a factor as a user does with the keys: from the first item down.
    void stepToFactor(int index) const {
        auto* combo = named<QComboBox>("cmbChartType");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
    }
    // Types over the risk factor's text as a user does.
    void typeFactor(const QString& text) const {
        QLineEdit* edit = named<QComboBox>("cmbChartType")->lineEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    QStringList gridRow(int row) const {
        QStringList texts;
        for (int col = 1; col <= 20; ++col)
            texts << cell(col, row);
        return texts;
    }
    static QStringList prices(int first, int step) {
        QStringList texts;
        for (int i = 0; i < 20; ++i)
            texts << QString::number(first + i * step);
        return texts;
    }
};

TEST_F(SensitivityChartWindow, OpensOnTheModelValue) {
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "敏感性系數圖形分析");
    EXPECT_EQ(named<QComboBox>("cmbChartType")->currentText(), "選擇權理論價值");
    EXPECT_EQ(named<QComboBox>("cmbChartType")->count(), 6);
    EXPECT_EQ(named<Spread>("Grid1")->MaxRows(), 2);
    EXPECT_EQ(named<Spread>("Grid1")->MaxCols(), 20);
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(text("Edit3"), "0.02");
}

// Prices around the strike, the strike in column 10, or from one step when the ladder would reach zero.
TEST_F(SensitivityChartWindow, CurvesRunAroundTheStrike) {
    typeInputs({"52", "50", "0.05", "0.25", "0.3", "0"});
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(gridRow(0), prices(41, 1));
    EXPECT_EQ(cell(10, 0), "50");
    EXPECT_EQ(cell(0, 0), "股票價格");
    EXPECT_EQ(cell(0, 1), "Call的選擇權理論價格");
    EXPECT_EQ(cell(0, 2), "Put的選擇權理論價格");
    const auto& calls = points("Chart2", 0);
    const auto& puts = points("Chart1", 0);
    ASSERT_EQ(calls.size(), 20u);
    ASSERT_EQ(puts.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        const double x = 41 + i;
        const double call = frm99->CallPrice(x, 50, 0.05, 0.25, 0.3, 0);
        const double put = frm99->PutPrice(x, 50, 0.05, 0.25, 0.3, 0);
        EXPECT_EQ(calls[i].x, x);
        EXPECT_EQ(calls[i].label, QString::number(x));
        EXPECT_DOUBLE_EQ(calls[i].y, numtext::roundHalfAway(call, 4));
        EXPECT_DOUBLE_EQ(puts[i].y, numtext::roundHalfAway(put, 4));
        EXPECT_EQ(cell(i + 1, 1), numtext::formatFloat("0.00", numtext::roundHalfAway(call, 4)));
        EXPECT_EQ(cell(i + 1, 2), numtext::formatFloat("0.00", numtext::roundHalfAway(put, 4)));
    }
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "賣權(Put)");
    EXPECT_EQ(named<LineChart>("Chart2")->Title(), "買權(Call)");
    EXPECT_EQ(named<LineChart>("Chart2")->BottomAxisTitle(), "股價");

    type("Edit2", "8");
    click("btnOk");
    EXPECT_EQ(gridRow(0), prices(1, 1)); // 8 - 8·1 reaches zero
}

TEST_F(SensitivityChartWindow, DeltaNamesTheAxesAndRows) {
    typeInputs({"52", "50", "0.05", "0.25", "0.3", "0"});
    chooseFactor(1);
    click("btnOk");
    EXPECT_EQ(named<LineChart>("Chart1")->LeftAxisTitle(), "Delta");
    EXPECT_EQ(named<LineChart>("Chart2")->LeftAxisTitle(), "Delta");
    EXPECT_EQ(cell(0, 1), "Call的Delta");
    EXPECT_EQ(cell(0, 2), "Put的Delta");
    const double delta = frm99->CallDelta(45, 50, 0.05, 0.25, 0.3, 0);
    EXPECT_DOUBLE_EQ(points("Chart2", 0)[4].y, numtext::roundHalfAway(delta, 4)); // four decimals in the chart
    EXPECT_EQ(cell(5, 1), numtext::formatFloat("0.00", delta));                   // two in the grid
    EXPECT_NE(points("Chart2", 0)[4].y, numtext::roundHalfAway(delta, 2));
}

TEST_F(SensitivityChartWindow, TypedFactorIsRefused) {
    typeInputs({"52", "50", "0.05", "0.25", "0.3", "0"});
    click("btnOk");
    auto* combo = named<QComboBox>("cmbChartType");
    typeFactor("Vanna");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "請選擇風險因子!");
    EXPECT_EQ(window->focusWidget(), combo);
    typeFactor("Vanna");
    click("btnRPT");
    EXPECT_EQ(dialogs.lastMessage(), "請選擇風險因子!");
    EXPECT_TRUE(dialogs.modals().isEmpty());

    stepToFactor(0);
    type("Edit2", "0");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "履約價格必須大於0!");
    EXPECT_EQ(gridRow(0), prices(41, 1)); // the last curves stay
}

// Typed text chooses no factor, also when it reads like an item; a choice from the list (by the arrow keys or
// from the drop-down) does.
TEST_F(SensitivityChartWindow, TypedTextChoosesNoFactorEvenAnItemsText) {
    typeInputs({"52", "50", "0.05", "0.25", "0.3", "0"});
    auto* combo = named<QComboBox>("cmbChartType");
    typeFactor("Delta");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "請選擇風險因子!");
    EXPECT_EQ(window->focusWidget(), combo);
    EXPECT_EQ(combo->currentText(), "Delta"); // the message closing keeps what was typed
    // Enter in the box ends the typing but chooses nothing either.
    typeFactor("Delta");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    click("btnRPT");
    EXPECT_EQ(dialogs.lastMessage(), "請選擇風險因子!");
    EXPECT_TRUE(dialogs.modals().isEmpty());

    // Down from typed text chooses the item after the one the box last held.
    typeFactor("Delta");
    const size_t told = dialogs.messages().size();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Down);
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(0, 1), "Call的" + combo->currentText());

    // From the drop-down list.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex vega = list->model()->index(3, 0);
    list->scrollTo(vega);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(vega).center());
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(0, 1), "Call的Vega");
}

// The curve's prices are ladder prices: one beyond the ladder's 32-bit range is the ladder's error, not a
// price the model cannot value.
TEST_F(SensitivityChartWindow, AnIntervalThatLeavesTheLaddersRangeIsTheLaddersError) {
    typeInputs({"7050", "7000", "0.02", "0.25", "0.25", "0"});
    click("btnOk");
    // Strike 7000 and interval 113000000: the 20th price, 2260000000, lies beyond 2147483647.
    type("txtRgs", "113000000");
    click("btnOk");
    EXPECT_NE(dialogs.lastMessage(), "輸入的條件無法計算,請檢查輸入資料!");
    EXPECT_TRUE(dialogs.lastMessage().contains("113000000")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(10, 0), "7000"); // the last curves stay
    // One less step of the same size fits, and draws.
    type("txtRgs", "107000000");
    const size_t told = dialogs.messages().size();
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(20, 0), "2140000000");
}

TEST_F(SensitivityChartWindow, IntervalSliderRedrawsAtOnce) {
    typeInputs({"2600", "2500", "0.05", "0.25", "0.3", "0"});
    moveSlider("TrackBar2", 25);
    EXPECT_EQ(text("txtRgs"), "25");
    EXPECT_EQ(gridRow(0), prices(2275, 25));
    type("txtRgs", "0");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "間格單位必須大於0!");
}

TEST_F(SensitivityChartWindow, PickKeepsTheFactorTheRateAndTheCurves) {
    typeInputs({"52", "50", "0.05", "0.25", "0.3", "0"});
    chooseFactor(3);
    click("btnOk");
    type("Edit3", "0.09");
    queuePick(quoteRow());
    click("Button2");
    EXPECT_EQ(named<QComboBox>("cmbChartType")->currentIndex(), 3);
    EXPECT_EQ(text("Edit3"), "0.09");
    EXPECT_EQ(text("Edit2"), "6800");
    EXPECT_EQ(cell(0, 1), "Call的Vega");
    EXPECT_EQ(gridRow(0), prices(41, 1));
}

// The risk factor the user chose is the one drawn: a message closing, or the window becoming active again after
// another window had the desktop's focus, is no new opening of the window.
TEST_F(SensitivityChartWindow, ChosenFactorStaysWhenTheWindowIsActiveAgain) {
    typeInputs({"52", "", "0.05", "0.25", "0.3", "0"});
    stepToFactor(1);
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "執行價格不得空白!");
    type("Edit2", "50");

    activateAgain();

    const size_t told = dialogs.messages().size();
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(named<QComboBox>("cmbChartType")->currentText(), "Delta");
    EXPECT_EQ(cell(0, 1), "Call的Delta");
    EXPECT_EQ(cell(5, 1), numtext::formatFloat("0.00", frm99->CallDelta(45, 50, 0.05, 0.25, 0.3, 0)));
}

// A key on the interval slider whose drawing is refused leaves the interval, on the slider and in txtRgs, with the
// curves it was drawn with, and says nothing: whatever keeps the inputs from curves (an input blank, a text that
// typing allows but is no number, a figure 確定 refuses, a model that gives no number, a ladder out of range) is
// said by the next 確定.
TEST_F(SensitivityChartWindow, ARefusedIntervalLeavesTheIntervalAsItWas) {
    typeInputs({"52", "50", "0.05", "0.25", "0.3", "0"});
    auto* interval = named<QSlider>("TrackBar2");
    sliderKey("TrackBar2", Qt::Key_Right);
    ASSERT_EQ(text("txtRgs"), "2");
    ASSERT_EQ(gridRow(0), prices(32, 2));

    const QString tooLarge = "1" + QString(300, '0'); // the model gives no number
    const struct {
        const char* edit;
        QString typed;
        const char* message;
    } unusable[] = {
        {"Edit5", "", "現貨價格波動率不得空白!"},
        {"Edit1", "0..3", "'0..3' 不是正確的數值!"},
        {"Edit2", ".", "'.' 不是正確的數值!"},
        {"Edit4", "1.2.3", "'1.2.3' 不是正確的數值!"},
        {"Edit5", "0..3", "'0..3' 不是正確的數值!"},
        {"Edit5", "0", "現貨價格波動率必須大於0!"},
        {"Edit4", "0", "到期日必須大於0!"},
        {"Edit5", tooLarge, "輸入的條件無法計算,請檢查輸入資料!"},
        // Strike 2147483648: no interval lays the curve out within the ladder's 32-bit range.
        {"Edit2", "2147483648", "股價區間超出可計算的範圍"},
    };
    const QStringList inputs = {"52", "50", "0.05", "0.25", "0.3", "0"};
    size_t told = dialogs.messages().size();
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.edit + std::string(" ") + c.typed.left(20).toStdString());
        typeInputs(inputs);
        click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
        type(c.edit, c.typed);
        for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_End}) {
            sliderKey("TrackBar2", key);
            EXPECT_EQ(window->focusWidget(), interval) << "the input took the focus from the slider";
        }
        EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(text("txtRgs"), "2");
        EXPECT_EQ(interval->value(), 2);
        EXPECT_EQ(gridRow(0), prices(32, 2));
        EXPECT_EQ(cell(10, 1), numtext::formatFloat("0.00", frm99->CallPrice(50, 50, 0.05, 0.25, 0.3, 0)));
        click("btnOk");
        EXPECT_EQ(dialogs.messages().size(), ++told);
        EXPECT_TRUE(dialogs.lastMessage().startsWith(QString::fromUtf8(c.message)))
            << dialogs.lastMessage().toStdString();
    }

    // Strike 2147483000: an interval of 1000 takes the curve beyond the ladder's 32-bit range.
    typeInputs(inputs);
    type("Edit2", "2147483000");
    click("btnOk");
    ASSERT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
    ASSERT_EQ(cell(10, 0), "2147483000");
    sliderKey("TrackBar2", Qt::Key_End);
    EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("txtRgs"), "2");
    EXPECT_EQ(interval->value(), 2);
    EXPECT_EQ(cell(11, 0), "2147483002");

    // The slider goes on from where the interval stands.
    sliderKey("TrackBar2", Qt::Key_Left);
    EXPECT_EQ(dialogs.messages().size(), told) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(cell(11, 0), "2147483001");
}

// The report shows the prices and rows the window draws, whatever the strike.
TEST_F(SensitivityChartWindow, ReportListsTheWindowsPrices) {
    typeInputs({"7050", "7000", "0.02", "0.25", "0.25", "0"});
    chooseFactor(1);
    moveSlider("TrackBar2", 10);
    click("btnRPT");
    ASSERT_EQ(dialogs.modals(), QStringList{"ReportPreview"});
    EXPECT_EQ(gridRow(0), prices(6910, 10));
    EXPECT_EQ(rpt015->QRLabel1->Caption, "Delta圖形分析");
    EXPECT_EQ(rpt015->QRChart1->Title(), "賣權(Put)");
    EXPECT_EQ(rpt015->QRChart2->LeftAxisTitle(), "Delta");
    ASSERT_EQ(rpt015->QRChart2->Series(0).Count(), 20);
    EXPECT_EQ(rpt015->QRChart2->Series(0).Point(9).x, 7000);
    EXPECT_EQ(rpt015->QRChart2->Series(0).Point(9).label, "7000");
    EXPECT_EQ(rpt015->QRDBRichText1->DataField(), "RPTContent");

    const QString text = reportText(*rpt015, "rpt015").simplified();
    EXPECT_TRUE(text.contains("Delta圖形分析"));
    // The description may wrap anywhere.
    EXPECT_TRUE(
        QString(text).remove(' ').contains("目前現貨價格7050,執行價格為7000,無風險利率為0.02,到期存續期間為0.25,"
                                           "價格波動率為0.25,標的證券股利率為0"));
    EXPECT_TRUE(text.contains("股票價格 " + prices(6910, 10).mid(0, 19).join(' '))) << text.toStdString();
    EXPECT_TRUE(text.contains("Call的Delta " + gridRow(1).mid(0, 19).join(' ')));
    EXPECT_TRUE(text.contains("Put的Delta " + gridRow(2).mid(0, 19).join(' ')));
    EXPECT_FALSE(text.contains("買權價格"));
    EXPECT_FALSE(text.contains(" 5 10 15 "));
}

} // namespace
