#include "platform/db/query.h"

#include "platform/db/connection.h"
#include "platform/error.h"

#include <QSqlError>
#include <QSqlRecord>
#include <cstring>
#include <sqlite3.h>

Query::Query(Connection& connection) : connection_(connection) {
    connection_.attach(this);
}

Query::~Query() {
    Close();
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
    if (rows_) {
        sqlite3_finalize(rows_);
        rows_ = nullptr;
    }
    columns_.clear();
    columnIndex_.clear();
    eof_ = true;
    suspended_ = false;
    forgetHeldRow();
    position_ = 0;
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

void Query::fail(int code, const QString& engineText, bool writing) const {
    QString message = Connection::ErrorText(code, engineText, writing);
    // A fault of the statement itself: the statement helps whoever looks into it.
    if ((code & 0xff) == SQLITE_ERROR || code == 0)
        message += QStringLiteral(" (%1)").arg(sql_);
    throw DbError(message);
}

namespace {

void bindValue(sqlite3_stmt* statement, int index, const QVariant& value) {
    if (value.isNull()) {
        sqlite3_bind_null(statement, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(statement, index, value.toDouble());
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        sqlite3_bind_int64(statement, index, value.toLongLong());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

void Query::prepareAndRun() {
    connection_.RefuseWhileClaimed();
    Close();
    connection_.letOwnReadsGo();
    if (!connection_.IsOpen())
        connection_.Open();
    query_ = std::make_unique<QSqlQuery>(connection_.database());
    query_->setForwardOnly(true);
    if (!query_->prepare(sql_)) {
        const QSqlError error = query_->lastError();
        Close();
        fail(error.nativeErrorCode().toInt(), error.databaseText(), true);
    }
    for (const QVariant& v : params_)
        query_->addBindValue(v);
    if (!query_->exec()) {
        const QSqlError error = query_->lastError();
        Close();
        // SQLite calls a write into a deleted or replaced file a write into a read-only database.
        connection_.RequireSameFile();
        fail(error.nativeErrorCode().toInt(), error.databaseText(), true);
    }
}

namespace {

// SQLite asks whether a statement may insert, update or delete rows while it compiles it.
int noteRowWrites(void* writes, int action, const char*, const char*, const char*, const char*) {
    if (action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE)
        *static_cast<bool*>(writes) = true;
    return SQLITE_OK;
}

sqlite3_stmt* prepareRows(sqlite3* db, const QString& sql, const std::vector<QVariant>& params, QString& error,
                          int& code, bool* writesRows = nullptr) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* rows = nullptr;
    if (writesRows)
        sqlite3_set_authorizer(db, &noteRowWrites, writesRows);
    const int prepared = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &rows, nullptr);
    if (writesRows)
        sqlite3_set_authorizer(db, nullptr, nullptr);
    if (prepared != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        code = sqlite3_extended_errcode(db);
        sqlite3_finalize(rows);
        return nullptr;
    }
    for (size_t i = 0; i < params.size(); ++i)
        bindValue(rows, int(i) + 1, params[i]);
    return rows;
}

} // namespace

void Query::Open() {
    connection_.RefuseWhileClaimed();
    Close();
    QString error;
    int code = 0;
    bool writesRows = false;
    rows_ = prepareRows(connection_.SqliteHandle(), sql_, params_, error, code, &writesRows);
    if (!rows_)
        fail(code, error, false);
    // A read that lets go runs its statement again when it goes on: a statement that writes rows (one with a
    // RETURNING clause) would write them again.
    if (writesRows) {
        sqlite3_finalize(rows_);
        rows_ = nullptr;
        throw DbError(QStringLiteral("這個敘述會寫入資料,不能當作查詢開啟,請以 ExecSQL 執行:%1").arg(sql_));
    }
    changesAtRun_ = sqlite3_total_changes64(connection_.SqliteHandle());
    const int columns = sqlite3_column_count(rows_);
    for (int i = 0; i < columns; ++i) {
        columns_ << QString::fromUtf8(sqlite3_column_name(rows_, i));
        columnIndex_.insert(columns_.last(), i);
    }
    eof_ = false;
    Next();
}

namespace {

// The values of the statement's current row folded into a digest, column by column with their types, reading
// each value in its own type so that no value is converted for the caller.
size_t digestRow(sqlite3_stmt* row, size_t digest) {
    const int columns = sqlite3_column_count(row);
    for (int i = 0; i < columns; ++i) {
        const int type = sqlite3_column_type(row, i);
        digest = qHashBits(&type, sizeof type, digest);
        switch (type) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 value = sqlite3_column_int64(row, i);
            digest = qHashBits(&value, sizeof value, digest);
            break;
        }
        case SQLITE_FLOAT: {
            const double value = sqlite3_column_double(row, i);
            digest = qHashBits(&value, sizeof value, digest);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes = type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(row, i))
                                                    : sqlite3_column_blob(row, i);
            const int size = sqlite3_column_bytes(row, i);
            digest = qHashBits(&size, sizeof size, digest);
            if (size > 0)
                digest = qHashBits(bytes, size_t(size), digest);
            break;
        }
        default:
            break;
        }
    }
    return digest;
}

// The digest of the statement's first `rows` rows; nothing when it has fewer or fails.
std::optional<size_t> digestOfFirstRows(sqlite3_stmt* statement, qint64 rows) {
    size_t digest = 0;
    for (qint64 n = 0; n < rows; ++n) {
        if (sqlite3_step(statement) != SQLITE_ROW)
            return std::nullopt;
        digest = digestRow(statement, digest);
    }
    return digest;
}

} // namespace

