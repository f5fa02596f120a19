#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "reports/frpt009.h"
#include "tools/fm09.h"
#include "tools/tool_window.h"

#include <QApplication>
#include <QClipboard>
#include <cmath>

namespace {

class TheoreticalPriceWindow : public ToolWindowTest<Tfrm09> {
protected:
    void SetUp() override {
        ToolWindowTest::SetUp();
        gridName = "vaSpread1";
    }
    void typeInputs(const QStringList& values) const {
        const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit11"};
        for (int i = 0; i < 6; ++i)
            type(names[i], values[i]);
    }
    int rows() const { return named<Spread>("vaSpread1")->MaxRows(); }
};

TEST_F(TheoreticalPriceWindow, OpensWithAnEmptyHistoryAndTheSessionRate) {
    EXPECT_EQ(window->windowTitle(), "價格模型分析");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "價格模型分析");
    EXPECT_EQ(text("Edit3"), "0.02");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(named<Spread>("vaSpread1")->MaxCols(), 8);
    EXPECT_EQ(cell(1, 0), "根本資產現價");
    EXPECT_EQ(cell(6, 0), "證券股利率");
    EXPECT_EQ(cell(8, 0), "Put 價格");
}

TEST_F(TheoreticalPriceWindow, AppendsOneRowPerComputationAsTyped) {
    typeInputs({"7000", "7200", "0.050", "0.25", "0.30", "0"});
    click("btnOk");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    ASSERT_EQ(rows(), 2);
    const QStringList shown = {"7000", "7200", "0.05", "0.25", "0.3", "0"};
    const QString call = numtext::formatFloat("0.0000", frm99->CallPrice(7000, 7200, 0.05, 0.25, 0.3, 0));
    const QString put = numtext::formatFloat("0.0000", frm99->PutPrice(7000, 7200, 0.05, 0.25, 0.3, 0));
    for (int row = 1; row <= 2; ++row) {
        for (int col = 1; col <= 6; ++col)
            EXPECT_EQ(cell(col, row), shown[col - 1]) << row << "," << col;
        EXPECT_EQ(cell(7, row), call);
        EXPECT_EQ(cell(8, row), put);
    }
    // Black-Scholes by hand: d1 = -0.0295, d2 = -0.1795, call = 7000·0.48824 - 7200·e^-0.0125·0.42878 = 368.8
    EXPECT_NEAR(cell(7, 1).toDouble(), 368.8, 0.6);
    EXPECT_EQ(cell(7, 1).section('.', 1).size(), 4);

    click("Button1");
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(text("Edit1"), "7000");
    type("Edit1", "6800");
    click("btnOk");
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(cell(1, 1), "6800");
}

TEST_F(TheoreticalPriceWindow, RefusesBlankAndNonPositiveInputs) {
    struct Case {
        const char* edit;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"Edit1", "", "目前現貨價格不得空白!"},   {"Edit2", " ", "執行價格不得空白!"},
        {"Edit3", "", "無風險利率不得空白!"},     {"Edit4", "", "到期日不得空白!"},
        {"Edit5", "", "現貨價格波動率不得空白!"}, {"Edit11", "", "標的證券股利率不得空白!"},
        {"Edit1", "0", "目前現貨價格必須大於0!"}, {"Edit2", "0", "履約價格必須大於0!"},
        {"Edit4", "0", "到期日必須大於0!"},       {"Edit5", "0.00", "現貨價格波動率必須大於0!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        typeInputs({"7000", "7200", "0.05", "0.25", "0.3", "0"});
        named<QLineEdit>(c.edit)->setText(c.value);
        click("btnOk");
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(window->focusWidget(), named<QWidget>(c.edit));
        EXPECT_EQ(rows(), 0);
    }
    // A time typed below zero arrives only by pasting, and is refused the same way.
    typeInputs({"7000", "7200", "0.05", "0.25", "0.3", "0"});
    named<QLineEdit>("Edit4")->setText("-0.03");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "到期日必須大於0!");
    // A text that is no number goes to the exception display; nothing is added.
    named<QLineEdit>("Edit4")->setText("1.2.3");
    click("btnOk");
    EXPECT_TRUE(dialogs.lastMessage().contains("1.2.3"));
    EXPECT_EQ(rows(), 0);
}

