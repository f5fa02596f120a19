#include "platform/db/connection.h"

#include "platform/db/query.h"
#include "platform/error.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

// Every connection of the program, so that a writer can ask the others to let go of their reads.
std::vector<Connection*>& connections() {
    static std::vector<Connection*> all;
    return all;
}

} // namespace

Connection::Connection(QString name, QString path) : name_(std::move(name)), path_(std::move(path)) {
    connections().push_back(this);
}

Connection::~Connection() {
    std::erase(connections(), this);
    claimed_ = false;
    Close();
    for (Query* q : queries_)
        q->query_.reset();
    QSqlDatabase::removeDatabase(name_);
}

QSqlDatabase Connection::database() const {
    return QSqlDatabase::database(name_, false);
}

void Connection::Open() {
    if (IsOpen())
        return;
    QSqlDatabase db = QSqlDatabase::contains(name_) ? QSqlDatabase::database(name_, false)
                                                    : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    // mode=rw opens an existing file only: SQLite would otherwise create a missing one.
    db.setDatabaseName(QStringLiteral("file:%1?mode=rw").arg(path_));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        // SQLite says only "unable to open database file" of a file that is not there.
        if (!QFileInfo::exists(path_))
            throw DbError(QStringLiteral("無法開啟資料庫 '%1':工作資料夾中沒有這個檔案!").arg(path_));
        const QString reason = db.lastError().driverText() + QLatin1Char(' ') + db.lastError().databaseText();
        throw DbError(QStringLiteral("無法開啟資料庫 '%1':%2").arg(path_, reason.trimmed()));
    }
    // SQLite falls back to reading a file it may not write; the program would fail only at its first write.
    // Asked before the first read, so that a refused file gets no side file beside it.
    if (sqlite3_db_readonly(SqliteHandle(), "main") == 1) {
        db.close();
        throw DbError(QStringLiteral("無法寫入資料庫 '%1':檔案為唯讀!").arg(path_));
    }
    // SQLite reads the file lazily: read its schema now so that a damaged or locked file fails here. The
    // rollback journal keeps every committed day in option.mdb itself, so that a copy or a move of the file
    // holds what the program reported stored, and no side file outlives the connection; a file left in the
    // write-ahead-log mode is switched back here, its log folded into the file.
    QSqlQuery probe(db);
    const bool read = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    const bool journal = read && probe.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) && probe.next() &&
                         probe.value(0).toString().compare(QLatin1String("delete"), Qt::CaseInsensitive) == 0;
    if (!journal) {
        const QString reason = read && probe.lastError().databaseText().isEmpty()
                                   ? QStringLiteral("另一個程式正在使用這個檔案!")
                                   : probe.lastError().databaseText();
        probe = QSqlQuery();
        db.close();
        throw DbError(QStringLiteral("無法開啟資料庫 '%1':%2").arg(path_, reason));
    }
}

sqlite3* Connection::SqliteHandle() {
    Open();
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("資料庫連線 '%1' 不是 SQLite 連線!").arg(name_));
    return *static_cast<sqlite3* const*>(handle.constData());
}

void Connection::Close() {
    RefuseWhileClaimed();
    for (Query* q : queries_)
        q->Close();
    for (const auto& [owner, beforeClose] : closeListeners_)
        beforeClose();
    if (QSqlDatabase::contains(name_))
        QSqlDatabase::database(name_, false).close();
}

bool Connection::IsOpen() const {
    return QSqlDatabase::contains(name_) && database().isOpen();
}

void Connection::Reopen() {
    Close();
    Open();
}

void Connection::RequireSameFile() {
    int moved = 0;
    if (sqlite3_file_control(SqliteHandle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK)
        moved = 0;
    if (moved)
        throw DbError(QStringLiteral("資料庫檔案 '%1' 在程式執行時被刪除或取代,資料沒有存入。請放回檔案後重新啟動程式!")
                          .arg(path_));
}

void Connection::YieldOtherReads() {
    for (Connection* other : connections())
        if (other != this)
            for (Query* q : other->queries_)
                q->suspend();
}

void Connection::BeginTransaction() {
    if (!database().transaction())
        throw DbError(QStringLiteral("資料庫錯誤:") + database().lastError().text());
}

void Connection::Commit() {
    try {
        RequireSameFile();
    } catch (...) {
        Rollback();
        throw;
    }
    YieldOtherReads();
    if (!database().commit())
        throw DbError(QStringLiteral("資料庫錯誤:") + database().lastError().text());
}

void Connection::Rollback() {
    database().rollback();
}

void Connection::Claim() {
    RefuseWhileClaimed();
    claimed_ = true;
}

void Connection::Release() {
    claimed_ = false;
}

void Connection::RefuseWhileClaimed() const {
    if (claimed_)
        throw DbError(QStringLiteral("資料庫連線 '%1' 正在轉檔,請於轉檔完成後再試!").arg(name_));
}

void Connection::AddCloseListener(const void* owner, std::function<void()> beforeClose) {
    closeListeners_.emplace_back(owner, std::move(beforeClose));
}

void Connection::RemoveCloseListener(const void* owner) {
    closeListeners_.erase(std::remove_if(closeListeners_.begin(), closeListeners_.end(),
                                         [owner](const auto& listener) { return listener.first == owner; }),
                          closeListeners_.end());
}

void Connection::attach(Query* query) {
    queries_.push_back(query);
}

void Connection::detach(Query* query) {
    queries_.erase(std::remove(queries_.begin(), queries_.end(), query), queries_.end());
}
