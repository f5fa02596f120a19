/*
 * Prints the report forms to PDF and checks from the words read back that titles, charts,
 * explanation and table rows are there, whole and in the right place. The path is the same
 * throughout: a grid is staged into tmpRPT through frm99, fillForm reopens that table and prepares
 * the form, and writePdf prints it. The order matters, because a form prints what the table held
 * when it was reopened. The forms and the queries of fmDb are shared, so each test stages its own
 * rows before printing.
 */
#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "reports/frpt004.h"
#include "reports/frpt005.h"
#include "reports/frpt008.h"
#include "reports/frpt009.h"
#include "reports/frpt012.h"
#include "reports/frpt013.h"
#include "reports/frpt015.h"
#include "reports/frpt019.h"
#include "reports/frptChart.h"
#include "reports/pdf_text.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QPrintPreviewWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// The figures stand after a space, so the words of the PDF hold 最大損失 on its own, which the
// position checks look for.
const QString memo = QStringLiteral("買進一口買權\n損益兩平點 5120\n最大損失 120");

// The ladder grid an analyser prints: prices 5000..6900 by 100, three rows of values.
void stageLadder(const QString& text) {
    // Column 0 takes the row labels and row 0 the prices, so the values start at (1, 1).
    Spread grid;
    grid.SetMaxCols(20);
    grid.SetMaxRows(3);
    grid.SetText(0, 0, QStringLiteral("股票價格"));
    const QStringList labels{QStringLiteral("買買權權利金"), QStringLiteral("買買權獲利益"),
                             QStringLiteral("總獲利益")};
    for (int c = 1; c <= 20; ++c) {
        grid.SetText(c, 0, QString::number(5000 + 100 * (c - 1)));
        // Each value names its cell: row 3 column 1 is "301", row 3 column 19 "319", and row 1
        // column 1 "-101" with its sign. A value found in the PDF can thus come from one place
        // only.
        for (int r = 1; r <= 3; ++r)
            grid.SetText(c, r, QStringLiteral("%1%2").arg(r == 1 ? -1 : r).arg(c, 2, 10, QLatin1Char('0')));
    }
    for (int r = 1; r <= 3; ++r)
        grid.SetText(0, r, labels[r - 1]);
    frm99->StageGridAndText(grid, text);
}

