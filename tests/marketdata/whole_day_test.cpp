// A day of closing data is stored whole or not at all, through the windows a user works: the automatic update
// against the data server, the manual download, and the manual conversion of the files in Doc3. Each case spoils
// one day's file, its transfer, or the list that names it. The first run stores nothing of that day and nothing
// after it, names the file or list and what failed in its last words, and never says it is done; a second run
// with the healthy file and lists stores every day exactly as a run of healthy files does, table by table.

#include "app/fm01.h"
#include "db/frmDb.h"
#include "download_fixture.h"
#include "marketdata/closingdata.h"
#include "marketdata/fnstk305.h"
#include "marketdata/fnstk306.h"
#include "marketdata/fnstk308.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/grid/spread.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

QString fileName(const QDate& day) {
    return day.toString(QStringLiteral("yyyyMMdd'.txt'"));
}

// The healthy file of a day: the shipped sample of that day, or for a day without one the sample of
// 2 December 2002 dated that day.
QByteArray healthyFile(const QDate& day) {
    const QDate sampled(2002, 12, 2);
    QFile sample(QStringLiteral(KESTROVA_SOURCE_DIR "/data/Doc3/") + fileName(day));
    if (sample.exists()) {
        sample.open(QIODevice::ReadOnly);
        return sample.readAll();
    }
    QFile first(QStringLiteral(KESTROVA_SOURCE_DIR "/data/Doc3/") + fileName(sampled));
    first.open(QIODevice::ReadOnly);
    return first.readAll().replace(sampled.toString("yyyy/MM/dd").toLatin1(), day.toString("yyyy/MM/dd").toLatin1());
}

// The records of a file that carry a trade date.
int datedRecords(const QByteArray& file) {
    int count = 0;
    for (const QByteArray& line : file.split('\n'))
        count += line.startsWith("Opt%") || line.startsWith("Stk%");
    return count;
}

// The file as a transfer that broke off inside line `line` (from 1) leaves it: the lines before it whole, then
// the first `kept` bytes of that line.
QByteArray brokenOffInLine(const QByteArray& file, int line, qsizetype kept) {
    const QList<QByteArray> lines = file.split('\n');
    qsizetype at = 0;
    for (int i = 0; i < line - 1; ++i)
        at += lines[i].size() + 1;
    return file.left(at + kept);
}

// Cut inside its middle line.
QByteArray cutInsideAMiddleLine(const QByteArray& file) {
    const int middle = int(file.count('\n') / 2) + 1;
    return brokenOffInLine(file, middle, file.split('\n')[middle - 1].size() / 2);
}

// Cut exactly at the end of a line in its middle: every line that arrived is whole.
QByteArray cutAtAMiddleLineEnd(const QByteArray& file) {
    return brokenOffInLine(file, int(file.count('\n') / 2) + 1, 0);
}

// Nothing of it.
QByteArray nothing(const QByteArray&) {
    return {};
}

// A byte more or less than the file: what a length that disagrees with it by one byte counts.
QByteArray aByteMore(const QByteArray& file) {
    return file + 'x';
}
QByteArray aByteLess(const QByteArray& file) {
    return file.chopped(1);
}

// Cut after line 400, inside the first characters of the next line ("Op": a line of no known kind).
QByteArray cutInsideTheNextLinesKind(const QByteArray& file) {
    return brokenOffInLine(file, 401, 2);
}

// Cut inside the last field of an option's quote ("-70" arrives as "-7") and inside the month number of an
// underlying's day ("12" arrives as "1"): each line loses its last digit and line end.
QByteArray cutInsideAnOptionsLastField(const QByteArray& file) {
    return brokenOffInLine(file, 3, file.split('\n')[2].size() - 2);
}
QByteArray cutInsideAnUnderlyingsMonth(const QByteArray& file) {
    return brokenOffInLine(file, 462, file.split('\n')[461].size() - 2);
}

// The file without the last bytes of its last line: the day's last record is cut short.
QByteArray cutInsideItsLastLine(const QByteArray& file) {
    return file.chopped(8);
}

// Records that cannot be stored put among the good ones: a strike with a letter in it, an option quote with too
// few fields, an underlying's day with too many.
QByteArray withMalformedLines(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    const QByteArray date = lines[0].split('%')[3];
    lines.insert(100, "Opt%TXO%TXO%" + date + "%C%200212%44O0%1%1%1%1%1%1%1%+1%1\r");
    lines.insert(200, "Opt%TXO%TXO%" + date + "%C%200212%4400%1%1\r");
    lines.insert(300, "Stk%2330%TSMC%" + date + "%45.1%45.6%46%44.9%52000%49%12%7\r");
    return lines.join('\n');
}

// The reference underlying's day (the first line) with a volume of 20 digits.
QByteArray withHugeIndexVolume(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    QList<QByteArray> fields = lines[0].split('%');
    fields[8] = "12345678901234567890";
    lines[0] = fields.join('%');
    return lines.join('\n');
}

// The file as an editor saves it again: UTF-8 with a byte-order mark.
QByteArray asUtf8WithMark(const QByteArray& file) {
    QByteArray utf8 = "\xEF\xBB\xBF";
    for (const std::string& line : closingdata::DecodeLines(file.toStdString()))
        utf8 += QByteArray::fromStdString(line) + "\r\n";
    return utf8;
}

// A UTF-8 byte-order mark before the Big5 text: its Chinese names are no UTF-8.
QByteArray withMarkBeforeBig5(const QByteArray& file) {
    return "\xEF\xBB\xBF" + file;
}

// A byte that is no Big5 before the option's name on line 300, as a transfer error leaves it.
QByteArray withAStrayByte(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    lines[299].insert(8, '\xFF');
    return lines.join('\n');
}

// Bytes of no closing data at the start of the option quote on line 300: a NUL, or a byte-order mark written into
// the middle of the file.
QByteArray withANulAtALinesStart(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    lines[299].prepend('\0');
    return lines.join('\n');
}
QByteArray withAMarkAtALinesStart(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    lines[299].prepend("\xEF\xBB\xBF");
    return lines.join('\n');
}

