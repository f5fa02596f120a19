// Reads of the database module that let go of the file and go on: whoever wrote meanwhile, and whether the read
// let go while the program waited for the user or because the write asked it to, a read gives exactly the
// table as it was before the writes or exactly the table after them, or fails in the module's words. And what
// a query may open as a read at all.

#include "db/frmDb.h"
#include "platform/error.h"
#include "support/database_faults.h"
#include "support/work_folder.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>

namespace {

const QString kChanged = QStringLiteral("讀取中的資料已被修改或刪除,請重新查詢!");

enum class Writer { AnotherConnection, AnotherConnectionsTransaction, OwnQuery, OwnHandle, AnotherProgram };
const Writer kWriters[] = {Writer::AnotherConnection, Writer::AnotherConnectionsTransaction, Writer::OwnQuery,
                           Writer::OwnHandle, Writer::AnotherProgram};

const char* nameOf(Writer writer) {
    switch (writer) {
    case Writer::AnotherConnection:
        return "another connection";
    case Writer::AnotherConnectionsTransaction:
        return "another connection's transaction";
    case Writer::OwnQuery:
        return "a query of the read's own connection";
    case Writer::OwnHandle:
        return "the read's own SQLite handle";
    case Writer::AnotherProgram:
        return "another program";
    }
    return "";
}

class ResumedRead : public ::testing::Test {
protected:
    WorkFolder folder;
    TfmDb db;
    // The read under test, on ADOConnection1; ADOQuery2 shares its connection, ADOQuery4 is on ADOConnection3.
    Query& reader = db.ADOQuery1;

    // Tables made anew by another connection, committed before the read opens.
    void setUp(const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(db.ADOConnection4.SqliteHandle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db.ADOConnection4.SqliteHandle());
    }

