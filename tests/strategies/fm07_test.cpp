#include "app/frmDb.h"
#include "platform/grid/spread.h"
#include "strategies/basic/fm07.h"
#include "strategies/profitchart.h"
#include "strategies/radiogroup.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The protective analyser opened as from the main menu, with scripted dialogs.
class ProtectiveWindow : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<Tfrm07>();
        window->show();
    }
    void TearDown() override { window.reset(); }

    template <class T = QWidget> T* named(const char* name) const {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QString text(const char* edit) const { return named<QLineEdit>(edit)->text(); }
    // Types as a user does: focus, clear, key by key.
    void type(const char* edit, const QString& value) const {
        QLineEdit* e = named<QLineEdit>(edit);
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, value);
    }
    void click(const char* button) const { QTest::mouseClick(named<QAbstractButton>(button), Qt::LeftButton); }
    void choose(const char* group, int item) const {
        QAbstractButton* radio = named<RadioGroup>(group)->Item(item);
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2)); // on the indicator
    }
    QString cell(int col, int row) const { return named<Spread>("Grid1")->Text(col, row); }
    const std::vector<ProfitChart::Point>& points(const char* chart, int series) const {
        return named<ProfitChart>(chart)->Points(series);
    }
    QStringList memoLines() const { return named<QPlainTextEdit>("Memo1")->toPlainText().split('\n'); }

    // Hedge example: S 60, U2 100, beta 1.2, N 10, K 58, U1 100, premium 1.2.
    void typeHedgeExample() const {
        type("txtBeta", "1.2");
        type("txtUnit1", "100");
        type("txtUnit2", "100");
        type("txtStrike1", "58");
        type("txtPrm1", "1.2");
        type("txtFNum", "10");
        type("txtFuture", "60");
    }

    PermanentForms forms;
    ScriptedDialogs dialogs;
    std::unique_ptr<Tfrm07> window;
};

TEST_F(ProtectiveWindow, OpensWithItsDefaults) {
    EXPECT_EQ(window->windowTitle(), "Protective Call / Put");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "保護性買權/賣權( Protective Call / Put )");
    EXPECT_EQ(named<RadioGroup>("rds1")->ItemIndex(), 0);
    EXPECT_EQ(named<RadioGroup>("rds2")->ItemIndex(), 0);
    EXPECT_EQ(named<QComboBox>("cmbOpType")->currentText(), "買賣權");
    EXPECT_EQ(text("txtNum1"), "系統計算");
    EXPECT_FALSE(named<QLineEdit>("txtNum1")->isEnabled());
    EXPECT_FALSE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_FALSE(named<QSlider>("TrackBar1")->isEnabled());
    EXPECT_EQ(named<QSlider>("TrackBar2")->maximum(), 2000);
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_EQ(named<Spread>("Grid1")->MaxRows(), 4);
    EXPECT_EQ(named<Spread>("Grid1")->MaxCols(), 20);
    EXPECT_NE(named<QPushButton>("btnPrint"), nullptr);
    EXPECT_EQ(window->findChild<QLineEdit*>("txtOpMsg"), nullptr);
}

TEST_F(ProtectiveWindow, ComputesTheHedgeQuantityAndUsesItsTwoDecimalValue) {
    typeHedgeExample();
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    // 60 × 100 × 1.2 × 10 / (58 × 100) = 12.4137… → 12.41
    EXPECT_EQ(text("txtNum1"), "12.41");
    // Ladder from the strike (58 < 60): 48 .. 67.
    EXPECT_EQ(cell(0, 0), "股票價格");
    EXPECT_EQ(cell(1, 0), "48");
    EXPECT_EQ(cell(20, 0), "67");
    EXPECT_EQ(cell(0, 1), "買賣權權利金");
    EXPECT_EQ(cell(0, 2), "買賣權獲利益");
    EXPECT_EQ(cell(0, 3), "現貨獲利益");
    EXPECT_EQ(cell(0, 4), "總獲利益");
    // Premium row: -(1.2 × 12.41) in the general format, in every cell.
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(cell(c, 1), "-14.892") << c;
    // At 48: put (58 - 48 - 1.2) × 12.41 = 109.208, underlying (48 - 60) × 10 = -120, total -10.792.
    EXPECT_EQ(cell(1, 2), "109.21");
    EXPECT_EQ(cell(1, 3), "-120.00");
    EXPECT_EQ(cell(1, 4), "-10.79");
    // At 60: put -1.2 × 12.41 = -14.892, underlying 0 → ".00", total -14.892.
    EXPECT_EQ(cell(13, 2), "-14.89");
    EXPECT_EQ(cell(13, 3), ".00");
    EXPECT_EQ(cell(13, 4), "-14.89");
    EXPECT_EQ(named<QSlider>("TrackBar1")->minimum(), 48);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 67);
    EXPECT_TRUE(named<QSlider>("TrackBar1")->isEnabled());
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());
}

