#pragma once

#include <QDate>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Connection;
class DbError;
struct sqlite3;
struct sqlite3_stmt;

// A closing-data file of one trading day: Big5 text, one record per line, the record kind and its fields
// separated by '%'. Lines are held as UTF-8.
namespace closingdata {

// Reads a file and decodes it from Big5 (cp950); CRLF and LF line ends both work. A file that an editor saved as
// UTF-8 with a byte-order mark is read as UTF-8, the mark no part of its first line; a mark further on (in Big5
// text too, where a character begins) reads as the mark U+FEFF. A byte that does not decode in the file's
// encoding reads as U+FFFD. The converter fails a line that holds either, or a NUL. A file that cannot be read
// throws AppError.
std::vector<std::string> LoadLines(const QString& path);

// Decodes Big5 bytes (or UTF-8 after a byte-order mark) to UTF-8 and splits them into lines, as LoadLines does.
std::vector<std::string> DecodeLines(std::string_view big5);

// The trading day a file's name says: the name less its last four characters, eight digits YYYYMMDD of a
// real date. An invalid date for any other name.
QDate DayOfFileName(const QString& name);

// The kind of a line: the text before its first '%' ("" for a line without '%').
std::string_view RecordKind(std::string_view line);

// The `count` fields after the kind. Each field is the text up to the next '%' (empty when none is left);
// when `lastTakesRest`, the last field is instead the whole rest of the line, '%' and all.
std::vector<std::string_view> SplitFields(std::string_view line, int count, bool lastTakesRest);
// The same into a list the caller keeps.
void SplitFields(std::string_view line, int count, bool lastTakesRest, std::vector<std::string_view>& fields);

// A line or log text as the conversion windows show it: cut to kShownLength characters with "…", so that a
// damaged file with a line of megabytes costs the window no more than an ordinary line.
constexpr int kShownLength = 300;
QString ShownText(std::string_view utf8Line);
QString ShownText(const QString& text);
// How many lines a conversion window's echo keeps: more than a day's file has.
constexpr int kShownLines = 5000;

// Option ids are 3 letters or digits, underlying ids 4; only such ids name a table.
bool IsOptionId(std::string_view id);
bool IsUnderlyingId(std::string_view id);

} // namespace closingdata

// What a conversion shows: the echo of every converted line, the log and the progress over the lines.
class ConversionView {
public:
    virtual ~ConversionView() = default;
    virtual void ClearEcho() {}
    virtual void ClearLog() {}
    virtual void Echo(std::string_view /*utf8Line*/) {}
    virtual void Log(const QString& /*line*/) {}
    virtual void SetProgressMaximum(int /*maximum*/) {}
    virtual void SetProgress(int /*position*/) {}
};

// Writes the records of closing-data files into the database: each option series' quote into the option's
// daily table, each underlying's day into its daily table, dividends into StkD; a new option id is registered
// in OpId under the most recent underlying and gets its table.
//
// A file is one trading day, stored whole or not at all. Its records are written in one transaction (so a
// year of files converts at bulk speed); a record that fails, or that is dated another day than the file's
// name says, is logged and the file goes on to its end, so that the log shows every bad line, but then nothing
// of the file is kept: a day with a record missing would pass for a stored day, and the automatic update would
// never fetch it again. Look-ups run on the writing connection and so see every row written before them.
class ClosingDataConverter {
public:
    // connection: the connection the records are written on. clearsLogEachFile: the manual window starts
    // each file with an empty log; the automatic update window keeps its log growing.
    ClosingDataConverter(Connection& connection, ConversionView& view, bool clearsLogEachFile);
    ~ClosingDataConverter();
    ClosingDataConverter(const ClosingDataConverter&) = delete;
    ClosingDataConverter& operator=(const ClosingDataConverter&) = delete;

    // Converts the lines of one loaded file, the closing data of `fileDay` (the day its name says). A database
    // error outside a single record's statements (a look-up, the registration of a new option id) ends the
    // file at that line and is thrown; nothing of the file is kept.
    void ConvertFileLines(const std::vector<std::string>& lines, const QDate& fileDay);

