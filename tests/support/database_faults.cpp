/*
 * Brings about locks, a full file and outside reads and writes for database tests. ForeignLock
 * works through the program's own Connection and Query, while the two functions for another
 * program open raw SQLite handles, so they bypass those classes and close their handle before
 * returning.
 */
#include "support/database_faults.h"

#include <QEventLoop>
#include <QTimer>
#include <sqlite3.h>

ForeignLock::ForeignLock()
    : connection_(QStringLiteral("another program"), QStringLiteral("option.mdb")), query_(connection_) {
    // IMMEDIATE takes the write lock now; a plain BEGIN would wait for the first statement.
    query_.SetSql(QStringLiteral("BEGIN IMMEDIATE"));
    query_.ExecSQL();
    held_ = true;
}

ForeignLock::~ForeignLock() {
    Release();
}

void ForeignLock::Release() {
    // The destructor calls this too, and a second ROLLBACK would have no transaction to end.
    if (!held_)
        return;
    held_ = false;
    query_.SetSql(QStringLiteral("ROLLBACK"));
    query_.ExecSQL();
}

void WaitForLocks(Connection& connection, int milliseconds) {
    connection.SetBusyTimeout(milliseconds);
}

void LeaveRoomFor(Connection& connection, int pages) {
    Query pragma(connection);
    pragma.SetSql(QStringLiteral("PRAGMA page_count"));
    pragma.Open();
    // The limit is an absolute size, so it starts from the present count: 40 pages and 2 more give
    // 42.
    const int count = pragma.FieldAsInteger(pragma.FieldNames().front());
    pragma.SetSql(QStringLiteral("PRAGMA max_page_count = %1").arg(count + pages));
    pragma.ExecSQL();
}

void WaitForTheUser(int milliseconds) {
    QEventLoop idle;
    QTimer::singleShot(milliseconds, &idle, &QEventLoop::quit);
    idle.exec();
}

int WriteAsAnotherProgram(const char* sql) {
    sqlite3* other = nullptr;
    sqlite3_open_v2("option.mdb", &other, SQLITE_OPEN_READWRITE, nullptr);
    const int result = sqlite3_exec(other, sql, nullptr, nullptr, nullptr);
    sqlite3_close(other);
    return result;
}

QStringList ReadAsAnotherProgram(const char* sql, const QString& path) {
    sqlite3* other = nullptr;
    QStringList values;
    if (sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        if (sqlite3_prepare_v2(other, sql, -1, &rows, nullptr) == SQLITE_OK)
            while (sqlite3_step(rows) == SQLITE_ROW)
                values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
        sqlite3_finalize(rows);
    }
    // SQLite hands out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(other);
    return values;
}
