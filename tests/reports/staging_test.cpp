#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/error.h"
#include "platform/grid/spread.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The 21 columns of every tmpRPT row in table order, read on another connection than the staging's, so
// only committed rows are seen.
std::vector<QStringList> stagedRows() {
    Query& q = fmDb->ADOQuery3;
    q.SetSql(QStringLiteral("SELECT * FROM tmpRPT ORDER BY rowid"));
    q.Open();
    std::vector<QStringList> rows;
    for (; !q.Eof(); q.Next()) {
        QStringList row;
        for (int i = 1; i <= 20; ++i)
            row << q.FieldAsString(QStringLiteral("RPT%1").arg(i));
        row << q.FieldAsString(QStringLiteral("RPTContent"));
        rows.push_back(row);
    }
    q.Close();
    return rows;
}

// An analyser's transposed grid: row 0 the ladder 5000, 5100, ... (20 prices), rows 1..n labelled, cells
// "r.c" padded with blanks that staging trims.
void fillLadderGrid(Spread& grid, int rows) {
    grid.SetMaxCols(20);
    grid.SetMaxRows(rows);
    grid.SetText(0, 0, QStringLiteral(" 股票價格 "));
    for (int c = 1; c <= 20; ++c)
        grid.SetText(c, 0, QString::number(5000 + 100 * (c - 1)));
    for (int r = 1; r <= rows; ++r) {
        grid.SetText(0, r, QStringLiteral("列%1").arg(r));
        for (int c = 1; c <= 20; ++c)
            grid.SetText(c, r, QStringLiteral("  %1.%2 ").arg(r).arg(c));
    }
}

// A calculator's grid of `cols` data columns; row 0 holds headers "H1".., data cells "r-c".
void fillTable(Spread& grid, int cols, int rows, const QString& tag) {
    grid.SetMaxCols(cols);
    grid.SetMaxRows(rows);
    for (int c = 1; c <= cols; ++c)
        grid.SetText(c, 0, QStringLiteral("H%1").arg(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            grid.SetText(c, r, QStringLiteral("%1%2-%3").arg(tag).arg(r).arg(c));
}

class Staging : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;
    Spread grid;
};

} // namespace

TEST_F(Staging, GridAndMemoGiveOneRecordPerRowWithNineteenValuesAndTheWholeText) {
    fillLadderGrid(grid, 3);
    const QString memo = QStringLiteral("買進買權一口\r\n損益兩平點: 5120\r\n\r\n最大損失: 120");
    frm99->StageGridAndMemo(grid, memo);

    const auto rows = stagedRows();
    ASSERT_EQ(rows.size(), 4u); // the header row and three data rows
    EXPECT_EQ(rows[0][0], QStringLiteral("股票價格"));
    EXPECT_EQ(rows[0][1], QStringLiteral("5000"));
    EXPECT_EQ(rows[0][19], QStringLiteral("6800")); // the 19th ladder price; the 20th (6900) is not staged
    for (const QStringList& row : rows)
        EXPECT_FALSE(row.contains(QStringLiteral("6900")));
    EXPECT_EQ(rows[2][0], QStringLiteral("列2"));
    EXPECT_EQ(rows[2][1], QStringLiteral("2.1"));
    EXPECT_EQ(rows[3][19], QStringLiteral("3.19"));
    for (const QStringList& row : rows)
        EXPECT_EQ(row[20], memo); // line breaks kept, in every record
}

TEST_F(Staging, StagingAgainReplacesTheRows) {
    fillLadderGrid(grid, 3);
    frm99->StageGridAndMemo(grid, QStringLiteral("first"));
    fillLadderGrid(grid, 1);
    frm99->StageGridAndText(grid, QString());
    const auto rows = stagedRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0], QStringLiteral("列1"));
    EXPECT_EQ(rows[1][20], QString());
}

