// Staging of result grids into tmpRPT, the one table every report form prints from.

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "engine/gridcells.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace {

// The columns a titled layout names: RPT1 .. RPTn.
QString columnList(int count) {
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("RPT%1").arg(i);
    return names.join(QStringLiteral(", "));
}

QString placeholders(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Cells firstCol..lastCol of a row, trimmed.
std::vector<QVariant> rowValues(const GridCells& grid, int row, int firstCol, int lastCol) {
    std::vector<QVariant> values;
    for (int col = firstCol; col <= lastCol; ++col)
        values.push_back(grid.Text(col, row).trimmed());
    return values;
}

// Runs the statements of one staging as a whole: if one fails, tmpRPT keeps the rows it had before and the
// error goes on to the caller, so a report never prints half of a new staging under an old one.
template <typename Body> void inOneTransaction(Body body) {
    Connection& connection = fmDb->ADOConnection1;
    if (!connection.IsOpen())
        connection.Open();
    connection.BeginTransaction();
    try {
        body(fmDb->ADOQuery1);
        connection.Commit();
    } catch (...) {
        fmDb->ADOQuery1.Close();
        connection.Rollback();
        throw;
    }
}

void run(Query& query, const QString& sql, std::vector<QVariant> values = {}) {
    query.Close();
    query.SetSql(sql);
    query.SetParams(std::move(values));
    query.ExecSQL();
}

void deleteAll(Query& query) {
    run(query, QStringLiteral("DELETE FROM tmpRPT"));
}

// One record per grid row 0..MaxRows: the cells of columns 0..MaxCols-1 and the text, by position.
void stageRowsWithText(const GridCells& grid, const QString& text) {
    inOneTransaction([&](Query& query) {
        deleteAll(query);
        for (int row = 0; row <= grid.MaxRows(); ++row) {
            std::vector<QVariant> values = rowValues(grid, row, 0, grid.MaxCols() - 1);
            values.push_back(text);
            const QString sql =
                QStringLiteral("INSERT INTO tmpRPT VALUES (%1)").arg(placeholders(static_cast<int>(values.size())));
            run(query, sql, std::move(values));
        }
    });
}

// Records of the data columns 1..MaxCols of every grid row and one empty field, into RPT1..RPTn. A grid
// with another number of data columns than n - 1 fails on its first row.
void insertDataRows(Query& query, const GridCells& grid, int columns) {
    for (int row = 0; row <= grid.MaxRows(); ++row) {
        std::vector<QVariant> values = rowValues(grid, row, 1, grid.MaxCols());
        values.push_back(QString());
        const int count = static_cast<int>(values.size());
        run(query, QStringLiteral("INSERT INTO tmpRPT (%1) VALUES (%2)").arg(columnList(columns), placeholders(count)),
            std::move(values));
    }
}

bool clears(const QString& clearFlag) {
    return clearFlag == QLatin1String("Y");
}

} // namespace

void Tfrm99::StageGridAndMemo(const GridCells& grid, const QString& memoText) {
    stageRowsWithText(grid, memoText);
}

void Tfrm99::StageGridAndText(const GridCells& grid, const QString& text) {
    stageRowsWithText(grid, text);
}

void Tfrm99::StageTitledGrid13(const GridCells& grid, const QString& title, const QString& clearFlag) {
    inOneTransaction([&](Query& query) {
        if (clears(clearFlag))
            deleteAll(query);
        std::vector<QVariant> titleRecord(13, QString());
        titleRecord[0] = title;
        run(query, QStringLiteral("INSERT INTO tmpRPT (%1) VALUES (%2)").arg(columnList(13), placeholders(13)),
            std::move(titleRecord));
        insertDataRows(query, grid, 13);
    });
}

void Tfrm99::StageGrid9(const GridCells& grid, const QString& clearFlag) {
    inOneTransaction([&](Query& query) {
        if (clears(clearFlag))
            deleteAll(query);
        insertDataRows(query, grid, 9);
    });
}
