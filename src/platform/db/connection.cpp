#include "platform/db/connection.h"

#include "platform/db/query.h"
#include "platform/error.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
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

// Counts the uses of the database, so that a file left in the log is looked for when the program waits for the
// user only after it was used since the last look.
qint64 databaseUses = 0;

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
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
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
    sqlite3_busy_handler(SqliteHandle(), &Connection::waitForLock, this);
    watchForIdle();
    // SQLite reads the file lazily: read its schema now so that a damaged or locked file fails here. The
    // rollback journal keeps every committed day in option.mdb itself, so that a copy or a move of the file
    // holds what the program reported stored, and no side file outlives the connection; a file left in the
    // write-ahead-log mode is switched back here, its log folded into the file.
    QSqlQuery probe(db);
    const bool read = probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    const bool answered = read && probe.exec(QStringLiteral("PRAGMA journal_mode = DELETE")) && probe.next();
    const QString mode = answered ? probe.value(0).toString().toLower() : QString();
    const QSqlError error = probe.lastError();
    probe = QSqlQuery();
    const bool rollbackJournal = mode == QLatin1String("delete");
    // A file in the log, which the program's other connections or another program hold, is read and written
    // through the log until it can be switched back: it never keeps the program from storing.
    if (!read || (!rollbackJournal && !fileInLogMode())) {
        const QString reason = read && error.databaseText().isEmpty()
                                   ? QStringLiteral("無法使用回復日誌(journal_mode = %1)!").arg(mode)
                                   : ErrorText(error.nativeErrorCode().toInt(), error.databaseText(), false);
        db.close();
        throw DbError(QStringLiteral("無法開啟資料庫 '%1':%2").arg(path_, reason));
    }
    if (!rollbackJournal)
        returnToRollbackJournal();
    removeDeadJournal();
}

bool Connection::fileInLogMode() const {
    // SQLite opens the log of a file whose log is there, whatever the header says.
    if (QFileInfo::exists(path_ + QStringLiteral("-wal")))
        return true;
    // Bytes 18 and 19 of the header: 1 for the rollback journal, 2 for the write-ahead log.
    QFile file(path_);
    char version = 0;
    return file.open(QIODevice::ReadOnly) && file.seek(18) && file.getChar(&version) && version == 2;
}

bool Connection::returnToRollbackJournal() {
    const auto busy = [](Connection* connection) {
        return connection->claimed_ || !sqlite3_get_autocommit(connection->handle());
    };
    if (!IsOpen() || busy(this))
        return false;
    std::vector<Connection*> others;
    for (Connection* other : connections())
        if (other != this && other->path_ == path_ && other->IsOpen()) {
            if (busy(other))
                return false;
            others.push_back(other);
        }
    for (Connection* other : others)
        other->closeKeepingReads();
    letOwnReadsGo();
    sqlite3_stmt* pragma = nullptr;
    bool switched = false;
    if (sqlite3_prepare_v2(handle(), "PRAGMA journal_mode = DELETE", -1, &pragma, nullptr) == SQLITE_OK &&
        sqlite3_step(pragma) == SQLITE_ROW)
        switched = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(pragma, 0)), "delete") == 0;
    sqlite3_finalize(pragma);
    return switched;
}

void Connection::returnToRollbackJournalBeforeWriting() {
    if (fileInLogMode())
        returnToRollbackJournal();
}

void Connection::returnIdleFilesToRollbackJournal() {
    // The log is looked for once after each use of the database: while another program holds it, the program's
    // connections are not closed again at every wait.
    static qint64 lookedAt = -1;
    if (lookedAt == databaseUses)
        return;
    lookedAt = databaseUses;
    for (Connection* connection : connections())
        if (connection->IsOpen() && QFileInfo::exists(connection->path_ + QStringLiteral("-wal"))) {
            connection->returnToRollbackJournal();
            return;
        }
}

void Connection::closeKeepingReads() {
    for (Query* q : queries_)
        q->letGoOfConnection();
    for (const auto& [owner, beforeClose] : closeListeners_)
        beforeClose();
    QSqlDatabase::database(name_, false).close();
}

