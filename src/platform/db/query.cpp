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
    finalizeRows();
    columns_.clear();
    columnIndex_.clear();
    eof_ = true;
    open_ = false;
    suspended_ = false;
    cutByClose_ = false;
    position_ = 0;
    heldDigest_.reset();
}

void Query::letGoOfConnection() {
    letGo();
    // A read at its end keeps its statement until it is closed: the statement goes, the read stays at its end.
    finalizeRows();
}

void Query::closeWithConnection() {
    const bool reading = (rows_ && !eof_) || suspended_;
    Close();
    cutByClose_ = reading;
}

void Query::finalizeRows() const {
    if (rows_) {
        sqlite3_finalize(rows_);
        rows_ = nullptr;
    }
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
    connection_.returnToRollbackJournalBeforeWriting();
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

// What SQLite's read-only flag of a statement does not tell: it calls ATTACH, DETACH, the transaction
// statements and the pragmas that set a value read-only, since they write nothing to the file, though they change
// the connection or begin to hold the file. A pragma may even take effect while it compiles: such statements are
// refused by the authorizer before that.
struct ChangesSeen {
    bool changes = false;
    // A pragma without an argument reads a setting, though SQLite calls some such statements writes (the journal
    // mode's, which could switch the mode when given one).
    bool pragmaRead = false;
};

// The pragmas that take an argument to name what they read rather than a value to set.
bool readsByArgument(const char* pragma) {
    static const char* const kReads[] = {"table_info",        "table_xinfo",     "index_info",
                                         "index_xinfo",       "index_list",      "foreign_key_list",
                                         "foreign_key_check", "integrity_check", "quick_check"};
    for (const char* read : kReads)
        if (sqlite3_stricmp(pragma, read) == 0)
            return true;
    return false;
}

// The pragmas that change the file or the connection without an argument.
bool changesWithoutArgument(const char* pragma) {
    static const char* const kChanges[] = {"optimize", "wal_checkpoint", "incremental_vacuum", "shrink_memory"};
    for (const char* change : kChanges)
        if (sqlite3_stricmp(pragma, change) == 0)
            return true;
    return false;
}

int noteChanges(void* seen, int action, const char* first, const char* second, const char*, const char*) {
    bool changes = false;
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        changes = true;
        break;
    case SQLITE_PRAGMA:
        changes = (second && !readsByArgument(first)) || changesWithoutArgument(first);
        static_cast<ChangesSeen*>(seen)->pragmaRead = !changes;
        break;
    default:
        break;
    }
    if (!changes)
        return SQLITE_OK;
    static_cast<ChangesSeen*>(seen)->changes = true;
    return SQLITE_DENY;
}

sqlite3_stmt* prepareRows(sqlite3* db, const QString& sql, const std::vector<QVariant>& params, QString& error,
                          int& code, ChangesSeen* changes = nullptr) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* rows = nullptr;
    if (changes)
        sqlite3_set_authorizer(db, &noteChanges, changes);
    const int prepared = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &rows, nullptr);
    if (changes) {
        sqlite3_set_authorizer(db, nullptr, nullptr);
        if (rows && !sqlite3_stmt_readonly(rows) && !changes->pragmaRead)
            changes->changes = true;
    }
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
    ChangesSeen changes;
    rows_ = prepareRows(connection_.SqliteHandle(), sql_, params_, error, code, &changes);
    if (!rows_ && !changes.changes)
        fail(code, error, false);
    // A read that lets go runs its statement again when it goes on: a statement that writes (one with a
    // RETURNING clause) would write again, and one that changes the connection (a pragma that sets, a
    // transaction begun, a file attached) would leave it changed for every other statement. Neither is a read.
    if (changes.changes) {
        finalizeRows();
        throw DbError(QStringLiteral("這個敘述會變更資料庫或連線,不能當作查詢開啟:%1").arg(sql_));
    }
    open_ = true;
    changesAtRun_ = sqlite3_total_changes64(connection_.SqliteHandle());
    eof_ = false;
    Next();
}

namespace {

// One 64-bit word folded into a digest.
quint64 fold(quint64 digest, quint64 word) {
    digest = (digest ^ word) * 0x9E3779B97F4A7C15ull;
    return digest ^ (digest >> 29);
}

quint64 foldBytes(quint64 digest, const unsigned char* bytes, int size) {
    digest = fold(digest, quint64(size));
    int i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        digest = fold(digest, word);
    }
    if (i < size) {
        quint64 word = 0;
        std::memcpy(&word, bytes + i, size_t(size - i));
        digest = fold(digest, word);
    }
    return digest;
}

// The values of the statement's current row folded into a digest, column by column with their types, reading
// each value in its own type so that no value is converted for the caller.
quint64 digestRow(sqlite3_stmt* row, quint64 digest) {
    const int columns = sqlite3_data_count(row);
    for (int i = 0; i < columns; ++i) {
        sqlite3_value* value = sqlite3_column_value(row, i);
        const int type = sqlite3_value_type(value);
        // The type goes into the digest as a word of its own before the value: 1, 1.0 and '1' are three values,
        // and no value of one type can stand in for a value of another (0 for NULL, a number for a text).
        digest = fold(digest, quint64(type));
        switch (type) {
        case SQLITE_INTEGER:
            digest = fold(digest, quint64(sqlite3_value_int64(value)));
            break;
        case SQLITE_FLOAT: {
            const double number = sqlite3_value_double(value);
            quint64 bits;
            std::memcpy(&bits, &number, sizeof bits);
            digest = fold(digest, bits);
            break;
        }
        case SQLITE_TEXT:
        case SQLITE_BLOB: {
            const void* bytes =
                type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_value_text(value)) : sqlite3_value_blob(value);
            digest = foldBytes(digest, static_cast<const unsigned char*>(bytes), sqlite3_value_bytes(value));
            break;
        }
        default: // NULL
            digest = fold(digest, 0);
            break;
        }
    }
    return digest;
}

