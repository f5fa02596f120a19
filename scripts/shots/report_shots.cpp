// Every printed report as a window prints it with index-option figures, written as PDF files: for a reviewer's
// eye, not a test. Run through scripts/report-shots.

#include "app/application.h"
#include "platform/grid/spread.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt004.h"
#include "reports/frpt005.h"
#include "reports/frpt008.h"
#include "reports/frpt009.h"
#include "reports/frpt012.h"
#include "reports/frpt013.h"
#include "reports/frpt015.h"
#include "reports/frpt019.h"
#include "reports/frptChart.h"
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
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"
#include "tools/fm08.h"
#include "tools/fm09.h"
#include "tools/fm15.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// One report: a window to open, the inputs that lead to its print button, and the report form that
// button fills. main uses the functions in that order.
struct Shot {
    // Also the name of the PDF file, so it must be unique. It joins report and window, because
    // several windows print through rpt005.
    const char* name;
    // Returns a new window that belongs to the caller.
    std::function<QDialog*()> open;
    std::function<void(QDialog&)> print; // inputs, then the print button
    // A function rather than a pointer, so that the global report variable is read after printing
    // and not when the table is built.
    std::function<ReportForm*()> report;
};

using hands::choose;
using hands::click;
using hands::type;
using hands::typeRow;

// The pricing inputs S, K, r, T, volatility and dividend of the tools.
void typeModel(QDialog& w, const char* underlying, const char* strike) {
    // Names and values are matched by position, and the loop counts to six, so all three must
    // change together. The rate in Edit3 is typed as well, which keeps the reports independent of
    // the session's rate.
    const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit11"};
    const char* values[] = {underlying, strike, "0.02", "0.08", "0.25", "0"};
    for (int i = 0; i < 6; ++i)
        type(w, QString::fromLatin1(names[i]), values[i]);
}

// A calculator's history of an index option of 2002 and one of today, printed.
void printTwoHistoryRows(QDialog& w) {
    // Each btnOk adds a calculation to the history, so both come before the print button.
    typeModel(w, "5900", "6000");
    click(w, "btnOk");
    typeModel(w, "12500", "12800");
    click(w, "btnOk");
    click(w, "btnRPT");
}

// Strikes and premiums of the legs of a spread, one after the other.
void typeLegs(QDialog& w, const std::vector<const char*>& strikes, const std::vector<const char*>& premiums) {
    // Controls count from 1 and the vectors from 0: for n = 2, txtStrike2 gets strikes[1] and
    // txtPrm2 gets premiums[1]. The loop follows strikes, so premiums must be at least as long.
    for (size_t n = 1; n <= strikes.size(); ++n) {
        type(w, QStringLiteral("txtStrike%1").arg(n), strikes[n - 1]);
        type(w, QStringLiteral("txtPrm%1").arg(n), premiums[n - 1]);
    }
}

// Yields a function that creates a Form when called, so building the table opens no window.
template <class Form> std::function<QDialog*()> opens() {
    return [] { return new Form; };
}

// Turns a pointer to a particular report into one to the common base, so that every entry of the
// table returns the same type.
ReportForm* form(ReportForm* f) {
    return f;
}

