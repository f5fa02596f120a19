#include "db/frmDb.h"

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
    ADOTable2.SetSql(QStringLiteral("SELECT * FROM tmpRPT ORDER BY rowid"));
}

TfmDb::~TfmDb() = default;

bool TfmDb::IsValueAbsent(const QString& tableName, const QString& columnName, const QString& value) {
    ADOQuery1.SetSql(QStringLiteral("SELECT count(*) AS counts FROM %1 WHERE %2 = ?")
                         .arg(Query::QuoteName(tableName.trimmed()), Query::QuoteName(columnName)));
    ADOQuery1.AddParam(value);
    ADOQuery1.Open();
    return ADOQuery1.FieldAsString(QStringLiteral("counts")) == QLatin1String("0");
}
