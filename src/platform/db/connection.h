#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class Query;
struct sqlite3;

// One connection to the database file. Closing it closes every query on it; each query reopens itself on
// its next use, so that a routine may close the connection when it is done and the windows read on.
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

    // Lets every query of the other connections that stopped on a row let go of its read, which would keep
    // this connection from writing; each reads on from the same row when next asked.
    void YieldOtherReads();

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

    QString name_;
    QString path_;
    std::vector<Query*> queries_;
    std::vector<std::pair<const void*, std::function<void()>>> closeListeners_;
    bool claimed_ = false;
};
