#include "db/frmDb.h"
#include "platform/error.h"
#include "support/database_faults.h"
#include "support/work_folder.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class Database : public ::testing::Test {
protected:
    WorkFolder folder;
    TfmDb db;
};

} // namespace

TEST_F(Database, IsValueAbsentBeforeAndAfterAnInsertWithAQuoteInTheTerm) {
    const QString term = QStringLiteral("Writer's \"Call\"");
    EXPECT_TRUE(db.IsValueAbsent(" opdic1 ", "ename", term));
    db.ADOQuery1.SetSql("INSERT INTO opdic1 (ename, cname, description) VALUES (?, ?, ?)");
    db.ADOQuery1.SetParams({term, QStringLiteral("賣方"), QString()});
    db.ADOQuery1.ExecSQL();
    EXPECT_FALSE(db.IsValueAbsent("opdic1", "ename", term));
    EXPECT_TRUE(db.IsValueAbsent("opdic1", "ename", "Writer's"));
    // Terms compare without case, as the users type them.
    EXPECT_FALSE(db.IsValueAbsent("opdic1", "ename", term.toUpper()));
}

TEST_F(Database, IsValueAbsentOnAMissingTableRaisesTheError) {
    EXPECT_THROW(db.IsValueAbsent("nosuchtable", "ename", "x"), DbError);
}

TEST_F(Database, QueryWorksAfterCloseAndReopen) {
    Query& q = db.ADOQuery2;
    q.SetSql("SELECT TradeDate FROM LastTradeDate WHERE YYYYMM = ?");
    q.AddParam("200212");
    q.Open();
    db.ADOConnection1.Reopen();
    EXPECT_FALSE(q.Active()); // closing the connection closes its data sets
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldAsString("TradeDate"), QStringLiteral("2002-12-18"));
    db.ADOConnection1.Reopen();
    EXPECT_TRUE(db.IsValueAbsent("opdic1", "ename", "Delta"));
}

TEST_F(Database, ConnectionsAreIndependent) {
    db.ADOQuery3.SetSql("SELECT YYYYMM FROM LastTradeDate ORDER BY YYYYMM");
    db.ADOQuery3.Open();
    db.ADOConnection1.Reopen(); // another connection's reopen leaves this walk alone
    int rows = 0;
    for (; !db.ADOQuery3.Eof(); db.ADOQuery3.Next())
        ++rows;
    EXPECT_EQ(rows, 35 * 12);
}

TEST_F(Database, ShippedRows) {
    struct Case {
        const char* sql;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT count(*) AS v FROM tmpRPT", "0"},
        {"SELECT count(*) AS v FROM WatchMark", "1"},
        {"SELECT LinkType AS v FROM Tavistrel", "1"},
        {"SELECT count(*) AS v FROM opdic1", "0"},
        {"SELECT min(YYYYMM) || '..' || max(YYYYMM) AS v FROM LastTradeDate", "200101..203512"},
        // The third Wednesday of the month.
        {"SELECT TradeDate AS v FROM LastTradeDate WHERE YYYYMM = '200101'", "2001-01-17"},
        {"SELECT TradeDate AS v FROM LastTradeDate WHERE YYYYMM = '202602'", "2026-02-18"},
        {"SELECT TradeDate AS v FROM LastTradeDate WHERE YYYYMM = '203512'", "2035-12-19"},
        {"SELECT count(*) AS v FROM LastTradeDate WHERE strftime('%w', TradeDate) <> '3' "
         "OR CAST(strftime('%d', TradeDate) AS INTEGER) NOT BETWEEN 15 AND 21",
         "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        db.ADOQuery1.SetSql(c.sql);
        db.ADOQuery1.Open();
        EXPECT_EQ(db.ADOQuery1.FieldAsString("v"), QString::fromUtf8(c.expected));
    }
}

TEST_F(Database, StatementErrorsCarryTheEnginesMessage) {
    db.ADOQuery4.SetSql("INSERT INTO nosuch VALUES (1)");
    try {
        db.ADOQuery4.ExecSQL();
        FAIL();
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("nosuch"));
    }
}

