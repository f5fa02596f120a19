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

#include <QDir>
#include <QFile>
#include <QPrintPreviewWidget>
#include <gtest/gtest.h>

namespace {

const QString memo = QStringLiteral("買進一口買權\n損益兩平點 5120\n最大損失 120");

// The ladder grid an analyser prints: prices 5000..6900 by 100, three rows of values.
void stageLadder(const QString& text) {
    Spread grid;
    grid.SetMaxCols(20);
    grid.SetMaxRows(3);
    grid.SetText(0, 0, QStringLiteral("股票價格"));
    const QStringList labels{QStringLiteral("買買權權利金"), QStringLiteral("買買權獲利益"),
                             QStringLiteral("總獲利益")};
    for (int c = 1; c <= 20; ++c) {
        grid.SetText(c, 0, QString::number(5000 + 100 * (c - 1)));
        for (int r = 1; r <= 3; ++r)
            grid.SetText(c, r, QStringLiteral("%1%2").arg(r == 1 ? -1 : r).arg(c, 2, 10, QLatin1Char('0')));
    }
    for (int r = 1; r <= 3; ++r)
        grid.SetText(0, r, labels[r - 1]);
    frm99->StageGridAndText(grid, text);
}

void fillTable(Spread& grid, int cols, int rows, const QString& tag) {
    grid.SetMaxCols(cols);
    grid.SetMaxRows(rows);
    for (int c = 1; c <= cols; ++c)
        grid.SetText(c, 0, QStringLiteral("H%1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            grid.SetText(c, r, QStringLiteral("%1%2").arg(tag).arg(r * 100 + c));
}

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
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    form.QRLabel1->Caption = title;
    for (int n = 1; n <= form.ChartCount(); ++n) {
        LineChart* chart = form.QRChart(n);
        chart->ClearSeries();
        chart->SetTitle(QStringLiteral("Chart") + QChar(u'A' + n - 1));
        for (int i = 0; i < 20; ++i) {
            const double x = 5000 + 100 * i;
            chart->Series(0).AddXY(x, (i - 10) * 10.0 * n, QString::number(x), LineChart::Red);
        }
    }
    if (form.QRDBRichText1) {
        form.QRDBRichText1->SetDataSet(&fmDb->ADOTable2);
        form.QRDBRichText1->SetDataField(QStringLiteral("RPTContent"));
    }
    form.QuickRep1->Prepare();
}

// Reports are written into the test's folder; with KESTROVA_REPORT_OUT set they are kept there as well.
QString writePdf(ReportForm& form, const QString& name) {
    const QString path = QDir::current().filePath(name + QStringLiteral(".pdf"));
    form.QuickRep1->WritePdf(path);
    const QString keep = qEnvironmentVariable("KESTROVA_REPORT_OUT");
    if (!keep.isEmpty()) {
        QFile::remove(keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
        QFile::copy(path, keep + QLatin1Char('/') + name + QStringLiteral(".pdf"));
    }
    return path;
}

enum class Staged { Ladder, Sensitivities, Prices };

struct FormCase {
    const char* name;
    ReportForm* (*form)();
    Staged staged;
    const char* designTitle; // nullptr: the printing window sets it
    const char* heading;     // nullptr: no column-header band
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
    ScriptedDialogs dialogs;
    PermanentForms forms;
};

constexpr double pageCentre = 595.28 / 2; // A4 width in points

} // namespace

TEST_F(ReportForms, EachFormPrintsItsTitleHeadingRowsAndCharts) {
    for (const FormCase& c : formCases) {
        SCOPED_TRACE(c.name);
        ReportForm& form = *c.form();
        if (c.designTitle) {
            EXPECT_EQ(form.QRLabel1->Caption, QString::fromUtf8(c.designTitle));
        }
        int chartCount = 0;
        for (int n : c.chartRows)
            chartCount += n;
        EXPECT_EQ(form.ChartCount(), chartCount);
        EXPECT_EQ(form.QRDBRichText1 != nullptr, chartCount > 0);

        switch (c.staged) {
        case Staged::Ladder:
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
        const QString text = pdf::text(path);
        const auto words = pdf::words(path);

        EXPECT_TRUE(text.contains(title));
        if (c.heading) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.heading)));
            EXPECT_TRUE(text.contains(QStringLiteral("________")));
        } else {
            EXPECT_FALSE(text.contains(QStringLiteral("____")));
        }

