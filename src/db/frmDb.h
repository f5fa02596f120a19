#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QString>
#include <QVariant>
#include <vector>

// The database module: four connections to option.mdb in the working directory and the query objects every
// subsystem runs its statements on. Creating it opens the four connections; a missing, locked, damaged or
// read-only file, or one without the program's tables, throws DbError, which ends start-up.
//
//   ADOQuery1, ADOQuery2, ADOTable2 on ADOConnection1: staging, settings row, glossary, last trading day, tmpRPT
//   ADOQuery3 on ADOConnection2: quote board and picker, converter look-ups
//   ADOQuery4 on ADOConnection3: dividends, underlying look-up, converter writes
//   ADOQuery5 on ADOConnection4: underlying daily tables
class TfmDb {
public:
    explicit TfmDb(const QString& databasePath = QStringLiteral("option.mdb"));
    ~TfmDb();
    TfmDb(const TfmDb&) = delete;
    TfmDb& operator=(const TfmDb&) = delete;

    // Whether no row of the table has the value in the column (the value bound as a parameter).
    // Leaves ADOQuery1 open; a missing table or column throws DbError.
    bool IsValueAbsent(const QString& tableName, const QString& columnName, const QString& value);

    // Runs one insert, update or delete on ADOQuery1 with the values as its parameters, as the store routines
    // of the master-data and glossary windows do: false when the statement fails or touches no row (the row
    // to change or delete is not there), which the window reports.
    bool TryExecSQL(const QString& sql, std::vector<QVariant> values);

    Connection ADOConnection1;
    Connection ADOConnection2;
    Connection ADOConnection3;
    Connection ADOConnection4;

    Query ADOQuery1;
    Query ADOQuery2;
    Query ADOTable2; // the report staging table tmpRPT, read by the report forms
    Query ADOQuery3;
    Query ADOQuery4;
    Query ADOQuery5;

private:
    // Throws DbError when the file lacks a table the program works on.
    void RequireTables(const QString& databasePath);
};

extern TfmDb* fmDb;