// The digest of the statement's first `rows` rows; nothing when it has fewer or fails.
std::optional<quint64> digestOfFirstRows(sqlite3_stmt* statement, qint64 rows) {
    quint64 digest = 0;
    for (qint64 n = 0; n < rows; ++n) {
        if (sqlite3_step(statement) != SQLITE_ROW)
            return std::nullopt;
        digest = digestRow(statement, digest);
    }
    return digest;
}

} // namespace

bool Query::connectionWroteSinceRun() const {
    return rows_ && sqlite3_total_changes64(sqlite3_db_handle(rows_)) != changesAtRun_;
}

void Query::letGo() const {
    if (!rows_ || eof_)
        return;
    // What was read up to the row, read again while the statement still holds the file as it read it: a second
    // statement of the same connection shares that read, so no write of another connection can have come between.
    // After a write of the connection itself round the module, what was read is no longer there to read.
    heldDigest_.reset();
    if (!connectionWroteSinceRun()) {
        QString error;
        int code = 0;
        if (sqlite3_stmt* again = prepareRows(sqlite3_db_handle(rows_), sql_, params_, error, code)) {
            heldDigest_ = digestOfFirstRows(again, position_);
            sqlite3_finalize(again);
        }
    }
    finalizeRows();
    suspended_ = true;
}

void Query::rerun() const {
    finalizeRows();
    QString error;
    int code = 0;
    rows_ = prepareRows(connection_.SqliteHandle(), sql_, params_, error, code);
    eof_ = rows_ == nullptr;
    position_ = 0;
    if (!rows_)
        fail(code, error, false);
    changesAtRun_ = sqlite3_total_changes64(sqlite3_db_handle(rows_));
}

void Query::resume() const {
    if (!suspended_)
        return;
    suspended_ = false;
    // The rows read so far are either the first rows of the table as it is now, and the read goes on from there,
    // or they are not, and no place to go on from gives the table before or the table after.
    const qint64 read = position_;
    const std::optional<quint64> readDigest = heldDigest_;
    heldDigest_.reset();
    rerun();
    quint64 digest = 0;
    while (!eof_ && position_ < read) {
        step();
        if (!eof_)
            digest = digestRow(rows_, digest);
    }
    if (!eof_ && readDigest == digest)
        return;
    finalizeRows();
    eof_ = true;
    open_ = false;
    throw DbError(QStringLiteral("讀取中的資料已被修改或刪除,請重新查詢!"));
}

void Query::goOn() const {
    if (cutByClose_)
        throw DbError(QStringLiteral("資料庫連線已關閉,讀取中的資料沒有讀完,請重新查詢!"));
    if ((rows_ && !eof_) || suspended_)
        connection_.RefuseWhileClaimed();
    resume();
}

int Query::ExecSQL() {
    prepareAndRun();
    // A statement that returns the rows it wrote (RETURNING) has made every change at its first step, but SQLite
    // counts them only once the statement has run to its end.
    if (query_->isSelect())
        while (query_->next()) {
        }
    const int changed = query_->numRowsAffected();
    Close();
    // A statement of a transaction is known to be kept only at the commit, which checks again.
    connection_.RequireSameFile();
    return changed;
}

bool Query::Active() const {
    return open_;
}

bool Query::Eof() const {
    goOn();
    return eof_;
}

void Query::Next() {
    goOn();
    // The row read holds its values until the next step; where the connection wrote round the module since the
    // statement ran, the step would go on as SQLite chooses, so the read stands on its row again first.
    if (rows_ && !eof_ && connectionWroteSinceRun()) {
        letGo();
        resume();
    }
    step();
}

void Query::step() const {
    if (!rows_ || eof_)
        return;
    const int result = sqlite3_step(rows_);
    // A statement compiled against a table that another program has since rebuilt is compiled again at its first
    // step: "SELECT *" then has the columns of the table as it is now, in their new order.
    if (position_ == 0 && (result == SQLITE_ROW || result == SQLITE_DONE))
        takeColumnNames();
    if (result == SQLITE_ROW) {
        ++position_;
        return;
    }
    eof_ = true;
    if (result != SQLITE_DONE) {
        sqlite3* db = sqlite3_db_handle(rows_);
        const QString error = QString::fromUtf8(sqlite3_errmsg(db));
        const int code = sqlite3_extended_errcode(db);
        finalizeRows();
        open_ = false;
        fail(code, error, false);
    }
}

void Query::takeColumnNames() const {
    columns_.clear();
    columnIndex_.clear();
    const int columns = sqlite3_column_count(rows_);
    for (int i = 0; i < columns; ++i) {
        columns_ << QString::fromUtf8(sqlite3_column_name(rows_, i));
        columnIndex_.insert(columns_.last(), i);
    }
}

sqlite3_stmt* Query::CurrentRow() const {
    goOn();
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
    goOn();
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
