#include "platform/db/query.h"

#include "platform/db/connection.h"
#include "platform/error.h"

#include <QSqlError>
#include <QSqlRecord>

Query::Query(Connection& connection) : connection_(connection) {
    connection_.attach(this);
}

Query::~Query() {
    connection_.detach(this);
}

QString Query::QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void Query::Close() {
    if (query_) {
        query_->finish();
        query_.reset();
    }
    columns_.clear();
    columnIndex_.clear();
    eof_ = true;
}

void Query::SetSql(const QString& sql) {
    Close();
    sql_ = sql;
    params_.clear();
}

void Query::AddParam(const QVariant& value) {
    params_.push_back(value);
}

void Query::SetParams(std::vector<QVariant> values) {
    params_ = std::move(values);
}

void Query::fail(const QString& what) const {
    throw DbError(QStringLiteral("%1 (%2)").arg(what, sql_));
}

void Query::prepareAndRun(bool returnsRows) {
    Close();
    if (!connection_.IsOpen())
        connection_.Open();
    query_ = std::make_unique<QSqlQuery>(connection_.database());
    query_->setForwardOnly(true);
    if (!query_->prepare(sql_)) {
        const QString error = query_->lastError().databaseText();
        Close();
        fail(error);
    }
    for (const QVariant& v : params_)
        query_->addBindValue(v);
    if (!query_->exec()) {
        const QString error = query_->lastError().databaseText();
        Close();
        fail(error);
    }
    if (returnsRows) {
        columns_ = query_->record();
        for (int i = 0; i < columns_.count(); ++i)
            columnIndex_.insert(columns_.fieldName(i), i);
        eof_ = !query_->next();
    }
}

void Query::Open() {
    prepareAndRun(true);
}

int Query::ExecSQL() {
    prepareAndRun(false);
    const int changed = query_->numRowsAffected();
    Close();
    return changed;
}

bool Query::Active() const {
    return query_ != nullptr;
}

bool Query::Eof() const {
    return eof_;
}

void Query::Next() {
    if (query_ && !eof_)
        eof_ = !query_->next();
}

QVariant Query::Field(const QString& name) const {
    if (!query_ || eof_)
        throw DbError(QStringLiteral("No current record for field '%1'").arg(name));
    const int index = columnIndex_.value(name, -1) >= 0 ? columnIndex_.value(name) : columns_.indexOf(name);
    if (index < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return query_->value(index);
}

QString Query::FieldAsString(const QString& name) const {
    const QVariant v = Field(name);
    if (v.isNull())
        return {};
    return v.toString();
}

double Query::FieldAsFloat(const QString& name) const {
    const QVariant v = Field(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

int Query::FieldAsInteger(const QString& name) const {
    const QVariant v = Field(name);
    return v.isNull() ? 0 : v.toInt();
}

QStringList Query::FieldNames() const {
    QStringList names;
    if (query_)
        for (int i = 0; i < columns_.count(); ++i)
            names << columns_.fieldName(i);
    return names;
}
