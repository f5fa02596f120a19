/*
 * Types option inputs into the sensitivity window, clicks its buttons and checks what it then
 * shows. A calculation is expected to fill the result boxes and add one row to the call grid and
 * one to the put grid. Expected figures come from the engine in frm99, formatted as the window
 * formats them, while the report is held against the grid cells. Messages and modal windows are
 * read from dialogs, so a test can tell a refusal from a result.
 */
#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "reports/frpt008.h"
#include "tools/fm08.h"
#include "tools/tool_window.h"

#include <QGroupBox>

namespace {

class SensitivityWindow : public ToolWindowTest<Tfrm08> {
protected:
    // Fills the boxes in the order S, K, r, T, v, q; Edit11, the dividend yield, comes last. The
    // list must hold six texts, as the loop indexes it without a check.
    void typeInputs(const QStringList& values) const {
        const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit11"};
        for (int i = 0; i < 6; ++i)
            type(names[i], values[i]);
    }
    // Column comes before row, and row 0 holds the headings, which can be read even when MaxRows()
    // is 0.
    QString callCell(int col, int row) const { return named<Spread>("vaSpread1")->Text(col, row); }
    QString putCell(int col, int row) const { return named<Spread>("vaSpread2")->Text(col, row); }
};

TEST_F(SensitivityWindow, OpensWithEmptyHistoriesAndDisplayOnlyResults) {
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "敏感性系數分析");
    EXPECT_FALSE(named<QGroupBox>("GroupBox2")->isEnabled());
    EXPECT_FALSE(named<QGroupBox>("GroupBox3")->isEnabled());
    EXPECT_EQ(named<Spread>("vaSpread1")->MaxRows(), 0);
    EXPECT_EQ(named<Spread>("vaSpread2")->MaxCols(), 12);
    EXPECT_EQ(callCell(7, 0), "Call 價格");
    EXPECT_EQ(callCell(9, 0), "Gamma ");
    EXPECT_EQ(putCell(7, 0), "Put 價格");
    EXPECT_EQ(putCell(9, 0), "Gamma");
    EXPECT_EQ(putCell(12, 0), "Rho");
}

// Every box and history cell shows the engine's value for the typed inputs with four decimals.
TEST_F(SensitivityWindow, ShowsTheEnginesPriceAndSensitivities) {
    // The typed texts and the numbers state the same inputs twice: the texts go through the
    // window, the numbers straight to the engine. Change both together.
    struct Case {
        QStringList typed;
        double S, K, r, T, v, q;
    };
    const Case cases[] = {
        {{"7000", "7200", "0.05", "0.25", "0.3", "0"}, 7000, 7200, 0.05, 0.25, 0.3, 0},
        {{"50", "45", "0.02", "0.5", "0.25", "0.03"}, 50, 45, 0.02, 0.5, 0.25, 0.03},
        {{"100", "130", "0.01", "0.08", "0.6", "0"}, 100, 130, 0.01, 0.08, 0.6, 0},
    };
    const Tfrm99& e = *frm99;
    // The history is not cleared between cases, so the first case lands in row 1 and the third in
    // row 3.
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join(' ').toStdString());
        typeInputs(c.typed);
        click("btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        ++row;
        const double S = c.S, K = c.K, r = c.r, T = c.T, v = c.v, q = c.q;
        struct Box {
            const char* call;
            const char* put;
            double callValue, putValue;
        };
        const Box boxes[] = {
            {"txtOp", "txtOp1", e.CallPrice(S, K, r, T, v, q), e.PutPrice(S, K, r, T, v, q)},
            {"txtDelta", "txtDelta1", e.CallDelta(S, K, r, T, v, q), e.PutDelta(S, K, r, T, v, q)},
            {"txtGamma", "txtGamma1", e.CallGamma(S, K, r, T, v, q), e.PutGamma(S, K, r, T, v, q)},
            {"txtVega", "txtVega1", e.CallVega(S, K, r, T, v, q), e.PutVega(S, K, r, T, v, q)},
            {"txtTheta", "txtTheta1", e.CallTheta(S, K, r, T, v, q), e.PutTheta(S, K, r, T, v, q)},
            {"txtRho", "txtRho1", e.CallRho(S, K, r, T, v, q), e.PutRho(S, K, r, T, v, q)},
        };
        // The order of boxes is also the grid's column order: price in column 7, delta in 8, and
        // so on to rho in 12.
        int col = 7;
        for (const Box& b : boxes) {
            const QString callText = numtext::formatFloat("0.0000", b.callValue);
            const QString putText = numtext::formatFloat("0.0000", b.putValue);
            EXPECT_EQ(text(b.call), callText) << b.call;
            EXPECT_EQ(text(b.put), putText) << b.put;
            EXPECT_EQ(callCell(col, row), callText) << b.call;
            EXPECT_EQ(putCell(col, row), putText) << b.put;
            ++col;
        }
        // A call and a put with the same inputs have equal gamma and vega in the Black-Scholes
        // model, so the shown texts must agree too.
        EXPECT_EQ(text("txtGamma"), text("txtGamma1"));
        EXPECT_EQ(text("txtVega"), text("txtVega1"));
        // Columns 1 to 6 hold the inputs as numbers in general format; column 3, for instance, is
        // checked against typed[2].
        for (int input = 1; input <= 6; ++input) {
            EXPECT_EQ(callCell(input, row), numtext::general(numtext::toFloat(c.typed[input - 1])));
            EXPECT_EQ(putCell(input, row), callCell(input, row));
        }
    }
    EXPECT_EQ(named<Spread>("vaSpread1")->MaxRows(), 3);
    EXPECT_EQ(named<Spread>("vaSpread2")->MaxRows(), 3);
    // Hull's textbook example (S 42, K 40, r 0.1, T 0.5, sigma 0.2): call 4.76, put 0.81, call delta 0.779.
    typeInputs({"42", "40", "0.1", "0.5", "0.2", "0"});
    click("btnOk");
    EXPECT_NEAR(text("txtOp").toDouble(), 4.76, 0.01);
    EXPECT_NEAR(text("txtOp1").toDouble(), 0.81, 0.01);
    // d1 = (ln(42/40) + 0.12·0.5) / (0.2·√0.5) = 0.769, and N(0.769) = 0.779.
    EXPECT_NEAR(text("txtDelta").toDouble(), 0.779, 0.001);
}