    // The statements, in one transaction where there are several, by the writer.
    void write(Writer writer, const std::vector<std::string>& statements) {
        std::string batch = "BEGIN IMMEDIATE;";
        for (const std::string& statement : statements)
            batch += statement + ";";
        batch += "COMMIT;";
        switch (writer) {
        case Writer::AnotherConnection:
            ASSERT_EQ(sqlite3_exec(db.ADOConnection3.SqliteHandle(), batch.c_str(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
            break;
        case Writer::OwnHandle:
            ASSERT_EQ(sqlite3_exec(db.ADOConnection1.SqliteHandle(), batch.c_str(), nullptr, nullptr, nullptr),
                      SQLITE_OK);
            break;
        case Writer::AnotherProgram:
            ASSERT_EQ(WriteAsAnotherProgram(batch.c_str()), SQLITE_OK);
            break;
        case Writer::AnotherConnectionsTransaction:
        case Writer::OwnQuery: {
            const bool own = writer == Writer::OwnQuery;
            Connection& connection = own ? db.ADOConnection1 : db.ADOConnection3;
            Query& query = own ? db.ADOQuery2 : db.ADOQuery4;
            connection.BeginTransaction();
            for (const std::string& statement : statements) {
                query.SetSql(QString::fromStdString(statement));
                query.ExecSQL();
            }
            connection.Commit();
            break;
        }
        }
    }

    QString value() const { return reader.FieldAsString(reader.FieldNames().front()); }

    // Opens the read and stands on its row `row` (from 1); the values read.
    QStringList standOn(const std::string& sql, int row) {
        reader.SetSql(QString::fromStdString(sql));
        reader.Open();
        QStringList read{value()};
        while (read.size() < row) {
            reader.Next();
            read << value();
        }
        return read;
    }

    // Reads on to the end: the whole read is the table before or the table after, or the read fails in the
    // module's words and stays closed. Whether it read on.
    bool readOn(QStringList read, const QStringList& before, const QStringList& after) {
        try {
            for (reader.Next(); !reader.Eof(); reader.Next())
                read << value();
        } catch (const DbError& error) {
            EXPECT_EQ(error.message(), kChanged);
            EXPECT_FALSE(reader.Active());
            return false;
        }
        EXPECT_TRUE(read == before || read == after)
            << "read " << read.join(' ').toStdString() << "; before " << before.join(' ').toStdString() << ", after "
            << after.join(' ').toStdString();
        return true;
    }
};

struct Case {
    const char* what;
    std::string tables;
    std::string read;
    int standOn;
    std::vector<std::string> writes;
    bool readsOn; // the rows read are the first rows of the table after the writes
};

const std::string kOneToFour = "DROP TABLE IF EXISTS u; CREATE TABLE u (a INTEGER, b TEXT); CREATE INDEX ua ON u (a);"
                               "INSERT INTO u (a) VALUES (1), (2), (3), (4)";

const Case kCases[] = {
    {"the last row moved first",
     kOneToFour,
     "SELECT a FROM u ORDER BY a",
     2,
     {"UPDATE u SET a = 0 WHERE a = 4"},
     false},
    {"a row read moved last", kOneToFour, "SELECT a FROM u ORDER BY a", 2, {"UPDATE u SET a = 9 WHERE a = 1"}, false},
    {"the row stood on deleted, its twin read",
     "DROP TABLE IF EXISTS u; CREATE TABLE u (a INTEGER, b TEXT);"
     "INSERT INTO u VALUES (1, 'p'), (2, 'q'), (1, 'r'), (3, 's')",
     "SELECT a FROM u",
     3,
     {"DELETE FROM u WHERE b = 'r'"},
     false},
    {"a day read stored again",
     "DROP TABLE IF EXISTS d; CREATE TABLE d (day TEXT);"
     "INSERT INTO d VALUES ('2025-12-02'), ('2025-12-03'), ('2025-12-04')",
     "SELECT day FROM d",
     2,
     {"DELETE FROM d WHERE day = '2025-12-02'", "INSERT INTO d VALUES ('2025-12-02')"},
     false},
    {"a row added ahead", kOneToFour, "SELECT a FROM u ORDER BY a", 2, {"INSERT INTO u (a) VALUES (5)"}, true},
    {"a row ahead changed", kOneToFour, "SELECT a FROM u ORDER BY a DESC", 2, {"UPDATE u SET a = 0 WHERE a = 1"}, true},
    {"a twin added to the twins read",
     "DROP TABLE IF EXISTS u; CREATE TABLE u (a INTEGER, b TEXT); CREATE INDEX ua ON u (a);"
     "INSERT INTO u (a) VALUES (1), (2), (2), (2), (3)",
     "SELECT a FROM u ORDER BY a",
     3,
     {"INSERT INTO u (a) VALUES (2)"},
     true},
    {"a column not read changed", kOneToFour, "SELECT a FROM u ORDER BY a", 2, {"UPDATE u SET b = 'x'"}, true},
    // A value read keeps its type: another value of another type in its place is a change.
    {"a 0 read turned NULL",
     "DROP TABLE IF EXISTS v; CREATE TABLE v (a); INSERT INTO v VALUES (0), (1), (2)",
     "SELECT a FROM v",
     2,
     {"UPDATE v SET a = NULL WHERE rowid = 1"},
     false},
    // A REAL read is read again whole, its decimals and its last digits too.
    {"REALs read changed in their decimals",
     "DROP TABLE IF EXISTS w; CREATE TABLE w (a REAL); INSERT INTO w VALUES (47.1), (47.2), (47.3), (47.4)",
     "SELECT a FROM w",
     2,
     {"UPDATE w SET a = 47.9 WHERE rowid = 1", "UPDATE w SET a = 48.4 WHERE rowid = 4"},
     false},
    {"a REAL read changed in its last digit",
     "DROP TABLE IF EXISTS w; CREATE TABLE w (a REAL); INSERT INTO w VALUES (47.1), (47.2), (47.3), (47.4)",
     "SELECT a FROM w",
     2,
     {"UPDATE w SET a = 47.10000000000001 WHERE rowid = 1"},
     false},
    {"a REAL ahead changed in its decimals",
     "DROP TABLE IF EXISTS w; CREATE TABLE w (a REAL); INSERT INTO w VALUES (47.1), (47.2), (47.3), (47.4)",
     "SELECT a FROM w",
     2,
     {"UPDATE w SET a = 48.4 WHERE rowid = 4"},
     true},
    {"an empty text read turned a large number",
     "DROP TABLE IF EXISTS v; CREATE TABLE v (a); INSERT INTO v VALUES (''), ('x'), ('y')",
     "SELECT a FROM v",
     2,
     {"UPDATE v SET a = 1152921504606846976 WHERE rowid = 1"},
     false},
};

TEST_F(ResumedRead, GivesTheTableBeforeOrAfterTheWritesOrFails) {
    for (const Writer writer : kWriters)
        for (const bool whileTheUserWaits : {true, false}) {
            // Another program cannot write while the read holds the file: it writes after the program waited.
            if (writer == Writer::AnotherProgram && !whileTheUserWaits)
                continue;
            for (const Case& c : kCases) {
                SCOPED_TRACE(std::string(c.what) + " by " + nameOf(writer) +
                             (whileTheUserWaits ? ", let go while the user waits" : ", let go for the write"));
                setUp(c.tables);
                const QStringList before = ReadAsAnotherProgram(c.read.c_str());
                const QStringList read = standOn(c.read, c.standOn);
                if (whileTheUserWaits)
                    WaitForTheUser();
                write(writer, c.writes);
                const QStringList after = ReadAsAnotherProgram(c.read.c_str());
                const bool wentOn = readOn(read, before, after);
                // A write on the read's own handle under the standing statement leaves nothing of what it read to
                // read again: such a read may fail where it could have gone on, never read wrong.
                if (writer != Writer::OwnHandle || whileTheUserWaits) {
                    EXPECT_EQ(wentOn, c.readsOn);
                }
            }
        }
}

// Tables of few values with twins, every shape of read the windows use, and writes before, at and after the row
// the read stands on, by every writer.
TEST_F(ResumedRead, RandomWritesNeverMixTheTableBeforeAndAfter) {
    const char* const shapes[] = {
        "SELECT a FROM r",
        "SELECT a FROM r ORDER BY a",
        "SELECT a FROM r ORDER BY a DESC",
        "SELECT a || b FROM r ORDER BY b",
        "SELECT r.a || s.b FROM r JOIN r AS s ON s.a = r.a ORDER BY r.a",
        "SELECT a FROM r ORDER BY a LIMIT 5 OFFSET 2",
        "SELECT a || ':' || count(*) FROM r GROUP BY a",
        "SELECT DISTINCT a FROM r",
        "SELECT a FROM r UNION ALL SELECT b FROM r",
    };
    std::mt19937 random(20261218);
    const auto upTo = [&random](int n) { return int(random() % unsigned(n)); };
    const auto someRow = [&upTo](int rows) {
        return "(SELECT rowid FROM r LIMIT 1 OFFSET " + std::to_string(upTo(rows)) + ")";
    };
    int readOnCount = 0;
    int failed = 0;
    for (int trial = 0; trial < 300; ++trial) {
        int rows = 4 + upTo(5);
        std::string tables = "DROP TABLE IF EXISTS r; CREATE TABLE r (a INTEGER, b TEXT); CREATE INDEX ra ON r (a);";
        for (int i = 0; i < rows; ++i)
            tables += "INSERT INTO r VALUES (" + std::to_string(upTo(4)) + ", '" + "pq"[upTo(2)] + "');";
        const std::string read = shapes[upTo(int(std::size(shapes)))];
        const Writer writer = kWriters[upTo(int(std::size(kWriters)))];
        const bool whileTheUserWaits = writer == Writer::AnotherProgram || upTo(2) == 0;
        std::vector<std::string> writes;
        for (int n = 1 + upTo(2); n > 0; --n)
            switch (upTo(4)) {
            case 0:
                writes.push_back("INSERT INTO r VALUES (" + std::to_string(upTo(4)) + ", 'p')");
                ++rows;
                break;
            case 1:
                writes.push_back("DELETE FROM r WHERE rowid = " + someRow(rows));
                --rows;
                break;
            case 2:
                writes.push_back("UPDATE r SET a = " + std::to_string(upTo(4)) + " WHERE rowid = " + someRow(rows));
                break;
            default:
                writes.push_back("UPDATE r SET b = 'q' WHERE rowid = " + someRow(rows));
                break;
            }
        std::string trace = std::to_string(trial) + ": " + read + " by " + nameOf(writer) + ":";
        for (const std::string& w : writes)
            trace += " " + w + ";";
        SCOPED_TRACE(trace);

        setUp(tables);
        const QStringList before = ReadAsAnotherProgram(read.c_str());
        const QStringList stood = standOn(read, 1 + upTo(int(before.size())));
        if (whileTheUserWaits)
            WaitForTheUser();
        write(writer, writes);
        const QStringList after = ReadAsAnotherProgram(read.c_str());
        if (readOn(stood, before, after))
            ++readOnCount;
        else
            ++failed;
        if (HasFailure())
            break;
    }
    // Both ends were met: reads that went on over a write, and reads that could not.
    EXPECT_GT(readOnCount, 50);
    EXPECT_GT(failed, 50);
}

// Routines close or reopen the connection as they finish, which closes the queries on it: a read that stood on a
// row of it, or had let go, fails when next read rather than end early and lose its last rows without a word.
TEST_F(ResumedRead, AReadCutByAClosedOrReopenedConnectionFails) {
    setUp("DROP TABLE IF EXISTS u; CREATE TABLE u (a INTEGER); INSERT INTO u VALUES (1), (2), (3), (4), (5)");
    for (const bool reopened : {true, false})
        for (const bool whileTheUserWaits : {true, false}) {
            SCOPED_TRACE(std::string(reopened ? "reopened" : "closed") + (whileTheUserWaits ? ", let go before" : ""));
            standOn("SELECT a FROM u ORDER BY a", 2);
            if (whileTheUserWaits)
                WaitForTheUser();
            if (reopened)
                db.ADOConnection1.Reopen();
            else
                db.ADOConnection1.Close();
            EXPECT_FALSE(reader.Active());
            const std::function<void()> uses[] = {[&] { reader.Eof(); }, [&] { reader.Next(); },
                                                  [&] { reader.Field("a"); }, [&] { reader.CurrentRow(); }};
            for (const auto& use : uses)
                try {
                    use();
                    ADD_FAILURE() << "the read went on";
                } catch (const DbError& error) {
                    EXPECT_EQ(error.message(), QStringLiteral("資料庫連線已關閉,讀取中的資料沒有讀完,請重新查詢!"));
                }
            // Opened again by its next user, it reads the table whole.
            reader.Open();
            QStringList read;
            for (; !reader.Eof(); reader.Next())
                read << value();
            EXPECT_EQ(read, (QStringList{"1", "2", "3", "4", "5"}));
            // A read that had come to its end has nothing to lose.
            db.ADOConnection1.Reopen();
            EXPECT_TRUE(reader.Eof());
        }
}

// A job that claims the connection writes inside a transaction it may yet roll back: a read of that connection
// is refused until the job lets go, as every other use of it is, and then reads only what the file holds or
// fails.
TEST_F(ResumedRead, AReadOnAClaimedConnectionIsRefusedUntilTheJobLetsGo) {
    Connection& connection = db.ADOConnection1;
    for (const bool whileTheUserWaits : {true, false}) {
        SCOPED_TRACE(whileTheUserWaits ? "let go while the user waits" : "still standing on its row");
        setUp("DROP TABLE IF EXISTS u; CREATE TABLE u (a INTEGER); INSERT INTO u VALUES (1), (2), (3)");
        const QStringList read = standOn("SELECT a FROM u ORDER BY a", 1);
        if (whileTheUserWaits)
            WaitForTheUser();
        connection.Claim();
        ASSERT_EQ(sqlite3_exec(connection.SqliteHandle(), "BEGIN IMMEDIATE; INSERT INTO u VALUES (4), (5)", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
        const std::function<void()> uses[] = {[&] { reader.Eof(); }, [&] { reader.Next(); }, [&] { reader.Field("a"); },
                                              [&] { reader.CurrentRow(); }};
        for (const auto& use : uses)
            EXPECT_THROW(use(), DbError);
        ASSERT_EQ(sqlite3_exec(connection.SqliteHandle(), "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        connection.Release();
        // A read that had let go reads on over what the file holds; one the job's rows went under may fail.
        const QStringList stored{"1", "2", "3"};
        const bool wentOn = readOn(read, stored, stored);
        if (whileTheUserWaits) {
            EXPECT_TRUE(wentOn);
        }
    }
}

// What another program finds of the file and whether it may write it: a statement refused as a read left both
// as they were.
struct FileState {
    QStringList rows, userVersion, journalMode;
    QStringList sideFiles;
    bool operator==(const FileState&) const = default;
};

FileState fileState() {
    FileState state{ReadAsAnotherProgram("SELECT k FROM t ORDER BY k"),
                    ReadAsAnotherProgram("PRAGMA user_version"),
                    ReadAsAnotherProgram("PRAGMA journal_mode"),
                    {}};
    for (const char* side : {"option.mdb-wal", "option.mdb-journal", "attached.db", "copy.db"})
        if (QFile::exists(QString::fromLatin1(side)))
            state.sideFiles << QString::fromLatin1(side);
    return state;
}

TEST_F(ResumedRead, OpenRunsOnlyWhatLeavesTheFileAndTheConnectionAsTheyWere) {
    setUp(
        "DROP TABLE IF EXISTS t; CREATE TABLE t (k INTEGER); CREATE INDEX tk ON t (k); INSERT INTO t VALUES (1), (2)");
    const FileState was = fileState();
    const auto cacheSize = [this] {
        db.ADOQuery2.SetSql("PRAGMA cache_size");
        db.ADOQuery2.Open();
        return db.ADOQuery2.FieldAsString(db.ADOQuery2.FieldNames().front());
    };
    const QString cacheWas = cacheSize();
    const char* const refused[] = {
        "ATTACH 'attached.db' AS other",
        "VACUUM",
        "VACUUM INTO 'copy.db'",
        "REINDEX",
        "ANALYZE",
        "PRAGMA user_version = 5",
        "PRAGMA journal_mode = WAL",
        "PRAGMA cache_size = 10",
        "BEGIN IMMEDIATE",
        "BEGIN",
        "SAVEPOINT s",
        "CREATE TEMP TABLE x (a)",
        "INSERT INTO t VALUES (9) RETURNING k",
        "UPDATE t SET k = k + 10 RETURNING k",
        "DELETE FROM t RETURNING k",
    };
    for (const char* sql : refused) {
        SCOPED_TRACE(sql);
        reader.SetSql(sql);
        try {
            reader.Open();
            ADD_FAILURE() << "opened as a read";
        } catch (const DbError& error) {
            EXPECT_TRUE(error.message().contains(QString::fromLatin1(sql))) << error.message().toStdString();
            EXPECT_FALSE(error.message().contains("ExecSQL")) << error.message().toStdString();
        }
        EXPECT_FALSE(reader.Active());
        WaitForTheUser();
        EXPECT_EQ(fileState(), was);
        EXPECT_EQ(cacheSize(), cacheWas);
        // Nothing of this program holds the file.
        EXPECT_EQ(WriteAsAnotherProgram("INSERT INTO t VALUES (3); DELETE FROM t WHERE k = 3"), SQLITE_OK);
    }

    const struct {
        const char* sql;
        const char* first;
    } reads[] = {
        {"SELECT k FROM t ORDER BY k", "1"}, {"WITH x AS (SELECT k FROM t) SELECT k FROM x ORDER BY k DESC", "2"},
        {"PRAGMA user_version", "0"},        {"PRAGMA table_info(t)", "0"},
        {"PRAGMA integrity_check", "ok"},    {"SELECT name FROM pragma_table_info('t')", "k"},
    };
    for (const auto& read : reads) {
        SCOPED_TRACE(read.sql);
        reader.SetSql(read.sql);
        reader.Open();
        EXPECT_EQ(value(), QString::fromLatin1(read.first));
    }
}

// A statement that writes and returns its rows runs once, through ExecSQL, which counts the rows it changed.
TEST_F(ResumedRead, ExecSqlCountsTheRowsAStatementReturningThemChanged) {
    setUp("DROP TABLE IF EXISTS t; CREATE TABLE t (k INTEGER); INSERT INTO t VALUES (1), (2)");
    const struct {
        const char* sql;
        int changed;
        QStringList rows;
    } cases[] = {
        {"INSERT INTO t VALUES (3), (4), (5) RETURNING k", 3, {"1", "2", "3", "4", "5"}},
        {"UPDATE t SET k = k + 10 WHERE k > 2 RETURNING k", 3, {"1", "2", "13", "14", "15"}},
        {"DELETE FROM t WHERE k > 10 RETURNING k", 3, {"1", "2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        reader.SetSql(c.sql);
        EXPECT_EQ(reader.ExecSQL(), c.changed);
        WaitForTheUser();
        EXPECT_EQ(ReadAsAnotherProgram("SELECT k FROM t ORDER BY k"), c.rows);
    }
}

// A transaction may be the first use of a connection, as a statement may.
TEST_F(ResumedRead, ATransactionOpensItsConnection) {
    Connection fresh(QStringLiteral("fresh"), QStringLiteral("option.mdb"));
    Query query(fresh);
    ASSERT_FALSE(fresh.IsOpen());
    fresh.BeginTransaction();
    query.SetSql("INSERT INTO tmpRPT (RPT1) VALUES ('kept')");
    query.ExecSQL();
    fresh.Commit();
    EXPECT_EQ(ReadAsAnotherProgram("SELECT RPT1 FROM tmpRPT"), QStringList{"kept"});
}

} // namespace
