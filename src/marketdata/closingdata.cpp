#include "marketdata/closingdata.h"

#include "platform/db/connection.h"
#include "platform/error.h"
#include "platform/text/numtext.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <limits>
#include <optional>
#include <sqlite3.h>

namespace closingdata {

std::vector<std::string> LoadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw AppError(QStringLiteral("無法開啟檔案 \"%1\":%2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    return DecodeLines(std::string_view(bytes.constData(), bytes.size()));
}

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Decodes bytes of one encoding to UTF-8 at the end of `text`. A byte that is not of the encoding (or a character
// cut off at the end) becomes U+FFFD, and decoding goes on after it.
void decodeInto(std::string& text, std::string_view bytes, const char* encoding) {
    iconv_t cd = iconv_open("UTF-8", encoding);
    if (cd == (iconv_t)-1)
        throw AppError(QStringLiteral("無法使用 Big5 (CP950) 文字轉換!"));
    size_t written = text.size();
    text.resize(written + bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* out = text.data() + written;
        size_t outLeft = text.size() - written;
        const size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
        written = text.size() - outLeft;
        if (rc != (size_t)-1)
            break;
        if (errno == E2BIG) {
            text.resize(text.size() * 2);
            continue;
        }
        if (text.size() - written < 3)
            text.resize(text.size() * 2);
        std::memcpy(text.data() + written, "\xEF\xBF\xBD", 3);
        written += 3;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    text.resize(written);
}

bool isBig5Lead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}
bool isBig5Trail(unsigned char c) {
    return (c >= 0x40 && c <= 0x7E) || (c >= 0xA1 && c <= 0xFE);
}

} // namespace

std::vector<std::string> DecodeLines(std::string_view big5) {
    // The data server sends Big5. A day file opened and saved again in an editor may come back as UTF-8 with
    // a byte-order mark: the mark says how the rest is written, and it is no part of the first record.
    const bool utf8 = big5.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (utf8)
        big5.remove_prefix(kByteOrderMark.size());
    std::string text;
    if (utf8 || big5.find(kByteOrderMark) == std::string_view::npos) {
        decodeInto(text, big5, utf8 ? "UTF-8" : "CP950");
    } else {
        // A mark further on in Big5 text is UTF-8 written into it, not the two Big5 characters its bytes would
        // read as: where a character begins, it is read as the mark (U+FEFF), which no record may hold.
        size_t start = 0;
        size_t i = 0;
        while (i < big5.size()) {
            if (big5.substr(i, kByteOrderMark.size()) == kByteOrderMark) {
                decodeInto(text, big5.substr(start, i - start), "CP950");
                text += kByteOrderMark;
                i += kByteOrderMark.size();
                start = i;
                continue;
            }
            const bool pair =
                isBig5Lead((unsigned char)big5[i]) && i + 1 < big5.size() && isBig5Trail((unsigned char)big5[i + 1]);
            i += pair ? 2 : 1;
        }
        decodeInto(text, big5.substr(start), "CP950");
    }

    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos)
            end = text.size();
        size_t stop = end;
        if (stop > start && text[stop - 1] == '\r')
            --stop;
        lines.emplace_back(text, start, stop - start);
        start = next;
    }
    return lines;
}

QDate DayOfFileName(const QString& name) {
    const QString digits = name.left(std::max<qsizetype>(name.size() - 4, 0));
    if (digits.size() != 8 || !std::all_of(digits.begin(), digits.end(),
                                           [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }))
        return {};
    return QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
}

std::string_view RecordKind(std::string_view line) {
    const size_t p = line.find('%');
    return p == std::string_view::npos ? std::string_view() : line.substr(0, p);
}

QString ShownText(std::string_view utf8Line) {
    // Up to four bytes a character: decoding a little more than is shown keeps the cost bounded.
    const size_t bytes = std::min(utf8Line.size(), size_t(kShownLength + 1) * 4);
    return ShownText(QString::fromUtf8(utf8Line.data(), qsizetype(bytes)) +
                     (bytes < utf8Line.size() ? QStringLiteral("…") : QString()));
}

