/*
 * Checks three lookups or calculations of Tfrm99: the display text of a strategy code, the margin
 * of a written call or put, and the last trading day of a contract month. The first two run
 * without a database, from their arguments alone. The date tests share a fixture that points the
 * global fmDb at its own TfmDb before each test and clears it afterwards. They also check how a
 * look-up leaves the connection and its queries, because other queries use the same connection.
 */
#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/error.h"
#include "support/work_folder.h"

#include <gtest/gtest.h>

TEST(StrategyName, EveryCodeOfTheTable) {
    // The display texts as the users know them, copied from the program's code table, slips included:
    // "價差易交易" in the vertical spreads and "逆比逆" in the call back spread.
    struct Case {
        const char* code;
        const char* text;
    } cases[] = {
        {"01", "買入買權(Long Call)"},
        {"02", "賣出買權(Write Call)"},
        {"03", "買入賣權(Long Put)"},
        {"04", "賣出賣權(Write Put)"},
        {"05", "買入現貨(Long Future)"},
        {"06", "賣出現貨(Write Future)"},
        {"Y1", "獲利"},
        {"X1", "股價"},
        {"00A", "Long Call"},
        {"00B", "call逆比率價差"},
        {"01A", "Long Put"},
        {"01B", "put逆比率價差"},
        {"02A", "買式跨型交易(Long Straddle)"},
        {"02B", "買式鞍型交易(Long Strangle)"},
        {"10A", "賣賣權(Write Put)"},
        {"10B", "Call比率價差(Ratio Call Spread)"},
        {"11A", "賣買權(Write Call)"},
        {"11B", "Put比率價差交易(Ratio Put Spread)"},
        {"12A", "賣式跨型交易(Short Straddle)"},
        {"12B", "賣式鞍型交易(Short Strangle)"},
        {"20A", "買入價差交易(Bullish Spread)"},
        {"21A", "賣出價差交易(Bear Spread)"},
        {"22A", ""},
        {"0600", "看多買權價差易交易"},
        {"0601", "看空買權價差易交易"},
        {"0610", "看多賣權價差易交易"},
        {"0611", "看空賣權價差易交易"},
        {"98", "買入根本資產"},
        {"99", "賣出根本資產"},
        {"0701", "保護性賣權(Protective Put)"},
        {"0702", "保護性買權(Protective Call)"},
        {"1200", "正向買權蝶式價差交易"},
        {"1201", "正向賣權蝶式價差交易"},
        {"1210", "逆向買權蝶式價差交易"},
        {"1211", "逆向賣權蝶式價差交易"},
        {"1300", "正向買權禿形價差交易"},
        {"1301", "正向賣權禿形價差交易"},
        {"1310", "逆向買權禿形價差交易"},
        {"1311", "逆向賣權禿形價差交易"},
        {"1400", "Call正比率價差交易"},
        {"1401", "Call逆比逆價差交易"},
        {"1410", "Put正比率價差交易"},
        {"1411", "Put逆比率價差交易"},
        {"1099", "部位損益"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Both sides are decoded as UTF-8, so the Chinese texts compare by character whatever the
        // local code page.
        EXPECT_EQ(Tfrm99::StrategyName(QString::fromUtf8(c.code)), QString::fromUtf8(c.text));
    }
}

TEST(StrategyName, CodesOutsideTheTableGiveTheEmptyText) {
    // "20B" and "21B" are asked for by the suggestion window and have no entry; codes compare exactly.
    for (const char* code : {"20B", "21B", "22A", "", "1", "01 ", " 01", "y1", "x1", "0700", "00a", "100"}) {
        SCOPED_TRACE(code);
        // "22A" does have an entry, but with an empty text, so an empty result alone does not tell
        // a caller that the code is unknown.
        EXPECT_EQ(Tfrm99::StrategyName(QString::fromUtf8(code)), QString());
    }
    EXPECT_EQ(Tfrm99::StrategyName("Y1"), QStringLiteral("獲利"));
}

// The arguments run multiplier, premium, strike, underlying price, A, B. The expected margin is
// premium * multiplier + max(A - out-of-the-money amount * multiplier, B), rounded to two
// decimals. In the money that amount counts as 0, so A applies in full and is not raised.
TEST(Margins, CallAndPutMarginsAroundTheStrike) {
    const Tfrm99 e;
    struct Case {
        const char* why;
        double got, expected;
    } cases[] = {
        {"call out of the money by 10: 12 + (390 - 10)", e.CallMargin(1, 12, 600, 590, 390, 200), 392},
        {"put in the money: 8 + 390", e.PutMargin(1, 8, 600, 590, 390, 200), 398},
        {"A - 310 = 80 is below B: 5 + 200", e.CallMargin(1, 5, 900, 590, 390, 200), 205},
        {"multiplier 50: 2 * 50 + (900 - 1 * 50)", e.CallMargin(50, 2, 61, 60, 900, 500), 950},
        {"put out of the money by 10 at 50 a point: 3 * 50 + max(900 - 500, 500)",
         e.PutMargin(50, 3, 590, 600, 900, 500), 650},
        {"A - o exactly B takes B: 1 + (390 - 190)", e.PutMargin(1, 1, 400, 590, 390, 200), 201},
        {"index call at 50 a point: 85.5 * 50 + 39000 - 200 * 50", e.CallMargin(50, 85.5, 9000, 8800, 39000, 20000),
         33275},
        {"stock put out of the money by 5 at 1000 a share: 1.235 * 1000 + (27000 - 5000)",
         e.PutMargin(1000, 1.235, 55, 60, 27000, 13500), 23235},
        {"premium of 0.12345 per point: 0.12345 + 390 = 390.12345 -> 390.12",
         e.CallMargin(1, 0.12345, 590, 600, 390, 200), 390.12},
        {"half a cent rounds away from zero: 0.125 + 390", e.CallMargin(1, 0.125, 590, 600, 390, 200), 390.13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(c.got, c.expected);
    }
}

namespace {

class LastTradeDate : public ::testing::Test {
protected:
    // The engine member is constructed before this runs, while fmDb does not yet point at db.
    void SetUp() override { fmDb = &db; }
    // Runs before the members are destroyed, so fmDb never points at a destroyed db.
    void TearDown() override { fmDb = nullptr; }

    // Declared first, so it exists before db is constructed and outlives it.
    WorkFolder folder;
    TfmDb db;
    Tfrm99 engine;
};

} // namespace

TEST_F(LastTradeDate, AMonthGivesItsLastTradingDayInTheShortDateForm) {
    // Contract months settle on the third Wednesday: 18 December 2002, 21 March 2007, 19 August 2009.
    EXPECT_EQ(engine.LastTradeDateOf("200212"), QStringLiteral("2002/12/18"));
    EXPECT_EQ(engine.LastTradeDateOf("200703"), QStringLiteral("2007/03/21"));
    EXPECT_EQ(engine.LastTradeDateOf("200908"), QStringLiteral("2009/08/19"));
    // The connection was closed and opened again after the look-up: the other query on it was closed too.
    db.ADOQuery1.SetSql("SELECT 1");
    db.ADOQuery1.Open();
    // Without an open ADOQuery1 here, the check below that the look-up closed it would prove
    // nothing.
    ASSERT_TRUE(db.ADOQuery1.Active());
    EXPECT_EQ(engine.LastTradeDateOf("200212"), QStringLiteral("2002/12/18"));
    EXPECT_TRUE(db.ADOConnection1.IsOpen());
    EXPECT_FALSE(db.ADOQuery2.Active());
    EXPECT_FALSE(db.ADOQuery1.Active());
}

TEST_F(LastTradeDate, AMonthWithoutARowGivesTheEmptyText) {
    // The table has 200212, yet "2002-12" finds nothing: the month must match as written. The last
    // entry would match every row if it were joined into the SQL text; the empty result shows it
    // is compared as a plain value.
    for (const char* month : {"199001", "", "2002-12", "200212' OR '1'='1"}) {
        SCOPED_TRACE(month);
        EXPECT_EQ(engine.LastTradeDateOf(QString::fromUtf8(month)), QString());
        EXPECT_TRUE(db.ADOConnection1.IsOpen());
        EXPECT_FALSE(db.ADOQuery2.Active());
    }
}

TEST_F(LastTradeDate, ADatabaseErrorReachesTheCaller) {
    db.ADOQuery1.SetSql("DROP TABLE LastTradeDate");
    db.ADOQuery1.ExecSQL();
    // The first test finds this same month, so the error comes from the dropped table. A missing
    // row gives an empty text, a failing query an exception.
    EXPECT_THROW(engine.LastTradeDateOf("200212"), DbError);
}
