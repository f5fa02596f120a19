#include "support/database_faults.h"

ForeignLock::ForeignLock()
    : connection_(QStringLiteral("another program"), QStringLiteral("option.mdb")), query_(connection_) {
    query_.SetSql(QStringLiteral("BEGIN IMMEDIATE"));
    query_.ExecSQL();
    held_ = true;
}

ForeignLock::~ForeignLock() {
    Release();
}

void ForeignLock::Release() {
    if (!held_)
        return;
    held_ = false;
    query_.SetSql(QStringLiteral("ROLLBACK"));
    query_.ExecSQL();
}

void WaitForLocks(Connection& connection, int milliseconds) {
    Query pragma(connection);
    pragma.SetSql(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
    pragma.Open();
}

void LeaveRoomFor(Connection& connection, int pages) {
    Query pragma(connection);
    pragma.SetSql(QStringLiteral("PRAGMA page_count"));
    pragma.Open();
    const int count = pragma.FieldAsInteger(pragma.FieldNames().front());
    pragma.SetSql(QStringLiteral("PRAGMA max_page_count = %1").arg(count + pages));
    pragma.Open();
}
