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
    // a write, and while the program waits for the user, such a statement lets go (suspend), keeping the row it
    // stood on; when it is next read it runs again and stands on that same row, wherever the row went in the
    // meantime (resume). Where every row up to it reads as before, it stands at the same place, twins of its
    // row or not; otherwise it looks for its row by its values. A row that was changed or deleted, or that has
    // twins while the rows before it changed, cannot be found again: the read then fails rather than go on from
    // another row, which could give a row twice or skip one.
    // A write of the statement's own connection is seen at once by a fresh statement of that connection: what the
    // read had read can be known only from before the write. The module's own writes let the connection's reads
    // go first; a write that went round the module (changes counted on the connection since the statement ran)
    // leaves the read to find its row by its values.
    void suspend();
    void letGo(bool digestWhatWasRead) const;
    bool connectionWroteSinceRun() const;
    void resume() const;
    void step() const;
    bool standsOnHeldRow() const;
    void forgetHeldRow() const;
    void rerun() const;

    Connection& connection_;
    QString sql_;
    std::vector<QVariant> params_;
    // A statement that returns no rows runs through Qt's driver.
    std::unique_ptr<QSqlQuery> query_;
    // Rows are read straight from SQLite, one row at a time: Qt's driver copies every value of every row into
    // variants first, which made the quote board's reads of tens of thousands of quotes slow.
    mutable sqlite3_stmt* rows_ = nullptr;
    QStringList columns_;
    QHash<QString, int> columnIndex_;
    mutable bool eof_ = true;
    mutable bool suspended_ = false;
    // The values of the row a suspended statement stood on.
    mutable std::vector<sqlite3_value*> heldRow_;
    // Rows stepped over since Open, the current one included.
    mutable qint64 position_ = 0;
    // The values of the rows a suspended statement had read, its own included, as one digest in their order.
    mutable std::optional<size_t> heldDigest_;
    // The connection's count of changed rows when the statement last ran.
    mutable qint64 changesAtRun_ = 0;
};