QString ShownText(const QString& text) {
    if (text.size() <= kShownLength)
        return text;
    return text.left(kShownLength) + QStringLiteral("…");
}

std::vector<std::string_view> SplitFields(std::string_view line, int count, bool lastTakesRest) {
    std::vector<std::string_view> fields;
    SplitFields(line, count, lastTakesRest, fields);
    return fields;
}

void SplitFields(std::string_view line, int count, bool lastTakesRest, std::vector<std::string_view>& fields) {
    fields.clear();
    const size_t first = line.find('%');
    std::string_view rest = first == std::string_view::npos ? line : line.substr(first + 1);
    for (int i = 0; i < count; ++i) {
        if (lastTakesRest && i == count - 1) {
            fields.push_back(rest);
            break;
        }
        const size_t p = rest.find('%');
        if (p == std::string_view::npos) {
            // No '%' left: the field is empty and the rest stays for the last field.
            fields.emplace_back();
        } else {
            fields.push_back(rest.substr(0, p));
            rest.remove_prefix(p + 1);
        }
    }
}

namespace {
bool isIdOfLength(std::string_view id, size_t length) {
    if (id.size() != length)
        return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return false;
    return true;
}
} // namespace

bool IsOptionId(std::string_view id) {
    return isIdOfLength(id, 3);
}
bool IsUnderlyingId(std::string_view id) {
    return isIdOfLength(id, 4);
}

} // namespace closingdata

using namespace closingdata;

namespace {

const char* kFailureSuffix = " 轉檔錯誤!";

// What decoding leaves of a byte that is not of the file's encoding.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// How many of a file's failed lines it keeps to name.
constexpr size_t kFailedLinesNamed = 3;

// The longest name a text column of the database holds.
constexpr size_t kNameLength = 255;

// Strict field conversions: a field whose text is no number or date of its column's kind fails its record,
// never enters the tables as 0 or as a half-read value.
std::optional<double> number(std::string_view text) {
    return numtext::parseDecimal(text);
}

std::optional<long long> wholeNumber(std::string_view text, long long lowest, long long highest) {
    const auto value = number(text);
    if (!value || *value != std::floor(*value) || *value < (double)lowest || *value > (double)highest)
        return std::nullopt;
    return (long long)*value;
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// A field without the blanks and tabs around it.
std::string_view trimmed(std::string_view field) {
    while (!field.empty() && isBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back()))
        field.remove_suffix(1);
    return field;
}

// Digits, at least `least` and at most `most` of them, read off the front of the text.
std::optional<int> digitsOf(std::string_view& text, size_t least, size_t most) {
    size_t n = 0;
    int value = 0;
    while (n < text.size() && n < most && text[n] >= '0' && text[n] <= '9')
        value = value * 10 + (text[n++] - '0');
    if (n < least)
        return std::nullopt;
    text.remove_prefix(n);
    return value;
}

// A time of day as the database writes one after a date: H:MM, H:MM:SS or H:MM:SS.fff, 24 hours.
bool isTimeOfDay(std::string_view text) {
    const auto hour = digitsOf(text, 1, 2);
    if (!hour || *hour > 23 || text.empty() || text.front() != ':')
        return false;
    text.remove_prefix(1);
    const auto minute = digitsOf(text, 2, 2);
    if (!minute || *minute > 59)
        return false;
    if (text.empty())
        return true;
    if (text.front() != ':')
        return false;
    text.remove_prefix(1);
    const auto second = digitsOf(text, 2, 2);
    if (!second || *second > 59)
        return false;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        if (!digitsOf(text, 1, 9))
            return false;
    }
    return text.empty();
}

