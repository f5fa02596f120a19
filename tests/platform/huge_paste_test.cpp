// A number a paste makes huge (1 followed by 308 zeros, about the largest a double holds) in any edit of the
// analysers, pricing tools and margin calculators: whatever the window then computes, draws, shows at the price
// slider or stages for its report, no figure reads "inf", "nan" or 99999. The window gives its message instead,
// or leaves a cell empty.

#include "db/frmDb.h"
#include "platform/db/query.h"
#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/basic/fm07.h"
#include "strategies/composite/fm03.h"
#include "strategies/composite/fm10.h"
#include "strategies/composite/fm19.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm13.h"
#include "strategies/spreads/fm14.h"
#include "suggest/fm04.h"
#include "tools/fm08.h"
#include "tools/fm09.h"
#include "tools/fm15.h"
#include "tools/fm16.h"
#include "tools/fm18.h"
#include "tools/fm501.h"
#include "tools/fm502.h"
#include "tools/fm503.h"
#include "window_hand.h"

#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Fills the numbered leg edits from 1 up, so three strikes go into txtStrike1 to txtStrike3 with
// their premiums in txtPrm1 to txtPrm3. The strikes set the count, so premiums must be at least as
// long.
void legs(const WindowHand& w, const QStringList& strikes, const QStringList& premiums) {
    for (int n = 1; n <= strikes.size(); ++n) {
        w.type(QStringLiteral("txtStrike%1").arg(n), strikes[n - 1]);
        w.type(QStringLiteral("txtPrm%1").arg(n), premiums[n - 1]);
    }
}

// Pairs names with values by position and types them in that order. The names set the count, so a
// shorter list of values would be read past its end.
void inputs(const WindowHand& w, const QStringList& names, const QStringList& values) {
    for (int i = 0; i < names.size(); ++i)
        w.type(names[i], values[i]);
}