// The whole file, but for the line end of its last line.
QByteArray withoutItsLastLineEnd(const QByteArray& file) {
    return file.chopped(2);
}

// Dates with a time of day or blanks and tabs around them, and numbers with a tab beside them: the same day.
QByteArray withBlanksAndTimesAroundFields(const QByteArray& file) {
    QList<QByteArray> lines = file.split('\n');
    for (QByteArray& line : lines) {
        QList<QByteArray> fields = line.split('%');
        if (line.startsWith("Stk%")) {
            fields[3] += " 00:00:00";
            fields[4] = "\t" + fields[4];
        } else if (line.startsWith("Opt%")) {
            fields[3] = " " + fields[3] + "\t";
            fields[6] += "\t";
        }
        line = fields.join('%');
    }
    return lines.join('\n');
}

// How the spoiled day's transfer goes. Where a length of the server disagrees with the file, the spoiled file's
// size is the length it gives.
enum class Transfer {
    Whole,                  // the server sends the spoiled file whole, with its length
    CutWithoutLength,       // the server sends the healthy file and breaks off where the spoiled one ends, no length
    CutWithLength,          // the server announces the healthy file's length and breaks off half way
    HttpPartialContent,     // "206 Partial Content": the spoiled file (a part of the healthy one) with its length
    HttpLengthDisagrees,    // Content-Length gives the spoiled file's size, the healthy file is sent whole
    FtpCutWithoutSize,      // by FTP: SIZE refused, the healthy file broken off where the spoiled one ends, then
                            // "226"; the listing gives the healthy file's size
    FtpCutWithoutAnyLength, // the same, with a listing line that gives no size
    FtpSizeDisagrees,       // SIZE answers the spoiled file's size, the healthy file is sent whole
    FtpListingDisagrees,    // SIZE refused, the listing gives the spoiled file's size, the healthy file sent whole
    FtpOpeningDisagrees,    // the reply opening the transfer gives the spoiled file's size, the healthy file sent
    FtpOpeningInCapitals,   // the same, the reply writing "(N Bytes)"
    EmptyWithItsLength,     // the spoiled file (empty) with "Content-Length: 0"
    FtpEmptyWithItsSize,    // by FTP, the spoiled file (empty): SIZE 0, a listed size 0 and an empty transfer
    FarLongerThanItsLength, // Content-Length gives the healthy file's size, and kMoreBytes follow the file
    FtpFarLongerThanItsSize // SIZE and the listing give the healthy file's size, and kMoreBytes follow the file
};

// What a server that goes on sending sends after the file, as long as the client reads.
constexpr qint64 kMoreBytes = 64 << 20;

// How the list that names the spoiled day goes: by HTTP the month list or the day list of its month, by FTP the
// listing of /optdata or of the month's folder (and of /stkdata's, which the manual download lists).
enum class ListFault {
    None,
    EmptyMonthList,        // the month list: "200 OK" with "Content-Length: 0"
    EmptyDayList,          // the day list the same
    EmptyChunkedDayList,   // the day list as a chunked body of no bytes
    LineEndsAfterEachHash, // "20021128.txt#\r\n20021129.txt#\r\n"
    AMarkBeforeTheList,    // a byte-order mark before the first name
    ANulBeforeAName,       // a NUL before the spoiled day's name
    NameInCapitals,        // the spoiled day listed and served as "YYYYMMDD.TXT"
    FtpEmptyRootListing,   // LIST of /optdata sends nothing, then "226"
    FtpUnixRootListing,    // /optdata listed in the Unix style
    FtpRootListingCut,     // the listing of /optdata cut inside the last month's name, then "226"
    FtpEmptyListing,       // LIST of the month's folder sends nothing, then "226"
    FtpListingCut,         // the listing of the month's folder cut inside the spoiled day's name, then "226"
    FtpNameInCapitals,     // the spoiled day listed and served as "YYYYMMDD.TXT"
};

struct SpoiledDay {
    const char* name;
    QList<QDate> storedBefore; // stored before the runs (by the update) or ticked too (in the manual conversion)
    QList<QDate> offered;      // the days after them, one of them spoiled
    QDate spoiled;
    // What arrives in Doc3 from the healthy file of the spoiled day.
    std::function<QByteArray(const QByteArray&)> spoil;
    Transfer transfer;
    // What the last words say of the spoiled file; empty when it is stored whole at once.
    std::function<QString()> failure;
    ListFault list = ListFault::None;
};

void PrintTo(const SpoiledDay& spoiled, std::ostream* os) {
    *os << spoiled.name;
}

const QDate kDec2(2002, 12, 2), kDec3(2002, 12, 3), kDec4(2002, 12, 4), kDec5(2002, 12, 5);
const QDate kNov28(2002, 11, 28), kNov29(2002, 11, 29);

// 2 December stored, 3 to 5 December offered, the 4th spoiled.
SpoiledDay inDecember(const char* name, std::function<QByteArray(const QByteArray&)> spoil, Transfer transfer,
                      std::function<QString()> failure) {
    return {name, {kDec2}, {kDec3, kDec4, kDec5}, kDec4, std::move(spoil), transfer, std::move(failure)};
}

// What the last words say of the spoiled file of 4 December: how many records failed and the first of their
// lines.
std::function<QString()> recordsFailed(int count, const char* firstLines) {
    return [count, firstLines] {
        return QStringLiteral("20021204.txt 有 %1 筆資料轉檔錯誤,在第 %2 行")
                   .arg(count)
                   .arg(QString::fromUtf8(firstLines)) +
               (count > 3 ? QStringLiteral("等") : QString());
    };
}

std::function<QString()> downloadFailed() {
    return [] { return QStringLiteral("有 1 個檔案下載失敗(20021204.txt)"); };
}

