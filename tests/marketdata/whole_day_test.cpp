// A day of closing data is stored whole or not at all, through the windows a user works: the automatic update
// against the data server and the manual conversion of the files in Doc3. Each case spoils one day's file. The
// first run stores nothing of that day and nothing after it, names the file and what failed in
// its last words, and never says it is done; a second run with the healthy file stores every day exactly as a
// run of healthy files does, table by table.

#include "app/fm01.h"
#include "db/frmDb.h"
#include "download_fixture.h"
#include "marketdata/closingdata.h"
#include "marketdata/fnstk306.h"
#include "marketdata/fnstk308.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"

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

// The file cut inside its middle line, as a transfer that broke off there leaves it.
QByteArray cutInsideAMiddleLine(const QByteArray& file) {
    const QList<QByteArray> lines = file.split('\n');
    qsizetype at = 0;
    for (qsizetype i = 0; i < lines.size() / 2; ++i)
        at += lines[i].size() + 1;
    return file.left(at + lines[lines.size() / 2].size() / 2);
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

enum class Transfer {
    Whole,            // the server sends the spoiled file whole
    CutWithoutLength, // the server sends the healthy file and breaks off where the spoiled one ends, no length
    CutWithLength,    // the server announces the healthy file's length and breaks off half way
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

std::function<QString()> recordsFailed(int count) {
    return [count] { return QStringLiteral("20021204.txt 有 %1 筆資料轉檔錯誤").arg(count); };
}

// A file holding every record of another day's file.
QByteArray dayBefore(const QByteArray&) {
    return healthyFile(kDec3);
}
QByteArray dayBeforeMonthsEnd(const QByteArray&) {
    return healthyFile(kNov28);
}

const SpoiledDay kCases[] = {
    inDecember("CutWithALength", nullptr, Transfer::CutWithLength,
               [] { return QStringLiteral("有 1 個檔案下載失敗(20021204.txt)"); }),
    inDecember("CutWithoutALength", cutInsideAMiddleLine, Transfer::CutWithoutLength, recordsFailed(1)),
    inDecember("CutInsideItsLastLine", cutInsideItsLastLine, Transfer::Whole, recordsFailed(1)),
    inDecember("MalformedLines", withMalformedLines, Transfer::Whole, recordsFailed(3)),
    inDecember("AHugeVolumeOfTheReferenceUnderlying", withHugeIndexVolume, Transfer::Whole, recordsFailed(1)),
    inDecember(
        "RecordsOfTheDayBefore", dayBefore, Transfer::Whole,
        [] {
            return QStringLiteral("20021204.txt 有 %1 筆資料不是 2002/12/04 的資料").arg(datedRecords(dayBefore({})));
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

// The automatic update fetches the files from the data server.
class WholeDayFetched : public ::testing::TestWithParam<SpoiledDay> {};

TEST_P(WholeDayFetched, ThroughTheAutomaticUpdate) {
    const SpoiledDay& c = GetParam();
    DownloadWorld world;
    convertHealthy(fmDb->ADOConnection3, c.storedBefore);
    // The server offers the month of the last stored day and the offered days.
    QMap<QString, QStringList> months;
    for (const QDate& day : c.storedBefore + c.offered)
        months[day.toString("yyyyMM")] << fileName(day) + QLatin1Char('#');
    world.http1.put("Opt/stkyymm.asp", months.keys().join(QLatin1Char('#')).toLatin1() + "#");
    auto serve = [&](const QDate& day, const QByteArray& body) {
        world.http1.put(day.toString("'Optdata1/'yyyyMM'/'yyyyMMdd'.txt'"), body);
    };
    for (auto month = months.cbegin(); month != months.cend(); ++month)
        world.http1.put("Opt/stkyymmdd.asp@gyymm=" + month.key(), month.value().join(QString()).toLatin1());
    for (const QDate& day : c.offered)
        serve(day, healthyFile(day));
    const QString control = QStringLiteral("Optdata1/%1/%2").arg(c.spoiled.toString("yyyyMM"), fileName(c.spoiled));
    if (c.transfer == Transfer::Whole)
        serve(c.spoiled, c.spoil(healthyFile(c.spoiled)));
    else if (c.transfer == Transfer::CutWithoutLength)
        world.http1.put(control + ".cut", QByteArray::number(c.spoil(healthyFile(c.spoiled)).size()));
    else
        world.http1.put(control + ".broken", "");

    QPointer<Tfmstk306> window = new Tfmstk306(frm01);
    window->show();
    QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    if (c.failure) {
        // Nothing of the spoiled day, nor of any day after it.
        QList<QDate> before = c.storedBefore;
        for (const QDate& day : c.offered)
            if (day < c.spoiled)
                before << day;
        expectStoredAsHealthyRun(before);
        expectFailureSaid(world.dialogs.lastMessage(), window->StatusBar1->currentMessage(), c.failure());

        // The server answers well again: the next run fetches the day again and stores every day.
        serve(c.spoiled, healthyFile(c.spoiled));
        world.http1.remove(control + ".cut");
        world.http1.remove(control + ".broken");
        QTest::mouseClick(window->cmbAuto1, Qt::LeftButton);
    }
    expectStoredAsHealthyRun(c.storedBefore + c.offered);
    EXPECT_EQ(world.dialogs.lastMessage(), "轉換完成!");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The manual conversion converts the files a download left in Doc3: every case but a transfer that said it broke
// off, which leaves no file.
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
    auto convertAll = [&] {
        window->dtDate1->setDate(days.front());
        window->dtDate2->setDate(days.back());
        QTest::mouseClick(window->Button1, Qt::LeftButton);
        QTest::mouseClick(window->Button4, Qt::LeftButton);
        QTest::mouseClick(window->Button2, Qt::LeftButton);
    };
    convertAll();
    if (c.failure) {
        expectStoredAsHealthyRun(before(days, c.spoiled));
        expectFailureSaid(dialogs.lastMessage(), window->StatusBar1->currentMessage(), c.failure());
        // The healthy file in its place: every day is stored.
        put(c.spoiled, healthyFile(c.spoiled));
        convertAll();
    }
    expectStoredAsHealthyRun(days);
    EXPECT_EQ(dialogs.lastMessage(), "轉檔完成!");
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::string caseName(const ::testing::TestParamInfo<SpoiledDay>& info) {
    return info.param.name;
}

std::vector<SpoiledDay> filesLeftInDoc3() {
    std::vector<SpoiledDay> cases;
    for (const SpoiledDay& c : kCases)
        if (c.transfer != Transfer::CutWithLength)
            cases.push_back(c);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(SpoiledDays, WholeDayFetched, ::testing::ValuesIn(kCases), caseName);
INSTANTIATE_TEST_SUITE_P(SpoiledDays, WholeDayInDoc3, ::testing::ValuesIn(filesLeftInDoc3()), caseName);

} // namespace