    // Stores the current record's fields; "Y" stored, "N" failed (nothing of the record written).
    QString StoreOptionRecord();
    QString StoreStockRecord();
    QString StoreDividendRecord(std::string_view opId, std::string_view year, std::string_view d1, std::string_view d2,
                                std::string_view d3);

    // What became of the last file. Its day is stored when at least one of its records is in the database; a
    // file with no record of the three kinds, a failed record or a record of another day stores nothing.
    bool DayStored() const { return recordsStored_ > 0; }
    // How many of its records are in the database: all of them or none.
    int RecordsStored() const { return recordsStored_; }
    // How many of its records could not be stored (a bad field, refused by the database), and how many are
    // dated another day than the file's.
    int RecordsFailed() const { return recordsFailed_; }
    int RecordsOfOtherDays() const { return recordsOfOtherDays_; }
    // The numbers (from 1) of the first few lines whose record failed or is of another day.
    const std::vector<int>& FirstFailedLines() const { return firstFailedLines_; }

    // The underlying id of the most recent Stk record read; empty until one is read.
    const QString& CurrentStkId() const { return currentStkId_; }

private:
    // A record that cannot be stored; `otherDay` when it is dated another day than the file's.
    struct Failed {
        bool otherDay = false;
    };
    // What a file learns of an option's daily table: its statements, and for each trade day met whether the
    // table held none of its rows before the file, with the series (month, type, strike) written since.
    struct DayRows {
        bool fresh = false;
        std::unordered_set<std::uint64_t> series;
    };
    struct OptionTable {
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* remove = nullptr;
        sqlite3_stmt* dayHasRows = nullptr;
        std::unordered_map<std::string, DayRows> days;
    };
    OptionTable& optionTable(const std::string& id);
    // The record's trade date as ISO text; a date that is none, or another day than the file's, fails it.
    const std::string& tradeDate(std::string_view text);
    void openSavepoint();
    sqlite3_stmt* statement(const std::string& sql);
    void execute(sqlite3_stmt* stmt, bool escapes);
    void checkResult(int rc, bool escapes);
    DbError databaseFault() const;
    void runScript(const std::string& sql);
    bool hasRow(sqlite3_stmt* stmt);
    void run(const char* sql);
    // The fields of a line by the file rule, each without the blanks and tabs around it.
    void splitTrimmed(std::string_view line, int count, bool lastTakesRest, std::vector<std::string_view>& fields);
    void finalizeAll();
    void forgetFile();
    QString storeUnit(void (ClosingDataConverter::*store)());
    void storeOption();
    void storeStock();
    void storeDividend();

    Connection& connection_;
    ConversionView& view_;
    bool clearsLogEachFile_;
    sqlite3* db_ = nullptr;
    // The connection the kept statements were prepared on.
    sqlite3* preparedOn_ = nullptr;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    // Of the file being converted: its option tables and the option ids known to OpId, by the id in capitals.
    std::unordered_map<std::string, OptionTable> optionTables_;
    std::unordered_set<std::string> knownOptionIds_;
    bool inSavepoint_ = false;
    // The file's day, ISO text.
    std::string fileDay_;
    // Whether the last record that failed was dated another day.
    bool failedOnOtherDay_ = false;
    // The last trade date text read and its ISO form (empty when it is no date).
    bool lastDateValid_ = false;
    std::string lastDateText_;
    std::string lastIsoDate_;

    // The record being converted.
    std::vector<std::string_view> optFields_;
    std::vector<std::string_view> stkFields_;
    std::vector<std::string_view> dividendFields_;
    std::string_view dividend_[5];
    // Whether the line being converted holds bytes that did not decode.
    bool garbledLine_ = false;
    QString currentStkId_;
    std::string currentStkIdUtf8_;
    int recordsStored_ = 0;
    int recordsFailed_ = 0;
    int recordsOfOtherDays_ = 0;
    std::vector<int> firstFailedLines_;
};