namespace {

const char* const kSideFiles[] = {"option.mdb-wal", "option.mdb-shm", "option.mdb-journal"};

QStringList sideFiles() {
    QStringList present;
    for (const char* name : kSideFiles)
        if (QFile::exists(QString::fromLatin1(name)))
            present << QString::fromLatin1(name);
    return present;
}

// The rows of tmpRPT's first column in a copy of option.mdb's bytes alone, as a user's backup or a moved file
// would hold them.
QStringList rowsInACopyOfTheFile() {
    QFile::remove("copy.mdb");
    EXPECT_TRUE(QFile::copy("option.mdb", "copy.mdb"));
    return ReadAsAnotherProgram("SELECT RPT1 FROM tmpRPT ORDER BY RPT1", "copy.mdb");
}

void insertRow(Query& query, const QString& value) {
    query.SetSql("INSERT INTO tmpRPT (RPT1) VALUES (?)");
    query.AddParam(value);
    query.ExecSQL();
}

// A table t (k INTEGER, v TEXT) made anew with the rows given as SQL values.
void tableOf(TfmDb& db, const char* rows) {
    db.ADOQuery4.SetSql("DROP TABLE IF EXISTS t");
    db.ADOQuery4.ExecSQL();
    db.ADOQuery4.SetSql("CREATE TABLE t (k INTEGER, v TEXT)");
    db.ADOQuery4.ExecSQL();
    db.ADOQuery4.SetSql(QStringLiteral("INSERT INTO t VALUES %1").arg(QLatin1String(rows)));
    db.ADOQuery4.ExecSQL();
}

} // namespace

TEST_F(Database, WhatAWriteReportsIsInTheFileItselfWithNoSideFile) {
    insertRow(db.ADOQuery1, "a");
    db.ADOConnection3.BeginTransaction();
    insertRow(db.ADOQuery4, "b");
    db.ADOConnection3.Commit();
    EXPECT_EQ(rowsInACopyOfTheFile(), (QStringList{"a", "b"}));
    EXPECT_EQ(sideFiles(), QStringList());
}

TEST(DatabaseFile, AFileLeftInLogModeIsSwitchedWithItsLogFoldedIn) {
    WorkFolder folder;
    // An earlier version left the file in write-ahead-log mode, a committed row still in the log.
    sqlite3* earlier = nullptr;
    ASSERT_EQ(sqlite3_open("option.mdb", &earlier), SQLITE_OK);
    ASSERT_EQ(sqlite3_db_config(earlier, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(earlier,
                           "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                           "INSERT INTO tmpRPT (RPT1) VALUES ('in the log')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(earlier);
    ASSERT_TRUE(QFile::exists("option.mdb-wal"));
    ASSERT_EQ(rowsInACopyOfTheFile(), QStringList());
    {
        TfmDb db;
        db.ADOQuery1.SetSql("PRAGMA journal_mode");
        db.ADOQuery1.Open();
        EXPECT_EQ(db.ADOQuery1.FieldAsString("journal_mode"), "delete");
        db.ADOQuery1.Close();
        EXPECT_EQ(rowsInACopyOfTheFile(), QStringList{"in the log"});
        insertRow(db.ADOQuery4, "stored now");
        EXPECT_EQ(rowsInACopyOfTheFile(), (QStringList{"in the log", "stored now"}));
    }
    EXPECT_EQ(sideFiles(), QStringList());
}

namespace {

// The write paths of the program: a statement of a query object, a transaction of a connection, and a bulk job
// running statements on the connection's own SQLite handle.
void writeThroughEveryPath(TfmDb& db, const QString& first, const QString& second, const QString& third) {
    insertRow(db.ADOQuery4, first);
    db.ADOConnection4.BeginTransaction();
    insertRow(db.ADOQuery5, second);
    db.ADOConnection4.Commit();
    const QByteArray bulk = "BEGIN IMMEDIATE; INSERT INTO tmpRPT (RPT1) VALUES ('" + third.toUtf8() + "'); COMMIT";
    ASSERT_EQ(sqlite3_exec(db.ADOConnection2.SqliteHandle(), bulk.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db.ADOConnection2.SqliteHandle());
}

} // namespace

// A run killed in the middle of a conversion leaves SQLite's journal beside the file. Killed before anything of
// the file itself was written, the journal's header is still zero: SQLite neither rolls it back nor removes it,
// and only the next write would. The next start removes it.
TEST(DatabaseFile, AJournalLeftByAKilledRunIsGoneAfterTheNextStart) {
    WorkFolder folder;
    QProcess killed;
    killed.start("sqlite3", {"option.mdb"});
    ASSERT_TRUE(killed.waitForStarted());
    killed.write("BEGIN IMMEDIATE;\nINSERT INTO tmpRPT (RPT1) VALUES ('never committed');\n.print written\n");
    QByteArray said;
    while (!said.contains("written") && killed.waitForReadyRead(10000))
        said += killed.readAllStandardOutput();
    ASSERT_TRUE(said.contains("written")) << said.toStdString();
    killed.kill();
    killed.waitForFinished();
    QFile journal("option.mdb-journal");
    ASSERT_TRUE(journal.open(QIODevice::ReadOnly));
    ASSERT_EQ(journal.read(1), QByteArray(1, '\0'));
    journal.close();

    {
        TfmDb db;
        EXPECT_EQ(sideFiles(), QStringList());
        insertRow(db.ADOQuery4, "stored");
    }
    EXPECT_EQ(sideFiles(), QStringList());
    EXPECT_EQ(rowsInACopyOfTheFile(), QStringList{"stored"});
}

// A journal beside the file is another program's own while that program writes: the start of this program
// must leave it be, or a crash of the other program would leave its half-written change with nothing to roll it
// back. Its header is still zero until the commit, as a dead journal's is: only the write lock tells them apart.
// The lock is asked for once and not waited for (bench/startup times the start beside such a write).
TEST(DatabaseFile, AJournalOfAnotherProgramWritingStaysAndItsCommitStands) {
    WorkFolder folder;
    QProcess writer;
    writer.start("sqlite3", {"option.mdb"});
    ASSERT_TRUE(writer.waitForStarted());
    const auto say = [&writer](const QByteArray& commands, const QByteArray& done) {
        writer.write(commands + "\n.print " + done + "\n");
        QByteArray said;
        while (!said.contains(done) && writer.waitForReadyRead(10000))
            said += writer.readAllStandardOutput();
        return said;
    };
    ASSERT_TRUE(say("BEGIN IMMEDIATE;\nINSERT INTO tmpRPT (RPT1) VALUES ('theirs');", "written").contains("written"));
    ASSERT_TRUE(QFile::exists("option.mdb-journal"));

    {
        TfmDb db;
        EXPECT_TRUE(QFile::exists("option.mdb-journal")) << "the journal of a live write was removed";
        EXPECT_TRUE(say("COMMIT;", "committed").contains("committed"));
        db.ADOQuery1.SetSql("SELECT RPT1 FROM tmpRPT");
        db.ADOQuery1.Open();
        EXPECT_EQ(db.ADOQuery1.FieldAsString("RPT1"), "theirs");
        db.ADOQuery1.Close();
    }
    writer.write(".quit\n");
    writer.waitForFinished();
    EXPECT_EQ(writer.readAllStandardError(), QByteArray());
    EXPECT_EQ(rowsInACopyOfTheFile(), QStringList{"theirs"});
}

// A caller that stopped reading on a row holds a read of the file; in the rollback-journal mode that would keep
// every other connection's save waiting until it failed as "database is locked", whatever path the save takes.
TEST_F(Database, AReadStoppedOnARowKeepsNoWriteFromSaving) {
    for (const char* value : {"1", "2", "3"})
        insertRow(db.ADOQuery1, value);
    Query& reader = db.ADOQuery1;
    reader.SetSql("SELECT RPT1 FROM tmpRPT ORDER BY RPT1");
    reader.Open();
    reader.Next();
    ASSERT_EQ(reader.FieldAsString("RPT1"), "2");

    WaitForLocks(db.ADOConnection4, 0);
    WaitForLocks(db.ADOConnection2, 0);
    writeThroughEveryPath(db, "4", "5", "6");
    EXPECT_EQ(rowsInACopyOfTheFile(), (QStringList{"1", "2", "3", "4", "5", "6"}));

    // The reader goes on from the row it stood on, and sees the rows stored after it.
    EXPECT_TRUE(reader.Active());
    EXPECT_EQ(reader.FieldAsString("RPT1"), "2");
    QStringList rest;
    for (reader.Next(); !reader.Eof(); reader.Next())
        rest << reader.FieldAsString("RPT1");
    EXPECT_EQ(rest, (QStringList{"3", "4", "5", "6"}));
}

// While the program waits for the user, no read of it holds the file: another program may write at once.
TEST_F(Database, AReadStoppedOnARowLetsGoWhileTheProgramWaits) {
    insertRow(db.ADOQuery1, "1");
    insertRow(db.ADOQuery1, "2");
    db.ADOQuery1.SetSql("SELECT RPT1 FROM tmpRPT ORDER BY RPT1");
    db.ADOQuery1.Open();
    ASSERT_EQ(WriteAsAnotherProgram("INSERT INTO tmpRPT (RPT1) VALUES ('0')"), SQLITE_BUSY);
    WaitForTheUser();
    EXPECT_EQ(WriteAsAnotherProgram("INSERT INTO tmpRPT (RPT1) VALUES ('3')"), SQLITE_OK);
    QStringList read;
    for (; !db.ADOQuery1.Eof(); db.ADOQuery1.Next())
        read << db.ADOQuery1.FieldAsString("RPT1");
    EXPECT_EQ(read, (QStringList{"1", "2", "3"}));
}

// A read let go for a write stands again on the row it stood on where every row up to it reads as before; where
// a row up to it changed, went or came, the read fails in words the user reads, never going on from another row.
TEST_F(Database, AReadLetGoStandsOnItsOwnRowOrFails) {
    const QString gone = QStringLiteral("讀取中的資料已被修改或刪除,請重新查詢!");
    const struct Case {
        const char* write;
        const char* readOn; // the rows read from the row held on; empty: the read fails
    } cases[] = {
        {"UPDATE t SET v = 'x' WHERE k = 50", "30 40 50"},
        {"INSERT INTO t VALUES (45, 'f')", "30 40 45 50"},
        {"INSERT INTO t VALUES (5, 'e')", ""},
        {"DELETE FROM t WHERE k = 10", ""},
        {"DELETE FROM t WHERE k = 10; INSERT INTO t VALUES (35, 'f')", ""},
        {"UPDATE t SET k = 99 WHERE k = 30", ""},
        {"UPDATE t SET v = 'z' WHERE k = 30", ""},
        {"DELETE FROM t WHERE k = 30", ""},
        {"INSERT INTO t VALUES (30, 'c'); DELETE FROM t WHERE k < 30", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        tableOf(db, "(10, 'a'), (20, 'b'), (30, 'c'), (40, 'd'), (50, 'e')");

        Query& reader = db.ADOQuery1;
        reader.SetSql("SELECT k, v FROM t ORDER BY k");
        reader.Open();
        reader.Next();
        reader.Next();
        ASSERT_EQ(reader.FieldAsString("k"), "30");
        const QByteArray write = QByteArray("BEGIN IMMEDIATE; ") + c.write + "; COMMIT";
        ASSERT_EQ(sqlite3_exec(db.ADOConnection3.SqliteHandle(), write.constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK);

        QStringList read;
        try {
            for (; !reader.Eof(); reader.Next())
                read << reader.FieldAsString("k");
            EXPECT_EQ(read.join(' '), QString::fromLatin1(c.readOn));
        } catch (const DbError& error) {
            EXPECT_STREQ(c.readOn, "") << "read " << read.join(' ').toStdString();
            EXPECT_EQ(error.message(), gone);
            EXPECT_FALSE(reader.Active());
        }
    }
}

// Rows of equal values, as the quote rows of one day can be: a read let go on the second of three twins goes on
// as the table was or as it is now, or fails; it never gives a row twice or skips one. Where no row up to it
// changed, it reads on. So whoever wrote: another connection of the program, or the read's own connection,
// through a query of the module or on its own SQLite handle, the read going on at once or after the program
// waited for the user. A fresh statement of the read's own connection already sees that connection's write, and
// a statement walking an index goes on past it as SQLite chooses, meeting a row moved ahead again.
TEST_F(Database, AReadLetGoAmongTwinsNeverGivesARowTwiceOrSkipsOne) {
    const QString gone = QStringLiteral("讀取中的資料已被修改或刪除,請重新查詢!");
    const struct Case {
        std::vector<const char*> writes;
        bool readsOn; // no row up to the one held changed its values
    } cases[] = {
        {{"INSERT INTO t VALUES (0, 'z')"}, false},                                        // a row before
        {{"DELETE FROM t WHERE k = 1"}, false},                                            // a row before gone
        {{"INSERT INTO t VALUES (2, 'b')"}, true},                                         // a twin more
        {{"DELETE FROM t WHERE rowid = (SELECT min(rowid) FROM t WHERE k = 2)"}, true},    // a twin read gone
        {{"DELETE FROM t WHERE rowid = (SELECT max(rowid) FROM t WHERE k = 2)"}, true},    // a twin ahead gone
        {{"INSERT INTO t VALUES (4, 'd')"}, true},                                         // a row after
        {{"DELETE FROM t WHERE k = 1", "INSERT INTO t VALUES (0, 'z'), (2, 'b')"}, false}, // both
        {{"UPDATE t SET k = 5 WHERE k = 1"}, false},                                       // a row read moved ahead
    };
    enum class Writer { AnotherConnection, OwnQuery, OwnHandle };
    const char* const everyRow = "SELECT k || v FROM t ORDER BY k";
    for (const Writer writer : {Writer::AnotherConnection, Writer::OwnQuery, Writer::OwnHandle})
        for (const bool userWaits : {false, true})
            for (const Case& c : cases) {
                const char* const by[] = {"another connection", "a query of its own connection",
                                          "its own connection's SQLite handle"};
                SCOPED_TRACE(QStringLiteral("%1 by %2%3")
                                 .arg(c.writes.front(), by[int(writer)], userWaits ? ", the user waits" : "")
                                 .toStdString());
                tableOf(db, "(1, 'a'), (2, 'b'), (2, 'b'), (2, 'b'), (3, 'c')");
                db.ADOQuery4.SetSql("CREATE INDEX tk ON t (k)");
                db.ADOQuery4.ExecSQL();
                const QStringList was = ReadAsAnotherProgram(everyRow);

                Query& reader = db.ADOQuery1;
                reader.SetSql("SELECT k || v AS row FROM t ORDER BY k");
                reader.Open();
                QStringList read{reader.FieldAsString("row")};
                reader.Next();
                read << reader.FieldAsString("row");
                reader.Next();
                ASSERT_EQ(reader.FieldAsString("row"), "2b");
                for (const char* write : c.writes) {
                    if (writer == Writer::OwnQuery) {
                        db.ADOQuery2.SetSql(QString::fromLatin1(write));
                        db.ADOQuery2.ExecSQL();
                    } else {
                        Connection& on = writer == Writer::OwnHandle ? db.ADOConnection1 : db.ADOConnection3;
                        ASSERT_EQ(sqlite3_exec(on.SqliteHandle(), write, nullptr, nullptr, nullptr), SQLITE_OK);
                    }
                }
                if (userWaits)
                    WaitForTheUser();
                const QStringList now = ReadAsAnotherProgram(everyRow);

                try {
                    for (; !reader.Eof(); reader.Next())
                        read << reader.FieldAsString("row");
                    EXPECT_TRUE(read == was || read == now)
                        << "read " << read.join(' ').toStdString() << "; was " << was.join(' ').toStdString() << ", is "
                        << now.join(' ').toStdString();
                } catch (const DbError& error) {
                    // A write round the module cannot be known before it is made: the read may fail where it
                    // could have gone on, never read wrong.
                    EXPECT_FALSE(c.readsOn && writer != Writer::OwnHandle)
                        << "failed after " << read.join(' ').toStdString();
                    EXPECT_EQ(error.message(), gone);
                    EXPECT_FALSE(reader.Active());
                }
            }
}

// A statement that writes rows and returns them is no read: run again when the read went on after a wait, it
// would store its rows again each time. Opened as a read it is refused before it writes anything; ExecSQL runs it
// once.
TEST_F(Database, AStatementThatWritesRunsOnce) {
    tableOf(db, "(0, 'z')");
    const char* const rows = "SELECT k FROM t ORDER BY k";
    const QString insert = QStringLiteral("INSERT INTO t (k) VALUES (1), (2), (3) RETURNING k");
    db.ADOQuery1.SetSql(insert);
    try {
        db.ADOQuery1.Open();
        for (; !db.ADOQuery1.Eof(); db.ADOQuery1.Next())
            WaitForTheUser();
        ADD_FAILURE() << "opened as a read";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(insert)) << error.message().toStdString();
        EXPECT_FALSE(db.ADOQuery1.Active());
    }
    EXPECT_EQ(ReadAsAnotherProgram(rows), QStringList{"0"});

    db.ADOQuery1.SetSql(insert);
    db.ADOQuery1.ExecSQL();
    WaitForTheUser();
    EXPECT_EQ(ReadAsAnotherProgram(rows), (QStringList{"0", "1", "2", "3"}));
}
