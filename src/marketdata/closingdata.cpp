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
        throw AppError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()));
    const QByteArray bytes = file.readAll();
    return DecodeLines(std::string_view(bytes.constData(), bytes.size()));
}

std::vector<std::string> DecodeLines(std::string_view big5) {
    std::string text;
    iconv_t cd = iconv_open("UTF-8", "CP950");
    if (cd == (iconv_t)-1)
        throw AppError(QStringLiteral("The Big5 (CP950) text conversion is not available"));
    text.resize(big5.size() * 2 + 16);
    char* in = const_cast<char*>(big5.data());
    size_t inLeft = big5.size();
    size_t written = 0;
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
        // A byte that is not Big5 (or a character cut off at the end): mark it and go on after it.
        if (text.size() - written < 3)
            text.resize(text.size() * 2);
        std::memcpy(text.data() + written, "\xEF\xBF\xBD", 3);
        written += 3;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    text.resize(written);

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
    fields.reserve(count);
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
    return fields;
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

// The longest name a text column of the database holds.
constexpr size_t kNameLength = 255;

// Strict field conversions, as the original database applied them: a text it would not take fails the record.
std::optional<double> number(std::string_view text) {
    return numtext::parseDecimal(text);
}

std::optional<long long> wholeNumber(std::string_view text, long long lowest, long long highest) {
    const auto value = number(text);
    if (!value || *value != std::floor(*value) || *value < (double)lowest || *value > (double)highest)
        return std::nullopt;
    return (long long)*value;
}

// A trade date as ISO text; nullopt for anything else.
std::optional<std::string> isoDate(std::string_view text) {
    const auto date = numtext::parseDate(text);
    if (!date)
        return std::nullopt;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date->year(), date->month(), date->day());
    return std::string(buf);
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
    : connection_(connection), view_(view), clearsLogEachFile_(clearsLogEachFile) {}

ClosingDataConverter::~ClosingDataConverter() {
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
    for (auto& [sql, stmt] : statements_)
        sqlite3_finalize(stmt);
    statements_.clear();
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
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
    throw Failed{};
}

void ClosingDataConverter::runScript(const std::string& sql) {
    checkResult(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), false);
}