void Query::suspend() {
    letGo(!connectionWroteSinceRun());
}

bool Query::connectionWroteSinceRun() const {
    return rows_ && sqlite3_total_changes64(sqlite3_db_handle(rows_)) != changesAtRun_;
}

void Query::letGo(bool digestWhatWasRead) const {
    if (!rows_ || eof_)
        return;
    forgetHeldRow();
    const int columns = sqlite3_column_count(rows_);
    heldRow_.reserve(columns);
    for (int i = 0; i < columns; ++i)
        heldRow_.push_back(sqlite3_value_dup(sqlite3_column_value(rows_, i)));
    // What was read up to the row, read again while the statement still holds the file as it read it: a second
    // statement of the same connection shares that read, so no write of another connection can have come between.
    heldDigest_.reset();
    QString error;
    int code = 0;
    if (digestWhatWasRead)
        if (sqlite3_stmt* again = prepareRows(sqlite3_db_handle(rows_), sql_, params_, error, code)) {
            heldDigest_ = digestOfFirstRows(again, position_);
            sqlite3_finalize(again);
        }
    sqlite3_finalize(rows_);
    rows_ = nullptr;
    suspended_ = true;
}

void Query::forgetHeldRow() const {
    for (sqlite3_value* value : heldRow_)
        sqlite3_value_free(value);
    heldRow_.clear();
}

void Query::rerun() const {
    if (rows_)
        sqlite3_finalize(rows_);
    QString error;
    int code = 0;
    rows_ = prepareRows(connection_.SqliteHandle(), sql_, params_, error, code);
    eof_ = rows_ == nullptr;
    position_ = 0;
    changesAtRun_ = sqlite3_total_changes64(connection_.SqliteHandle());
    if (!rows_) {
        forgetHeldRow();
        fail(code, error, false);
    }
}