TEST_F(ProtectiveWindow, LadderStartsAtTheLowerOfStrikeAndUnderlyingPrice) {
    type("txtBeta", "1");
    type("txtUnit1", "1");
    type("txtUnit2", "1");
    type("txtStrike1", "62");
    type("txtPrm1", "1.5");
    type("txtFNum", "10");
    type("txtFuture", "60");
    click("btnOk");
    EXPECT_EQ(cell(1, 0), "50");
    EXPECT_EQ(cell(20, 0), "69");
}

TEST_F(ProtectiveWindow, DrawsRedProfitLinesAndTitlesTheCharts) {
    typeHedgeExample();
    click("btnOk");
    for (const char* chart : {"Chart1", "Chart2", "Chart3"}) {
        SCOPED_TRACE(chart);
        const auto& red = points(chart, 0);
        ASSERT_EQ(red.size(), 20u); // no key points on this analyser
        EXPECT_EQ(red.front().x, 48);
        EXPECT_EQ(red.front().label, "48");
        EXPECT_EQ(red.back().x, 67);
        EXPECT_EQ(red.front().colour, QColor(255, 0, 0));
    }
    EXPECT_DOUBLE_EQ(points("Chart1", 0).front().y, 8.8 * 12.41);
    EXPECT_DOUBLE_EQ(points("Chart2", 0).front().y, -120);
    EXPECT_EQ(named<ProfitChart>("Chart1")->Title(), "買入賣權(Long Put)");
    EXPECT_EQ(named<ProfitChart>("Chart2")->Title(), "買入根本資產");
    EXPECT_EQ(named<ProfitChart>("Chart3")->Title(), "保護性賣權(Protective Put)");
}

TEST_F(ProtectiveWindow, WritesThePositionLineAndExplanation) {
    typeHedgeExample();
    click("btnOk");
    EXPECT_EQ(memoLines(),
              QStringList({"此即所謂的避險方式!", "買12.41賣權,執行價格在58權利金為1.2",
                           "當手中握有現貨,但基於某種因素不想賣掉現貨,", "即可買一賣權來規避現貨價格下跌的風險!"}));
}

TEST_F(ProtectiveWindow, PriceSliderShowsTheProtectivePutAtFiftyFive) {
    typeHedgeExample();
    click("btnOk");
    named<QSlider>("TrackBar1")->setValue(55);
    EXPECT_EQ(text("txtStk"), "55");
    EXPECT_EQ(text("txtPt1"), "1.8");
    EXPECT_EQ(text("txtDNum1"), "12.41");
    EXPECT_EQ(text("txtTPt1"), "22.338");
    EXPECT_EQ(text("txtPt2"), "-5");
    EXPECT_EQ(text("txtDNum2"), "10");
    EXPECT_EQ(text("txtTPt2"), "-50");
    EXPECT_EQ(text("txtTPt"), "-27.662");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Put獲利");
    EXPECT_EQ(named<QLabel>("lbOp2")->text(), "現貨獲利");
    EXPECT_EQ(named<QLabel>("lbTOp1")->text(), "買Put總獲利");
    EXPECT_EQ(named<QLabel>("lbTOp2")->text(), "現貨總獲利");
    // Green cursor lines at 55 spanning each drawn curve.
    const auto& legCursor = points("Chart1", 1);
    ASSERT_EQ(legCursor.size(), 2u);
    EXPECT_EQ(legCursor[0].x, 55);
    EXPECT_EQ(legCursor[0].colour, QColor(0, 128, 0));
    const auto& totalCursor = points("Chart3", 1);
    ASSERT_EQ(totalCursor.size(), 2u);
    EXPECT_EQ(totalCursor[0].x, 55);
    // Totals over 48..67: lowest at the strike 58: -14.892 - 20 = -34.892; highest at 67: -14.892 + 70.
    EXPECT_NEAR(std::min(totalCursor[0].y, totalCursor[1].y), -34.892, 1e-9);
    EXPECT_NEAR(std::max(totalCursor[0].y, totalCursor[1].y), 55.108, 1e-9);
}

TEST_F(ProtectiveWindow, PriceSliderShowsTheProtectiveCallAtSixtyFive) {
    choose("rds1", 1);
    choose("rds2", 1);
    EXPECT_EQ(named<QComboBox>("cmbOpType")->currentText(), "買買權");
    type("txtNum1", "10");
    type("txtStrike1", "62");
    type("txtPrm1", "1.5");
    type("txtFNum", "10");
    type("txtFuture", "60");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    named<QSlider>("TrackBar1")->setValue(65);
    EXPECT_EQ(text("txtPt1"), "1.5");
    EXPECT_EQ(text("txtTPt1"), "15");
    EXPECT_EQ(text("txtPt2"), "-5");
    EXPECT_EQ(text("txtTPt2"), "-50");
    EXPECT_EQ(text("txtTPt"), "-35");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(named<ProfitChart>("Chart3")->Title(), "保護性買權(Protective Call)");
    EXPECT_EQ(cell(0, 1), "買買權權利金");
    EXPECT_EQ(memoLines().at(1), "買10買權,執行價格在62權利金為1.5");
}

} // namespace