// A trade date as ISO text; nullopt for anything else. A date with a time of day is that day.
std::optional<std::string> isoDate(std::string_view text) {
    const size_t gap = text.find_first_of(" \tT");
    if (gap != std::string_view::npos) {
        if (!isTimeOfDay(trimmed(text.substr(gap + 1))))
            return std::nullopt;
        text = text.substr(0, gap);
    }
    const auto date = numtext::parseDate(text);
    if (!date)
        return std::nullopt;
    const int year = date->year(), month = date->month(), day = date->day();
    if (year < 0 || year > 9999)
        return std::nullopt;
    const char iso[10] = {char('0' + year / 1000),
                          char('0' + year / 100 % 10),
                          char('0' + year / 10 % 10),
                          char('0' + year % 10),
                          '-',
                          char('0' + month / 10),
                          char('0' + month % 10),
                          '-',
                          char('0' + day / 10),
                          char('0' + day % 10)};
    return std::string(iso, sizeof iso);
}

// A series (contract month, type, strike) as one number, the month and type without case as the tables
// compare them and -0 as 0. Two different series may, rarely, share a number: that only costs a delete that
// finds nothing to delete.
std::uint64_t seriesKey(std::string_view month, std::string_view type, double strike) {
    std::uint64_t key = 1469598103934665603ull;
    auto mix = [&key](unsigned char c) { key = (key ^ c) * 1099511628211ull; };
    for (char c : month)
        mix((unsigned char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    mix(0x1f);
    for (char c : type)
        mix((unsigned char)(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
    std::uint64_t bits;
    const double value = strike == 0 ? 0.0 : strike;
    std::memcpy(&bits, &value, sizeof bits);
    return key ^ (bits * 0x9E3779B97F4A7C15ull);
}

// Latin letters in capitals, as SQLite's NOCASE compares them.
std::string capitals(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return out;
}

// Whether UTF-8 text has at most `length` characters, as a varchar column counts them. A damaged line of
// megabytes is refused without counting it through.
bool fits(std::string_view text, size_t length) {
    if (text.size() <= length)
        return true;
    if (text.size() > length * 4)
        return false;
    size_t n = 0;
    for (char c : text)
        n += ((unsigned char)c & 0xC0) != 0x80;
    return n <= length;
}

std::string quotedName(std::string_view id) {
    return "\"" + std::string(id) + "\"";
}

} // namespace

ClosingDataConverter::ClosingDataConverter(Connection& connection, ConversionView& view, bool clearsLogEachFile)
    : connection_(connection), view_(view), clearsLogEachFile_(clearsLogEachFile) {
    // The statements are kept from file to file while the connection stays open.
    connection_.AddCloseListener(this, [this] { finalizeAll(); });
}

ClosingDataConverter::~ClosingDataConverter() {
    connection_.RemoveCloseListener(this);
    finalizeAll();
}

sqlite3_stmt* ClosingDataConverter::statement(const std::string& sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end())
        return found->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), (int)sql.size() + 1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    statements_.emplace(sql, stmt);
    return stmt;
}

void ClosingDataConverter::finalizeAll() {
    forgetFile();
    for (auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    statements_.clear();
}

void ClosingDataConverter::forgetFile() {
    // What a file learnt of the tables holds for that file only: between files other windows may write.
    optionTables_.clear();
    knownOptionIds_.clear();
}

namespace {
// Errors of the database itself rather than of the record: a full disk, a lock held by another program, a file
// that cannot be read or written. They end the file, as no later record could be stored either.
bool isDatabaseFault(int rc) {
    switch (rc & 0xff) {
    case SQLITE_FULL:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_PROTOCOL:
        return true;
    default:
        return false;
    }
}
} // namespace

// The database's own error, in the user's words first.
DbError ClosingDataConverter::databaseFault() const {
    return DbError(Connection::ErrorText(sqlite3_extended_errcode(db_), QString::fromUtf8(sqlite3_errmsg(db_)), true));
}

// Runs a prepared statement to its end. A failure is the record's failure, or, for `escapes` and for a fault
// of the database, an error that ends the file.
void ClosingDataConverter::execute(sqlite3_stmt* stmt, bool escapes) {
    int rc = stmt ? sqlite3_step(stmt) : sqlite3_errcode(db_);
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (stmt)
        sqlite3_reset(stmt);
    checkResult(rc, escapes);
}

void ClosingDataConverter::checkResult(int rc, bool escapes) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE)
        return;
    if (escapes || isDatabaseFault(rc))
        throw databaseFault();
    throw Failed{};
}

