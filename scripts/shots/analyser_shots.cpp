// Pictures of the eleven analysers on a 1366x768 screen (1366x738 for the window) with their three-lot positions:
// after 確定, then after each enlarge button and its reverse, and each window's printed report as PDF; for a
// reviewer's eye, not a test. For each picture it also says whether the grid's total row is in sight. Run
// through scripts/analyser-shots [FOLDER [WIDTHxHEIGHT]].

#include "app/application.h"
#include "platform/grid/spread.h"
#include "reports/frpt004.h"
#include "reports/frpt005.h"
#include "reports/frpt012.h"
#include "reports/frpt013.h"
#include "reports/frpt019.h"
#include "reports/frptChart.h"
#include "reports/reportform.h"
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
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <cstdio>
#include <functional>

namespace {

// One window to photograph. The name starts its file names and error messages. Both functions are
// called from main, because the table is built before main runs, when no application exists yet to
// create widgets in.
struct Shot {
    const char* name;
    std::function<StrategyAnalyser*()> open;
    // Reads the global form pointer when called, so it yields the report form as it stands after
    // printing.
    std::function<ReportForm*()> report;
};

using hands::click;

// The window is made with new on each call and belongs to the caller; main puts it in a
// unique_ptr.
template <class Form> std::function<StrategyAnalyser*()> opens() {
    return [] { return new Form; };
}

// Each window with its three-lot position (sample_positions.h).
const Shot kShots[] = {
    {"frm02", opens<Tfrm02>(), [] { return static_cast<ReportForm*>(rptChart); }},
    {"frm05", opens<Tfrm05>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {"frm06", opens<Tfrm06>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {"frm07", opens<Tfrm07>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {"frm012", opens<Tfrm012>(), [] { return static_cast<ReportForm*>(rpt012); }},
    {"frm013", opens<Tfrm013>(), [] { return static_cast<ReportForm*>(rpt013); }},
    {"frm014", opens<Tfrm014>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {"frm03", opens<Tfrm03>(), [] { return static_cast<ReportForm*>(rpt004); }},
    {"frm10", opens<Tfrm10>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {"frm019", opens<Tfrm019>(), [] { return static_cast<ReportForm*>(rpt019); }},
    {"frm04", opens<Tfrm04>(), [] { return static_cast<ReportForm*>(rpt004); }},
};

// Whether the grid's row labelled 總獲利益 lies whole in the grid's view, and the grid whole in the window.
QString totalRowSight(StrategyAnalyser& window) {
    // Takes the last visible grid that is neither vaSpread1 nor vaSpread3. Only if there is none
    // does the second search accept any visible grid, again the last one found.
    Spread* grid = nullptr;
    for (Spread* g : window.findChildren<Spread*>())
        if (g->isVisible() && g->objectName() != QLatin1String("vaSpread1") && g->objectName() != "vaSpread3")
            grid = g;
    if (!grid)
        for (Spread* g : window.findChildren<Spread*>())
            if (g->isVisible())
                grid = g;
    if (!grid)
        return QStringLiteral("no grid in sight");
    // Labels are in column 0, and either of two captions marks the total; the first match decides.
    // Text takes the column before the row, while the model index below takes the row first.
    for (int row = 1; row <= grid->MaxRows(); ++row)
        if (grid->Text(0, row) == QStringLiteral("總獲利益") ||
            grid->Text(0, row) == QStringLiteral("投資組合總損益")) {
            const QRect place = grid->visualRect(grid->model()->index(row, 0));
            // The whole row must fit, in viewport coordinates: in a view 200 high, a row at
            // 170..199 is in sight and one at 180..209 is HIDDEN.
            const bool inView = grid->viewport()->rect().contains(place);
            // A row can be inside its grid while the grid itself runs past the window's edge, so
            // the grid's rectangle is also checked in window coordinates.
            const QRect onWindow(grid->mapTo(&window, QPoint(0, 0)), grid->size());
            return QStringLiteral("total row %1 (row %2 at %3..%4 of %5; grid %6 high)")
                .arg(inView && window.rect().contains(onWindow) ? "in sight" : "HIDDEN")
                .arg(row)
                .arg(place.top())
                .arg(place.bottom())
                .arg(grid->viewport()->height())
                .arg(grid->height());
        }
    return QStringLiteral("no total row");
}

} // namespace

int main(int argc, char** argv) {
    // Must be set before the application object is constructed, since Qt picks its platform plugin
    // there. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KestrovaApplication app(argc, argv);
    // Made absolute at once, so later changes of the working directory cannot move the output.
    const QString folder = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".")).absolutePath();
    // Another window size as WIDTHxHEIGHT after the folder.
    QSize room(1366, 738);
    if (argc > 2) {
        // 1280x700 gives 1280 by 700. Text that does not split into two parts at a lower-case x
        // keeps the default size.
        const QStringList size = QString::fromLocal8Bit(argv[2]).split(QLatin1Char('x'));
        if (size.size() == 2)
            room = QSize(size[0].toInt(), size[1].toInt());
    }
    QDir().mkpath(folder);
    // Declared after the application, so the forms are destroyed before it.
    PermanentForms forms;
    ScriptedDialogs dialogs;
    int failures = 0;
    for (const Shot& shot : kShots) {
        std::unique_ptr<StrategyAnalyser> window(shot.open());
        window->show();
        // A window that opens maximised is brought back to its normal state, so that the resize
        // sets its size.
        window->setWindowState(Qt::WindowNoState);
        window->resize(room);
        positions::calculateThreeLots(*window);
        const QString base = folder + QLatin1Char('/') + QString::fromLatin1(shot.name);
        int picture = 0;
        // Settles the window, saves the next numbered picture and prints where the total row lies.
        // A picture that cannot be saved is counted, and the run goes on.
        auto snap = [&](const QString& state) {
            // Handling layout events can post further ones, hence several passes before the grab.
            for (int pass = 0; pass < 3; ++pass)
                QApplication::processEvents();
            // A window of pages shows its results on the last page.
            if (auto* pages = window->findChild<QTabWidget*>("PageControl1")) {
                // Switching pages posts new layout work, which is delivered before the picture is
                // taken.
                pages->setCurrentIndex(pages->count() - 1);
                QApplication::sendPostedEvents();
            }
            // Numbers follow the pictures taken, not the pairs: frm02-0.png is the calculated
            // window, and a skipped pair leaves no gap.
            const QString path = base + QStringLiteral("-%1.png").arg(picture++);
            if (!window->grab().save(path)) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(path));
                ++failures;
            }
            std::printf("%s %dx%d %s: %s\n", qPrintable(path), window->width(), window->height(), qPrintable(state),
                        qPrintable(totalRowSight(*window)));
        };
        snap(QStringLiteral("確定"));
        // Object names of each enlarging button and the one that undoes it. A window is put
        // through every pair it has, and the second click restores it before the next pair.
        const char* pairs[][2] = {{"Button1", "Button2"}, {"btnEnlarge", "btnShrink"}, {"btnOpenMemo", "btnCloseMemo"}};
        for (const auto& pair : pairs) {
            auto* enlarge = window->findChild<QPushButton*>(QLatin1String(pair[0]));
            auto* shrink = window->findChild<QPushButton*>(QLatin1String(pair[1]));
            // The null tests come first because the later ones use the pointer. frm019 is left out
            // by name, so it gets only its first picture.
            if (!enlarge || !shrink || !enlarge->isVisible() || !enlarge->isEnabled() ||
                (window->objectName() == QLatin1String("frm019")))
                continue;
            click(*window, QLatin1String(pair[0]));
            snap(enlarge->text());
            click(*window, QLatin1String(pair[1]));
            snap(shrink->text());
        }
        // The dialog record runs across all windows, so only a rise in the count shows that this
        // click opened a preview. Without one, the last message is printed as the likely reason
        // and no PDF is written.
        const qsizetype previews = dialogs.modals().count(QStringLiteral("ReportPreview"));
        click(*window, window->ReportButton->objectName());
        if (dialogs.modals().count(QStringLiteral("ReportPreview")) == previews) {
            std::fprintf(stderr, "%s: no preview (%s)\n", shot.name, qPrintable(dialogs.lastMessage()));
            ++failures;
            continue;
        }
        // Several windows share a report form, rpt005 serving five of them, so the PDF has to be
        // written before the next window prints into it.
        shot.report()->QuickRep1->WritePdf(base + ".pdf");
    }
    return failures == 0 ? 0 : 1;
}