TEST_F(Staging, TitledGridsStackWithFlagNAndStartAfreshWithY) {
    fillTable(grid, 12, 5, QStringLiteral("c"));
    frm99->StageTitledGrid13(grid, QStringLiteral("Call的風險係數分析"), QStringLiteral("Y"));
    auto rows = stagedRows();
    ASSERT_EQ(rows.size(), 7u); // title, header row, five data rows
    EXPECT_EQ(rows[0][0], QStringLiteral("Call的風險係數分析"));
    for (int i = 1; i < 13; ++i)
        EXPECT_EQ(rows[0][i], QString());
    EXPECT_EQ(rows[1][0], QStringLiteral("H1")); // data columns start in RPT1
    EXPECT_EQ(rows[1][11], QStringLiteral("H12"));
    EXPECT_EQ(rows[6][11], QStringLiteral("c5-12"));
    EXPECT_EQ(rows[6][12], QString()); // RPT13 stays empty
    EXPECT_TRUE(rows[6][13].isNull()); // columns after RPT13 are not written

    fillTable(grid, 12, 5, QStringLiteral("p"));
    frm99->StageTitledGrid13(grid, QStringLiteral("Put的風險係數分析"), QStringLiteral("N"));
    rows = stagedRows();
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0][0], QStringLiteral("Call的風險係數分析"));
    EXPECT_EQ(rows[7][0], QStringLiteral("Put的風險係數分析"));
    EXPECT_EQ(rows[13][0], QStringLiteral("p5-1"));

    frm99->StageTitledGrid13(grid, QStringLiteral("Put的風險係數分析"), QStringLiteral("Y"));
    EXPECT_EQ(stagedRows().size(), 7u);
}

TEST_F(Staging, NineColumnGridClearsOnlyWithY) {
    fillTable(grid, 8, 2, QStringLiteral("a"));
    frm99->StageGrid9(grid, QStringLiteral("Y"));
    frm99->StageGrid9(grid, QStringLiteral("y")); // only "Y" clears
    const auto rows = stagedRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0][0], QStringLiteral("H1"));
    EXPECT_EQ(rows[2][7], QStringLiteral("a2-8"));
    EXPECT_EQ(rows[2][8], QString());
    frm99->StageGrid9(grid, QStringLiteral("Y"));
    EXPECT_EQ(stagedRows().size(), 3u);
}

TEST_F(Staging, AFailingStatementKeepsThePreviousStagingAndRaisesTheError) {
    fillLadderGrid(grid, 2);
    frm99->StageGridAndMemo(grid, QStringLiteral("kept"));
    // One column too many: the first insert of the new staging fails after the delete already ran.
    Spread wide;
    fillLadderGrid(wide, 4);
    wide.SetMaxCols(21);
    EXPECT_THROW(frm99->StageGridAndMemo(wide, QStringLiteral("lost")), DbError);
    fillTable(wide, 9, 1, QStringLiteral("x"));
    EXPECT_THROW(frm99->StageGrid9(wide, QStringLiteral("Y")), DbError);

    const auto rows = stagedRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][20], QStringLiteral("kept"));

    // The connection is usable for the next staging.
    frm99->StageGridAndMemo(grid, QStringLiteral("next"));
    EXPECT_EQ(stagedRows().front()[20], QStringLiteral("next"));
}

TEST_F(Staging, MissingTableRaisesTheProvidersError) {
    fmDb->ADOQuery1.SetSql(QStringLiteral("DROP TABLE tmpRPT"));
    fmDb->ADOQuery1.ExecSQL();
    fillLadderGrid(grid, 1);
    try {
        frm99->StageGridAndMemo(grid, QString());
        FAIL() << "no error";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("tmpRPT"))) << error.message().toStdString();
    }
}

TEST_F(Staging, AnErrorFromAPrintButtonReachesTheExceptionDisplay) {
    fillLadderGrid(grid, 1);
    grid.SetMaxCols(21);
    QPushButton print(QStringLiteral("報表列印"));
    QObject::connect(&print, &QPushButton::clicked, [this] { frm99->StageGridAndMemo(grid, QString()); });
    print.show();
    QTest::mouseClick(&print, Qt::LeftButton);
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains(QStringLiteral("tmpRPT"))) << dialogs.lastMessage().toStdString();
}