void ClosingDataConverter::runScript(const std::string& sql) {
    checkResult(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), false);
}

// Whether a look-up finds a row. An error of a look-up ends the file.
bool ClosingDataConverter::hasRow(sqlite3_stmt* stmt) {
    if (!stmt)
        throw databaseFault();
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw databaseFault();
    return rc == SQLITE_ROW;
}

void ClosingDataConverter::splitTrimmed(std::string_view line, int count, bool lastTakesRest,
                                        std::vector<std::string_view>& fields) {
    SplitFields(line, count, lastTakesRest, fields);
    // Blanks and tabs around a field are passed over alike.
    for (std::string_view& field : fields)
        field = trimmed(field);
}

void ClosingDataConverter::run(const char* sql) {
    execute(statement(sql), true);
}

namespace {
void bindText(sqlite3_stmt* stmt, int index, std::string_view text) {
    // A field missing from its line is an empty view without data: SQLite would store it as NULL.
    if (stmt)
        sqlite3_bind_text(stmt, index, text.data() ? text.data() : "", (int)text.size(), SQLITE_STATIC);
}
void bindDouble(sqlite3_stmt* stmt, int index, double value) {
    if (stmt)
        sqlite3_bind_double(stmt, index, value);
}
} // namespace

void ClosingDataConverter::ConvertFileLines(const std::vector<std::string>& lines, const QDate& fileDay) {
    // The window pumps its events while the file's transaction is open: nothing else may run on the
    // connection meanwhile, not even a second conversion started by a timer.
    connection_.Claim();
    struct ReleaseClaim {
        Connection& connection;
        ~ReleaseClaim() { connection.Release(); }
    } releaseClaim{connection_};

    view_.SetProgressMaximum((int)lines.size());
    view_.SetProgress(0);
    view_.ClearEcho();
    if (clearsLogEachFile_)
        view_.ClearLog();
    recordsStored_ = 0;
    recordsFailed_ = 0;
    recordsOfOtherDays_ = 0;
    firstFailedLines_.clear();
    if (lines.empty())
        return;
    // A file whose name is no day has no record of its day: every dated record fails.
    fileDay_ = fileDay.isValid() ? fileDay.toString(QStringLiteral("yyyy-MM-dd")).toStdString() : std::string();

    db_ = connection_.SqliteHandle();
    // Statements of a connection closed and opened again by code that did not tell are not used.
    if (db_ != preparedOn_)
        finalizeAll();
    preparedOn_ = db_;

    int stored = 0;
    try {
        // Nothing is converted into a database file that is gone.
        connection_.RequireSameFile();
        // One transaction for the file; every record is a savepoint inside it.
        run("BEGIN IMMEDIATE");
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            const std::string_view kind = RecordKind(line);
            // A line with bytes that did not decode is a failed record, whatever its kind: no replacement
            // character is ever stored in place of what the server meant. So is a line that holds a NUL or a
            // byte-order mark (after the file's first bytes): bytes of no closing data, which would otherwise
            // turn a record into a line of no known kind that is passed over.
            garbledLine_ = line.find(kReplacementCharacter) != std::string_view::npos ||
                           line.find('\0') != std::string_view::npos ||
                           line.find(kByteOrderMark) != std::string_view::npos;
            QString result;
            if (kind == "Opt") {
                splitTrimmed(line, 15, true, optFields_);
                if (i == 0)
                    view_.Log(QStringLiteral("正在轉換 ") + QString::fromUtf8(optFields_[2]) +
                              QStringLiteral(" 收盤資料 ..."));
                result = StoreOptionRecord();
            } else if (kind == "Stk") {
                splitTrimmed(line, 10, true, stkFields_);
                currentStkIdUtf8_ = std::string(stkFields_[0]);
                currentStkId_ = QString::fromUtf8(stkFields_[0]);
                result = StoreStockRecord();
            } else if (kind == "SKD") {
                splitTrimmed(line, 5, false, dividendFields_);
                const auto& f = dividendFields_;
                result = StoreDividendRecord(f[0], f[1], f[2], f[3], f[4]);
            } else if (garbledLine_) {
                failedOnOtherDay_ = false;
                result = QStringLiteral("N");
            }
            if (result == QLatin1String("Y")) {
                ++stored;
            } else if (result == QLatin1String("N")) {
                ++(failedOnOtherDay_ ? recordsOfOtherDays_ : recordsFailed_);
                if (firstFailedLines_.size() < kFailedLinesNamed)
                    firstFailedLines_.push_back((int)i + 1);
                view_.Log(QStringLiteral(" - ") + currentStkId_ + QString::fromUtf8(kFailureSuffix));
            }
            view_.Echo(line);
            view_.SetProgress((int)i + 1);
        }
        if (recordsFailed_ > 0 || recordsOfOtherDays_ > 0) {
            // A day with a record missing, or with records of another day, is not stored at all.
            run("ROLLBACK");
        } else {
            // The file is kept only while the database file is still the working folder's.
            connection_.RequireSameFile();
            run("COMMIT");
            recordsStored_ = stored;
        }
    } catch (...) {
        // Nothing of a file that the database could not take whole is kept.
        if (!sqlite3_get_autocommit(db_))
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        forgetFile();
        optFields_.clear();
        stkFields_.clear();
        garbledLine_ = false;
        db_ = nullptr;
        throw;
    }
    forgetFile();
    optFields_.clear();
    stkFields_.clear();
    garbledLine_ = false;
    db_ = nullptr;
}