// 28 November stored, 29 November to 3 December offered; the list that names the 29th spoiled, so that December
// is listed after the month it holds back. `failure`: what the last words say.
SpoiledDay ofNovembersList(const char* name, ListFault list, const char* failure) {
    std::function<QString()> said;
    if (failure)
        said = [failure] { return QString::fromUtf8(failure); };
    return {name, {kNov28}, {kNov29, kDec2, kDec3}, kNov29, nullptr, Transfer::Whole, said, list};
}

// A file holding every record of another day's file.
QByteArray dayBefore(const QByteArray&) {
    return healthyFile(kDec3);
}
QByteArray dayBeforeMonthsEnd(const QByteArray&) {
    return healthyFile(kNov28);
}

const SpoiledDay kCases[] = {
    inDecember("CutWithALength", nullptr, Transfer::CutWithLength, downloadFailed()),
    inDecember("EmptyWithoutALength", nothing, Transfer::CutWithoutLength, downloadFailed()),
    inDecember("APartOfTheFileAsPartialContent", cutAtAMiddleLineEnd, Transfer::HttpPartialContent, downloadFailed()),
    inDecember("ALengthShorterThanTheFileByHttp", cutAtAMiddleLineEnd, Transfer::HttpLengthDisagrees, downloadFailed()),
    inDecember("ASizeShorterThanTheFileByFtp", cutAtAMiddleLineEnd, Transfer::FtpSizeDisagrees, downloadFailed()),
    inDecember("AnOpeningReplyShorterThanTheFileByFtp", cutAtAMiddleLineEnd, Transfer::FtpOpeningDisagrees,
               downloadFailed()),
    inDecember("CutAtALineEndByFtpWithAListedSizeOnly", cutAtAMiddleLineEnd, Transfer::FtpCutWithoutSize,
               downloadFailed()),
    inDecember("CutInsideALineByFtpWithoutAnyLength", cutInsideAMiddleLine, Transfer::FtpCutWithoutAnyLength,
               downloadFailed()),
    inDecember("AByteShorterThanItsListedSizeByFtp", aByteMore, Transfer::FtpListingDisagrees, downloadFailed()),
    inDecember("AByteLongerThanItsListedSizeByFtp", aByteLess, Transfer::FtpListingDisagrees, downloadFailed()),
    inDecember("CutInsideTheNextLinesKindWithoutALength", cutInsideTheNextLinesKind, Transfer::CutWithoutLength,
               downloadFailed()),
    inDecember("CutInsideAnOptionsLastFieldWithoutALength", cutInsideAnOptionsLastField, Transfer::CutWithoutLength,
               downloadFailed()),
    inDecember("CutInsideAnUnderlyingsMonthWithoutALength", cutInsideAnUnderlyingsMonth, Transfer::CutWithoutLength,
               downloadFailed()),
    inDecember("CutByFtpWithoutASize", cutInsideAMiddleLine, Transfer::FtpCutWithoutSize, downloadFailed()),
    inDecember("CutInsideItsLastLine", cutInsideItsLastLine, Transfer::Whole, recordsFailed(1, "741")),
    inDecember("MalformedLines", withMalformedLines, Transfer::Whole, recordsFailed(3, "101、201、301")),
    inDecember("AHugeVolumeOfTheReferenceUnderlying", withHugeIndexVolume, Transfer::Whole, recordsFailed(1, "1")),
    inDecember("AByteOrderMarkBeforeBig5", withMarkBeforeBig5, Transfer::Whole,
               [] { return recordsFailed(datedRecords(healthyFile(kDec4)), "1、2、3")(); }),
    inDecember("AStrayByte", withAStrayByte, Transfer::Whole, recordsFailed(1, "300")),
    inDecember("RecordsOfTheDayBefore", dayBefore, Transfer::Whole,
               [] {
                   return QStringLiteral("20021204.txt 有 %1 筆資料不是 2002/12/04 的資料,在第 1、2、3 行等")
                       .arg(datedRecords(dayBefore({})));
               }),
    {"RecordsOfTheDayBeforeAcrossAMonthsEnd",
     {kNov28},
     {kNov29, kDec2, kDec3},
     kNov29,
     dayBeforeMonthsEnd,
     Transfer::Whole,
     [] {
         return QStringLiteral("20021129.txt 有 %1 筆資料不是 2002/11/29 的資料")
             .arg(datedRecords(dayBeforeMonthsEnd({})));
     }},
    inDecember("AByteOrderMark", asUtf8WithMark, Transfer::Whole, nullptr),
    inDecember("DatesWithBlanksAndATime", withBlanksAndTimesAroundFields, Transfer::Whole, nullptr),
    inDecember("ANulAtARecordsStart", withANulAtALinesStart, Transfer::Whole, recordsFailed(1, "300")),
    inDecember("AByteOrderMarkAtARecordsStart", withAMarkAtALinesStart, Transfer::Whole, recordsFailed(1, "300")),
    inDecember("WholeWithoutItsLastLineEnd", withoutItsLastLineEnd, Transfer::Whole, nullptr),
    inDecember("AnOpeningReplyInCapitalsShorterThanTheFileByFtp", cutAtAMiddleLineEnd, Transfer::FtpOpeningInCapitals,
               downloadFailed()),
    inDecember("EmptyWithItsLength", nothing, Transfer::EmptyWithItsLength, downloadFailed()),
    inDecember("EmptyWithItsSizeByFtp", nothing, Transfer::FtpEmptyWithItsSize, downloadFailed()),
    inDecember("FarLongerThanItsLength", nullptr, Transfer::FarLongerThanItsLength, downloadFailed()),
    inDecember("FarLongerThanItsSizeByFtp", nullptr, Transfer::FtpFarLongerThanItsSize, downloadFailed()),
    ofNovembersList("AnEmptyMonthList", ListFault::EmptyMonthList, "月份清單中沒有任何月份"),
    ofNovembersList("AnEmptyDayList", ListFault::EmptyDayList, "有 1 個檔案下載失敗(200211 日期清單是空的)"),
    ofNovembersList("AnEmptyChunkedDayList", ListFault::EmptyChunkedDayList,
                    "有 1 個檔案下載失敗(200211 日期清單是空的)"),
    ofNovembersList("LineEndsAfterEachHash", ListFault::LineEndsAfterEachHash, nullptr),
    ofNovembersList("AByteOrderMarkBeforeTheDayList", ListFault::AMarkBeforeTheList, nullptr),
    ofNovembersList("ANulBeforeAName", ListFault::ANulBeforeAName,
                    "有 1 個檔案下載失敗(200211 日期清單有 1 個無法使用的檔名)"),
    ofNovembersList("ANameInCapitals", ListFault::NameInCapitals, nullptr),
    ofNovembersList("AnEmptyRootListing", ListFault::FtpEmptyRootListing, "月份清單中沒有任何月份"),
    ofNovembersList("AUnixStyleRootListing", ListFault::FtpUnixRootListing, "月份清單中沒有任何月份"),
    ofNovembersList("ARootListingCutInsideALine", ListFault::FtpRootListingCut, "月份清單下載失敗"),
    ofNovembersList("AnEmptyMonthListing", ListFault::FtpEmptyListing, "有 1 個檔案下載失敗(200211 日期清單是空的)"),
    ofNovembersList("AMonthListingCutInsideALine", ListFault::FtpListingCut, "有 1 個檔案下載失敗(200211 日期清單)"),
    ofNovembersList("ANameInCapitalsByFtp", ListFault::FtpNameInCapitals, nullptr),
};

