#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class Query;
struct sqlite3;

// One connection to the database file. Closing it closes every query on it; each query reopens the connection on
// its next use, so that a routine may close the connection when it is done and the windows read on. A read that
// had rows left to give fails when next read rather than end early without a word.
class Connection {
public:
    // name: the connection's own name ("ADOConnection1"); path: the database file, relative to the working
    // directory. Nothing is opened yet.
    Connection(QString name, QString path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens the existing file read-write. A missing, locked or damaged file throws DbError; no file is created.
    void Open();
    void Close();
    bool IsOpen() const;
    // Close and open again: what a routine does at the end of a read.
    void Reopen();

    const QString& name() const { return name_; }
    QSqlDatabase database() const;
    // The SQLite connection underneath, opened if need be, for code that reads or writes in bulk.
    sqlite3* SqliteHandle();

    // Throws DbError when the file the connection writes is no longer the database file of the working folder
    // (deleted or replaced while the program runs): what is written there would be lost, so no write may
    // report success then.
    void RequireSameFile();

    // Code that keeps statements of its own prepared on the SQLite connection lets them go when asked, before
    // the connection closes: SQLite closes no connection that still has statements.
    void AddCloseListener(const void* owner, std::function<void()> beforeClose);
    void RemoveCloseListener(const void* owner);

    // How long a write waits for another program's lock before it fails (3 s unless set).
    void SetBusyTimeout(int milliseconds);

    // What went wrong with the database in the user's words, the engine's own text after it. code: SQLite's
    // result code; writing: whether the failed statement was to store something.
    static QString ErrorText(int code, const QString& engineText, bool writing);

    // Transactions, for the bulk jobs that group many statements.
    void BeginTransaction();
    void Commit();
    void Rollback();

    // A bulk job that keeps a transaction open while its window paints claims the connection: until it lets
    // go, every query on the connection, a close or reopen, and a second claim throw DbError, so that nothing
    // else runs inside its transaction.
    void Claim();
    void Release();
    bool Claimed() const { return claimed_; }
    // Throws DbError while the connection is claimed.
    void RefuseWhileClaimed() const;

private:
    friend class Query;
    void attach(Query* query);
    void detach(Query* query);
    // A read left standing on a row holds the file against every write, of this program and of others. Before
    // a write waits for such a lock, the queries of the other connections let go of their reads, and every
    // query lets go whenever the program waits for the user; each stands on its row again when next read.
    static int waitForLock(void* connection, int attempts);
    void yieldOtherReads();
    // Before a statement of the module runs on the connection, its own reads let go too: a write of theirs would
    // otherwise be seen by the reads' statements before they knew what they had read.
    void letOwnReadsGo();
    static void letIdleReadsGo();
    static void watchForIdle();
    // Another program may switch the file to the write-ahead log (a database browser does) and leave it so: every
    // connection of the program then opens the log at its next read and holds it, and no single one of them may
    // switch back while the others hold it. Whether the file is in that mode, as its header or a log beside it says.
    bool fileInLogMode() const;
    // Brings the file back to the rollback journal: the program's other connections to the file let their reads go
    // and close their SQLite connections (each opens again at its next use), then this one switches, folding the log
    // into the file. A connection in a transaction or claimed by a bulk job, or another program still holding the
    // log, leaves the file as it is; storing goes on in the log meanwhile, and the next open, the next write or the
    // next wait for the user tries again. Whether the file is back in the rollback journal.
    bool returnToRollbackJournal();
    void returnToRollbackJournalBeforeWriting();
    static void returnIdleFilesToRollbackJournal();
    // Closes the SQLite connection underneath: its reads let go first and go on at their next read, as after a
    // write of another connection, where Close cuts them.
    void closeKeepingReads();
    // A journal that SQLite does not roll back (killed before its header was written) is left beside the file
    // until the next write: the program removes it when it opens the file. A journal whose writer holds the
    // write lock is that writer's own: it is left alone at once, without waiting for the lock.
    void removeDeadJournal();
    // Throws DbError with the connection's last error.
    void fail() const;
    // The SQLite connection of an open connection.
    sqlite3* handle() const;

    QString name_;
    QString path_;
    std::vector<Query*> queries_;
    std::vector<std::pair<const void*, std::function<void()>>> closeListeners_;
    bool claimed_ = false;
    int busyTimeout_ = 3000;
};