// The name of the print button differs between windows (btnRPT, btnPrint, btnPRT, btnRTP) and has
// to be given as the window has it.
const Shot kShots[] = {
    {"rptChart-frm02", opens<Tfrm02>(),
     [](QDialog& w) {
         // Sets the item without emitting activated, so only handlers of an index change take
         // notice.
         w.findChild<QComboBox*>("cmbOptType")->setCurrentIndex(1);
         type(w, "txtNum", "10");
         type(w, "txtStrike", "5900");
         type(w, "txtPremium", "128.5");
         type(w, "txtRgs", "50");
         click(w, "btnRPT");
     },
     [] { return form(rptChart); }},
    {"rpt005-frm07", opens<Tfrm07>(),
     [](QDialog& w) {
         type(w, "txtBeta", "1.2");
         type(w, "txtUnit1", "200");
         type(w, "txtUnit2", "50");
         type(w, "txtStrike1", "5800");
         type(w, "txtPrm1", "98.5");
         type(w, "txtFNum", "10");
         type(w, "txtFuture", "5950");
         type(w, "txtRgs", "50");
         click(w, "btnPrint");
     },
     [] { return form(rpt005); }},
    {"rpt005-frm05", opens<Tfrm05>(),
     [](QDialog& w) {
         // Choice 1 in rds1 goes with rows 2 and 4, where the straddle of the help pictures uses 0
         // with rows 1 and 3.
         choose(w, "rds1", 1);
         choose(w, "rds2", 1);
         typeRow(w, 2, "10", "6000", "98.5");
         typeRow(w, 4, "10", "5800", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnRPT");
     },
     [] { return form(rpt005); }},
    {"rpt005-frm06", opens<Tfrm06>(),
     [](QDialog& w) {
         typeRow(w, 1, "10", "5800", "215.5");
         typeRow(w, 2, "10", "6000", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnRPT");
     },
     [] { return form(rpt005); }},
    {"rpt005-frm14", opens<Tfrm014>(),
     [](QDialog& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeRow(w, 1, "3", "5800", "215.5");
         typeRow(w, 2, "5", "5900", "150");
         type(w, "txtRgs", "50");
         click(w, "btnPRT");
     },
     [] { return form(rpt005); }},
    {"rpt005-frm10", opens<Tfrm10>(),
     [](QDialog& w) {
         click(w, "chkBuy");
         type(w, "txtNumBuy", "1");
         type(w, "txtBuyPrice", "5900");
         click(w, "chk2");
         typeRow(w, 2, "1", "6000", "98.5");
         type(w, "txtRgs", "50");
         click(w, "btnRPT");
     },
     [] { return form(rpt005); }},
    {"rpt012-frm12", opens<Tfrm012>(),
     [](QDialog& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeLegs(w, {"5800", "5900", "6000"}, {"215.5", "150", "98.5"});
         type(w, "txtRgs", "50");
         click(w, "btnRPT");
     },
     [] { return form(rpt012); }},
    {"rpt013-frm13", opens<Tfrm013>(),
     [](QDialog& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeLegs(w, {"5800", "5900", "6000", "6100"}, {"215.5", "150", "98.5", "72.5"});
         type(w, "txtRgs", "50");
         click(w, "btnRPT");
     },
     [] { return form(rpt013); }},
    {"rpt004-frm03", opens<Tfrm03>(),
     [](QDialog& w) {
         // A leg's box is ticked before its row is typed, one box for each row used.
         click(w, "chk1");
         click(w, "chk2");
         typeRow(w, 1, "2", "5800", "215.5");
         typeRow(w, 2, "1", "6000", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnRTP");
     },
     [] { return form(rpt004); }},
    {"rpt004-frm04", opens<Tfrm04>(),
     [](QDialog& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         // Clicked near the left edge, since the centre of a wide radio button can lie outside its
         // indicator and text.
         QTest::mouseClick(w.findChild<QAbstractButton*>("rdTrade2"), Qt::LeftButton, {}, QPoint(6, 6));
         typeRow(w, 1, "2", "6000", "72.5");
         typeRow(w, 2, "1", "5800", "215.5");
         type(w, "txtRgs", "50");
         click(w, "btnRPT");
     },
     [] { return form(rpt004); }},
    {"rpt019-frm19", opens<Tfrm019>(),
     [](QDialog& w) {
         // Buys ten 5900 calls, then sells five 5800 puts.
         hands::addPortfolioLeg(w, "買買權", "10", "5900", "128.5", 1);
         hands::addPortfolioLeg(w, "賣賣權", "5", "5800", "72.5", 2);
         click(w, "btnRTP");
     },
     [] { return form(rpt019); }},
    {"rpt008-frm08", opens<Tfrm08>(), printTwoHistoryRows, [] { return form(rpt008); }},
    {"rpt009-frm09", opens<Tfrm09>(), printTwoHistoryRows, [] { return form(rpt009); }},
    {"rpt015-frm15", opens<Tfrm015>(),
     [](QDialog& w) {
         typeModel(w, "5900", "6000");
         w.findChild<QComboBox*>("cmbChartType")->setCurrentIndex(4);
         click(w, "btnOk");
         click(w, "btnRPT");
     },
     [] { return form(rpt015); }},
};

} // namespace

// Opens, fills and prints each window in turn and saves its report in the folder given as the
// first argument, or else in the current one. A shot that fails is counted and the rest go on. The
// result is 1 if any failed.
int main(int argc, char** argv) {
    // Has to be set before the application object is created, and only when the caller has not
    // chosen a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KestrovaApplication app(argc, argv);
    // Made absolute before PermanentForms, so that a relative argument still refers to the
    // starting folder.
    const QString folder = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")).absolutePath();
    QDir().mkpath(folder);
    PermanentForms forms;
    ScriptedDialogs dialogs;
    int failures = 0;
    for (const Shot& shot : kShots) {
        // Owns the window, so it is destroyed at the end of each pass, also when the pass is cut
        // short by continue.
        std::unique_ptr<QDialog> window(shot.open());
        window->show();
        // Messages and previews pile up over the whole run, so both counts are taken before
        // printing and compared afterwards.
        const size_t shown = dialogs.messages().size();
        const qsizetype previews = dialogs.modals().count(QStringLiteral("ReportPreview"));
        shot.print(*window);
        const QString path = folder + QLatin1Char('/') + QString::fromLatin1(shot.name) + QStringLiteral(".pdf");
        // Success means no new message and one more preview. If three previews were counted before
        // and three after, nothing was printed. A message alone is also a failure, since it may
        // report a refused input.
        if (dialogs.messages().size() > shown || dialogs.modals().count(QStringLiteral("ReportPreview")) == previews) {
            std::fprintf(stderr, "%s: no preview (%s)\n", shot.name, qPrintable(dialogs.lastMessage()));
            ++failures;
            continue;
        }
        // Read straight after printing: the next window may fill the same report form again, as
        // the windows using rpt005 do.
        shot.report()->QuickRep1->WritePdf(path);
        std::printf("%s\n", qPrintable(path));
    }
    return failures == 0 ? 0 : 1;
}