void Connection::removeDeadJournal() {
    const QString journal = path_ + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    // Beginning a write rolls back a journal that holds a change half written, and the write lock keeps every
    // other connection from writing one of its own meanwhile: a journal still there then belongs to no one.
    // A writer that is gone holds no lock; one that holds it is alive and will end its journal itself. Waiting for
    // it would only keep the program from opening, once for each connection.
    sqlite3* connection = SqliteHandle();
    sqlite3_busy_handler(connection, nullptr, nullptr);
    const int begun = sqlite3_exec(connection, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_handler(connection, &Connection::waitForLock, this);
    if (begun != SQLITE_OK)
        return;
    QFile file(journal);
    char first = 0;
    // SQLite itself ignores a journal whose first byte is zero: nothing of the file was written yet.
    if (file.open(QIODevice::ReadOnly) && (file.size() == 0 || (file.getChar(&first) && first == 0))) {
        file.close();
        file.remove();
    }
    sqlite3_exec(connection, "COMMIT", nullptr, nullptr, nullptr);
}

void Connection::SetBusyTimeout(int milliseconds) {
    busyTimeout_ = milliseconds;
}

int Connection::waitForLock(void* connection, int attempts) {
    auto* self = static_cast<Connection*>(connection);
    if (attempts == 0) {
        // A read of this program is what holds the lock as a rule: it lets go and the write tries again at once.
        self->yieldOtherReads();
        return 1;
    }
    // Then another program holds the file: wait for it a while, as SQLite's own timeout does.
    static const int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int count = int(std::size(kDelays));
    int waited = 0;
    for (int i = 0; i < attempts - 1; ++i)
        waited += kDelays[std::min(i, count - 1)];
    if (waited >= self->busyTimeout_)
        return 0;
    sqlite3_sleep(std::min(kDelays[std::min(attempts - 1, count - 1)], self->busyTimeout_ - waited));
    return 1;
}

void Connection::yieldOtherReads() {
    for (Connection* other : connections())
        if (other != this)
            for (Query* q : other->queries_)
                q->letGo();
}

void Connection::letOwnReadsGo() {
    for (Query* q : queries_)
        q->letGo();
}

void Connection::letIdleReadsGo() {
    for (Connection* connection : connections())
        for (Query* q : connection->queries_)
            q->letGo();
}

void Connection::watchForIdle() {
    static QPointer<QAbstractEventDispatcher> watched;
    QAbstractEventDispatcher* dispatcher =
        QCoreApplication::instance() ? QAbstractEventDispatcher::instance() : nullptr;
    if (!dispatcher || dispatcher == watched)
        return;
    watched = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
        letIdleReadsGo();
        returnIdleFilesToRollbackJournal();
    });
}

sqlite3* Connection::SqliteHandle() {
    ++databaseUses;
    Open();
    return handle();
}

sqlite3* Connection::handle() const {
    const QVariant handle = database().driver()->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("資料庫連線 '%1' 不是 SQLite 連線!").arg(name_));
    return *static_cast<sqlite3* const*>(handle.constData());
}

void Connection::Close() {
    RefuseWhileClaimed();
    for (Query* q : queries_)
        q->closeWithConnection();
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

void Connection::fail() const {
    const QSqlError error = database().lastError();
    throw DbError(ErrorText(error.nativeErrorCode().toInt(), error.databaseText(), true));
}

void Connection::BeginTransaction() {
    Open();
    returnToRollbackJournalBeforeWriting();
    if (!database().transaction())
        fail();
}

void Connection::Commit() {
    try {
        RequireSameFile();
    } catch (...) {
        Rollback();
        throw;
    }
    if (!database().commit())
        fail();
}

void Connection::Rollback() {
    database().rollback();
}

QString Connection::ErrorText(int code, const QString& engineText, bool writing) {
    const char* said;
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_PROTOCOL:
        said = writing ? "資料庫正被其他程式使用,無法存入" : "資料庫正被其他程式使用,無法讀取";
        break;
    case SQLITE_FULL:
        said = "磁碟空間不足,無法存入";
        break;
    case SQLITE_READONLY:
        said = "資料庫檔案無法寫入";
        break;
    case SQLITE_PERM:
    case SQLITE_AUTH:
        said = "沒有使用資料庫檔案的權限";
        break;
    case SQLITE_CANTOPEN:
        said = "無法開啟資料庫檔案";
        break;
    case SQLITE_IOERR:
        said = writing ? "寫入資料庫檔案時發生錯誤" : "讀取資料庫檔案時發生錯誤";
        break;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        said = "資料庫檔案已損壞";
        break;
    case SQLITE_NOMEM:
        said = "記憶體不足";
        break;
    case SQLITE_TOOBIG:
        said = "資料太長,無法存入";
        break;
    case SQLITE_CONSTRAINT:
        said = "資料不符合資料表的限制,無法存入";
        break;
    default:
        said = "資料庫錯誤";
        break;
    }
    return QString::fromUtf8(said) + QStringLiteral(":") + engineText;
}

void Connection::Claim() {
    RefuseWhileClaimed();
    // A bulk job writes on the SQLite connection itself: the file is brought back to the rollback journal first.
    if (IsOpen())
        returnToRollbackJournalBeforeWriting();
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