// Whether a look-up finds a row. An error of a look-up ends the file.
bool ClosingDataConverter::hasRow(sqlite3_stmt* stmt) {
    if (!stmt)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
    return rc == SQLITE_ROW;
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

void ClosingDataConverter::ConvertFileLines(const std::vector<std::string>& lines) {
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
    linesKept_ = 0;
    if (lines.empty())
        return;

    db_ = connection_.SqliteHandle();

    size_t i = 0;
    try {
        // Nothing is converted into a database file that is gone.
        connection_.RequireSameFile();
        // One transaction for the file; every record is a savepoint inside it.
        run("BEGIN IMMEDIATE");
        for (; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            const std::string_view kind = RecordKind(line);
            QString result;
            if (kind == "Opt") {
                optFields_ = SplitFields(line, 15, true);
                if (i == 0)
                    view_.Log(QStringLiteral("正在轉換 ") + QString::fromUtf8(optFields_[2]) +
                              QStringLiteral(" 收盤資料 ..."));
                result = StoreOptionRecord();
            } else if (kind == "Stk") {
                stkFields_ = SplitFields(line, 10, true);
                currentStkIdUtf8_ = std::string(stkFields_[0]);
                currentStkId_ = QString::fromUtf8(stkFields_[0]);
                result = StoreStockRecord();
            } else if (kind == "SKD") {
                const auto f = SplitFields(line, 5, false);
                result = StoreDividendRecord(f[0], f[1], f[2], f[3], f[4]);
            }
            if (result == QLatin1String("N"))
                view_.Log(QStringLiteral(" - ") + currentStkId_ + QString::fromUtf8(kFailureSuffix));
            view_.Echo(line);
            view_.SetProgress((int)i + 1);
        }
        // The file is kept only while the database file is still the working folder's.
        connection_.RequireSameFile();
        run("COMMIT");
        linesKept_ = (int)lines.size();
    } catch (...) {
        // What was stored before the failing line stays, when the database can keep it.
        if (!sqlite3_get_autocommit(db_)) {
            bool kept = false;
            try {
                connection_.RequireSameFile();
                kept = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
            } catch (const DbError&) {
            }
            if (kept)
                linesKept_ = (int)i;
            else
                sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        finalizeAll();
        optFields_.clear();
        stkFields_.clear();
        db_ = nullptr;
        throw;
    }
    // The statements go with the file, so that the connection can be closed and reopened between files.
    finalizeAll();
    optFields_.clear();
    stkFields_.clear();
    db_ = nullptr;
}

QString ClosingDataConverter::storeUnit(void (ClosingDataConverter::*store)()) {
    run("SAVEPOINT record");
    try {
        (this->*store)();
        run("RELEASE record");
        return QStringLiteral("Y");
    } catch (const Failed&) {
        run("ROLLBACK TO record");
        run("RELEASE record");
        return QStringLiteral("N");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK TO record; RELEASE record", nullptr, nullptr, nullptr);
        throw;
    }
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

void ClosingDataConverter::storeOption() {
    const auto& f = optFields_;
    const std::string_view opId = f[0];
    if (!IsOptionId(opId))
        throw Failed{};
    const auto date = isoDate(f[2]);
    // Text fields fit their columns: the option table's varchar columns, and a name of the database's text
    // column of 255 characters.
    if (!date || !fits(f[1], kNameLength) || !fits(f[3], 1) || !fits(f[4], 6) || !fits(f[13], 10) || !fits(f[14], 10))
        throw Failed{};
    double values[8];
    for (int i = 0; i < 8; ++i) {
        const auto v = number(f[5 + i]);
        if (!v)
            throw Failed{};
        values[i] = *v;
    }

    sqlite3_stmt* lookup = statement("SELECT 1 FROM OpId WHERE OpId = ?");
    bindText(lookup, 1, opId);
    const bool known = hasRow(lookup);
    const std::string table = quotedName(opId);

    if (!known) {
        // A new option id belongs to the underlying of the most recent Stk record (none yet: empty).
        if (!currentStkIdUtf8_.empty() && !IsUnderlyingId(currentStkIdUtf8_))
            throw Failed{};
        sqlite3_stmt* add = statement("INSERT INTO OpId (OpId, OpName, StkId) VALUES (?, ?, ?)");
        bindText(add, 1, opId);
        bindText(add, 2, f[1]);
        bindText(add, 3, currentStkIdUtf8_);
        execute(add, true);
        // The key of a quote row is its day and series; the quote board reads by day, month and type.
        const std::string create = "CREATE TABLE " + table +
                                   " (Dates datetime, Types varchar(1) COLLATE NOCASE, Months varchar(6) COLLATE "
                                   "NOCASE, EP real, OP real, HP real, LP real, CP real, CP1 real, QT real, "
                                   "UnClose real, ChangesP varchar(10), Changes varchar(10))";
        runScript(create);
        // A second index serves the board's look at one contract month over all its trade days.
        const std::string indexes = "CREATE INDEX " + quotedName(std::string(opId) + "_Series") + " ON " + table +
                                    " (Dates, Months, Types, EP); CREATE INDEX " +
                                    quotedName(std::string(opId) + "_Month") + " ON " + table +
                                    " (Months, Types, Dates)";
        runScript(indexes);
    } else {
        sqlite3_stmt* remove =
            statement("DELETE FROM " + table + " WHERE Dates = ? AND Months = ? AND Types = ? AND EP = ?");
        bindText(remove, 1, *date);
        bindText(remove, 2, f[4]);
        bindText(remove, 3, f[3]);
        bindDouble(remove, 4, values[0]);
        execute(remove, false);
    }

    sqlite3_stmt* insert = statement("INSERT INTO " + table +
                                     " (Dates, Types, Months, EP, OP, HP, LP, CP, CP1, QT, UnClose, ChangesP, "
                                     "Changes) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    bindText(insert, 1, *date);
    bindText(insert, 2, f[3]);
    bindText(insert, 3, f[4]);
    for (int i = 0; i < 8; ++i)
        bindDouble(insert, 4 + i, values[i]);
    bindText(insert, 12, f[13]);
    bindText(insert, 13, f[14]);
    execute(insert, false);
}

void ClosingDataConverter::storeStock() {
    const auto& f = stkFields_;
    const std::string_view stkId = f[0];
    if (!IsUnderlyingId(stkId))
        throw Failed{};
    const auto date = isoDate(f[2]);
    if (!date)
        throw Failed{};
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
        bindText(remove, 1, *date);
        execute(remove, false);
    }
    sqlite3_stmt* insert = statement("INSERT INTO " + table +
                                     " (\"日期\", \"開盤價\", \"收盤價\", \"最高價\", \"最低價\", \"總量\", "
                                     "\"週別\", \"月別\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
    bindText(insert, 1, *date);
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