// Row 3 column 12 with the tag "c" reads "c312". The tag keeps the values of two tables in one
// report apart.
void fillTable(Spread& grid, int cols, int rows, const QString& tag) {
    grid.SetMaxCols(cols);
    grid.SetMaxRows(rows);
    for (int c = 1; c <= cols; ++c)
        grid.SetText(c, 0, QStringLiteral("H%1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            grid.SetText(c, r, QStringLiteral("%1%2").arg(tag).arg(r * 100 + c));
}

// Stages two tables into one report, with Y for the first and N for the second. The tests expect
// both to print, Call above Put, so the second call must add to the rows of the first. One grid
// serves for both, since fillTable overwrites every cell.
void stageSensitivities() {
    Spread grid;
    fillTable(grid, 12, 3, QStringLiteral("c"));
    frm99->StageTitledGrid13(grid, QStringLiteral("Call的風險係數分析"), QStringLiteral("Y"));
    fillTable(grid, 12, 3, QStringLiteral("p"));
    frm99->StageTitledGrid13(grid, QStringLiteral("Put的風險係數分析"), QStringLiteral("N"));
}

void stagePrices() {
    Spread grid;
    fillTable(grid, 8, 4, QStringLiteral("v"));
    frm99->StageGrid9(grid, QStringLiteral("Y"));
}

// What a printing window does after staging: reopen tmpRPT, title, chart titles and points, rich text.
void fillForm(ReportForm& form, const QString& title) {
    // The rows were written through other objects, so the table is closed and opened again to read
    // them.
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    form.QRLabel1->Caption = title;
    for (int n = 1; n <= form.ChartCount(); ++n) {
        LineChart* chart = form.QRChart(n);
        chart->ClearSeries();
        // Titles run ChartA, ChartB and so on through the form's charts, which are counted from 1.
        // They are how the tests find each chart in the PDF.
        chart->SetTitle(QStringLiteral("Chart") + QChar(u'A' + n - 1));
        // For chart n the values run from -100 * n to 90 * n, so each curve crosses zero and no
        // two charts of a form are alike.
        for (int i = 0; i < 20; ++i) {
            const double x = 5000 + 100 * i;
            chart->Series(0).AddXY(x, (i - 10) * 10.0 * n, QString::number(x), LineChart::Red);
        }
    }
    // Forms without an explanation have a null pointer here.
    if (form.QRDBRichText1) {
        form.QRDBRichText1->SetDataSet(&fmDb->ADOTable2);
        form.QRDBRichText1->SetDataField(QStringLiteral("RPTContent"));
    }
    // Last, because the table, the titles and the chart points have to be in place when the report
    // is prepared.
    form.QuickRep1->Prepare();
}

QString writePdf(ReportForm& form, const QString& name) {
    return pdf::write(*form.QuickRep1, name);
}

// Selects the staging function that matches a form's table layout.
enum class Staged { Ladder, Sensitivities, Prices };

struct FormCase {
    const char* name;
    // A function and not a pointer: this table is built before any test runs, so the form has to
    // be looked up when the case is used.
    ReportForm* (*form)();
    Staged staged;
    const char* designTitle; // nullptr: the printing window sets it
    const char* heading;     // nullptr: no column-header band
    // Charts per row from top to bottom: {2, 1} is two side by side with a third below, and an
    // empty list is a form without charts.
    std::vector<int> chartRows;
    bool labelAboveValues; // two-line detail bands
};

const FormCase formCases[] = {
    {"rptChart", []() -> ReportForm* { return rptChart; }, Staged::Ladder, nullptr, "數值損益分析", {1}, true},
    {"rpt005", []() -> ReportForm* { return rpt005; }, Staged::Ladder, nullptr, "數值損益分析", {2, 1}, false},
    {"rpt004",
     []() -> ReportForm* { return rpt004; },
     Staged::Ladder,
     "系統建議策略報表",
     "數值損益分析",
     {2, 1},
     true},
    {"rpt012", []() -> ReportForm* { return rpt012; }, Staged::Ladder, nullptr, "數值損益分析", {2, 1, 1}, false},
    {"rpt013", []() -> ReportForm* { return rpt013; }, Staged::Ladder, nullptr, "數值損益分析", {2, 2, 1}, false},
    {"rpt015", []() -> ReportForm* { return rpt015; }, Staged::Ladder, nullptr, "數值分析", {2}, false},
    {"rpt019", []() -> ReportForm* { return rpt019; }, Staged::Ladder, "投資組合損益分析報表", "損益分析", {}, true},
    {"rpt008",
     []() -> ReportForm* { return rpt008; },
     Staged::Sensitivities,
     "選擇權風險係數分析報表",
     nullptr,
     {},
     false},
    {"rpt009", []() -> ReportForm* { return rpt009; }, Staged::Prices, "選擇權理論價格分析報表", nullptr, {}, false},
};

class ReportForms : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the dialog script outlives the forms.
    ScriptedDialogs dialogs;
    PermanentForms forms;
};

constexpr double pageCentre = 595.28 / 2; // A4 width in points

} // namespace