// A refused calculation adds no history row and leaves no figure of the inputs before in the result boxes.
TEST_F(SensitivityWindow, ARefusedCalculationEmptiesTheResultsAndAddsNoRow) {
    typeInputs({"7000", "7200", "0.05", "0.25", "0.3", "0"});
    click("btnOk");
    // Without figures in the boxes beforehand, the check for empty boxes below would prove
    // nothing.
    ASSERT_FALSE(text("txtOp").isEmpty());
    type("Edit5", "0");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "現貨價格波動率必須大於0!");
    EXPECT_EQ(window->focusWidget(), named<QWidget>("Edit5"));
    for (const char* box : {"txtOp", "txtDelta", "txtRho", "txtOp1", "txtGamma1", "txtTheta1"})
        EXPECT_EQ(text(box), "") << box;
    EXPECT_EQ(named<Spread>("vaSpread2")->MaxRows(), 1);
}

TEST_F(SensitivityWindow, ClearsBothHistoriesAndPrintsThemTogether) {
    // With no history yet, printing must open no preview.
    click("btnRPT");
    EXPECT_TRUE(dialogs.modals().isEmpty());

    typeInputs({"7000", "7200", "0.05", "0.25", "0.3", "0"});
    click("btnOk");
    click("Button1");
    EXPECT_EQ(named<Spread>("vaSpread1")->MaxRows(), 0);
    EXPECT_EQ(named<Spread>("vaSpread2")->MaxRows(), 0);
    EXPECT_FALSE(text("txtOp").isEmpty()); // the boxes stay
    // The inputs are still in their boxes, so this computes the 7000 case again, now as row 1.
    click("btnOk");
    EXPECT_EQ(named<Spread>("vaSpread1")->MaxRows(), 1);
    type("Edit1", "7100");
    click("btnOk");

    click("btnRPT");
    EXPECT_EQ(dialogs.modals(), QStringList{"ReportPreview"});
    const QStringList lines = reportText(*rpt008, "rpt008").split('\n', Qt::SkipEmptyParts);
    // Each entry is only the start of a report line, with runs of spaces reduced to one; the
    // remaining figures of a row are not compared.
    QStringList expected = {"選擇權風險係數分析報表",
                            "Call的風險係數分析",
                            "現貨價格 執行價格 利率 到期日 波動率 股利率 Call 價格 Delta Gamma Vega Theta Rho",
                            "7000 7200 0.05 0.25 0.3 0 " + callCell(7, 1),
                            "7100 7200 0.05 0.25 0.3 0 " + callCell(7, 2),
                            "Put的風險係數分析",
                            "現貨價格 執行價格 利率 到期日 波動率 股利率 Put 價格 Delta Gamma Vega Theta Rho",
                            "7000 7200 0.05 0.25 0.3 0 " + putCell(7, 1) + " " + putCell(8, 1),
                            "7100 7200 0.05 0.25 0.3 0 " + putCell(7, 2)};
    // Counts the expected lines found so far. Other lines may stand between them, but the order
    // must hold, since a line is compared only with the next expected one.
    int at = 0;
    for (const QString& line : lines)
        if (at < expected.size() && line.simplified().startsWith(expected[at]))
            ++at;
    EXPECT_EQ(at, expected.size()) << "missing: " << expected.value(at).toStdString() << "\n"
                                   << lines.join('\n').toStdString();
}

TEST_F(SensitivityWindow, PutGridButtonsShareTheSizeFlags) {
    const double width = named<Spread>("vaSpread2")->ColWidth(3);
    click("btnGrid1B");
    click("Button4"); // the call grid is doubled: the put grid waits for a 小
    EXPECT_DOUBLE_EQ(named<Spread>("vaSpread2")->ColWidth(3), width);
    // Shrinking the call grid frees the shared flag, so the same Button4 click now doubles the put
    // grid.
    click("btnGrid1S");
    click("Button4");
    EXPECT_DOUBLE_EQ(named<Spread>("vaSpread2")->ColWidth(3), 2 * width);
    click("Button2");
    EXPECT_DOUBLE_EQ(named<Spread>("vaSpread2")->ColWidth(3), width);
}

// The result boxes only show figures, but their captions and figures read in the normal text colour.
TEST_F(SensitivityWindow, ResultsReadInTheNormalTextColour) {
    typeInputs({"5900", "6000", "0.02", "0.25", "0.22", "0"});
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    for (const char* box : {"GroupBox2", "GroupBox3"}) {
        SCOPED_TRACE(box);
        EXPECT_FALSE(named<QGroupBox>(box)->isEnabled());
        // Children of a disabled group box are disabled too and would normally be drawn greyed;
        // the enabled Edit1 serves as the reference for the normal colour.
        for (QWidget* shown : named<QGroupBox>(box)->findChildren<QWidget*>())
            if (qobject_cast<QLabel*>(shown) || qobject_cast<QLineEdit*>(shown)) {
                EXPECT_TRUE(readsInTheNormalTextColour(shown, edit("Edit1"))) << shown->objectName().toStdString();
            }
    }
}

} // namespace