// A volatility of 1 followed by 300 zeros breaks the model down: no price, where the call once read -1.5025.
TEST_F(TheoreticalPriceWindow, AVolatilityBeyondTheModelIsNotComputable) {
    typeInputs({"48", "50", "0.02", "0.5", "1" + QString(300, '0'), "0"});
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "輸入的條件無法計算,請檢查輸入資料!");
    EXPECT_EQ(rows(), 0);
    // A large volatility the model still prices gives the call its top price S and the put its top K e^(-rT).
    type("Edit5", "1000000");
    click("btnOk");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(7, 1), "48.0000");
    EXPECT_EQ(cell(8, 1), numtext::formatFloat("0.0000", 50 * std::exp(-0.01)));
}

// An underlying price of seventeen digits prices beyond what the number formats show truly: the message, no
// row, and the next computation is row 1.
TEST_F(TheoreticalPriceWindow, APriceTooLargeToShowAddsNoRow) {
    typeInputs({"1" + QString(16, '0'), "7200", "0.05", "0.25", "0.3", "0"});
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "輸入的條件無法計算,請檢查輸入資料!");
    EXPECT_EQ(rows(), 0);
    type("Edit1", "7000");
    click("btnOk");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(1, 1), "7000");
}

TEST_F(TheoreticalPriceWindow, PrintsTheHistoryOnlyWhenThereIsOne) {
    click("btnRPT");
    EXPECT_TRUE(dialogs.modals().isEmpty());
    EXPECT_TRUE(dialogs.messages().empty());

    typeInputs({"7000", "7200", "0.05", "0.25", "0.3", "0"});
    click("btnOk");
    type("Edit2", "6900");
    click("btnOk");
    click("btnRPT");
    EXPECT_EQ(dialogs.modals(), QStringList{"ReportPreview"});
    const QStringList lines = reportText(*rpt009, "rpt009").split('\n', Qt::SkipEmptyParts);
    const auto at = [&](const QString& start) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].simplified().startsWith(start))
                return i;
        return -1;
    };
    const int title = at("選擇權理論價格分析報表");
    const int heads = at("根本資產現價 執行價格 無風險利率 到期日 波動率 證券股利率 Call 價格 Put 價格");
    const int first = at("7000 7200 0.05 0.25 0.3 0 " + cell(7, 1) + " " + cell(8, 1));
    const int second = at("7000 6900 0.05 0.25 0.3 0 " + cell(7, 2));
    EXPECT_GE(title, 0);
    EXPECT_GT(heads, title);
    EXPECT_GT(first, heads);
    EXPECT_GT(second, first);
}

TEST_F(TheoreticalPriceWindow, SizeButtonsDoubleOnceAndHalveBack) {
    const double width = named<Spread>("vaSpread1")->ColWidth(1);
    click("btnGrid1B");
    click("btnGrid1B");
    EXPECT_DOUBLE_EQ(named<Spread>("vaSpread1")->ColWidth(1), 2 * width);
    click("btnGrid1S");
    EXPECT_DOUBLE_EQ(named<Spread>("vaSpread1")->ColWidth(8), width);
}

// A rate the user typed is the rate computed with: a message closing, or the window becoming active again
// after another window had the desktop's focus, is no new opening of the window.
TEST_F(TheoreticalPriceWindow, TypedRateStaysWhenTheWindowIsActiveAgain) {
    typeInputs({"", "7200", "0.05", "0.25", "0.3", "0"});
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "目前現貨價格不得空白!");
    type("Edit1", "7000");

    activateAgain();

    click("btnOk");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(3, 1), "0.05");
    EXPECT_EQ(cell(7, 1), numtext::formatFloat("0.0000", frm99->CallPrice(7000, 7200, 0.05, 0.25, 0.3, 0)));
}

// A paste that is no plain number never becomes another rate: "2e-2" pasted over the rate leaves it as it was
// and the call is priced at that rate, not at r = 22.
TEST_F(TheoreticalPriceWindow, PastedRateThatIsNoNumberIsRefused) {
    typeInputs({"7000", "7200", "0.02", "0.25", "0.3", "0"});
    QApplication::clipboard()->setText(QStringLiteral("2e-2"));
    edit("Edit3")->setFocus();
    QTest::keyClick(edit("Edit3"), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit("Edit3"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(dialogs.lastMessage(), "貼上的文字不是數值,未貼上!");
    EXPECT_EQ(text("Edit3"), "0.02");
    click("btnOk");
    ASSERT_EQ(rows(), 1);
    EXPECT_EQ(cell(7, 1), numtext::formatFloat("0.0000", frm99->CallPrice(7000, 7200, 0.02, 0.25, 0.3, 0)));
}

} // namespace
