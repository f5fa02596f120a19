// Every report with a ladder grid, printed by its window for the largest positions the windows are worked with:
// each figure of the printed table is whole, on one line, at a readable size.

#include "db/frmDb.h"
#include "platform/text/numtext.h"
#include "reports/frpt004.h"
#include "reports/frpt005.h"
#include "reports/frpt012.h"
#include "reports/frpt013.h"
#include "reports/frpt015.h"
#include "reports/frpt019.h"
#include "reports/frptChart.h"
#include "reports/pdf_text.h"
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
#include "tools/fm15.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

using PositionTable = std::map<QString, std::function<void(QWidget&)>>;

struct PrintCase {
    std::function<QDialog*()> open;
    std::function<ReportForm*()> report;
    const PositionTable& positions;
    const char* interval;
};

template <class Form> std::function<QDialog*()> opens() {
    return [] { return new Form; };
}

template <class Form> std::function<ReportForm*()> on(Form* const& form) {
    return [&form] { return static_cast<ReportForm*>(form); };
}

const PrintCase kPrints[] = {
    {opens<Tfrm02>(), on(rptChart), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm05>(), on(rpt005), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm06>(), on(rpt005), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm07>(), on(rpt005), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm012>(), on(rpt012), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm013>(), on(rpt013), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm014>(), on(rpt005), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm03>(), on(rpt004), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm10>(), on(rpt005), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm019>(), on(rpt019), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm04>(), on(rpt004), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm015>(), on(rpt015), positions::hundredsOfLotsByWindow(), "500"},
    {opens<Tfrm02>(), on(rptChart), positions::hugeQuantitiesByWindow(), "1000"},
    {opens<Tfrm06>(), on(rpt005), positions::hugeQuantitiesByWindow(), "1000"},
    {opens<Tfrm019>(), on(rpt019), positions::hugeQuantitiesByWindow(), "1000"},
};

// The staged values of the printed table that are figures, each as often as it is staged.
std::map<QString, int> stagedFigures() {
    Query& q = fmDb->ADOQuery3;
    q.SetSql(QStringLiteral("SELECT * FROM tmpRPT ORDER BY rowid"));
    q.Open();
    std::map<QString, int> figures;
    for (; !q.Eof(); q.Next())
        for (int i = 2; i <= 20; ++i) {
            const QString value = q.FieldAsString(QStringLiteral("RPT%1").arg(i)).trimmed();
            if (numtext::isFloat(value))
                ++figures[value];
        }
    q.Close();
    return figures;
}

class PrintedFigures : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;
};

} // namespace

// A ladder too wide for the page at a readable size prints in bands of columns, one under the other, so no
// figure is cut ("…"), squeezed into a smaller size or broken over two lines.
TEST_F(PrintedFigures, EveryLadderFigureOfLargePositionsPrintsWhole) {
    for (const PrintCase& c : kPrints) {
        std::unique_ptr<QDialog> window(c.open());
        const QString name = window->objectName() + QStringLiteral("-") + QString::fromLatin1(c.interval);
        SCOPED_TRACE(name.toStdString());
        window->show();
        ASSERT_TRUE(positions::typeFrom(c.positions, *window));
        hands::type(*window, QStringLiteral("txtRgs"), QString::fromLatin1(c.interval));
        const qsizetype previews = dialogs.modals().count(QStringLiteral("ReportPreview"));
        QTest::mouseClick(hands::reportButton(*window), Qt::LeftButton);
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        ASSERT_EQ(dialogs.modals().count(QStringLiteral("ReportPreview")), previews + 1);

        ReportForm& form = *c.report();
        const QString path = pdf::write(*form.QuickRep1, name);
        const auto words = pdf::words(path);
        // The table starts under the heading (which stands on every page of it).
        const auto heading = pdf::find(words, form.QRLabel2->Caption);
        ASSERT_FALSE(heading.empty());
        const auto inTable = [&](int page, double top) {
            return page > heading[0].page || (page == heading[0].page && top > heading[0].yMax);
        };
        std::map<QString, int> printed;
        for (const pdf::Word& w : words) {
            EXPECT_FALSE(w.text.contains(QChar(0x2026))) << w.text.toStdString();
            if (inTable(w.page, w.yMin))
                ++printed[w.text];
        }
        const std::map<QString, int> staged = stagedFigures();
        ASSERT_FALSE(staged.empty());
        for (const auto& [figure, count] : staged)
            EXPECT_GE(printed[figure], count) << figure.toStdString();
        // Seven points is the least size a figure of the table prints in.
        double least = 1e9;
        for (const pdf::Run& run : pdf::runs(path))
            if (inTable(run.page, run.top) && numtext::isFloat(run.text.section(QLatin1Char(' '), 0, 0)))
                least = std::min(least, run.points);
        EXPECT_GE(least, 7.0);
        EXPECT_LT(least, 1e9);
    }
}
