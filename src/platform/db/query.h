#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class Connection;
struct sqlite3_stmt;
struct sqlite3_value;

// A query object of the database module: close, set the statement and its parameters, then Open (a statement
// that returns rows) or ExecSQL (any other), and walk the rows. Errors throw DbError with the engine's message.
class Query {
public:
    explicit Query(Connection& connection);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void Close();
    // Replaces the statement and forgets the parameters.
    void SetSql(const QString& sql);
    const QString& Sql() const { return sql_; }
    // Positional parameters ("?"), bound in the order added.
    void AddParam(const QVariant& value);
    void SetParams(std::vector<QVariant> values);

    void Open();
    // Runs a statement that returns no rows; returns the number of rows it changed.
    int ExecSQL();

    bool Active() const;
    bool Eof() const;
    void Next();

    // Fields of the current row by name. A NULL field reads as empty text / 0.
    QVariant Field(const QString& name) const;
    QString FieldAsString(const QString& name) const;
    double FieldAsFloat(const QString& name) const;
    int FieldAsInteger(const QString& name) const;
    QStringList FieldNames() const;
    // For code that reads many rows: a field's column number, found as Field finds it by name, and the
    // statement underneath on the current row, to read with SQLite's column functions. Null without a row.
    int FieldIndex(const QString& name) const;
    sqlite3_stmt* CurrentRow() const;

    Connection& connection() const { return connection_; }

    // Quotes a table or column name as an SQL identifier ("a""b").
    static QString QuoteName(const QString& name);

private:
    friend class Connection;
    void prepareAndRun();
    // Throws DbError for a failed statement: code and text are SQLite's, writing whether it was to store.
    [[noreturn]] void fail(int code, const QString& engineText, bool writing) const;
    // A statement left on a row holds a read lock on the file, which keeps every write from committing. Before
    // a write, while the program waits for the user and when the connection closes, such a statement lets go
    // (letGo), keeping how many rows it had read and a digest of their values in their order, read again by a
    // second statement while the first still holds the file. When it is next read it runs again (resume): where
    // its first rows read exactly as those it had read, the read goes on there and gives the table as it is now,
    // the rows read included; otherwise it fails, since going on from any other row would mix the table before a
    // write with the table after it.
    // A write of the statement's own connection that went round the module (changes counted on the connection
    // since the statement ran) is seen by the statement itself, and what it had read can no longer be read
    // again: the read fails at its next step. The module's own writes let the connection's reads go first.
    void letGo() const;
    // What every read of a row does first: refuses while the connection is claimed, and stands on the read's
    // row again if it let go.
    void goOn() const;
    bool connectionWroteSinceRun() const;
    void resume() const;
    void step() const;
    void rerun() const;
    void finalizeRows() const;
    // The names of the columns of the statement as it runs.
    void takeColumnNames() const;
    // The SQLite connection closes under the query, to open again at its next read: a read lets go as for a write.
    void letGoOfConnection();
    // The connection closes: the query closes, and a read that still had rows to give fails when next read.
    void closeWithConnection();

    Connection& connection_;
    QString sql_;
    std::vector<QVariant> params_;
    // A statement that returns no rows runs through Qt's driver.
    std::unique_ptr<QSqlQuery> query_;
    // Rows are read straight from SQLite, one row at a time: Qt's driver copies every value of every row into
    // variants first, which made the quote board's reads of tens of thousands of quotes slow.
    mutable sqlite3_stmt* rows_ = nullptr;
    mutable QStringList columns_;
    mutable QHash<QString, int> columnIndex_;
    mutable bool eof_ = true;
    // Open until closed, whether its statement is running or let go.
    mutable bool open_ = false;
    mutable bool suspended_ = false;
    bool cutByClose_ = false;
    // Rows stepped over since the statement ran, the current one included.
    mutable qint64 position_ = 0;
    // The values of the rows a read that let go had read, its own included, folded into one digest in their
    // order; nothing where they could not be read again.
    mutable std::optional<quint64> heldDigest_;
    // The connection's count of changed rows when the statement last ran.
    mutable qint64 changesAtRun_ = 0;
};