        // Charts: each row of charts centred on the page, rows from top to bottom, titled as the window set.
        double previousRowY = 0;
        int number = 1;
        for (int inRow : c.chartRows) {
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
            EXPECT_NEAR(sumCentre / inRow, pageCentre, 3.0);
            previousRowY = rowY;
        }
        EXPECT_EQ(text.count(QStringLiteral("根本資產")), chartCount);

        if (c.staged == Staged::Ladder) {
            if (chartCount > 0) {
                for (const QString& line : memo.split(QLatin1Char('\n')))
                    EXPECT_TRUE(text.contains(line)) << line.toStdString();
            }
            // The rows: the words under the column-header band (the charts' axes show prices too).
            const auto heading = pdf::find(words, QString::fromUtf8(c.heading));
            ASSERT_EQ(heading.size(), 1u);
            EXPECT_GT(heading[0].yMin, previousRowY);
            if (chartCount > 0) { // the explanation stands between the charts and the heading
                const auto memoLine = pdf::find(words, QStringLiteral("最大損失"));
                ASSERT_EQ(memoLine.size(), 1u);
                EXPECT_GT(memoLine[0].yMin, previousRowY);
                EXPECT_LT(memoLine[0].yMax, heading[0].yMin);
            }
            std::vector<pdf::Word> rows;
            for (const pdf::Word& w : words)
                if (w.page > heading[0].page || w.yMin > heading[0].yMax)
                    rows.push_back(w);
            for (const char* label : {"股票價格", "買買權權利金", "買買權獲利益", "總獲利益"})
                EXPECT_EQ(pdf::find(rows, QString::fromUtf8(label)).size(), 1u) << label;
            EXPECT_EQ(pdf::find(rows, QStringLiteral("5000")).size(), 1u);
            EXPECT_EQ(pdf::find(rows, QStringLiteral("6800")).size(), 1u); // the 19th ladder price
            EXPECT_TRUE(pdf::find(rows, QStringLiteral("6900")).empty());  // the 20th is not printed
            EXPECT_EQ(pdf::find(rows, QStringLiteral("319")).size(), 1u);
            // The label stands before its values on one line, or above them.
            const auto label = pdf::find(rows, QStringLiteral("總獲利益"));
            const auto first = pdf::find(rows, QStringLiteral("301"));
            ASSERT_EQ(first.size(), 1u);
            if (c.labelAboveValues) {
                EXPECT_GT(first[0].yMin, label[0].yMax - 1);
            } else {
                EXPECT_NEAR(first[0].yMax, label[0].yMax, 3.0);
                EXPECT_GT(first[0].xMin, label[0].xMax);
            }
        } else if (c.staged == Staged::Sensitivities) {
            EXPECT_TRUE(text.contains(QStringLiteral("Call的風險係數分析")));
            EXPECT_TRUE(text.contains(QStringLiteral("Put的風險係數分析")));
            EXPECT_EQ(pdf::find(words, QStringLiteral("H12")).size(), 2u);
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
            EXPECT_NEAR(first[0].xCentre(), 10 / 25.4 * 72 + (190 / 25.4 * 72) / 18, 3.0); // centred in field 1 of 9
            EXPECT_GT(last[0].yMin, first[0].yMin);
        }
    }
}

TEST_F(ReportForms, EmptyTableStillPrintsTheTitleBand) {
    fmDb->ADOQuery1.SetSql(QStringLiteral("DELETE FROM tmpRPT"));
    fmDb->ADOQuery1.ExecSQL();
    fillForm(*rpt005, QStringLiteral("看空賣權交易策略分析報表"));
    EXPECT_EQ(rpt005->QuickRep1->RecordCount(), 0);
    const QString path = writePdf(*rpt005, QStringLiteral("empty"));
    const QString text = pdf::text(path);
    EXPECT_EQ(pdf::pageCount(path), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("看空賣權交易策略分析報表")));
    EXPECT_TRUE(text.contains(QStringLiteral("ChartC")));
}

