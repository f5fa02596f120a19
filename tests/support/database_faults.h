#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"

#include <QStringList>

// Faults of the database file that a test brings about, and what another program finds in it.

// Another program that holds option.mdb of the working folder: it takes the write lock on a connection of its
// own and lets go when the object goes (or at Release).
class ForeignLock {
public:
    ForeignLock();
    ~ForeignLock();
    void Release();

private:
    Connection connection_;
    Query query_;
    bool held_ = false;
};

// How long a connection waits for a lock before it fails: short, so that a test meeting a lock does not wait
// the program's seconds.
void WaitForLocks(Connection& connection, int milliseconds = 50);

// A full disk: from now on the connection may add `pages` pages to the database file, no more.
void LeaveRoomFor(Connection& connection, int pages);

// The program idle a moment between two of the user's actions: its event loop waits for events, as it does in
// a real run (QTest::qWait only polls).
void WaitForTheUser(int milliseconds = 5);

// The first column of a statement's rows as another program reading a database file finds them: what the file
// itself holds. Empty when the file cannot be read.
QStringList ReadAsAnotherProgram(const char* sql, const QString& path = QStringLiteral("option.mdb"));

// A write into option.mdb of the working folder by another program that does not wait for a lock: it fails with
// SQLITE_BUSY at once while a connection of this program holds a read of the file. Returns SQLite's result.
int WriteAsAnotherProgram(const char* sql);
