// Every grid of the windows that show figures, after a calculation with index-option figures (strikes 5800 to
// 6000, premiums 72.5 to 215.5): no cell is cut at the width the window opens with. Each text is measured as
// the style lays it out in its cell, margins included, against its column's width.

#include "monitor/fm202.h"
#include "monitor/fm203.h"
#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"
#include "quote_fixture.h"
#include "quotes/fm205.h"
#include "quotes/fm206.h"
#include "session/fm98.h"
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
#include "support/user_hands.h"
#include "tools/fm08.h"
#include "tools/fm09.h"
#include "tools/fm15.h"
#include "tools/fm501.h"
#include "tools/fm503.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTest>
#include <functional>
#include <memory>

namespace {

using hands::choose;
using hands::click;
using hands::named;
using hands::type;
using hands::typeRow;

// Fields are numbered from 1 while the lists start at 0, so strikes[0] goes to txtStrike1 and,
// with three strikes, strikes[2] to txtStrike3. The loop runs on the strikes alone: premiums must
// be at least as long, or the index runs past its end.
void typeLegs(QWidget& window, const QStringList& strikes, const QStringList& premiums) {
    for (int n = 1; n <= strikes.size(); ++n) {
        type(window, QStringLiteral("txtStrike%1").arg(n), strikes[n - 1]);
        type(window, QStringLiteral("txtPrm%1").arg(n), premiums[n - 1]);
    }
}

// Values go in by position, and the sixth goes to Edit11, not Edit6. The caller must pass six of
// them, since the loop does not look at the list's size.
void typeModelInputs(QWidget& window, const QStringList& values) {
    const char* names[] = {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit11"};
    for (int i = 0; i < 6; ++i)
        type(window, names[i], values[i]);
}

// The cells whose text the style would cut short in its column, as "column,row: text".
QStringList cutCells(Spread& grid) {
    // The delegate measures with the font in this option and asks the style of the widget named in
    // it. Without the widget it would fall back on the application's style, whose margins may
    // differ from the grid's own.
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.widget = &grid;
    QStringList cut;
    // Both loops start at 0 and include the maximum, because MaxRows and MaxCols count data cells
    // only. Row 0 holds the titles and column 0 the labels, and those must be readable too.
    for (int row = 0; row <= grid.MaxRows(); ++row)
        for (int col = 0; col <= grid.MaxCols(); ++col) {
            const QString text = grid.Text(col, row);
            // An empty cell has nothing to cut, yet its size hint can still include margins, so a
            // narrow blank column would be reported for no reason.
            if (text.isEmpty())
                continue;
            // The model takes row then column, the reverse of Text(col, row). Swapping them would
            // measure another cell than the one whose text is reported.
            const QModelIndex index = grid.model()->index(row, col);
            const int needed = grid.itemDelegate()->sizeHint(option, index).width();
            // A text that needs exactly the column's width fits; one pixel more is a cut.
            if (needed > grid.columnWidth(col))
                cut << QStringLiteral("%1,%2: %3 (%4 > %5 px)")
                           .arg(col)
                           .arg(row)
                           .arg(text)
                           .arg(needed)
                           .arg(grid.columnWidth(col));
        }
    return cut;
}

// One case of the test. The pointer that open returns belongs to the caller. Whatever a window
// must find when it is built, such as database rows or session fields, is prepared inside open,
// because work runs only once the window is on the screen. A window that fills its grid by itself
// has an empty work.
struct Window {
    const char* name;
    std::function<QWidget*()> open;
    std::function<void(QWidget&)> work; // the calculation, as a user does it
    int gridsWithText;                  // how many of its grids show figures afterwards
};

// Each entry must give input its window accepts without a message, since any message fails the
// case. Names must stay unique after spaces become underscores, as they turn into test names.
const Window kWindows[] = {
    {"single trade", [] { return new Tfrm02; },
     [](QWidget& w) {
         named<QComboBox>(w, "cmbOptType")->setCurrentIndex(2);
         type(w, "txtNum", "10");
         type(w, "txtStrike", "5900");
         type(w, "txtPremium", "125.5");
         click(w, "btnOk");
     },
     1},
    {"protective put", [] { return new Tfrm07; },
     [](QWidget& w) {
         type(w, "txtBeta", "1");
         type(w, "txtUnit1", "50");
         type(w, "txtUnit2", "1");
         type(w, "txtStrike1", "5800");
         type(w, "txtPrm1", "72.5");
         type(w, "txtFNum", "1");
         type(w, "txtFuture", "5850");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"vertical spread", [] { return new Tfrm06; },
     [](QWidget& w) {
         typeRow(w, 1, "1", "5800", "215.5");
         typeRow(w, 2, "1", "6000", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"straddle", [] { return new Tfrm05; },
     [](QWidget& w) {
         typeRow(w, 1, "2", "5900", "125.5");
         // The second leg goes in row 3; row 2 is left as the window opens it.
         typeRow(w, 3, "2", "5900", "110");
         type(w, "txtRgs", "100");
         click(w, "btnOk");
     },
     1},
    {"butterfly", [] { return new Tfrm012; },
     [](QWidget& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeLegs(w, {"5800", "5900", "6000"}, {"215.5", "125.5", "72.5"});
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"condor", [] { return new Tfrm013; },
     [](QWidget& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeLegs(w, {"5800", "5850", "5950", "6000"}, {"215.5", "180", "98.5", "72.5"});
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"ratio spread", [] { return new Tfrm014; },
     [](QWidget& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         typeRow(w, 1, "1", "5800", "215.5");
         typeRow(w, 2, "3", "6000", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"custom composite", [] { return new Tfrm03; },
     [](QWidget& w) {
         // The box with the same number as the row is ticked before the row is typed: chk1 with
         // row 1, chk4 with row 4.
         click(w, "chk1");
         typeRow(w, 1, "1", "5800", "215.5");
         click(w, "chk4");
         typeRow(w, 4, "2", "6000", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"underlying and option", [] { return new Tfrm10; },
     [](QWidget& w) {
         click(w, "chkBuy");
         type(w, "txtNumBuy", "1");
         type(w, "txtBuyPrice", "5850");
         click(w, "chk3");
         typeRow(w, 3, "1", "5800", "72.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"portfolio", [] { return new Tfrm019; },
     [](QWidget& w) {
         hands::addPortfolioLeg(w, "買買權", "1", "5800", "215.5");
         hands::addPortfolioLeg(w, "賣買權", "1", "6000", "72.5");
         // The grid is looked up once, after both legs are added, and the same pointer serves both
         // ticks below.
         Spread* list = named<Spread>(w, "vaSpread1");
         for (int row = 1; row <= 2; ++row) {
             // The first page is brought back on every pass, so the key press does not depend on
             // which page the previous tick left in front.
             named<QTabWidget>(w, "PageControl1")->setCurrentIndex(0);
             // Space acts on the active cell, so column 1 of the row is made active first. Two
             // legs were added, hence rows 1 and 2.
             list->SetActiveCell(1, row);
             QTest::keyClick(list, Qt::Key_Space);
         }
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     2},
    {"suggestion", [] { return new Tfrm04; },
     [](QWidget& w) {
         choose(w, "rds1", 0);
         choose(w, "rds2", 0);
         click(w, "rdTrade1");
         typeRow(w, 1, "2", "5900", "125.5");
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"theoretical price", [] { return new Tfrm09; },
     [](QWidget& w) {
         typeModelInputs(w, {"5850", "5900", "0.02", "0.25", "0.3", "0"});
         click(w, "btnOk");
     },
     1},
    {"sensitivities", [] { return new Tfrm08; },
     [](QWidget& w) {
         typeModelInputs(w, {"5850", "5900", "0.02", "0.25", "0.3", "0"});
         click(w, "btnOk");
     },
     2},
    {"sensitivity chart", [] { return new Tfrm015; },
     [](QWidget& w) {
         typeModelInputs(w, {"5850", "5900", "0.02", "0.25", "0.3", "0"});
         type(w, "txtRgs", "50");
         click(w, "btnOk");
     },
     1},
    {"single trade margin", [] { return new Tfrm501; },
     [](QWidget& w) {
         type(w, "txtDA", "40000");
         type(w, "txtDB", "20000");
         type(w, "txtRgs", "50");
         type(w, "txtStrike", "5900");
         type(w, "txtPremium", "125.5");
         type(w, "txtNum", "2");
         click(w, "btnOk");
     },
     1},
    {"straddle margin", [] { return new Tfrm503; },
     [](QWidget& w) {
         type(w, "txtDA", "40000");
         type(w, "txtDB", "20000");
         type(w, "txtRgs", "50");
         type(w, "txtNum2", "2");
         type(w, "txtStrike2", "5900");
         type(w, "txtPrm2", "125.5");
         type(w, "txtNum4", "2");
         type(w, "txtStrike4", "5900");
         type(w, "txtPrm4", "110");
         click(w, "btnOk");
     },
     1},
    {"watched warrants", [] { return new Tfm0202; },
     [](QWidget& w) {
         // The cast is unchecked and holds only because open in this same entry builds a Tfm0202.
         // Change one and the other must follow.
         auto& window = static_cast<Tfm0202&>(w);
         window.txtOpName->setText(QStringLiteral("TXO-臺指選擇權 2027/06"));
         window.txtX->setText(QStringLiteral("5900"));
         window.txtP->setText(QStringLiteral("125.5"));
         window.txtV->setText(QStringLiteral("0.3"));
         window.txtD->setText(QStringLiteral("0"));
         window.txtR->setText(QStringLiteral("0.02"));
         window.txtS->setText(QStringLiteral("5850.25"));
         window.txtRatio->setText(QStringLiteral("1"));
         window.DtDate->setDate(QDate(2027, 6, 16));
         user::click(window.btnAdd);
     },
     1},
    {"warrant monitor",
     [] {
         // The row is inserted before the window is built, as this entry does no work afterwards
         // and still expects one filled grid. The due date is counted from today, 180 days ahead,
         // so the warrant has not expired on whatever day the test runs.
         fixture::exec("INSERT INTO OpWatch (OpId, OpName, OpType, DueDates, Strikes, Premium, Valitility, Dividend, "
                       "Rates, AimPrice, Ratio, AddWatch) VALUES ('000001', 'TXO-臺指選擇權 2027/06', '0', ?, "
                       "5900, 215.5, 0.3, 0, 0.02, 5850.25, 1, '0')",
                       {numtext::isoDate(QDate::currentDate().addDays(180))});
         return new Tfm0203;
     },
     [](QWidget&) {}, 1},
    {"quote board",
     [] {
         // The market data is in place before the window is built, so whatever it reads on opening
         // is there.
         fixture::standardMarket();
         return new Tfm0206;
     },
     [](QWidget& w) {
         // Valid only while open above returns a Tfm0206.
         auto& board = static_cast<Tfm0206&>(w);
         user::choose(board.cmbOpId, QStringLiteral("TXO-台指選擇權"));
         user::choose(board.cmbOpType, QStringLiteral("不限"));
         board.dtDate1->setDate(QDate(2003, 2, 24));
         user::click(board.btnOk);
     },
     1},
    {"option picker",
     [] {
         fixture::standardMarket();
         // The choice is handed over through the shared fm098 object, so these fields are set
         // before the constructor runs; the entry's work is empty and cannot supply them later.
         fm098->PickOpId = QStringLiteral("TXO");
         fm098->PickOptType = QStringLiteral("C");
         fm098->PickDate = QStringLiteral("2003/02/26");
         fm098->StrikeCondition = 5;
         return new Tfm0205;
     },
     [](QWidget&) {}, 1},
};

// GoogleTest finds this by the argument's namespace, so it must stay beside Window. Without it a
// failing case would be printed as the raw bytes of the struct.
void PrintTo(const Window& window, std::ostream* out) {
    *out << window.name;
}

// The parameter comes from WithParamInterface rather than TestWithParam, because TestWithParam
// brings its own Test base, which would clash with the one the fixture already has.
class ReadableGrids : public QuoteWindows, public ::testing::WithParamInterface<Window> {};

// Opens the window, does the entry's work, then checks each grid in it. Two guards keep the check
// from passing on nothing: no message may have appeared, and the number of filled grids must match
// the entry.
TEST_P(ReadableGrids, NoCellIsCutAtTheOpeningWidth) {
    const Window& entry = GetParam();
    // Set before open is called, so a window that reads the rate while it is being built finds it.
    fm098->SessionRiskFreeRate = QStringLiteral("0.02");
    // Owns the window, so it is destroyed even when one of the ASSERT lines below leaves the test
    // early.
    std::unique_ptr<QWidget> window(entry.open());
    window->show();
    // Fonts, style and layout are settled only once a window is shown, so nothing is typed or
    // measured before that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    entry.work(*window);
    // A message here means the window objected to the input. Its grids could then be empty, and
    // empty grids have no cut cells.
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    int gridsWithText = 0;
    // The search goes through all levels of children, so grids on tab pages not in front are
    // measured as well.
    for (Spread* grid : window->findChildren<Spread*>()) {
        SCOPED_TRACE(grid->objectName().toStdString());
        // The comparison adds 1 or 0. A grid counts as filled when it has a data row and its first
        // data cell, column 1 of row 1, holds text; titles alone do not count.
        gridsWithText += grid->MaxRows() > 0 && !grid->Text(1, 1).isEmpty();
        const QStringList cut = cutCells(*grid);
        // The message gives the full count but lists only the first eight cells, to keep a badly
        // cut grid readable in the log.
        EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cells cut, " << cut.mid(0, 8).join("; ").toStdString();
    }
    // The match is exact: the portfolio entry expects 2, so a single filled grid fails, and so
    // does a third.
    EXPECT_EQ(gridsWithText, entry.gridsWithText) << "the calculation filled the grids";
}

INSTANTIATE_TEST_SUITE_P(Windows, ReadableGrids, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "single trade" becomes "single_trade". A new entry's name must keep
                             // to those characters and spaces.
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

} // namespace