TEST_F(ReportForms, LongExplanationPrintsInFullOverSeveralPages) {
    QStringList lines;
    for (int i = 1; i <= 90; ++i)
        lines << QStringLiteral("說明第%1行").arg(i);
    stageLadder(lines.join(QStringLiteral("\r\n")));
    fillForm(*rpt013, QStringLiteral("買進蝶式交易策略分析報表"));
    const QString path = writePdf(*rpt013, QStringLiteral("long"));
    EXPECT_GE(pdf::pageCount(path), 3);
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
    for (int r = 0; r <= 120; ++r)
        grid.SetText(0, r, QStringLiteral("row%1").arg(r));
    frm99->StageGridAndText(grid, QString());
    fillForm(*rpt019, QStringLiteral("投資組合損益分析報表"));
    const QString path = writePdf(*rpt019, QStringLiteral("rows"));
    const int pages = pdf::pageCount(path);
    ASSERT_GE(pages, 2);
    const auto words = pdf::words(path);
    EXPECT_EQ(static_cast<int>(pdf::find(words, QStringLiteral("損益分析")).size()), pages);
    EXPECT_EQ(pdf::find(words, QStringLiteral("row120")).size(), 1u);
    EXPECT_EQ(pdf::find(words, QStringLiteral("row120"))[0].page, pages);
}

TEST_F(ReportForms, PreviewShowsThePagesThenReopensTheConnectionForTheNextLookUp) {
    stageLadder(memo);
    fillForm(*rpt005, QStringLiteral("看多買權交易策略分析報表"));
    // A read left open on the first connection is closed by the reopen after the preview.
    fmDb->ADOQuery1.SetSql(QStringLiteral("SELECT Ints FROM WatchMark"));
    fmDb->ADOQuery1.Open();
    int previewPages = -1;
    dialogs.queueModal([&](QDialog& dialog) {
        if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
            previewPages = view->pageCount();
        return int(QDialog::Rejected);
    });
    rpt005->QuickRep1->Preview();
    EXPECT_EQ(dialogs.modals(), QStringList{QStringLiteral("ReportPreview")});
    EXPECT_EQ(previewPages, 1);
    EXPECT_FALSE(fmDb->ADOQuery1.Active());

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
    frm99->StageGridAndMemo(grid, QStringLiteral("第二次"));
    fillForm(*rpt005, QStringLiteral("看空買權交易策略分析報表"));
    rpt005->QuickRep1->Preview();
    const QString text = pdf::text(writePdf(*rpt005, QStringLiteral("again")));
    EXPECT_TRUE(text.contains(QStringLiteral("新的一列")));
    EXPECT_TRUE(text.contains(QStringLiteral("第二次")));
    EXPECT_FALSE(text.contains(QStringLiteral("總獲利益")));
    EXPECT_FALSE(text.contains(QStringLiteral("最大損失")));
}

TEST_F(ReportForms, LongNumbersStayWholeInTheNarrowestLayout) {
    Spread grid;
    grid.SetMaxCols(20);
    grid.SetMaxRows(1);
    grid.SetText(0, 1, QStringLiteral("賣賣權獲利益"));
    for (int c = 1; c <= 20; ++c)
        grid.SetText(c, 1, QStringLiteral("-12345.67"));
    frm99->StageGridAndMemo(grid, QString());
    fillForm(*rpt005, QStringLiteral("看空賣權交易策略分析報表"));
    const auto words = pdf::words(writePdf(*rpt005, QStringLiteral("long-numbers")));
    EXPECT_EQ(pdf::find(words, QStringLiteral("-12345.67")).size(), 19u);
    EXPECT_EQ(pdf::find(words, QStringLiteral("賣賣權獲利益")).size(), 1u);
}