// A record is one unit: a store that writes more than one statement opens a savepoint first, so that a
// failure undoes all of them; a single insert is undone by the database itself.
QString ClosingDataConverter::storeUnit(void (ClosingDataConverter::*store)()) {
    inSavepoint_ = false;
    failedOnOtherDay_ = false;
    try {
        if (garbledLine_)
            throw Failed{};
        (this->*store)();
        if (inSavepoint_)
            run("RELEASE record");
        return QStringLiteral("Y");
    } catch (const Failed& failed) {
        failedOnOtherDay_ = failed.otherDay;
        if (inSavepoint_) {
            run("ROLLBACK TO record");
            run("RELEASE record");
        }
        return QStringLiteral("N");
    } catch (...) {
        if (inSavepoint_)
            sqlite3_exec(db_, "ROLLBACK TO record; RELEASE record", nullptr, nullptr, nullptr);
        throw;
    }
}

void ClosingDataConverter::openSavepoint() {
    if (inSavepoint_)
        return;
    run("SAVEPOINT record");
    inSavepoint_ = true;
}

QString ClosingDataConverter::StoreOptionRecord() {
    return storeUnit(&ClosingDataConverter::storeOption);
}
QString ClosingDataConverter::StoreStockRecord() {
    return storeUnit(&ClosingDataConverter::storeStock);
}

QString ClosingDataConverter::StoreDividendRecord(std::string_view opId, std::string_view year, std::string_view d1,
                                                  std::string_view d2, std::string_view d3) {
    dividend_[0] = opId;
    dividend_[1] = year;
    dividend_[2] = d1;
    dividend_[3] = d2;
    dividend_[4] = d3;
    return storeUnit(&ClosingDataConverter::storeDividend);
}

const std::string& ClosingDataConverter::tradeDate(std::string_view text) {
    // The records of a file share their day: the last one read is kept.
    if (!lastDateValid_ || text != lastDateText_) {
        lastDateText_.assign(text.data() ? text.data() : "", text.size());
        const auto date = isoDate(text);
        lastDateValid_ = true;
        lastIsoDate_ = date.value_or(std::string());
    }
    if (lastIsoDate_.empty())
        throw Failed{};
    // A record of another day would be stored under that day while the file's own day counts as converted.
    if (lastIsoDate_ != fileDay_)
        throw Failed{true};
    return lastIsoDate_;
}