// Every row the converters write (OpId, StkD, the option and underlying tables), table by table, each row its
// fields joined by '|', sorted.
using Tables = std::map<QString, QStringList>;

Tables convertedTables(Connection& connection) {
    Query q(connection);
    q.SetSql(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    q.Open();
    QStringList tables;
    for (; !q.Eof(); q.Next()) {
        const QString name = q.FieldAsString(QStringLiteral("name"));
        const std::string id = name.toStdString();
        if (name == QLatin1String("OpId") || name == QLatin1String("StkD") || closingdata::IsOptionId(id) ||
            closingdata::IsUnderlyingId(id))
            tables << name;
    }
    Tables all;
    for (const QString& table : tables) {
        q.Close();
        q.SetSql(QStringLiteral("SELECT * FROM %1").arg(Query::QuoteName(table)));
        q.Open();
        const QStringList columns = q.FieldNames();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList fields;
            for (const QString& column : columns)
                fields << q.FieldAsString(column);
            rows << fields.join(QLatin1Char('|'));
        }
        rows.sort();
        all[table] = rows;
    }
    q.Close();
    return all;
}

void convertHealthy(Connection& connection, const QList<QDate>& days) {
    ConversionView silent;
    ClosingDataConverter converter(connection, silent, true);
    for (const QDate& day : days)
        converter.ConvertFileLines(closingdata::DecodeLines(healthyFile(day).toStdString()), day);
}