bool Query::standsOnHeldRow() const {
    if (!rows_ || eof_ || sqlite3_column_count(rows_) != int(heldRow_.size()))
        return false;
    for (int i = 0; i < int(heldRow_.size()); ++i) {
        sqlite3_value* now = sqlite3_column_value(rows_, i);
        sqlite3_value* held = heldRow_[i];
        const int type = sqlite3_value_type(now);
        if (type != sqlite3_value_type(held))
            return false;
        switch (type) {
        case SQLITE_INTEGER:
            if (sqlite3_value_int64(now) != sqlite3_value_int64(held))
                return false;
            break;
        case SQLITE_FLOAT:
            if (sqlite3_value_double(now) != sqlite3_value_double(held))
                return false;
            break;
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* a =
                type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(now)) : sqlite3_value_blob(now);
            const void* b =
                type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(held)) : sqlite3_value_blob(held);
            const int size = sqlite3_value_bytes(now);
            if (size != sqlite3_value_bytes(held) || (size > 0 && std::memcmp(a, b, size) != 0))
                return false;
            break;
        }
        default:
            break;
        }
    }
    return true;
}

void Query::resume() const {
    if (!suspended_)
        return;
    suspended_ = false;
    // Where every row up to it reads as it did, the row is where it was: the read goes on as if it had never
    // let go. Comparing the row alone is not enough where it has twins: a row added or removed before it moves
    // another twin into its place, and the read would give a row twice or skip one.
    const qint64 held = position_;
    rerun();
    size_t digest = 0;
    while (position_ < held) {
        step();
        if (eof_)
            break;
        digest = digestRow(rows_, digest);
    }
    if (!eof_ && heldDigest_ == digest && standsOnHeldRow()) {
        forgetHeldRow();
        return;
    }
    // Rows were added or removed before it: the row is found by its values, where it is the only such row.
    rerun();
    qint64 found = 0;
    int matches = 0;
    for (step(); !eof_; step())
        if (standsOnHeldRow()) {
            ++matches;
            found = position_;
        }
    if (matches == 1) {
        rerun();
        while (!eof_ && position_ < found)
            step();
        if (standsOnHeldRow()) {
            forgetHeldRow();
            return;
        }
    }
    sqlite3_finalize(rows_);
    rows_ = nullptr;
    eof_ = true;
    forgetHeldRow();
    throw DbError(QStringLiteral("讀取中的資料已被修改或刪除,請重新查詢!"));
}

int Query::ExecSQL() {
    prepareAndRun();
    const int changed = query_->numRowsAffected();
    Close();
    // A statement of a transaction is known to be kept only at the commit, which checks again.
    connection_.RequireSameFile();
    return changed;
}

bool Query::Active() const {
    return rows_ != nullptr || suspended_;
}

bool Query::Eof() const {
    resume();
    return eof_;
}

void Query::Next() {
    resume();
    step();
}

void Query::step() const {
    if (!rows_ || eof_)
        return;
    // The connection wrote while the read stood on a row, round the module: where the statement goes from here
    // is SQLite's to choose, so the read stands on its row again as after a wait for another program.
    if (position_ > 0 && connectionWroteSinceRun()) {
        letGo(false);
        resume();
        if (!rows_ || eof_)
            return;
    }
    const int result = sqlite3_step(rows_);
    if (result == SQLITE_ROW) {
        ++position_;
        return;
    }
    eof_ = true;
    if (result != SQLITE_DONE) {
        sqlite3* db = sqlite3_db_handle(rows_);
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        sqlite3_finalize(rows_);
        rows_ = nullptr;
        fail(code, error, false);
    }
}

sqlite3_stmt* Query::CurrentRow() const {
    resume();
    return eof_ ? nullptr : rows_;
}

int Query::FieldIndex(const QString& name) const {
    int index = columnIndex_.value(name, -1);
    for (int i = 0; index < 0 && i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0)
        throw DbError(QStringLiteral("資料表沒有欄位 '%1'!").arg(name));
    return index;
}

QVariant Query::Field(const QString& name) const {
    resume();
    if (!rows_ || eof_)
        throw DbError(QStringLiteral("欄位 '%1' 沒有目前的資料列!").arg(name));
    const int index = FieldIndex(name);
    switch (sqlite3_column_type(rows_, index)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(rows_, index)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(rows_, index));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows_, index)),
                                          sqlite3_column_bytes(rows_, index)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(rows_, index)),
                                   sqlite3_column_bytes(rows_, index)));
    default:
        return QVariant();
    }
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
    return columns_;
}