TEST_F(ReportForms, EachFormPrintsItsTitleHeadingRowsAndCharts) {
    for (const FormCase& c : formCases) {
        SCOPED_TRACE(c.name);
        ReportForm& form = *c.form();
        // Has to be compared before fillForm writes its own title over the caption.
        if (c.designTitle) {
            EXPECT_EQ(form.QRLabel1->Caption, QString::fromUtf8(c.designTitle));
        }
        // The row {2, 1, 1} adds up to four charts.
        int chartCount = 0;
        for (int n : c.chartRows)
            chartCount += n;
        EXPECT_EQ(form.ChartCount(), chartCount);
        // The explanation field goes with the charts: a form has both or neither.
        EXPECT_EQ(form.QRDBRichText1 != nullptr, chartCount > 0);

        switch (c.staged) {
        case Staged::Ladder:
            // A form without charts has no field for an explanation, so none is staged.
            stageLadder(c.chartRows.empty() ? QString() : memo);
            break;
        case Staged::Sensitivities:
            stageSensitivities();
            break;
        case Staged::Prices:
            stagePrices();
            break;
        }
        const QString title =
            c.designTitle ? QString::fromUtf8(c.designTitle) : QStringLiteral("看多買權交易策略分析報表");
        fillForm(form, title);
        const QString path = writePdf(form, QString::fromUtf8(c.name));
        // The running text serves for phrases and counts, the word list for positions.
        const QString text = pdf::text(path);
        const auto words = pdf::words(path);

        EXPECT_TRUE(text.contains(title));
        if (c.heading) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading)));
            EXPECT_TRUE(text.contains(QStringLiteral("________")));
        } else {
            // Four underscores are fewer than the eight expected with a heading, so even a short
            // piece of the rule would be noticed.
            EXPECT_FALSE(text.contains(QStringLiteral("____")));
        }

        // Charts: each row of charts centred on the page, rows from top to bottom, titled as the window set.
        double previousRowY = 0;
        // Runs on through the rows: with {2, 1}, the first holds ChartA and ChartB and the second
        // ChartC.
        int number = 1;
        for (int inRow : c.chartRows) {
            // A negative rowY means that no chart of this row has been seen; the first one sets
            // the height the others are held to.
            double sumCentre = 0, rowY = -1;
            for (int i = 0; i < inRow; ++i, ++number) {
                const auto found = pdf::find(words, QStringLiteral("Chart") + QChar(u'A' + number - 1));
                ASSERT_EQ(found.size(), 1u) << "Chart" << number;
                if (rowY < 0)
                    rowY = found[0].yMin;
                EXPECT_NEAR(found[0].yMin, rowY, 1.0);
                sumCentre += found[0].xCentre();
            }
            EXPECT_GT(rowY, previousRowY);
            // The mean of the centres is compared, so two charts pass when they stand at equal
            // distances from the middle, though neither is at 297.64.
            EXPECT_NEAR(sumCentre / inRow, pageCentre, 3.0);
            previousRowY = rowY;
        }
        // This text is counted once for each chart, so a chart that lost it would show in the
        // total.
        EXPECT_EQ(text.count(QStringLiteral("根本資產")), chartCount);

        if (c.staged == Staged::Ladder) {
            if (chartCount > 0) {
                for (const QString& line : memo.split(QLatin1Char('\n')))
                    EXPECT_TRUE(text.contains(line)) << line.toStdString();
            }
            // The rows: the words under the column-header band (the charts' axes show prices too).
            const auto heading = pdf::find(words, QString::fromUtf8(c.heading));
            // A single heading also means that the ladder was not carried on to another page under
            // a repeated one.
            ASSERT_EQ(heading.size(), 1u);
            EXPECT_GT(heading[0].yMin, previousRowY);
            if (chartCount > 0) { // the explanation stands between the charts and the heading
                const auto memoLine = pdf::find(words, QStringLiteral("最大損失"));
                ASSERT_EQ(memoLine.size(), 1u);
                EXPECT_GT(memoLine[0].yMin, previousRowY);
                EXPECT_LT(memoLine[0].yMax, heading[0].yMin);
            }
            // Limiting the search to these words makes the counts of exactly one below possible.
            std::vector<pdf::Word> rows;
            for (const pdf::Word& w : words)
                if (w.page > heading[0].page || w.yMin > heading[0].yMax)
                    rows.push_back(w);
            for (const char* label : {"股票價格", "買買權權利金", "買買權獲利益", "總獲利益"})
                EXPECT_EQ(pdf::find(rows, QString::fromUtf8(label)).size(), 1u) << label;
            EXPECT_EQ(pdf::find(rows, QStringLiteral("5000")).size(), 1u);
            EXPECT_EQ(pdf::find(rows, QStringLiteral("6800")).size(), 1u); // the 19th ladder price
            EXPECT_TRUE(pdf::find(rows, QStringLiteral("6900")).empty());  // the 20th is not printed
            // Row 3, column 19: the last value of the last row.
            EXPECT_EQ(pdf::find(rows, QStringLiteral("319")).size(), 1u);
            // The label stands before its values on one line, or above them.
            const auto label = pdf::find(rows, QStringLiteral("總獲利益"));
            const auto first = pdf::find(rows, QStringLiteral("301"));
            ASSERT_EQ(first.size(), 1u);
            if (c.labelAboveValues) {
                // The boxes of two lines may touch or overlap slightly, hence the one point of
                // tolerance.
                EXPECT_GT(first[0].yMin, label[0].yMax - 1);
            } else {
                // On a shared line the lower edges agree within three points, and the values begin
                // to the right of the label.
                EXPECT_NEAR(first[0].yMax, label[0].yMax, 3.0);
                EXPECT_GT(first[0].xMin, label[0].xMax);
            }
        } else if (c.staged == Staged::Sensitivities) {
            EXPECT_TRUE(text.contains(QStringLiteral("Call的風險係數分析")));
            EXPECT_TRUE(text.contains(QStringLiteral("Put的風險係數分析")));
            // Once in the header of each of the two tables.
            EXPECT_EQ(pdf::find(words, QStringLiteral("H12")).size(), 2u);
            // The last cell of the Call table, so the table is complete to its lower right corner.
            EXPECT_EQ(pdf::find(words, QStringLiteral("c312")).size(), 1u);
            const auto call = pdf::find(words, QStringLiteral("c101"));
            const auto put = pdf::find(words, QStringLiteral("p101"));
            ASSERT_EQ(call.size(), 1u);
            ASSERT_EQ(put.size(), 1u);
            EXPECT_LT(call[0].yMin, put[0].yMin); // table order
        } else {
            EXPECT_EQ(pdf::find(words, QStringLiteral("H8")).size(), 1u);
            const auto first = pdf::find(words, QStringLiteral("v101"));
            const auto last = pdf::find(words, QStringLiteral("v408"));
            ASSERT_EQ(first.size(), 1u);
            ASSERT_EQ(last.size(), 1u);
            // The margin of 10 mm is 28.3 points and half a ninth of the 190 mm width is 29.9, so
            // the centre is expected near 58.3 points.
            EXPECT_NEAR(first[0].xCentre(), 10 / 25.4 * 72 + (190 / 25.4 * 72) / 18, 3.0); // centred in field 1 of 9
            EXPECT_GT(last[0].yMin, first[0].yMin);
        }
    }
}

