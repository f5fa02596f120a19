/*
 * Opens four connections to one database file and checks that the file holds the program's tables
 * before construction completes. The check, IsValueAbsent and TryExecSQL all run on ADOQuery1, so
 * each call replaces the statement and result left there by the one before. An exception in the
 * constructor leaves fmDb null, because the assignment at start-up never happens.
 */
#include "db/frmDb.h"

#include "platform/error.h"

#include <QSet>
#include <QStringList>

TfmDb* fmDb = nullptr;

TfmDb::TfmDb(const QString& databasePath)
    : ADOConnection1(QStringLiteral("ADOConnection1"), databasePath),
      ADOConnection2(QStringLiteral("ADOConnection2"), databasePath),
      ADOConnection3(QStringLiteral("ADOConnection3"), databasePath),
      ADOConnection4(QStringLiteral("ADOConnection4"), databasePath), ADOQuery1(ADOConnection1),
      ADOQuery2(ADOConnection1), ADOTable2(ADOConnection1), ADOQuery3(ADOConnection2), ADOQuery4(ADOConnection3),
      ADOQuery5(ADOConnection4) {
    ADOConnection1.Open();
    ADOConnection2.Open();
    ADOConnection3.Open();
    ADOConnection4.Open();
    RequireTables(databasePath);
    ADOTable2.SetSql(QStringLiteral("SELECT * FROM tmpRPT ORDER BY rowid"));
}

void TfmDb::RequireTables(const QString& databasePath) {
    // The tables every part of the program works on; a file without them is not this program's database,
    // and nothing is written into it.
    static const char* const kTables[] = {"tmpRPT", "WatchMark", "Tavistrel", "Settings", "LastTradeDate",
                                          "OpId",   "StkD",      "OpWatch",   "opdic",    "opdic1"};
    ADOQuery1.SetSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    ADOQuery1.Open();
    QSet<QString> present;
    // SQLite matches table names without regard to case, so both sides are compared in lower case.
    for (; !ADOQuery1.Eof(); ADOQuery1.Next())
        present.insert(ADOQuery1.FieldAsString(QStringLiteral("name")).toLower());
    ADOQuery1.Close();
    QStringList missing;
    for (const char* table : kTables)
        if (!present.contains(QString::fromLatin1(table).toLower()))
            missing << QString::fromLatin1(table);
    // The missing names are collected first, so one message lists them together.
    if (!missing.isEmpty())
        throw DbError(QStringLiteral("'%1' 不是本系統的資料庫:沒有資料表 %2!")
                          .arg(databasePath, missing.join(QStringLiteral(", "))));
}

TfmDb::~TfmDb() = default;

bool TfmDb::IsValueAbsent(const QString& tableName, const QString& columnName, const QString& value) {
    // Table and column names cannot be bound as parameters, so they are quoted into the text; only
    // the value is bound.
    ADOQuery1.SetSql(QStringLiteral("SELECT count(*) AS counts FROM %1 WHERE %2 = ?")
                         .arg(Query::QuoteName(tableName.trimmed()), Query::QuoteName(columnName)));
    ADOQuery1.AddParam(value);
    ADOQuery1.Open();
    // A count gives one row even for an empty table, so the field can be read without testing Eof.
    return ADOQuery1.FieldAsString(QStringLiteral("counts")) == QLatin1String("0");
}

bool TfmDb::TryExecSQL(const QString& sql, std::vector<QVariant> values) {
    try {
        ADOQuery1.Close();
        ADOQuery1.SetSql(sql);
        ADOQuery1.SetParams(std::move(values));
        // A change or delete of a row that is not there changed nothing: that is no success either.
        return ADOQuery1.ExecSQL() > 0;
    } catch (const std::exception&) {
        // The error text is dropped here: the caller cannot tell a failed statement from one that
        // touched no row.
        return false;
    }
}