// Shared by the theoretical price, sensitivity and sensitivity chart windows. The names jump from
// Edit5 to Edit11, and their order must match kModelValues entry for entry.
const QStringList kModelEdits{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit11"};
const QStringList kModelValues{"5850", "5900", "0.02", "0.25", "0.3", "0"};

// One row of the table the test runs over. The widget is made by a function and not held here,
// because the table is built before main and a QWidget needs a running QApplication. It also gives
// each test a fresh window.
struct Window {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<void(const WindowHand&)> enter; // a position or the inputs, as a user types them
    QStringList buttons;                          // what the user then presses: OK, the report
};

// The values of each row must be ones its window accepts without a message: the test asserts that
// before it pastes anything, so that a later message can only come from the huge number. Button
// names differ from window to window and are pressed in the order listed.
const Window kWindows[] = {
    {"single_trade",
     [] { return std::make_unique<Tfrm02>(); },
     [](const WindowHand& w) {
         inputs(w, {"txtNum", "txtStrike", "txtPremium"}, {"10", "5900", "125.5"});
     },
     {"btnOk", "btnRPT"}},
    {"protective",
     [] { return std::make_unique<Tfrm07>(); },
     [](const WindowHand& w) {
         inputs(w, {"txtBeta", "txtUnit1", "txtUnit2", "txtStrike1", "txtPrm1", "txtFNum", "txtFuture"},
                {"1", "50", "1", "5800", "72.5", "1", "5850"});
     },
     {"btnOk", "btnPrint"}},
    {"vertical_spread",
     [] { return std::make_unique<Tfrm06>(); },
     [](const WindowHand& w) {
         w.typeRow(1, "1", "5800", "215.5");
         w.typeRow(2, "1", "6000", "72.5");
     },
     {"btnOk", "btnRPT"}},
    {"straddle",
     [] { return std::make_unique<Tfrm05>(); },
     [](const WindowHand& w) {
         // Both legs stand at 5900, in rows 1 and 3. No radio button is chosen, so the window
         // stays in the mode it opens in.
         w.typeRow(1, "2", "5900", "125.5");
         w.typeRow(3, "2", "5900", "110");
     },
     {"btnOk", "btnRPT"}},
    {"butterfly",
     [] { return std::make_unique<Tfrm012>(); },
     [](const WindowHand& w) {
         w.choose("rds1", 0);
         w.choose("rds2", 0);
         legs(w, {"5800", "5900", "6000"}, {"215.5", "125.5", "72.5"});
     },
     {"btnOk", "btnRPT"}},
    {"condor",
     [] { return std::make_unique<Tfrm013>(); },
     [](const WindowHand& w) {
         w.choose("rds1", 0);
         w.choose("rds2", 0);
         legs(w, {"5800", "5850", "5950", "6000"}, {"215.5", "180", "98.5", "72.5"});
     },
     {"btnOk", "btnRPT"}},
    {"ratio_spread",
     [] { return std::make_unique<Tfrm014>(); },
     [](const WindowHand& w) {
         w.choose("rds1", 0);
         w.choose("rds2", 0);
         w.typeRow(1, "1", "5800", "215.5");
         w.typeRow(2, "3", "6000", "72.5");
     },
     {"btnOk", "btnPRT"}},
    {"custom_composite",
     [] { return std::make_unique<Tfrm03>(); },
     [](const WindowHand& w) {
         w.tick("chk1");
         w.typeRow(1, "1", "5800", "215.5");
         w.tick("chk4");
         w.typeRow(4, "2", "6000", "72.5");
     },
     {"btnOk", "btnRTP"}},
    {"underlying_and_option",
     [] { return std::make_unique<Tfrm10>(); },
     [](const WindowHand& w) {
         w.tick("chkBuy");
         inputs(w, {"txtNumBuy", "txtBuyPrice"}, {"1", "5850"});
         w.tick("chk3");
         w.typeRow(3, "1", "5800", "72.5");
     },
     {"btnOk", "btnRPT"}},
    {"portfolio",
     [] { return std::make_unique<Tfrm019>(); },
     [](const WindowHand& w) {
         auto* trade = w.named<QComboBox>("cmbOptType");
         const struct {
             const char *trade, *strike, *premium;
         } entries[] = {{"買買權", "5800", "215.5"}, {"賣買權", "6000", "72.5"}};
         // The same three edits serve both trades, so each trade is entered and confirmed with
         // Button1 before the next is typed. The trade is picked by its text and not by its index,
         // so the texts must match the items of the combo box exactly.
         for (const auto& entry : entries) {
             trade->setCurrentIndex(trade->findText(QString::fromUtf8(entry.trade)));
             inputs(w, {"txtNum", "txtStrike", "txtPremium"}, {"1", entry.strike, entry.premium});
             w.click("Button1");
         }
         // The two trades just added are in rows 1 and 2 of the list. The space key goes to the
         // active cell, so that cell must be set before each key press.
         Spread* list = w.named<Spread>("vaSpread1");
         for (int r = 1; r <= 2; ++r) {
             list->SetActiveCell(1, r);
             QTest::keyClick(list, Qt::Key_Space);
         }
     },
     {"btnOk", "btnRTP"}},
    {"suggestion",
     [] { return std::make_unique<Tfrm04>(); },
     [](const WindowHand& w) {
         w.choose("rds1", 0);
         w.choose("rds2", 0);
         w.click("rdTrade2");
         w.typeRow(1, "2", "6000", "72.5");
         w.typeRow(2, "1", "5800", "215.5");
     },
     {"btnOk", "btnRPT"}},
    {"theoretical_price",
     [] { return std::make_unique<Tfrm09>(); },
     [](const WindowHand& w) { inputs(w, kModelEdits, kModelValues); },
     {"btnOk", "btnRPT"}},
    {"sensitivities",
     [] { return std::make_unique<Tfrm08>(); },
     [](const WindowHand& w) { inputs(w, kModelEdits, kModelValues); },
     {"btnOk", "btnRPT"}},
    {"sensitivity_chart",
     [] { return std::make_unique<Tfrm015>(); },
     [](const WindowHand& w) { inputs(w, kModelEdits, kModelValues); },
     {"btnOk", "btnRPT"}},
    {"premium_ratio",
     [] { return std::make_unique<Tfrm016>(); },
     [](const WindowHand& w) {
         inputs(w, {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "txtDiv", "txtRatio", "txtMp"},
                {"50", "45", "0.02", "0.5", "0.3", "0", "1", "6.2"});
     },
     {"btnOk"}},
    {"implied_volatility",
     [] { return std::make_unique<Tfrm018>(); },
     [](const WindowHand& w) {
         inputs(w, {"Edit1", "Edit2", "Edit3", "Edit4", "txtDiv", "txtMp"},
                {"5850", "5900", "0.02", "0.25", "0", "215.5"});
     },
     {"btnOk"}},
    {"single_trade_margin",
     [] { return std::make_unique<Tfrm501>(); },
     [](const WindowHand& w) {
         inputs(w, {"txtDA", "txtDB", "txtRgs", "txtStrike", "txtPremium", "txtNum"},
                {"40000", "20000", "50", "5900", "125.5", "2"});
     },
     {"btnOk"}},
    {"spread_margin",
     [] { return std::make_unique<Tfrm502>(); },
     [](const WindowHand& w) {
         inputs(w, {"txtStrike1", "txtStrike2", "txtNum1", "txtNum2", "txtPrm1", "txtPrm2"},
                {"5900", "5700", "1", "1", "125.5", "215.5"});
     },
     {"btnOk"}},
    {"straddle_margin",
     [] { return std::make_unique<Tfrm503>(); },
     [](const WindowHand& w) {
         inputs(w, {"txtDA", "txtDB", "txtRgs", "txtNum2", "txtStrike2", "txtPrm2", "txtNum4", "txtStrike4", "txtPrm4"},
                {"40000", "20000", "50", "2", "5900", "125.5", "2", "5900", "110"});
     },
     {"btnOk"}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Window.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Window& window, std::ostream* out) {
    *out << window.name;
}

// Texts that show a figure that is not one: INF, -INF, NAN (any case, not inside a word), or the 99999 of a
// search that found nothing.
bool showsNoFigure(const QString& text) {
    // The neighbours of inf and nan must not be Latin letters: "-INF" and "nan%" match,
    // "information" does not. 99999 has no such bounds and matches inside a longer number too,
    // such as 199999.5. The pasted number, a 1 and zeros, does not match, so an edit that still
    // shows it is no failure.
    static const QRegularExpression bad(QStringLiteral("(^|[^A-Za-z])(inf|nan)([^A-Za-z]|$)|99999"),
                                        QRegularExpression::CaseInsensitiveOption);
    // True means the text is bad, which is why the test expects false.
    return bad.match(text).hasMatch();
}

// Reads every row of the report table, 21 texts a row, and gives an empty list for an empty table.
// It does not ask which window filled the table, so for a window without a report button it
// returns whatever rows are there.
QStringList stagedReport() {
    Query& q = fmDb->ADOQuery1;
    // The query belongs to fmDb and is shared, so it is closed before its SQL is replaced and
    // again after the reading.
    q.Close();
    q.SetSql(QStringLiteral("SELECT * FROM tmpRPT"));
    q.Open();
    QStringList texts;
    for (; !q.Eof(); q.Next()) {
        for (int f = 1; f <= 20; ++f)
            texts << q.FieldAsString(QStringLiteral("RPT%1").arg(f));
        texts << q.FieldAsString(QStringLiteral("RPTContent"));
    }
    q.Close();
    return texts;
}

class HugePaste : public ::testing::TestWithParam<Window> {
protected:
    // Members are built in this order and destroyed in reverse. The window under test is a local
    // of the test body, so it is gone before either of them.
    PermanentForms forms;
    ScriptedDialogs dialogs;
};

} // namespace

TEST_P(HugePaste, NoWindowShowsAFigureThatIsNotANumber) {
    const Window& entry = GetParam();
    // 1e308 still parses as a finite double, the largest being about 1.8e308, but doubling it
    // already overflows to infinity, and subtracting two such results gives NaN.
    const QString huge = QStringLiteral("1") + QString(308, QLatin1Char('0'));
    WindowHand w(entry.open());
    entry.enter(w);
    for (const QString& button : entry.buttons)
        w.click(button);
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();

    // Every edit the user can type into, one at a time.
    std::vector<QLineEdit*> edits;
    // The edits are gathered after the position is entered and the buttons pressed, so those that
    // only then became usable are included. A name is required because paste and type find the
    // edit by it.
    for (QLineEdit* edit : w.window()->findChildren<QLineEdit*>())
        if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly() && !edit->objectName().isEmpty())
            edits.push_back(edit);
    // Without this, a filter that let nothing through would leave the loop below empty and the
    // test would pass having checked nothing.
    ASSERT_GE(edits.size(), 2u);
    // Null in a window without this slider, hence the check before each use.
    auto* slider = w.window()->findChild<QSlider*>(QStringLiteral("TrackBar1"));
    for (QLineEdit* edit : edits) {
        SCOPED_TRACE(edit->objectName().toStdString());
        const QString before = edit->text();
        w.paste(edit->objectName(), huge);
        // An edit that cut or refused the paste would make the rest of the round meaningless, so
        // the test for this window stops here.
        ASSERT_EQ(edit->text(), huge);
        for (const QString& button : entry.buttons) {
            w.click(button);
            // The slider moves right after OK and before the report button, so the report is made
            // with the slider at its far end. Whether it is enabled is asked each time, as a
            // refused input may change that.
            if (button == QLatin1String("btnOk") && slider && slider->isEnabled())
                w.slideTo(QStringLiteral("TrackBar1"), slider->maximum());
        }
        // The staged rows are read after the last button. The dialog messages pile up over the
        // whole test, so a bad one is reported again under each later edit.
        QStringList texts = w.shownTexts() + stagedReport();
        for (const auto& message : dialogs.messages())
            texts << message.text;
        for (const QString& text : texts)
            EXPECT_FALSE(showsNoFigure(text)) << text.left(300).toStdString();
        // Puts the old value back so that the next edit is tried with only one huge number in the
        // window. Nothing is recomputed until the buttons are pressed in the next round.
        w.type(edit->objectName(), before);
    }
}

// The window's name ends the test's name, so names must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, HugePaste, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });
