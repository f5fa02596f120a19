#include "db/frmDb.h"
#include "platform/error.h"
#include "support/work_folder.h"

#include <gtest/gtest.h>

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