// What a database made from the template holds after a run of the healthy files of these days.
Tables healthyRun(QList<QDate> days) {
    std::sort(days.begin(), days.end());
    const QString path = QStringLiteral("healthy.mdb");
    QFile::remove(path);
    QFile::copy(QStringLiteral(KESTROVA_TEMPLATE_DB), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    Connection connection(QStringLiteral("healthy"), path);
    convertHealthy(connection, days);
    return convertedTables(connection);
}

// Compares option.mdb with a run of the healthy files of these days, table by table: each table that differs is
// named with its first row that differs.
void expectStoredAsHealthyRun(const QList<QDate>& days) {
    Connection reader(QStringLiteral("reader"), QStringLiteral("option.mdb"));
    const Tables stored = convertedTables(reader);
    const Tables healthy = healthyRun(days);
    QStringList tables;
    for (const auto& [table, rows] : healthy)
        tables << table;
    for (const auto& [table, rows] : stored)
        if (!healthy.count(table))
            tables << table;
    for (const QString& table : tables) {
        const QStringList have = stored.count(table) ? stored.at(table) : QStringList();
        const QStringList want = healthy.count(table) ? healthy.at(table) : QStringList();
        if (have == want)
            continue;
        qsizetype i = 0;
        while (i < have.size() && i < want.size() && have[i] == want[i])
            ++i;
        ADD_FAILURE() << "table " << table.toStdString() << ": " << have.size() << " rows stored, " << want.size()
                      << " by the healthy files; first difference: stored \"" << have.value(i).toStdString()
                      << "\", healthy \"" << want.value(i).toStdString() << "\"";
    }
}

QList<QDate> before(const QList<QDate>& days, const QDate& day) {
    QList<QDate> earlier;
    for (const QDate& d : days)
        if (d < day)
            earlier << d;
    return earlier;
}

// The run's last words say what failed and never that it is done.
void expectFailureSaid(const QString& message, const QString& status, const QString& failure) {
    EXPECT_TRUE(message.contains(failure)) << message.toStdString() << "\nlacks " << failure.toStdString();
    for (const QString& words : {message, status})
        EXPECT_FALSE(words.contains(QStringLiteral("完成")) || words.contains(QStringLiteral("恭喜")))
            << words.toStdString();
}

// Whether the spoiled day fails before it arrives whole in Doc3: a transfer that failed, or a list that failed to
// name it. Such a day is fetched again by the next run; a file that arrived whole would arrive the same again.
bool failsInTransfer(const SpoiledDay& c) {
    return c.list != ListFault::None ? bool(c.failure) : c.transfer != Transfer::Whole;
}

bool byFtp(const SpoiledDay& c) {
    switch (c.list) {
    case ListFault::FtpEmptyRootListing:
    case ListFault::FtpUnixRootListing:
    case ListFault::FtpRootListingCut:
    case ListFault::FtpEmptyListing:
    case ListFault::FtpListingCut:
    case ListFault::FtpNameInCapitals:
        return true;
    default:
        break;
    }
    switch (c.transfer) {
    case Transfer::FtpCutWithoutSize:
    case Transfer::FtpCutWithoutAnyLength:
    case Transfer::FtpSizeDisagrees:
    case Transfer::FtpListingDisagrees:
    case Transfer::FtpOpeningDisagrees:
    case Transfer::FtpOpeningInCapitals:
    case Transfer::FtpEmptyWithItsSize:
    case Transfer::FtpFarLongerThanItsSize:
        return true;
    default:
        return false;
    }
}

// The lists that only the automatic update reads: the manual download lists a month's days.
bool onlyTheUpdateLists(const SpoiledDay& c) {
    switch (c.list) {
    case ListFault::EmptyMonthList:
    case ListFault::FtpEmptyRootListing:
    case ListFault::FtpUnixRootListing:
    case ListFault::FtpRootListingCut:
        return true;
    default:
        return false;
    }
}

// The data server of a case: by HTTP the month list, the day lists and the files; by FTP the month folders of
// /optdata (and of /stkdata, which the manual download lists). It offers the month of the last stored day and
// the offered days.
class DataServer {
public:
    DataServer(DownloadWorld& world, const SpoiledDay& c) : world_(world), c_(c) {
        for (const QDate& day : c.storedBefore + c.offered)
            months_[day.toString("yyyyMM")] << fileName(day);
        putLists();
        for (const QDate& day : c.storedBefore + c.offered)
            serve(day, healthyFile(day));
    }

    // The spoiled day as the case has it: its file spoiled, its transfer broken off, or the list that names it
    // spoiled.
    void spoil() {
        if (c_.list != ListFault::None) {
            spoilList();
            return;
        }
        const QByteArray spoiled = c_.spoil ? c_.spoil(healthyFile(c_.spoiled)) : QByteArray();
        const QByteArray size = QByteArray::number(spoiled.size());
        switch (c_.transfer) {
        case Transfer::Whole:
        case Transfer::EmptyWithItsLength:
        case Transfer::FtpEmptyWithItsSize:
            serve(c_.spoiled, spoiled);
            break;
        case Transfer::CutWithoutLength:
            world_.http1.put(httpFile(c_.spoiled) + ".cut", size);
            break;
        case Transfer::CutWithLength:
            world_.http1.put(httpFile(c_.spoiled) + ".broken", "");
            break;
        case Transfer::HttpPartialContent:
            world_.http1.put(httpFile(c_.spoiled), spoiled);
            world_.http1.put(httpFile(c_.spoiled) + ".status", "206");
            break;
        case Transfer::HttpLengthDisagrees:
            world_.http1.put(httpFile(c_.spoiled) + ".length", size);
            break;
        case Transfer::FtpCutWithoutSize:
            ftpControl(".cut", size);
            break;
        case Transfer::FtpCutWithoutAnyLength:
            ftpControl(".cut", size);
            ftpControl(".listsize", "-");
            break;
        case Transfer::FtpSizeDisagrees:
            ftpControl(".size", size);
            break;
        case Transfer::FtpListingDisagrees:
            ftpControl(".size", "-");
            ftpControl(".listsize", size);
            break;
        case Transfer::FtpOpeningDisagrees:
            ftpControl(".opening", size);
            break;
        case Transfer::FtpOpeningInCapitals:
            ftpControl(".opening", size + " Bytes");
            break;
        case Transfer::FarLongerThanItsLength:
            world_.http1.put(httpFile(c_.spoiled) + ".longer", QByteArray::number(kMoreBytes));
            break;
        case Transfer::FtpFarLongerThanItsSize:
            ftpControl(".longer", QByteArray::number(kMoreBytes));
            break;
        }
    }
    // The server answers well again.
    void heal() {
        putLists();
        for (const char* control : {".listcut", ".unix"}) {
            world_.ftp.remove(QStringLiteral("optdata/") + control);
            for (const char* root : {"optdata/", "stkdata/"})
                world_.ftp.remove(root + c_.spoiled.toString("yyyyMM'/'") + control);
        }
        world_.http1.remove(dayListFile(c_.spoiled) + ".chunked");
        serve(c_.spoiled, healthyFile(c_.spoiled));
        for (const char* control : {".cut", ".broken", ".status", ".length", ".longer"})
            world_.http1.remove(httpFile(c_.spoiled) + control);
        for (const char* control : {".cut", ".size", ".listsize", ".opening", ".longer"})
            world_.ftp.remove(c_.spoiled.toString("'optdata/'yyyyMM'/'") + control);
    }

    void serve(const QDate& day, const QByteArray& body) {
        world_.http1.put(httpFile(day), body);
        world_.ftp.put(day.toString("'optdata/'yyyyMM'/'") + fileName(day), body);
        world_.ftp.put(day.toString("'stkdata/'yyyyMM'/'") + fileName(day), "listed only");
    }

    // How far a server that goes on sending got before the client stopped reading: the bytes it sent of the
    // spoiled day's answer, and of the file itself.
    qint64 bytesSent() const {
        const LoopbackServer& server = byFtp(c_) ? static_cast<const LoopbackServer&>(world_.ftp) : world_.http1;
        const QStringList sent = server.log(QStringLiteral("sent.log"));
        return sent.isEmpty() ? 0 : sent.back().section(QLatin1Char(' '), -1).toLongLong();
    }

private:
    static QString httpFile(const QDate& day) { return day.toString("'Optdata1/'yyyyMM'/'") + fileName(day); }
    static QString dayListFile(const QDate& day) { return day.toString("'Opt/stkyymmdd.asp@gyymm='yyyyMM"); }
    // A control line of the spoiled day's month folder on the FTP host, naming its file.
    void ftpControl(const char* control, const QByteArray& word) {
        world_.ftp.put(c_.spoiled.toString("'optdata/'yyyyMM'/'") + control,
                       fileName(c_.spoiled).toLatin1() + ' ' + word + '\n');
    }
    // The HTTP month list and day lists, each name followed by `separator`.
    void putLists(const QByteArray& separator = "#") {
        world_.http1.put("Opt/stkyymm.asp", months_.keys().join(QLatin1Char('#')).toLatin1() + "#");
        for (auto month = months_.cbegin(); month != months_.cend(); ++month)
            world_.http1.put("Opt/stkyymmdd.asp@gyymm=" + month.key(),
                             month.value().join(separator).toLatin1() + separator);
    }
    // The spoiled day's month list, its day list, or its file under a name in capitals.
    void spoilList() {
        const QString month = c_.spoiled.toString("yyyyMM");
        const QByteArray healthy = months_[month].join('#').toLatin1() + '#';
        const QByteArray name = fileName(c_.spoiled).toLatin1();
        const QByteArray capitals = name.left(8) + ".TXT";
        const QString monthFolders[] = {"optdata/" + month + "/", "stkdata/" + month + "/"};
        switch (c_.list) {
        case ListFault::None:
            break;
        case ListFault::EmptyMonthList:
            world_.http1.put("Opt/stkyymm.asp", "");
            break;
        case ListFault::EmptyDayList:
            world_.http1.put(dayListFile(c_.spoiled), "");
            break;
        case ListFault::EmptyChunkedDayList:
            world_.http1.put(dayListFile(c_.spoiled), "");
            world_.http1.put(dayListFile(c_.spoiled) + ".chunked", "");
            break;
        case ListFault::LineEndsAfterEachHash:
            putLists("#\r\n");
            break;
        case ListFault::AMarkBeforeTheList:
            world_.http1.put(dayListFile(c_.spoiled), "\xEF\xBB\xBF" + healthy);
            break;
        case ListFault::ANulBeforeAName:
            world_.http1.put(dayListFile(c_.spoiled), QByteArray(healthy).replace(name, '\0' + name));
            break;
        case ListFault::NameInCapitals:
            world_.http1.put(dayListFile(c_.spoiled), QByteArray(healthy).replace(name, capitals));
            world_.http1.remove(httpFile(c_.spoiled));
            world_.http1.put(c_.spoiled.toString("'Optdata1/'yyyyMM'/'") + capitals, healthyFile(c_.spoiled));
            break;
        case ListFault::FtpEmptyRootListing:
            world_.ftp.put("optdata/.listcut", "0\n");
            break;
        case ListFault::FtpUnixRootListing:
            world_.ftp.put("optdata/.unix", "");
            break;
        case ListFault::FtpRootListingCut: {
            // Three characters into the last month's name.
            const QString last = months_.lastKey();
            world_.ftp.put("optdata/.listcut", last.toLatin1() + " 42\n");
            break;
        }
        case ListFault::FtpEmptyListing:
            for (const QString& folder : monthFolders)
                world_.ftp.put(folder + ".listcut", "0\n");
            break;
        case ListFault::FtpListingCut:
            // Six characters into the name: "200211".
            for (const QString& folder : monthFolders)
                world_.ftp.put(folder + ".listcut", name + " 45\n");
            break;
        case ListFault::FtpNameInCapitals:
            for (const QString& folder : monthFolders) {
                world_.ftp.remove(folder + QString::fromLatin1(name));
                world_.ftp.put(folder + QString::fromLatin1(capitals),
                               folder.startsWith("optdata") ? healthyFile(c_.spoiled) : "listed only");
            }
            break;
        }
    }

    DownloadWorld& world_;
    const SpoiledDay& c_;
    QMap<QString, QStringList> months_;
};

// A server that goes on sending past the length it gave is read no further than its first byte too many: it got
// out of the file and its tail no more than the connection holds on its way, far less than the tail.
void expectStoppedEarly(const DataServer& server, const SpoiledDay& c) {
    if (c.transfer == Transfer::FarLongerThanItsLength || c.transfer == Transfer::FtpFarLongerThanItsSize) {
        EXPECT_GT(server.bytesSent(), 0);
        EXPECT_LT(server.bytesSent(), kMoreBytes / 2);
    }
}

// The automatic update fetches the files from the data server.
class WholeDayFetched : public ::testing::TestWithParam<SpoiledDay> {};

TEST_P(WholeDayFetched, ThroughTheAutomaticUpdate) {
    const SpoiledDay& c = GetParam();
    DownloadWorld world;
    convertHealthy(fmDb->ADOConnection3, c.storedBefore);
    DataServer server(world, c);
    server.spoil();

    QPointer<Tfmstk306> window = new Tfmstk306(frm01);
    window->show();
    QPushButton* station = byFtp(c) ? window->cmbAuto3 : window->cmbAuto1;
    QTest::mouseClick(station, Qt::LeftButton);
    if (c.failure) {
        // Nothing of the spoiled day, nor of any day after it.
        QList<QDate> before = c.storedBefore;
        for (const QDate& day : c.offered)
            if (day < c.spoiled)
                before << day;
        expectStoredAsHealthyRun(before);
        const QString message = world.dialogs.lastMessage();
        expectFailureSaid(message, window->StatusBar1->currentMessage(), c.failure());
        // A transfer or list that failed is promised to the next run and leaves no file; a file that arrived
        // whole is named with the ways on instead, as fetching it again gives the same file.
        EXPECT_EQ(message.contains(QStringLiteral("下次更新")), failsInTransfer(c)) << message.toStdString();
        EXPECT_EQ(message.contains(QStringLiteral("「手動轉檔」")), !failsInTransfer(c)) << message.toStdString();
        EXPECT_EQ(DownloadWorld::doc3().contains(fileName(c.spoiled)), !failsInTransfer(c));
        expectStoppedEarly(server, c);

        // The server answers well again: the next run fetches the day again and stores every day.
        server.heal();
        QTest::mouseClick(station, Qt::LeftButton);
    }
    expectStoredAsHealthyRun(c.storedBefore + c.offered);
    EXPECT_EQ(world.dialogs.lastMessage(), "轉換完成!");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Converts every day in Doc3 in the manual conversion window.
void convertByHand(Tfmstk308* window, const QList<QDate>& days) {
    window->dtDate1->setDate(days.front());
    window->dtDate2->setDate(days.back());
    QTest::mouseClick(window->Button1, Qt::LeftButton);
    QTest::mouseClick(window->Button4, Qt::LeftButton);
    QTest::mouseClick(window->Button2, Qt::LeftButton);
}

// The manual download fetches the ticked days of each month into Doc3; a transfer cut off is a failed download that
// leaves no file, and the next download fetches it whole. A month's list that fails is told, and shows none or
// not all of the month's days; the next connection lists them all. The manual conversion then stores every day.
class WholeDayDownloadedByHand : public ::testing::TestWithParam<SpoiledDay> {};

TEST_P(WholeDayDownloadedByHand, ThroughTheManualDownload) {
    const SpoiledDay& c = GetParam();
    DownloadWorld world;
    DataServer server(world, c);
    server.spoil();
    const QList<QDate> days = c.storedBefore + c.offered;
    QMap<QString, int> months;
    for (const QDate& day : days)
        ++months[day.toString("yyyyMM")];
    const QString listed = QStringLiteral("站台連接完成,請選擇欲下載檔案,再按下載...");

    QPointer<Tfmstk305> window = new Tfmstk305(frm01, c.spoiled);
    window->show();
    QPushButton* station = byFtp(c) ? window->btnConnect : window->Button1;
    for (auto month = months.cbegin(); month != months.cend(); ++month) {
        SCOPED_TRACE(month.key().toStdString());
        const bool spoiledMonth = month.key() == c.spoiled.toString("yyyyMM");
        window->cmbYY->setEditText(month.key().left(4));
        window->cmbMM->setEditText(month.key().mid(4));
        QTest::mouseClick(station, Qt::LeftButton);
        if (spoiledMonth && c.list != ListFault::None && c.failure) {
            EXPECT_LT(window->vaSpread2->MaxRows(), month.value());
            EXPECT_NE(window->StatusBar1->currentMessage(), listed);
            server.heal();
            QTest::mouseClick(station, Qt::LeftButton);
        }
        EXPECT_EQ(window->StatusBar1->currentMessage(), listed);
        ASSERT_EQ(window->vaSpread2->MaxRows(), month.value());
        QTest::mouseClick(window->Button4, Qt::LeftButton);
        QTest::mouseClick(window->btnHttp, Qt::LeftButton);
        if (spoiledMonth && c.list == ListFault::None && failsInTransfer(c)) {
            EXPECT_EQ(world.dialogs.lastMessage(),
                      QStringLiteral("下載失敗!%1 個檔案中有 1 個下載失敗,請看下載記錄。").arg(month.value()));
            EXPECT_TRUE(DownloadWorld::lines(window->Memo1).contains(fileName(c.spoiled) + " 下載失敗..."));
            EXPECT_FALSE(DownloadWorld::doc3().contains(fileName(c.spoiled)));
            expectStoppedEarly(server, c);
            server.heal();
            QTest::mouseClick(window->btnHttp, Qt::LeftButton);
        }
        EXPECT_EQ(world.dialogs.lastMessage(), "下載完成!");
    }
    EXPECT_EQ(DownloadWorld::doc3().size(), days.size());
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QPointer<Tfmstk308> conversion = new Tfmstk308(frm01);
    conversion->show();
    convertByHand(conversion, days);
    expectStoredAsHealthyRun(days);
    EXPECT_EQ(world.dialogs.lastMessage(), "轉檔完成!");
    conversion->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The manual conversion converts the files a download left in Doc3: every file that arrived whole (a transfer
// cut off leaves none).
class WholeDayInDoc3 : public ::testing::TestWithParam<SpoiledDay> {};

TEST_P(WholeDayInDoc3, ThroughTheManualConversion) {
    const SpoiledDay& c = GetParam();
    ScriptedDialogs dialogs;
    PermanentForms forms;
    QDir().mkdir(QStringLiteral("Doc3"));
    const QList<QDate> days = c.storedBefore + c.offered;
    auto put = [](const QDate& day, const QByteArray& content) {
        QFile file(QStringLiteral("Doc3/") + fileName(day));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    for (const QDate& day : days)
        put(day, day == c.spoiled ? c.spoil(healthyFile(day)) : healthyFile(day));

    QPointer<Tfmstk308> window = new Tfmstk308(frm01);
    window->show();
    convertByHand(window, days);
    if (c.failure) {
        expectStoredAsHealthyRun(before(days, c.spoiled));
        expectFailureSaid(dialogs.lastMessage(), window->StatusBar1->currentMessage(), c.failure());
        // The healthy file in its place: every day is stored.
        put(c.spoiled, healthyFile(c.spoiled));
        convertByHand(window, days);
    }
    expectStoredAsHealthyRun(days);
    EXPECT_EQ(dialogs.lastMessage(), "轉檔完成!");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string caseName(const ::testing::TestParamInfo<SpoiledDay>& info) {
    return info.param.name;
}

std::vector<SpoiledDay> casesWhere(bool (*keep)(const SpoiledDay&)) {
    std::vector<SpoiledDay> cases;
    for (const SpoiledDay& c : kCases)
        if (keep(c))
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SpoiledDays, WholeDayFetched, ::testing::ValuesIn(kCases), caseName);
// The transfers that the client cannot fail by itself (cut where no length is given, or whole against a length
// that disagrees; libcurl itself fails one cut short of its length), the files that arrive whole and store, and
// the month's lists.
INSTANTIATE_TEST_SUITE_P(SpoiledDays, WholeDayDownloadedByHand, ::testing::ValuesIn(casesWhere([](const SpoiledDay& c) {
                             if (c.list != ListFault::None)
                                 return !onlyTheUpdateLists(c);
                             return c.transfer != Transfer::CutWithLength && (failsInTransfer(c) || !c.failure);
                         })),
                         caseName);
INSTANTIATE_TEST_SUITE_P(SpoiledDays, WholeDayInDoc3, ::testing::ValuesIn(casesWhere([](const SpoiledDay& c) {
                             return c.list == ListFault::None && !failsInTransfer(c);
                         })),
                         caseName);

// ---- A day that cannot be stored -------------------------------------------------------------------------------

// 2 December stored; the server offers 3 to 5 December and its own file of the 4th always holds records that
// fail.
class DayThatCannotBeStored : public ::testing::Test {
protected:
    DayThatCannotBeStored() {
        convertHealthy(fmDb->ADOConnection3, {kDec2});
        offer({kDec2, kDec3, kDec4, kDec5});
        window = new Tfmstk306(frm01);
        window->show();
    }
    ~DayThatCannotBeStored() override {
        if (window)
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void offer(const QList<QDate>& days) {
        QByteArray list;
        for (const QDate& day : days) {
            list += fileName(day).toLatin1() + '#';
            world.http1.put(day.toString("'Optdata1/'yyyyMM'/'") + fileName(day),
                            day == kDec4 ? withMalformedLines(healthyFile(day)) : healthyFile(day));
        }
        world.http1.put("Opt/stkyymm.asp", "200212#");
        world.http1.put("Opt/stkyymmdd.asp@gyymm=200212", list);
    }
    void update() { QTest::mouseClick(window->cmbAuto1, Qt::LeftButton); }
    QString message() const { return world.dialogs.lastMessage(); }
    QStringList log() const { return DownloadWorld::lines(window->Memo3); }

    // The failed file named with its first failed lines, and the ways on.
    const QString failed = recordsFailed(3, "101、201、301")();
    const QString wayOn =
        QStringLiteral("請在「手動轉檔」看它的轉檔記錄,不勾選它而轉換之後的日期,或在 Doc3 中移除或換掉它");

    DownloadWorld world;
    QPointer<Tfmstk306> window;
};

// Fetching the file again gives the same file: every run says so, and how to go on, rather than that the next
// run will do. Once the user has gone on without it, the day behind the last stored one fails alone.
TEST_F(DayThatCannotBeStored, AServerFileThatAlwaysFailsNamesTheWayOnAndOnceBehindHoldsBackNoDay) {
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        update();
        expectStoredAsHealthyRun({kDec2, kDec3});
        EXPECT_EQ(message(), "更新中斷!有 1 個檔案轉檔失敗(" + failed +
                                 "),從 20021204.txt 起的資料都沒有存入。轉檔失敗的檔案本身有誤,再下載也是同一個檔"
                                 "案:" +
                                 wayOn + "。請看記錄。");
        EXPECT_EQ(
            log().mid(log().size() - 3),
            (QStringList{"20021204.txt轉檔失敗...", "20021205.txt等 20021204.txt 存入後再轉檔...",
                         "更新中斷,有 1 個檔案轉檔失敗(" + failed + "),轉檔失敗的檔案本身有誤," + wayOn + "..."}));
    }

    // The user converts the 5th by hand without the 4th; a new day comes.
    QPointer<Tfmstk308> conversion = new Tfmstk308(frm01);
    conversion->show();
    conversion->dtDate1->setDate(kDec4);
    conversion->dtDate2->setDate(kDec5);
    QTest::mouseClick(conversion->Button1, Qt::LeftButton);
    conversion->SetTickValue(2, QStringLiteral("1"));
    QTest::mouseClick(conversion->Button2, Qt::LeftButton);
    EXPECT_EQ(message(), "轉檔完成!");
    conversion->close();
    const QDate dec6(2002, 12, 6);
    offer({kDec2, kDec3, kDec4, kDec5, dec6});

    // The 4th is fetched again and fails alone: the 6th is stored.
    update();
    expectStoredAsHealthyRun({kDec2, kDec3, kDec5, dec6});
    EXPECT_EQ(message(), "部分資料沒有存入!有 1 個檔案轉檔失敗(" + failed +
                             "),其他的日期都已存入資料庫。轉檔失敗的檔案本身有誤,再下載也是同一個檔案:" + wayOn +
                             "。請看記錄。");
    EXPECT_EQ(window->StatusBar1->currentMessage(), "部分資料沒有存入!有 1 個檔案下載或轉檔失敗,請看記錄。");
    EXPECT_EQ(log().mid(log().size() - 3), (QStringList{"20021204.txt轉檔失敗...", "20021206.txt更新完成...",
                                                        "部分資料沒有存入,有 1 個檔案轉檔失敗(" + failed +
                                                            "),轉檔失敗的檔案本身有誤," + wayOn + "..."}));
}

// A failed file left in Doc3 that the server no longer lists: it is named with the ways on, and once it is
// removed the days after it are stored.
TEST_F(DayThatCannotBeStored, ALeftoverFailedFileNamesTheWayOn) {
    offer({kDec2, kDec3, kDec5});
    QFile leftover(QStringLiteral("Doc3/20021204.txt"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write(withMalformedLines(healthyFile(kDec4)));
    leftover.close();
    update();
    expectStoredAsHealthyRun({kDec2, kDec3});
    EXPECT_TRUE(message().contains("有 1 個檔案轉檔失敗(" + failed + ")")) << message().toStdString();
    EXPECT_TRUE(message().contains(wayOn)) << message().toStdString();
    EXPECT_FALSE(message().contains("下次更新")) << message().toStdString();

    ASSERT_TRUE(QFile::remove(QStringLiteral("Doc3/20021204.txt")));
    update();
    expectStoredAsHealthyRun({kDec2, kDec3, kDec5});
    EXPECT_EQ(message(), "轉換完成!");
}

} // namespace