// With no records there are no detail rows, yet the title and the charts, which do not depend on
// records, have to fill one page.
TEST_F(ReportForms, EmptyTableStillPrintsTheTitleBand) {
    fmDb->ADOQuery1.SetSql(QStringLiteral("DELETE FROM tmpRPT"));
    fmDb->ADOQuery1.ExecSQL();
    fillForm(*rpt005, QStringLiteral("看空賣權交易策略分析報表"));
    EXPECT_EQ(rpt005->QuickRep1->RecordCount(), 0);
    const QString path = writePdf(*rpt005, QStringLiteral("empty"));
    const QString text = pdf::text(path);
    EXPECT_EQ(pdf::pageCount(path), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("看空賣權交易策略分析報表")));
    // The last of the three charts of rpt005, so the chart rows are printed to the end.
    EXPECT_TRUE(text.contains(QStringLiteral("ChartC")));
}

TEST_F(ReportForms, LongExplanationPrintsInFullOverSeveralPages) {
    QStringList lines;
    for (int i = 1; i <= 90; ++i)
        lines << QStringLiteral("說明第%1行").arg(i);
    // Joined with carriage return and line feed, while memo has line feeds alone, so both kinds of
    // line end are covered.
    stageLadder(lines.join(QStringLiteral("\r\n")));
    fillForm(*rpt013, QStringLiteral("買進蝶式交易策略分析報表"));
    const QString path = writePdf(*rpt013, QStringLiteral("long"));
    EXPECT_GE(pdf::pageCount(path), 3);
    // The report's own count has to agree with the pages that are in the file.
    EXPECT_EQ(rpt013->QuickRep1->PageCount(), pdf::pageCount(path));
    const auto words = pdf::words(path);
    for (int i = 1; i <= 90; ++i)
        EXPECT_EQ(pdf::find(words, QStringLiteral("說明第%1行").arg(i)).size(), 1u) << i;
    // The rows follow the text, under the heading.
    const auto lastLine = pdf::find(words, QStringLiteral("說明第90行"))[0];
    const auto heading = pdf::find(words, QStringLiteral("數值損益分析"));
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_TRUE(heading[0].page > lastLine.page || heading[0].yMin > lastLine.yMax);
}

TEST_F(ReportForms, ManyRowsRepeatTheColumnHeaderOnEveryPage) {
    Spread grid;
    grid.SetMaxCols(20);
    grid.SetMaxRows(120);
    // Only the label column is filled, from row 0 to row 120, which is enough to run over the
    // page.
    for (int r = 0; r <= 120; ++r)
        grid.SetText(0, r, QStringLiteral("row%1").arg(r));
    frm99->StageGridAndText(grid, QString());
    fillForm(*rpt019, QStringLiteral("投資組合損益分析報表"));
    const QString path = writePdf(*rpt019, QStringLiteral("rows"));
    const int pages = pdf::pageCount(path);
    ASSERT_GE(pages, 2);
    const auto words = pdf::words(path);
    // The title holds the same characters inside a longer word, so it does not add to this count.
    EXPECT_EQ(static_cast<int>(pdf::find(words, QStringLiteral("損益分析")).size()), pages);
    EXPECT_EQ(pdf::find(words, QStringLiteral("row120")).size(), 1u);
    // The last row stands on the last page, so no page without rows follows it.
    EXPECT_EQ(pdf::find(words, QStringLiteral("row120"))[0].page, pages);
}

