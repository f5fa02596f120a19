// Pictures of the four basic analysers after an index-option position, with the slider moved,
// and their printed reports as PDF: for a reviewer's eye, not a test. Run through scripts/analyser-shots.

#include "app/application.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt005.h"
#include "reports/frptChart.h"
#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/basic/fm07.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <functional>

namespace {

struct Shot {
    const char* name;
    std::function<QDialog*()> open;
    std::function<void(QDialog&)> work; // inputs and OK
    int sliderPrice;
    std::function<ReportForm*()> report;
};

using hands::click;
using hands::type;
using hands::typeRow;

const Shot kShots[] = {
    {"frm02", [] { return new Tfrm02; },
     [](QDialog& w) {
         w.findChild<QComboBox*>("cmbOptType")->setCurrentIndex(0);
         type(w, "txtNum", "2");
         type(w, "txtStrike", "100");
         type(w, "txtPremium", "5");
         click(w, "btnOk");
     },
     103, [] { return static_cast<ReportForm*>(rptChart); }},
    {"frm05", [] { return new Tfrm05; },
     [](QDialog& w) {
         w.findChild<RadioGroup*>("rds1")->SetItemIndex(1);
         w.findChild<RadioGroup*>("rds2")->SetItemIndex(1);
         typeRow(w, 2, "2", "110", "4");
         typeRow(w, 4, "2", "90", "3");
         type(w, "txtRgs", "5");
         click(w, "btnOk");
     },
     100, [] { return static_cast<ReportForm*>(rpt005); }},
    {"frm06", [] { return new Tfrm06; },
     [](QDialog& w) {
         typeRow(w, 1, "1", "100", "5");
         typeRow(w, 2, "1", "110", "2");
         click(w, "btnOk");
     },
     105, [] { return static_cast<ReportForm*>(rpt005); }},
    {"frm07", [] { return new Tfrm07; },
     [](QDialog& w) {
         type(w, "txtBeta", "1.2");
         type(w, "txtUnit1", "100");
         type(w, "txtUnit2", "100");
         type(w, "txtStrike1", "58");
         type(w, "txtPrm1", "1.2");
         type(w, "txtFNum", "10");
         type(w, "txtFuture", "60");
         click(w, "btnOk");
     },
     55, [] { return static_cast<ReportForm*>(rpt005); }},
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KestrovaApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QDir().mkpath(folder);
    PermanentForms forms;
    ScriptedDialogs dialogs;
    int failures = 0;
    for (const Shot& shot : kShots) {
        std::unique_ptr<QDialog> window(shot.open());
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->resize(1280, 860);
        shot.work(*window);
        hands::slide(*window, shot.sliderPrice);
        QApplication::processEvents();
        const QString base = folder + QLatin1Char('/') + QString::fromLatin1(shot.name);
        if (!window->grab().save(base + ".png")) {
            std::fprintf(stderr, "could not write %s.png\n", qPrintable(base));
            ++failures;
        }
        window->findChild<QAbstractButton*>(window->findChild<QAbstractButton*>("btnPrint") ? "btnPrint" : "btnRPT")
            ->click();
        shot.report()->QuickRep1->WritePdf(base + ".pdf");
        std::printf("%s.png, %s.pdf\n", qPrintable(base), qPrintable(base));
    }
    return failures == 0 ? 0 : 1;
}
