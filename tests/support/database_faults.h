#pragma once

#include "platform/db/connection.h"
#include "platform/db/query.h"

// Faults of the database file that a test brings about.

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
