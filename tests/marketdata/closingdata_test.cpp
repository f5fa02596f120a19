#include "big5_files.h"
#include "marketdata/closingdata.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/error.h"
#include "support/database_faults.h"
#include "support/work_folder.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

using namespace closingdata;

namespace {

std::vector<std::string> asStrings(const std::vector<std::string_view>& fields) {
    return {fields.begin(), fields.end()};
}

// ---- The field rule -------------------------------------------------------------------------------------------

TEST(ClosingDataFields, KindIsTheTextBeforeTheFirstPercent) {
    EXPECT_EQ(RecordKind("Opt%TXO"), "Opt");
    EXPECT_EQ(RecordKind("opt%TXO"), "opt");
    EXPECT_EQ(RecordKind("Opt"), ""); // a line without '%' has no kind
    EXPECT_EQ(RecordKind(""), "");
}

TEST(ClosingDataFields, FieldsFollowTheFileRule) {
    struct Case {
        const char* what;
        const char* line;
        int count;
        bool lastTakesRest;
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"all fields",
         "Stk%1000%n%2002/12/02%1%2%3%4%5%6%7",
         10,
         true,
         {"1000", "n", "2002/12/02", "1", "2", "3", "4", "5", "6", "7"}},
        {"'%' inside the last field",
         "Stk%1000%n%d%1%2%3%4%5%6%7%x%",
         10,
         true,
         {"1000", "n", "d", "1", "2", "3", "4", "5", "6", "7%x%"}},
        {"fewer '%': middle fields empty, the last is the rest after the last '%'",
         "Stk%1000%n%tail",
         10,
         true,
         {"1000", "n", "", "", "", "", "", "", "", "tail"}},
        {"SKD: every field ends with '%'", "SKD%CAO%2002%1.5%0.8%0%", 5, false, {"CAO", "2002", "1.5", "0.8", "0"}},
        {"SKD without its fifth '%': D3 empty", "SKD%CAO%2002%1.5%0.8%0", 5, false, {"CAO", "2002", "1.5", "0.8", ""}},
        {"fields are not trimmed", "SKD% CAO%2002 %%%%", 5, false, {" CAO", "2002 ", "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(asStrings(SplitFields(c.line, c.count, c.lastTakesRest)), c.fields);
    }
}

TEST(ClosingDataFields, IdsAreLettersAndDigitsOfTheirLength) {
    EXPECT_TRUE(IsOptionId("TXO"));
    EXPECT_TRUE(IsOptionId("c2o"));
    EXPECT_TRUE(IsUnderlyingId("2330"));
    for (const char* bad : {"TX", "TXOO", "T\"O", "T O", "T;O", "臺", "", "T-O"})
        EXPECT_FALSE(IsOptionId(bad)) << bad;
    for (const char* bad : {"233", "23300", "2'30", "23 0", "台積", "1000\"", "OpI%"})
        EXPECT_FALSE(IsUnderlyingId(bad)) << bad;
}

TEST(ClosingDataFile, DecodesBig5AndBothLineEnds) {
    WorkFolder folder(false);
    writeBig5File(folder.file("a.txt"), "Stk%2330%台積電%x\r\nOpt%TXO%臺指選擇權%y\nlast ▲▼ line");
    EXPECT_EQ(LoadLines(folder.file("a.txt")),
              (std::vector<std::string>{"Stk%2330%台積電%x", "Opt%TXO%臺指選擇權%y", "last ▲▼ line"}));
    writeBig5File(folder.file("b.txt"), "one\r\n\r\ntwo\r\n");
    EXPECT_EQ(LoadLines(folder.file("b.txt")), (std::vector<std::string>{"one", "", "two"}));
    // Saved again by an editor as UTF-8 with a byte-order mark: the mark is no part of the first line.
    QFile utf8(folder.file("c.txt"));
    ASSERT_TRUE(utf8.open(QIODevice::WriteOnly));
    utf8.write("\xEF\xBB\xBFStk%2330%台積電%x\r\nOpt%TXO%▲1.20%\xFF\r\n");
    utf8.close();
    EXPECT_EQ(LoadLines(folder.file("c.txt")), (std::vector<std::string>{"Stk%2330%台積電%x", "Opt%TXO%▲1.20%\uFFFD"}));
    writeBig5File(folder.file("empty.txt"), "");
    EXPECT_TRUE(LoadLines(folder.file("empty.txt")).empty());
    EXPECT_THROW(LoadLines(folder.file("missing.txt")), AppError);
}

// ---- The converter ----------------------------------------------------------------------------------------------

class RecordingView : public ConversionView {
public:
    void ClearEcho() override { echo.clear(); }
    void ClearLog() override { log.clear(); }
    // Lines as the windows echo them: a damaged line of megabytes is cut.
    void Echo(std::string_view line) override { echo << ShownText(line); }
    void Log(const QString& line) override { log << line; }
    void SetProgressMaximum(int m) override { maximum = m; }
    void SetProgress(int p) override { position = p; }
    QStringList echo, log;
    int maximum = -1, position = -1;
};

const std::string kIndex = "Stk%1000%加權指數%2002/12/02%4594.58%4636.96%4642.8%4577.49%652199%49%12";
const std::string kStock = "Stk%2330%台積電%2002/12/02%45.1%45.6%46%44.9%52000%49%12";

std::string option(const std::string& strike, const std::string& close = "258", const std::string& id = "TXO",
                   const std::string& date = "2002/12/02") {
    return "Opt%" + id + "%臺指選擇權%" + date + "%C%200212%" + strike + "%273%273%244%" + close +
           "%260%75%169%▲1.20%3";
}

const QString kFailedUnder1000 = QStringLiteral(" - 1000 轉檔錯誤!");

class Converter : public ::testing::Test {
protected:
    WorkFolder folder;
    Connection writer{QStringLiteral("writer"), QStringLiteral("option.mdb")};
    Connection reader{QStringLiteral("reader"), QStringLiteral("option.mdb")};
    RecordingView view;
    ClosingDataConverter converter{writer, view, true};

    // Converts the lines of the day file of `day`.
    void convert(const std::vector<std::string>& lines, QDate day = QDate(2002, 12, 2)) {
        converter.ConvertFileLines(lines, day);
    }

    // The rows of a statement, each as its fields joined by '|'.
    QStringList rows(const QString& sql) {
        Query q(reader);
        q.SetSql(sql);
        q.Open();
        QStringList out;
        const QStringList names = q.FieldNames();
        for (; !q.Eof(); q.Next()) {
            QStringList fields;
            for (const QString& n : names)
                fields << q.FieldAsString(n);
            out << fields.join(QLatin1Char('|'));
        }
        q.Close();
        return out;
    }
    QStringList tables() {
        return rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    }
    QStringList everything() {
        QStringList all;
        for (const QString& t : tables()) {
            QStringList content = rows(QStringLiteral("SELECT * FROM %1").arg(Query::QuoteName(t)));
            content.sort();
            all << t << content;
        }
        return all;
    }
};

TEST_F(Converter, StoresEveryKindOfRecord) {
    const std::vector<std::string> lines = {kIndex, option("4400"), option("4500", "200"), "SKD%TXO%2002%1.5%0.8%0%"};
    convert(lines);

    EXPECT_EQ(rows("SELECT OpId, OpName, StkId FROM OpId"), QStringList{"TXO|臺指選擇權|1000"});
    EXPECT_EQ(rows("SELECT * FROM TXO ORDER BY EP"),
              (QStringList{"2002-12-02|C|200212|4400|273|273|244|258|260|75|169|▲1.20|3",
                           "2002-12-02|C|200212|4500|273|273|244|200|260|75|169|▲1.20|3"}));
    EXPECT_EQ(rows("SELECT * FROM \"1000\""), QStringList{"2002-12-02|4594.58|4636.96|4642.8|4577.49|652199|49|12"});
    EXPECT_EQ(rows("SELECT * FROM StkD"), QStringList{"TXO|2002|1.5|0.8|0"});
    // The first line is not an Opt record: no opening log line, no failure.
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(view.echo.size(), 4);
    EXPECT_EQ(view.echo[0], QString::fromStdString(kIndex));
    EXPECT_EQ(view.maximum, 4);
    EXPECT_EQ(view.position, 4);
}

TEST_F(Converter, FileOpeningWithAnOptionLogsItsDayAndRegistersWithoutUnderlying) {
    convert({option("4400"), kIndex});
    EXPECT_EQ(view.log, QStringList{"正在轉換 2002/12/02 收盤資料 ..."});
    // No Stk record was read by this converter yet: the option is registered without an underlying.
    EXPECT_EQ(rows("SELECT OpId, StkId FROM OpId"), QStringList{"TXO|"});
}

TEST_F(Converter, NewOptionIdTakesTheUnderlyingReadInAnEarlierFile) {
    convert({kStock});
    convert({option("45", "1", "CAO"), option("46", "1", "CAO")});
    EXPECT_EQ(rows("SELECT OpId, StkId FROM OpId"), QStringList{"CAO|2330"});
    EXPECT_EQ(rows("SELECT EP FROM CAO ORDER BY EP"), (QStringList{"45", "46"}));
    EXPECT_TRUE(view.log.size() == 1 && view.log[0].startsWith("正在轉換")) << view.log.join('\n').toStdString();
}

TEST_F(Converter, ConvertingAFileTwiceGivesTheSameTablesAsOnce) {
    const std::vector<std::string> lines = {kIndex, option("4400"),           option("4500"),
                                            kStock, option("45", "1", "CAO"), "SKD%CAO%2002%0%0.8%0%"};
    convert(lines);
    const QStringList once = everything();
    convert(lines);
    EXPECT_EQ(everything(), once);
    // A later file with a new close for the same series replaces the row.
    convert({kIndex, option("4400", "300")});
    EXPECT_EQ(rows("SELECT CP FROM TXO WHERE EP = 4400"), QStringList{"300"});
}

TEST_F(Converter, ASeriesMetTwiceInAFileKeepsItsLastQuote) {
    // On the day a table is made, on a later day new to the table, and on a day the table holds already; the
    // type and month compare without case.
    const QDate dec3(2002, 12, 3);
    const std::string lower = "Opt%TXO%臺指選擇權%2002/12/03%c%200212%4400%273%273%244%99%260%75%169%▲1.20%3";
    convert({kIndex, option("4400", "1"), option("4500"), option("4400", "2")});
    convert({option("4400", "3", "TXO", "2002/12/03"), lower}, dec3);
    convert({option("4400", "5", "TXO", "2002/12/03"), option("4400", "6", "TXO", "2002/12/03")}, dec3);
    EXPECT_EQ(rows("SELECT Dates, Types, EP, CP FROM TXO ORDER BY Dates, EP"),
              (QStringList{"2002-12-02|C|4400|2", "2002-12-02|C|4500|258", "2002-12-03|C|4400|6"}));
    // A quote the database refuses fails its day, whatever quote of the series comes after it.
    Query q(reader);
    q.SetSql("CREATE TRIGGER refuse BEFORE INSERT ON TXO WHEN NEW.CP = 777 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    q.ExecSQL();
    convert({option("4400", "777", "TXO", "2002/12/04"), option("4400", "8", "TXO", "2002/12/04")}, QDate(2002, 12, 4));
    EXPECT_EQ(view.log, (QStringList{"正在轉換 2002/12/04 收盤資料 ...", kFailedUnder1000}));
    EXPECT_EQ(rows("SELECT count(*) FROM TXO WHERE Dates = '2002-12-04'"), QStringList{"0"});
}

TEST_F(Converter, UnderlyingWithoutOptionsKeepsEveryDay) {
    convert({kStock});
    convert({"Stk%2330%台積電%2002/12/03%45.6%46.1%46.3%45.2%48000%49%12"}, QDate(2002, 12, 3));
    EXPECT_TRUE(view.log.isEmpty()) << view.log.join('\n').toStdString();
    EXPECT_EQ(rows("SELECT \"日期\", \"收盤價\" FROM \"2330\" ORDER BY 1"),
              (QStringList{"2002-12-02|45.6", "2002-12-03|46.1"}));
}

TEST_F(Converter, BadFieldsFailTheRecordAndStoreNothingOfItsDay) {
    convert({kIndex, option("4400")});
    const QStringList before = everything();
    struct Case {
        const char* what;
        std::string line;
    };
    const std::string base = "Opt%TXO%臺指選擇權%";
    const std::vector<Case> cases = {
        {"empty strike", option("")},
        {"strike not a number", option("44OO")},
        {"strike with a thousands comma", option("4,400")},
        {"close 'nan'", option("4400", "nan")},
        {"impossible month of the year", option("4400", "1", "TXO", "2002/13/02")},
        {"30 February", option("4400", "1", "TXO", "2002/02/30")},
        {"date in another form", option("4400", "1", "TXO", "02/12/2002")},
        {"time of day past midnight", option("4400", "1", "TXO", "2002/12/02 24:00:00")},
        {"text after the date", option("4400", "1", "TXO", "2002/12/02 noon")},
        {"blank inside the date", option("4400", "1", "TXO", "2002/ 12/02")},
        {"type longer than its column", base + "2002/12/02%CP%200212%4400%1%1%1%1%1%1%1%▲1%1"},
        {"month longer than its column", base + "2002/12/02%C%2002120%4400%1%1%1%1%1%1%1%▲1%1"},
        {"change in percent longer than its column", base + "2002/12/02%C%200212%4400%1%1%1%1%1%1%1%▲123456789.0%1"},
        {"name of a new option longer than its column",
         "Opt%NEW%" + std::string(256, 'n') + "%2002/12/02%C%200212%4400%1%1%1%1%1%1%1%▲1%1"},
        {"strike of zero", option("0")},
        {"strike below zero", option("-5800")},
        {"strike of minus zero", option("-0")},
        {"strike beyond a double", option("1e400")},
        {"close beyond a double", option("4400", "-1e400")},
        {"settlement 'inf'", base + "2002/12/02%C%200212%4400%1%1%1%1%inf%1%1%▲1%1"},
        {"too few fields", "Opt%TXO%臺指選擇權%2002/12/02%C%200212%4400%1%1"},
        {"volume of an underlying not whole", "Stk%1000%加權指數%2002/12/02%1%2%3%4%1.5%49%12"},
        {"week number beyond smallint", "Stk%1000%加權指數%2002/12/02%1%2%3%4%100%40000%12"},
        {"volume beyond int", "Stk%1000%加權指數%2002/12/02%1%2%3%4%3000000000%49%12"},
        {"underlying price empty", "Stk%1000%加權指數%2002/12/02%%2%3%4%100%49%12"},
        {"SKD without its fifth '%'", "SKD%TXO%2003%1%2%3"},
        {"SKD year not four digits", "SKD%TXO%03%1%2%3%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        convert({kIndex, c.line});
        EXPECT_EQ(view.log, QStringList{kFailedUnder1000});
        EXPECT_EQ(converter.RecordsFailed(), 1);
        EXPECT_EQ(converter.RecordsStored(), 0);
        EXPECT_EQ(everything(), before);
    }
    EXPECT_EQ(rows("SELECT \"日期\" FROM \"1000\""), QStringList{"2002-12-02"});
}

// Blanks and tabs around any field are passed over alike, and a date with a time of day is that day: such a file
// stores exactly what the same file without them does.
TEST_F(Converter, BlanksAndTabsAroundFieldsAndATimeOfDayChangeNothing) {
    const std::vector<std::string> padded = {
        "Stk%1000 %加權指數%2002/12/02 00:00:00%4594.58%\t4636.96%4642.8 %4577.49%652199%49\t%12\t",
        "Opt%\tTXO%臺指選擇權 % 2002/12/02%C%200212%4400\t%273%273%244%258%260%75%169%▲1.20 %3 ",
        "Opt%TXO%臺指選擇權%2002/12/02\t13:45%C %200212%4500%273%273%244%200%260%75%169%▲1.20%\t3",
        "Opt%TXO%臺指選擇權%2002-12-02T00:00:00.000%P%200212%4500%1%1%1%1%1%1%1%▼1%-1", "SKD% TXO%2002 %1.5\t%0.8%0 %"};
    convert(padded);
    EXPECT_EQ(converter.RecordsStored(), 5) << view.log.join('\n').toStdString();
    const QStringList stored = everything();
    convert({kIndex, option("4400"), option("4500", "200"),
             "Opt%TXO%臺指選擇權%2002/12/02%P%200212%4500%1%1%1%1%1%1%1%▼1%-1", "SKD%TXO%2002%1.5%0.8%0%"});
    EXPECT_EQ(everything(), stored);
}

// A byte that does not decode in the file's encoding fails its line's record, whatever the kind: the day is not
// stored, and no replacement character ever reaches the tables. So does a NUL, or a byte-order mark past the
// file's first bytes. The first failed lines are named.
TEST_F(Converter, ALineWithBytesThatDoNotDecodeFailsItsDay) {
    convert({kIndex, option("4400")});
    const QStringList before = everything();
    const std::string index = big5(kIndex), opt = big5(option("4500", "1", "NEW"));
    const struct {
        const char* what;
        std::string bytes;
        std::vector<int> failedLines;
    } cases[] = {
        {"a byte-order mark before Big5 text", "\xEF\xBB\xBF" + index + "\r\n" + opt + "\r\n", {1, 2}},
        {"a byte that is no Big5 in a new option's name",
         index + "\r\n" + opt.substr(0, 10) + "\xFF" + opt.substr(10),
         {2}},
        {"a byte that is no Big5 in a line of no kind", index + "\r\n" + opt + "\r\nnote \xFF\r\n", {3}},
        {"a replacement character written in UTF-8",
         "\xEF\xBB\xBF" + kIndex + "\n" + option("4500", "1", "NEW") +
             "\nOpt%NEW%\xEF\xBF\xBD%2002/12/02%C%200212%4600%1%1%1%1%1%1%1%▲1%1\n",
         {3}},
        {"a NUL before a record", index + "\r\n" + std::string(1, '\0') + opt + "\r\n", {2}},
        {"a byte-order mark before a record of Big5", index + "\r\n\xEF\xBB\xBF" + opt + "\r\n", {2}},
        {"a byte-order mark in a new option's name of Big5",
         index + "\r\n" + opt.substr(0, 10) + "\xEF\xBB\xBF" + opt.substr(10) + "\r\n",
         {2}},
        {"a second byte-order mark in UTF-8",
         "\xEF\xBB\xBF" + kIndex + "\n\xEF\xBB\xBF" + option("4500", "1", "NEW") + "\n",
         {2}},
    };
    // Big5 characters whose bytes run "EF BB BF" across the boundary between them are no mark.
    EXPECT_EQ(DecodeLines("\xA4\xEF\xBB\xBF"), std::vector<std::string>{"歹遛"});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        convert(DecodeLines(c.bytes));
        EXPECT_FALSE(converter.DayStored());
        EXPECT_EQ(converter.RecordsFailed(), (int)c.failedLines.size());
        EXPECT_EQ(converter.FirstFailedLines(), c.failedLines);
        EXPECT_EQ(everything(), before);
    }
    // Of many failed lines the first three are named.
    convert({kIndex, option(""), option("x"), kIndex, option("-1"), option("")});
    EXPECT_EQ(converter.RecordsFailed(), 4);
    EXPECT_EQ(converter.FirstFailedLines(), (std::vector<int>{2, 3, 5}));
}

TEST_F(Converter, AnOptionNameFitsItsColumnOrTheRecordFails) {
    // Names of up to 255 characters (a text column of the database) are stored; a longer one, even a damaged
    // line of megabytes, fails its record like any bad field and leaves no trace.
    convert({kIndex, "Opt%NEW%" + std::string(255, 'n') + "%2002/12/02%C%200212%4400%1%1%1%1%1%1%1%▲1%1"});
    EXPECT_TRUE(view.log.isEmpty());
    std::string huge = "Opt%BIG%";
    huge.append(64 << 20, 'x');
    huge += "%2002/12/02%C%200212%4400%1%1%1%1%1%1%1%▲1%1";
    convert({kIndex, std::move(huge)});
    EXPECT_EQ(view.log, QStringList{kFailedUnder1000});
    EXPECT_EQ(rows("SELECT OpId, length(OpName) FROM OpId"), QStringList{"NEW|255"});
    EXPECT_EQ(rows("SELECT count(*) FROM sqlite_master WHERE name = 'BIG'"), QStringList{"0"});
    // Characters count, not bytes: 255 Chinese characters are a name that fits.
    std::string chinese;
    for (int i = 0; i < 255; ++i)
        chinese += "權";
    convert({kIndex, "Opt%CHN%" + chinese + "%2002/12/02%C%200212%4400%1%1%1%1%1%1%1%▲1%1"});
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(rows("SELECT length(OpName) FROM OpId WHERE OpId = 'CHN'"), QStringList{"255"});
    // The name is stored only for a new id: a known id's quote is stored whatever its name, which stays.
    convert({kIndex, "Opt%NEW%" + std::string(300, 'm') + "%2002/12/02%C%200212%4500%2%2%2%2%2%2%2%▲2%2"});
    EXPECT_TRUE(view.log.isEmpty()) << view.log.join('\n').toStdString();
    EXPECT_EQ(rows("SELECT EP FROM NEW ORDER BY EP"), (QStringList{"4400", "4500"}));
    EXPECT_EQ(rows("SELECT length(OpName) FROM OpId WHERE OpId = 'NEW'"), QStringList{"255"});
}

// What the windows learn of a file: how many of its records were stored, failed or are of another day. A day is
// stored whole or not at all: a file with a failed record, or a record of another day, stores nothing.
TEST_F(Converter, CountsTheRecordsAFileStoredAndStoresADayWholeOrNotAtAll) {
    std::string utf16;
    for (char c : kIndex + "\r\n" + option("4400") + "\r\n") {
        utf16 += c;
        utf16 += '\0';
    }
    const struct {
        const char* what;
        std::vector<std::string> lines;
        int stored, failed, otherDays;
    } cases[] = {
        {"every record", {kIndex, option("4400"), "SKD%TXO%2002%1%2%3%"}, 3, 0, 0},
        {"one of two records failed", {kIndex, option("")}, 0, 1, 0},
        {"no line", {}, 0, 0, 0},
        {"only failed records", {option(""), option("-1")}, 0, 2, 0},
        {"an option of the day before", {kIndex, option("4400", "1", "TXO", "2002/12/01")}, 0, 0, 1},
        {"the underlying of the next day", {"Stk%1000%加權指數%2002/12/03%1%2%3%4%5%6%7", option("4400")}, 0, 0, 1},
        {"a failed record and one of another day", {option(""), option("4400", "1", "TXO", "2003/12/02")}, 0, 1, 1},
        {"a page that is no closing data", {"<html>", "<body>Service Unavailable</body>", "</html>"}, 0, 0, 0},
        {"UTF-16 text (its Chinese bytes are no Big5, each line holds NULs)", DecodeLines(utf16), 0, 3, 0},
        {"CR-only line ends", DecodeLines(kIndex + "\r" + option("4400") + "\r"), 0, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        convert(c.lines);
        EXPECT_EQ(converter.RecordsStored(), c.stored);
        EXPECT_EQ(converter.RecordsFailed(), c.failed);
        EXPECT_EQ(converter.RecordsOfOtherDays(), c.otherDays);
        EXPECT_EQ(converter.DayStored(), c.stored > 0);
        // Nothing but the first case's records is ever in the database.
        EXPECT_EQ(rows("SELECT count(*) FROM TXO"), QStringList{"1"});
        EXPECT_EQ(rows("SELECT group_concat(\"日期\") FROM \"1000\""), QStringList{"2002-12-02"});
    }
    // A file whose name is no day has no record of its day.
    convert({kIndex, option("4400")}, DayOfFileName("2002.txt"));
    EXPECT_FALSE(converter.DayStored());
    EXPECT_EQ(converter.RecordsOfOtherDays(), 2);
}

TEST_F(Converter, AFailingInsertKeepsTheRowItWouldHaveReplaced) {
    convert({kIndex, option("4400", "258"), option("4500", "200")});
    // The database refuses one row: a close of 777.
    Query q(reader);
    q.SetSql("CREATE TRIGGER refuse BEFORE INSERT ON TXO WHEN NEW.CP = 777 BEGIN SELECT RAISE(ABORT, 'refused'); END");
    q.ExecSQL();
    convert({kIndex, option("4400", "777"), option("4500", "210")});
    EXPECT_EQ(view.log, QStringList{kFailedUnder1000});
    // The day keeps every row it had: none of the failed file is stored.
    EXPECT_EQ(rows("SELECT EP, CP FROM TXO ORDER BY EP"), (QStringList{"4400|258", "4500|200"}));
}

TEST_F(Converter, HostileIdsNameNoTableAndAreStoredNowhere) {
    convert({kIndex, option("4400")});
    const QStringList before = everything();
    const std::vector<std::string> lines = {
        option("4400", "1", "T\"O"),
        option("4400", "1", "T O"),
        option("4400", "1", "臺指"),
        option("4400", "1", "X\";DROP TABLE OpId;--"),
        "SKD%T'O%2002%1%2%3%",
        "Stk%1\"00%n%2002/12/02%1%2%3%4%5%6%7",
        "Stk%台積%n%2002/12/02%1%2%3%4%5%6%7",
        // A new option id under a hostile current underlying would carry it into OpId.
        option("4400", "1", "NEW"),
    };
    convert(lines);
    // The underlying read in the earlier file is still the current one.
    EXPECT_EQ(view.log, (QStringList{"正在轉換 2002/12/02 收盤資料 ...", kFailedUnder1000, kFailedUnder1000,
                                     kFailedUnder1000, kFailedUnder1000, kFailedUnder1000, " - 1\"00 轉檔錯誤!",
                                     " - 台積 轉檔錯誤!", " - 台積 轉檔錯誤!"}));
    EXPECT_EQ(everything(), before);
}

TEST_F(Converter, OnlyTheThreeKindsAreStoredAndOthersAddNoFailureLine) {
    convert({kIndex, option(""), "opt%TXO%臺指選擇權%2002/12/02%C%200212%4400%1%1%1%1%1%1%1%▲1%1",
             "a line without percent", "", "SKD%b d%2002%1%2%3%", "STK%1000"});
    // The failure line names the current underlying whatever the kind of the failed record.
    EXPECT_EQ(view.log, (QStringList{kFailedUnder1000, kFailedUnder1000}));
    EXPECT_EQ(view.echo.size(), 7);
    EXPECT_EQ(view.echo[3], "a line without percent");
    EXPECT_EQ(rows("SELECT count(*) FROM sqlite_master WHERE name = 'TXO'"), QStringList{"0"});
}

TEST_F(Converter, EmptyFileConvertsNothing) {
    view.log << "earlier";
    convert({});
    EXPECT_EQ(view.maximum, 0);
    EXPECT_EQ(view.position, 0);
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(rows("SELECT count(*) FROM OpId"), QStringList{"0"});
}

TEST_F(Converter, TheAutomaticWindowsLogKeepsGrowing) {
    ClosingDataConverter keeping(writer, view, false);
    keeping.ConvertFileLines({option("")}, QDate(2002, 12, 2));
    keeping.ConvertFileLines({option("")}, QDate(2002, 12, 2));
    EXPECT_EQ(view.log.size(), 4); // two opening lines, two failure lines
}

TEST_F(Converter, AnErrorOutsideARecordEndsTheFileAndKeepsNothingOfIt) {
    {
        Query q(reader);
        q.SetSql("DROP TABLE OpId");
        q.ExecSQL();
    }
    EXPECT_THROW(convert({kIndex, option("4400"), kStock}), DbError);
    EXPECT_EQ(converter.RecordsStored(), 0);
    EXPECT_EQ(rows("SELECT count(*) FROM sqlite_master WHERE name IN ('1000', '2330')"), QStringList{"0"});
    // The connection is usable again afterwards.
    writer.Reopen();
    convert({kStock});
    EXPECT_EQ(rows("SELECT count(*) FROM \"2330\""), QStringList{"1"});
}

TEST_F(Converter, AMissingLastFieldStoresEmptyTextLikeAnEmptyField) {
    // Without its last '%' the line's percent change is the rest and the change field before it is missing.
    const std::string cut = "Opt%TXO%臺指選擇權%2002/12/02%C%200212%4400%273%273%244%258%260%75%169%▲1.20";
    convert({kIndex, cut, option("4500") + "%"});
    EXPECT_EQ(rows("SELECT EP, ChangesP IS NULL, Changes IS NULL, ChangesP, Changes FROM TXO ORDER BY EP"),
              (QStringList{"4400|0|0||▲1.20", "4500|0|0|▲1.20|3%"}));
}

// ---- Database faults: the file ends with the database's error, and nothing of it is kept -----------------------

std::vector<std::string> aDayOfManySeries(const std::string& date) {
    std::vector<std::string> lines{"Stk%1000%加權指數%" + date + "%1%2%3%4%5%6%7"};
    for (int strike = 1000; strike < 9000; strike += 5)
        lines.push_back(option(std::to_string(strike), "1", "TXO", date));
    return lines;
}

TEST_F(Converter, AFullDiskEndsTheFileAndKeepsNothingOfIt) {
    convert({kIndex, option("4400")});
    // Room for a few pages more: the next day does not fit.
    LeaveRoomFor(writer, 3);
    const auto day = aDayOfManySeries("2002/12/03");
    try {
        convert(day, QDate(2002, 12, 3));
        FAIL() << "the full disk went unnoticed";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("full")) << error.message().toStdString();
    }
    // No record was logged as a bad record: the fault is the database's, not the file's.
    EXPECT_TRUE(view.log.isEmpty()) << view.log.join('\n').toStdString();
    EXPECT_EQ(converter.RecordsStored(), 0);
    EXPECT_EQ(rows("SELECT count(*) FROM TXO WHERE Dates = '2002-12-03'"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT count(*) FROM \"1000\" WHERE \"日期\" = '2002-12-03'"), QStringList{"0"});
    EXPECT_EQ(rows("SELECT count(*) FROM TXO WHERE Dates = '2002-12-02'"), QStringList{"1"});
}

TEST_F(Converter, ADatabaseLockedByAnotherProgramEndsTheFileBeforeItsFirstRecord) {
    ForeignLock lock;
    WaitForLocks(writer);
    EXPECT_THROW(
        try {
            convert({kIndex, option("4400")});
        } catch (const DbError& error) {
            EXPECT_TRUE(error.message().contains("locked")) << error.message().toStdString();
            throw;
        },
        DbError);
    EXPECT_EQ(converter.RecordsStored(), 0);
    lock.Release();
    convert({kIndex, option("4400")});
    EXPECT_EQ(converter.RecordsStored(), 2);
    EXPECT_EQ(rows("SELECT count(*) FROM TXO"), QStringList{"1"});
}

TEST_F(Converter, ADatabaseFileDeletedMeanwhileTakesNothingAndIsNotMadeAgain) {
    convert({kIndex});
    for (const char* name : {"option.mdb", "option.mdb-wal", "option.mdb-shm"})
        QFile::remove(folder.file(name));
    EXPECT_THROW(convert({kIndex, option("4400")}), DbError);
    EXPECT_EQ(converter.RecordsStored(), 0);
    EXPECT_FALSE(QFile::exists(folder.file("option.mdb")));
}

// A view that runs other work on the converter's connection while a file converts, as a window's timer would.
class MeddlingView : public RecordingView {
public:
    std::function<void()> meddle;
    void SetProgress(int p) override {
        RecordingView::SetProgress(p);
        if (p == 1 && meddle) {
            try {
                meddle();
                refusals << "ran";
            } catch (const DbError&) {
                refusals << "refused";
            }
        }
    }
    QStringList refusals;
};

TEST_F(Converter, NothingElseRunsOnTheConnectionInsideAFile) {
    MeddlingView meddling;
    ClosingDataConverter busy(writer, meddling, true);
    Query other(writer);
    const std::vector<std::function<void()>> intruders = {
        [&] {
            other.SetSql("SELECT count(*) FROM OpId");
            other.Open();
        },
        [&] {
            other.SetSql("DELETE FROM OpId");
            other.ExecSQL();
        },
        [&] { writer.Reopen(); },
        [&] { busy.ConvertFileLines({kStock}, QDate(2002, 12, 2)); },
    };
    for (const auto& intruder : intruders) {
        meddling.meddle = intruder;
        busy.ConvertFileLines({kIndex, option("4400"), option("4500")}, QDate(2002, 12, 2));
    }
    EXPECT_EQ(meddling.refusals, (QStringList{"refused", "refused", "refused", "refused"}));
    // Every file was stored whole, and the connection serves everyone again afterwards.
    EXPECT_EQ(rows("SELECT EP FROM TXO ORDER BY EP"), (QStringList{"4400", "4500"}));
    EXPECT_EQ(rows("SELECT count(*) FROM sqlite_master WHERE name = '2330'"), QStringList{"0"});
    other.SetSql("SELECT count(*) FROM OpId");
    other.Open();
    EXPECT_EQ(other.FieldAsString(other.FieldNames().first()), "1");
}

TEST_F(Converter, ReadsABig5FileWithCrlf) {
    writeBig5File(folder.file("20021202.txt"), kStock + "\r\n" + option("45", "1.5", "CAO") + "\r\n");
    convert(LoadLines(folder.file("20021202.txt")));
    EXPECT_TRUE(view.log.isEmpty());
    EXPECT_EQ(rows("SELECT OpName, StkId FROM OpId"), QStringList{"臺指選擇權|2330"});
    EXPECT_EQ(rows("SELECT ChangesP, Changes FROM CAO"), QStringList{"▲1.20|3"});
}

} // namespace