ClosingDataConverter::OptionTable& ClosingDataConverter::optionTable(const std::string& id) {
    auto found = optionTables_.find(id);
    if (found != optionTables_.end())
        return found->second;
    OptionTable& table = optionTables_[id];
    const std::string name = quotedName(id);
    table.insert = statement("INSERT INTO " + name +
                             " (Dates, Types, Months, EP, OP, HP, LP, CP, CP1, QT, UnClose, ChangesP, Changes) VALUES "
                             "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    table.remove = statement("DELETE FROM " + name + " WHERE Dates = ? AND Months = ? AND Types = ? AND EP = ?");
    table.dayHasRows = statement("SELECT 1 FROM " + name + " WHERE Dates = ? LIMIT 1");
    return table;
}

void ClosingDataConverter::storeOption() {
    const auto& f = optFields_;
    const std::string_view opId = f[0];
    if (!IsOptionId(opId))
        throw Failed{};
    const std::string& date = tradeDate(f[2]);
    // Text fields fit the option table's varchar columns.
    if (!fits(f[3], 1) || !fits(f[4], 6) || !fits(f[13], 10) || !fits(f[14], 10))
        throw Failed{};
    double values[8];
    for (int i = 0; i < 8; ++i) {
        const auto v = number(f[5 + i]);
        if (!v)
            throw Failed{};
        values[i] = *v;
    }
    // No series has a strike of zero or below: the analysers could do nothing with such a quote.
    if (values[0] <= 0)
        throw Failed{};

    // Ids, series types and months compare without case, as the tables name and hold them.
    const std::string id = capitals(opId);
    bool known = knownOptionIds_.count(id) > 0;
    if (!known) {
        sqlite3_stmt* lookup = statement("SELECT 1 FROM OpId WHERE OpId = ?");
        bindText(lookup, 1, opId);
        known = hasRow(lookup);
    }
    const std::uint64_t series = seriesKey(f[4], f[3], values[0]);

    if (!known) {
        // A new option id belongs to the underlying of the most recent Stk record (none yet: empty). Its name
        // goes into OpId, a text column of 255 characters; a known id keeps the name it has.
        if (!fits(f[1], kNameLength) || (!currentStkIdUtf8_.empty() && !IsUnderlyingId(currentStkIdUtf8_)))
            throw Failed{};
        openSavepoint();
        sqlite3_stmt* add = statement("INSERT INTO OpId (OpId, OpName, StkId) VALUES (?, ?, ?)");
        bindText(add, 1, opId);
        bindText(add, 2, f[1]);
        bindText(add, 3, currentStkIdUtf8_);
        execute(add, true);
        const std::string table = quotedName(opId);
        // The key of a quote row is its day and series; the quote board reads by day, month and type.
        runScript("CREATE TABLE " + table +
                  " (Dates datetime, Types varchar(1) COLLATE NOCASE, Months varchar(6) COLLATE NOCASE, EP real, OP "
                  "real, HP real, LP real, CP real, CP1 real, QT real, UnClose real, ChangesP varchar(10), Changes "
                  "varchar(10))");
        // A second index serves the board's look at one contract month over all its trade days.
        runScript("CREATE INDEX " + quotedName(std::string(opId) + "_Series") + " ON " + table +
                  " (Dates, Months, Types, EP); CREATE INDEX " + quotedName(std::string(opId) + "_Month") + " ON " +
                  table + " (Months, Types, Dates)");
        optionTables_.erase(id);
    }
    OptionTable& table = optionTable(id);
    // Whether the table held rows of this day before the file: a day new to the table holds only the series
    // this file has written, and a series not written yet needs no delete before its insert.
    auto day = table.days.find(date);
    if (day == table.days.end()) {
        bool fresh = !known;
        if (known) {
            if (!table.dayHasRows)
                throw Failed{};
            bindText(table.dayHasRows, 1, date);
            fresh = !hasRow(table.dayHasRows);
        }
        day = table.days.emplace(date, DayRows{fresh, {}}).first;
    }
    const bool replaces = !day->second.fresh || !day->second.series.insert(series).second;
    if (replaces) {
        openSavepoint();
        bindText(table.remove, 1, date);
        bindText(table.remove, 2, f[4]);
        bindText(table.remove, 3, f[3]);
        bindDouble(table.remove, 4, values[0]);
        execute(table.remove, false);
    }

    sqlite3_stmt* insert = table.insert;
    bindText(insert, 1, date);
    bindText(insert, 2, f[3]);
    bindText(insert, 3, f[4]);
    for (int i = 0; i < 8; ++i)
        bindDouble(insert, 4 + i, values[i]);
    bindText(insert, 12, f[13]);
    bindText(insert, 13, f[14]);
    try {
        execute(insert, false);
    } catch (const Failed&) {
        // Nothing of the series was written after all.
        if (!replaces)
            day->second.series.erase(series);
        throw;
    }
    knownOptionIds_.insert(id);
}

void ClosingDataConverter::storeStock() {
    const auto& f = stkFields_;
    const std::string_view stkId = f[0];
    if (!IsUnderlyingId(stkId))
        throw Failed{};
    const std::string& date = tradeDate(f[2]);
    double prices[4];
    for (int i = 0; i < 4; ++i) {
        const auto v = number(f[3 + i]);
        if (!v)
            throw Failed{};
        prices[i] = *v;
    }
    const auto volume = wholeNumber(f[7], std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    const auto week = wholeNumber(f[8], -32768, 32767);
    const auto month = wholeNumber(f[9], -32768, 32767);
    if (!volume || !week || !month)
        throw Failed{};

    openSavepoint();
    // The underlying's table exists when the database has it, whether or not an option names the underlying.
    sqlite3_stmt* lookup = statement("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    bindText(lookup, 1, stkId);
    const std::string table = quotedName(stkId);
    if (!hasRow(lookup)) {
        const std::string create = "CREATE TABLE " + table +
                                   " (\"日期\" datetime, \"開盤價\" real, \"收盤價\" real, \"最高價\" real, "
                                   "\"最低價\" real, \"總量\" int, \"週別\" smallint, \"月別\" smallint)";
        runScript(create);
        const std::string index =
            "CREATE INDEX " + quotedName(std::string(stkId) + "_Day") + " ON " + table + " (\"日期\")";
        runScript(index);
    } else {
        sqlite3_stmt* remove = statement("DELETE FROM " + table + " WHERE \"日期\" = ?");
        bindText(remove, 1, date);
        execute(remove, false);
    }
    sqlite3_stmt* insert = statement("INSERT INTO " + table +
                                     " (\"日期\", \"開盤價\", \"收盤價\", \"最高價\", \"最低價\", \"總量\", "
                                     "\"週別\", \"月別\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    bindText(insert, 1, date);
    for (int i = 0; i < 4; ++i)
        bindDouble(insert, 2 + i, prices[i]);
    if (insert) {
        sqlite3_bind_int64(insert, 6, *volume);
        sqlite3_bind_int64(insert, 7, *week);
        sqlite3_bind_int64(insert, 8, *month);
    }
    execute(insert, false);
}

void ClosingDataConverter::storeDividend() {
    const std::string_view opId = dividend_[0];
    const std::string_view year = dividend_[1];
    if (!IsOptionId(opId) || year.size() != 4 ||
        !std::all_of(year.begin(), year.end(), [](char c) { return c >= '0' && c <= '9'; }))
        throw Failed{};
    double amounts[3];
    for (int i = 0; i < 3; ++i) {
        const auto v = number(dividend_[2 + i]);
        if (!v)
            throw Failed{};
        amounts[i] = *v;
    }
    openSavepoint();
    sqlite3_stmt* remove = statement("DELETE FROM StkD WHERE OpId = ? AND Years = ?");
    bindText(remove, 1, opId);
    bindText(remove, 2, year);
    execute(remove, false);
    sqlite3_stmt* insert = statement("INSERT INTO StkD (OpId, Years, D1, D2, D3) VALUES (?, ?, ?, ?, ?)");
    bindText(insert, 1, opId);
    bindText(insert, 2, year);
    for (int i = 0; i < 3; ++i)
        bindDouble(insert, 3 + i, amounts[i]);
    execute(insert, false);
}