TEST_F(ReportForms, PreviewShowsThePagesThenReopensTheConnectionForTheNextLookUp) {
    stageLadder(memo);
    fillForm(*rpt005, QStringLiteral("看多買權交易策略分析報表"));
    // A read left open on the first connection is closed by the reopen after the preview.
    fmDb->ADOQuery1.SetSql(QStringLiteral("SELECT Ints FROM WatchMark"));
    // Left open on purpose, so that its closed state after the preview shows that the connection
    // was reopened.
    fmDb->ADOQuery1.Open();
    int previewPages = -1;
    // Queued before Preview is called, because the preview is modal and the page count can be read
    // only while its dialog is up.
    dialogs.queueModal([&](QDialog& dialog) {
        if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
            previewPages = view->pageCount();
        return int(QDialog::Rejected);
    });
    rpt005->QuickRep1->Preview();
    EXPECT_EQ(dialogs.modals(), QStringList{QStringLiteral("ReportPreview")});
    EXPECT_EQ(previewPages, 1);
    // Inactive without a Close in this test.
    EXPECT_FALSE(fmDb->ADOQuery1.Active());

    // A different query on the same connection has to work straight after the reopen.
    Query& q = fmDb->ADOQuery2;
    q.SetSql(QStringLiteral("SELECT TradeDate FROM LastTradeDate WHERE YYYYMM = ?"));
    q.AddParam(QStringLiteral("200212"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldAsString(QStringLiteral("TradeDate")), QStringLiteral("2002-12-18"));

    // Staging and printing again shows only the new rows.
    Spread grid;
    grid.SetMaxCols(20);
    grid.SetMaxRows(1);
    grid.SetText(0, 1, QStringLiteral("新的一列"));
    // Stages one row and a new explanation over the four rows and the text of the first printing.
    frm99->StageGridAndMemo(grid, QStringLiteral("第二次"));
    fillForm(*rpt005, QStringLiteral("看空買權交易策略分析報表"));
    rpt005->QuickRep1->Preview();
    const QString text = pdf::text(writePdf(*rpt005, QStringLiteral("again")));
    EXPECT_TRUE(text.contains(QStringLiteral("新的一列")));
    EXPECT_TRUE(text.contains(QStringLiteral("第二次")));
    // A label and a line of the first staging: finding either would mean that old records were
    // still in the table.
    EXPECT_FALSE(text.contains(QStringLiteral("總獲利益")));
    EXPECT_FALSE(text.contains(QStringLiteral("最大損失")));
}

TEST_F(ReportForms, LongNumbersStayWholeInTheNarrowestLayout) {
    Spread grid;
    grid.SetMaxCols(20);
    grid.SetMaxRows(1);
    grid.SetText(0, 1, QStringLiteral("賣賣權獲利益"));
    // The same value in every column, so the number of whole copies tells whether any was cut or
    // broken.
    for (int c = 1; c <= 20; ++c)
        grid.SetText(c, 1, QStringLiteral("-12345.67"));
    frm99->StageGridAndMemo(grid, QString());
    fillForm(*rpt005, QStringLiteral("看空賣權交易策略分析報表"));
    const auto words = pdf::words(writePdf(*rpt005, QStringLiteral("long-numbers")));
    // Twenty are staged, but the label and nineteen values fill the report's twenty fields, so the
    // last column does not print.
    EXPECT_EQ(pdf::find(words, QStringLiteral("-12345.67")).size(), 19u);
    // Nineteen of them do not fit across the page at a readable size: the row prints in two bands of columns, one
    // under the other, each after the row's label.
    const auto labels = pdf::find(words, QStringLiteral("賣賣權獲利益"));
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_GT(labels[1].yMin, labels[0].yMax);
}

namespace {

// Values as the windows stage them for index options: ladder prices of four and five digits in "0.00", premiums
// in cents, "###.0" totals, large losses and the sensitivities' four decimals.
const QStringList hardValues{
    QStringLiteral("-12.00"),   QStringLiteral("-185.5"),    QStringLiteral("5400.0"), QStringLiteral("-12345.67"),
    QStringLiteral("10245.50"), QStringLiteral(".00"),       QStringLiteral("72.50"),  QStringLiteral("-2606.2366"),
    QStringLiteral("215.50"),   QStringLiteral("-10775.00"), QStringLiteral("0.0123"), QStringLiteral("-1077.50"),
};

// Each step to the right takes the next of the twelve values and each row starts seven further on:
// row 1 column 1 is index 8, "215.50", and row 2 column 1 is 15 % 12 = 3, "-12345.67".
// Neighbouring cells differ, and long values meet short ones in a column.
QString hardValue(int row, int col) {
    return hardValues[(row * 7 + col) % hardValues.size()];
}

// The grid of a ladder report: 20 prices from 9100.00 to 11000.00 and rows of hard values under the labels.
void fillHardLadder(Spread& grid, const QStringList& labels) {
    // The size follows the labels, one row each; the price heading is in row 0 and does not count.
    grid.SetMaxCols(20);
    grid.SetMaxRows(labels.size());
    grid.SetText(0, 0, QStringLiteral("股票價格"));
    for (int r = 1; r <= labels.size(); ++r)
        grid.SetText(0, r, labels[r - 1]);
    for (int c = 1; c <= 20; ++c) {
        // Column 1 is 9100.00 and column 20 is 11000.00, so the width changes from seven to eight
        // characters within the row.
        grid.SetText(c, 0, QStringLiteral("%1.00").arg(9000 + 100 * c));
        for (int r = 1; r <= labels.size(); ++r)
            grid.SetText(c, r, hardValue(r, c));
    }
}

// A premium row and profit rows under labels as long as the windows write them (the portfolio's leg descriptions
// stand above their values).
void stageHardLadder(const QString& text, bool labelAboveValues) {
    Spread grid;
    // The leg description holds commas but no spaces, so it has to come back from the PDF as a
    // single word.
    fillHardLadder(
        grid, {QStringLiteral("買買權權利金"), QStringLiteral("買進根本資產獲利益"),
               labelAboveValues ? QStringLiteral("買買權,N:10,S:10500,P:215.5") : QStringLiteral("賣出根本資產獲利益"),
               QStringLiteral("總獲利益")});
    // Written after fillHardLadder, which has put mixed values into this row too: a premium is the
    // same at every price.
    for (int c = 1; c <= 20; ++c)
        grid.SetText(c, 1, QStringLiteral("-2155.00"));
    frm99->StageGridAndText(grid, text);
}

// The calculators' histories: inputs, prices and sensitivities of index options.
void stageHardTable(Spread& grid, int cols, const QStringList& headers) {
    // Headers are taken by column, so the list needs at least cols entries.
    grid.SetMaxCols(cols);
    grid.SetMaxRows(3);
    for (int c = 1; c <= cols; ++c)
        grid.SetText(c, 0, headers[c - 1]);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= cols; ++c)
            grid.SetText(c, r, hardValue(r, c));
}

// The staged records, one list of fields per record, as the report reads them.
std::vector<QStringList> stagedRecords(int fieldCount) {
    // Reads the records back from tmpRPT instead of repeating how a grid is staged, so the
    // comparison is between the table and the page.
    Query& q = fmDb->ADOQuery3;
    // The rowid gives the order of staging, in which the rows are expected on the page.
    q.SetSql(QStringLiteral("SELECT * FROM tmpRPT ORDER BY rowid"));
    q.Open();
    std::vector<QStringList> records;
    for (; !q.Eof(); q.Next()) {
        QStringList record;
        // Field names count from 1, list positions from 0: RPT1 is record[0].
        for (int i = 1; i <= fieldCount; ++i)
            record << q.FieldAsString(QStringLiteral("RPT%1").arg(i));
        records.push_back(record);
    }
    q.Close();
    return records;
}

// The words of the printed detail rows, line by line from left to right: words whose vertical centres fall within
// the first word of a line belong to it.
std::vector<std::vector<pdf::Word>> printedLines(const std::vector<pdf::Word>& words) {
    std::vector<pdf::Word> sorted = words;
    // Sorted by page and lower edge, so the words of a line come close together and lines are
    // opened from top to bottom.
    std::stable_sort(sorted.begin(), sorted.end(), [](const pdf::Word& a, const pdf::Word& b) {
        return a.page != b.page ? a.page < b.page : a.yMax < b.yMax;
    });
    std::vector<std::vector<pdf::Word>> lines;
    for (const pdf::Word& w : sorted) {
        const double centre = (w.yMin + w.yMax) / 2;
        // Only the first word of a line is the measure. If it spans 100 to 112, a word centred at
        // 107 joins it and one centred at 118 opens a new line.
        auto line = std::find_if(lines.begin(), lines.end(), [&](const std::vector<pdf::Word>& l) {
            return l.front().page == w.page && centre > l.front().yMin && centre < l.front().yMax;
        });
        if (line == lines.end())
            lines.push_back({w});
        else
            line->push_back(w);
    }
    // Sorted across only now: the first word of each line had to stay in front while words were
    // being assigned.
    for (auto& line : lines)
        std::sort(line.begin(), line.end(), [](const pdf::Word& a, const pdf::Word& b) { return a.xMin < b.xMin; });
    return lines;
}

// One printed word and the field of the record it comes from.
struct Token {
    QString text;
    // Counted from 0, as in the record. Several words can share one field.
    int field;
};

// What one record prints in a band of columns: its line or lines of words, the first field and the band's fields,
// each whole and in field order.
std::vector<std::vector<Token>> expectedLines(const QStringList& record, const BandedReport::ColumnBand& band,
                                              bool labelAboveValues) {
    std::vector<std::vector<Token>> lines(labelAboveValues ? 2 : 1);
    for (int f = 0; f < record.size(); ++f) {
        // A band counts fields from 1, so f + 1 is compared: a band from 2 to 11 takes positions 1
        // to 10. Position 0, the row label, is exempt because it is repeated in each band.
        if (f > 0 && (f + 1 < band.first || f + 1 > band.last))
            continue;
        // The PDF is read word by word, so "Call 價格" has to become two tokens of one field. An
        // empty field adds none, which can leave a line empty.
        for (const QString& word : record[f].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            lines[labelAboveValues && f > 0 ? 1 : 0].push_back({word, f});
    }
    return lines;
}

// Joins with a sign other than a space, so a value broken in two looks different from a whole one.
QString joined(const std::vector<Token>& tokens) {
    QStringList words;
    for (const Token& t : tokens)
        words << t.text;
    return words.join(QLatin1Char('|'));
}

} // namespace

TEST_F(ReportForms, EveryStagedValuePrintsWholeOnItsLine) {
    for (const FormCase& c : formCases) {
        SCOPED_TRACE(c.name);
        ReportForm& form = *c.form();
        // The ladder's count: a label and nineteen values. The other layouts set their own below.
        int fieldCount = 20;
        Spread grid;
        switch (c.staged) {
        case Staged::Ladder:
            stageHardLadder(c.chartRows.empty() ? QString() : memo, c.labelAboveValues);
            break;
        case Staged::Sensitivities: {
            const QStringList headers{QStringLiteral("現貨價格"),  QStringLiteral("執行價格"), QStringLiteral("利率"),
                                      QStringLiteral("到期日"),    QStringLiteral("波動率"),   QStringLiteral("股利"),
                                      QStringLiteral("Call 價格"), QStringLiteral("Delta"),    QStringLiteral("Gamma"),
                                      QStringLiteral("Vega"),      QStringLiteral("Theta"),    QStringLiteral("Rho")};
            stageHardTable(grid, 12, headers);
            frm99->StageTitledGrid13(grid, QStringLiteral("Call的風險係數分析"), QStringLiteral("Y"));
            // The same grid again under another title, so most texts occur twice and only the
            // comparison line by line can tell the tables apart.
            frm99->StageTitledGrid13(grid, QStringLiteral("Put的風險係數分析"), QStringLiteral("N"));
            // Both the reading of the records and the end of the last band depend on this number.
            fieldCount = 13;
            break;
        }
        case Staged::Prices:
            stageHardTable(grid, 8,
                           {QStringLiteral("根本資產現價"), QStringLiteral("執行價格"), QStringLiteral("無風險利率"),
                            QStringLiteral("到期日"), QStringLiteral("波動率"), QStringLiteral("證券股利"),
                            QStringLiteral("Call 價格"), QStringLiteral("Put 價格")});
            frm99->StageGrid9(grid, QStringLiteral("Y"));
            fieldCount = 9;
            break;
        }
        fillForm(form, QStringLiteral("看多買權交易策略分析報表"));
        const auto words = pdf::words(writePdf(form, QStringLiteral("whole-") + QString::fromUtf8(c.name)));

        // The detail rows stand under the heading, or under the title where the form has no heading.
        const auto top = pdf::find(words, c.heading ? QString::fromUtf8(c.heading) : form.QRLabel1->Caption);
        // Without this one word there is no edge to divide the table from what stands above it.
        ASSERT_EQ(top.size(), 1u);
        std::vector<pdf::Word> rows;
        for (const pdf::Word& w : words)
            if (w.page > top[0].page || w.yMin > top[0].yMax)
                rows.push_back(w);

        // The bands of columns, one under the other, hold every field after the first once, in order.
        const std::vector<BandedReport::ColumnBand> bands = form.QuickRep1->ColumnBands();
        ASSERT_FALSE(bands.empty());
        // Field 1 is the label that every band repeats, so the bands themselves begin with field
        // 2.
        EXPECT_EQ(bands.front().first, 2);
        EXPECT_EQ(bands.back().last, fieldCount);
        // No gap and no overlap: after a band that ends with field 11 the next begins with field
        // 12.
        for (size_t b = 1; b < bands.size(); ++b)
            EXPECT_EQ(bands[b].first, bands[b - 1].last + 1);
        std::vector<std::vector<Token>> expected;
        const std::vector<QStringList> records = stagedRecords(fieldCount);
        // The band is the outer loop: all records print for the first columns before any prints
        // for the next. Five records in two bands with the label above give at most 2 * 5 * 2 = 20
        // lines.
        for (const BandedReport::ColumnBand& band : bands)
            for (const QStringList& record : records)
                for (const auto& line : expectedLines(record, band, c.labelAboveValues))
                    if (!line.empty())
                        expected.push_back(line);
        const std::vector<std::vector<pdf::Word>> printed = printedLines(rows);
        // Not fatal, so that the loop below can still show which lines differ.
        EXPECT_EQ(printed.size(), expected.size());
        // Where a field stands on its line: its left edge for the row label, else its centre or right edge as the
        // form aligns its values. Every field of a column stands at the same place on every line.
        const bool centred = form.QuickRep1->Detail.centreValues;
        std::map<int, std::vector<double>> anchors;
        // Runs to the longer of the two lists; a line that one side lacks is compared as empty
        // text.
        for (size_t i = 0; i < std::max(printed.size(), expected.size()); ++i) {
            QStringList shown;
            for (const pdf::Word& w : i < printed.size() ? printed[i] : std::vector<pdf::Word>())
                shown << w.text;
            const QString staged = i < expected.size() ? joined(expected[i]) : QString();
            EXPECT_EQ(shown.join(QLatin1Char('|')).toStdString(), staged.toStdString()) << "line " << i;
            // The position check pairs word k on the page with token k, which holds only when both
            // lines read the same.
            if (shown.join(QLatin1Char('|')) != staged)
                continue;
            std::map<int, std::pair<double, double>> extent; // field: left and right of its words
            for (size_t k = 0; k < expected[i].size(); ++k) {
                const pdf::Word& w = printed[i][k];
                // The first word of a field sets its extent and later ones widen it: words from 10
                // to 20 and from 24 to 30 give 10 to 30.
                auto [it, fresh] = extent.try_emplace(expected[i][k].field, w.xMin, w.xMax);
                if (!fresh)
                    it->second = {std::min(it->second.first, w.xMin), std::max(it->second.second, w.xMax)};
            }
            if (extent.size() < 2) // a title line runs over the empty fields after its text
                continue;
            for (const auto& [field, span] : extent) {
                // Where all fields are evenly spaced, the first one is aligned like a value and
                // not as a label.
                const bool label =
                    field == 0 && form.QuickRep1->Detail.arrangement != DetailBandLayout::Arrangement::EvenFields;
                anchors[field].push_back(label ? span.first : centred ? (span.first + span.second) / 2 : span.second);
            }
        }
        for (const auto& [field, places] : anchors) {
            const auto [least, most] = std::minmax_element(places.begin(), places.end());
            // Measured over all lines and bands in which the field occurs; the field is reported
            // by its number from 1, as in RPT1.
            EXPECT_LT(*most - *least, 1.5) << "field " << field + 1;
        }
    }
}

TEST_F(ReportForms, CondorTableIsNotSplitFromItsPriceRow) {
    // However long the explanation, the ten rows of the condor stay together under their heading, in each band of
    // columns.
    QStringList labels;
    // Eight profit rows, with the total added below and the price row on top, make the ten.
    for (int r = 1; r <= 8; ++r)
        labels << QStringLiteral("買call獲利益%1").arg(r);
    Spread grid;
    // The total is appended to labels itself, and the grid is filled once, since only the
    // explanation changes from round to round.
    fillHardLadder(grid, labels << QStringLiteral("總獲利益"));
    // 14, 18 and 22 lines push the start of the table further down, so it meets the page end at
    // different rows.
    for (int lines = 14; lines <= 22; lines += 4) {
        SCOPED_TRACE(lines);
        QStringList memoLines;
        for (int i = 1; i <= lines; ++i)
            memoLines << QStringLiteral("說明第%1行").arg(i);
        frm99->StageGridAndMemo(grid, memoLines.join(QLatin1Char('\n')));
        fillForm(*rpt013, QStringLiteral("正向買權禿形價差交易策略分析報表"));
        const auto words = pdf::words(writePdf(*rpt013, QStringLiteral("condor%1").arg(lines)));
        // Each band of columns: its price row, its total row and a heading on its page.
        const auto prices = pdf::find(words, QStringLiteral("股票價格"));
        // find keeps the reading order, so entry n of both lists belongs to band n.
        const auto totals = pdf::find(words, QStringLiteral("總獲利益"));
        ASSERT_EQ(prices.size(), rpt013->QuickRep1->ColumnBands().size());
        ASSERT_EQ(totals.size(), prices.size());
        for (size_t band = 0; band < prices.size(); ++band) {
            // The first and the last row on one page mean that no break fell between them.
            EXPECT_EQ(totals[band].page, prices[band].page);
            const auto heading = pdf::find(words, QStringLiteral("數值損益分析"));
            // The heading may occur on several pages, so one on the same page and above the price
            // row is enough.
            EXPECT_TRUE(std::any_of(heading.begin(), heading.end(), [&](const pdf::Word& w) {
                return w.page == prices[band].page && w.yMax < prices[band].yMin;
            }));
        }
    }
}
