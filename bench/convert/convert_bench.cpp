// Converts every closing-data file of a folder, in name order, into an option.mdb through the converter of
// the conversion windows, and prints lines per second.
//
//   convert_bench DOC3_FOLDER DATABASE            the converter (per-record delete and insert, logged failures)
//   convert_bench --plain DOC3_FOLDER DATABASE    sqlite3's own bulk insert of the same rows into the same
//                                                 tables and indexes: one prepared INSERT per table, one
//                                                 transaction per file, nothing checked, nothing replaced
#include "marketdata/closingdata.h"
#include "platform/db/connection.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sqlite3.h>
#include <string>

namespace {

// Handed to the converter as its view. It turns the converter's log into a number that main adds
// to the converter's result line; plain mode never feeds it, so there the count is left out.
class CountingView : public ConversionView {
public:
    // Only lines that begin with space, dash, space count as a failed record; any other log line
    // is dropped.
    void Log(const QString& line) override {
        if (line.startsWith(QStringLiteral(" - ")))
            ++failures;
    }
    long failures = 0;
};

// Accepts the three result codes that mean success for open, exec, prepare and step. Anything else
// ends the process with status 1, and since std::exit does not unwind the stack, the transaction
// open at that moment is never committed.
void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The same rows as plain inserts: what sqlite3 does at its best with the same schema.
class PlainLoader {
public:
    // Without SQLITE_OPEN_CREATE a missing database is an error, not a new empty file. StkD must
    // already be in it, because insertFor creates only the option and stock tables.
    explicit PlainLoader(const std::string& path) {
        check(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), db_);
    }
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    ~PlainLoader() {
        for (auto& [k, s] : inserts_)
            sqlite3_finalize(s);
        sqlite3_close(db_);
    }
    // Loads one file as one transaction. The record kind picks the table and the layout of the
    // fields; a line of another kind is skipped here, though main still counts it.
    void load(const std::vector<std::string>& lines) {
        check(sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr), db_);
        for (const std::string& line : lines) {
            const auto kind = closingdata::RecordKind(line);
            if (kind == "Opt") {
                // Field 0 names the table, field 1 is not stored, and fields 2 to 14 fill the
                // thirteen columns in order.
                const auto f = closingdata::SplitFields(line, 15, true);
                sqlite3_stmt* s = insertFor(std::string(f[0]), true);
                std::string date(f[2]);
                // Rewrites the separators in place, so 2008/03/05 is stored as 2008-03-05. The
                // text must have at least eight characters.
                date[4] = date[7] = '-';
                // SQLITE_STATIC means SQLite keeps the pointer and makes no copy, so date and the
                // fields must stay alive until the step below. The reset leaves old bindings in
                // place, which does no harm because each parameter is bound again before the next
                // step.
                sqlite3_bind_text(s, 1, date.data(), (int)date.size(), SQLITE_STATIC);
                sqlite3_bind_text(s, 2, f[3].data(), (int)f[3].size(), SQLITE_STATIC);
                sqlite3_bind_text(s, 3, f[4].data(), (int)f[4].size(), SQLITE_STATIC);
                // Parameters 4 to 11 take fields 5 to 12. The temporary string supplies the
                // terminator strtod needs; text that is not a number becomes 0.
                for (int i = 0; i < 8; ++i)
                    sqlite3_bind_double(s, 4 + i, std::strtod(std::string(f[5 + i]).c_str(), nullptr));
                sqlite3_bind_text(s, 12, f[13].data(), (int)f[13].size(), SQLITE_STATIC);
                sqlite3_bind_text(s, 13, f[14].data(), (int)f[14].size(), SQLITE_STATIC);
                check(sqlite3_step(s), db_);
                sqlite3_reset(s);
            } else if (kind == "Stk") {
                const auto f = closingdata::SplitFields(line, 10, true);
                sqlite3_stmt* s = insertFor(std::string(f[0]), false);
                std::string date(f[2]);
                date[4] = date[7] = '-';
                sqlite3_bind_text(s, 1, date.data(), (int)date.size(), SQLITE_STATIC);
                // Prices are fields 3 to 6, bound as parameters 2 to 5.
                for (int i = 0; i < 4; ++i)
                    sqlite3_bind_double(s, 2 + i, std::strtod(std::string(f[3 + i]).c_str(), nullptr));
                // Fields 7 to 9 go into the integer columns as parameters 6 to 8; atoll stops at
                // the first non-digit, so 12.5 would be stored as 12.
                for (int i = 0; i < 3; ++i)
                    sqlite3_bind_int64(s, 6 + i, std::atoll(std::string(f[7 + i]).c_str()));
                check(sqlite3_step(s), db_);
                sqlite3_reset(s);
            } else if (kind == "SKD") {
                // These records carry no table name: both leading fields are data, and the three
                // numbers after them become D1 to D3.
                const auto f = closingdata::SplitFields(line, 5, false);
                sqlite3_stmt* s = insertFor("StkD", false);
                sqlite3_bind_text(s, 1, f[0].data(), (int)f[0].size(), SQLITE_STATIC);
                sqlite3_bind_text(s, 2, f[1].data(), (int)f[1].size(), SQLITE_STATIC);
                for (int i = 0; i < 3; ++i)
                    sqlite3_bind_double(s, 3 + i, std::strtod(std::string(f[2 + i]).c_str(), nullptr));
                check(sqlite3_step(s), db_);
                sqlite3_reset(s);
            }
        }
        check(sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), db_);
    }

private:
    // Returns the cached statement for a table, creating table and indexes the first time its id
    // appears. The option flag therefore counts only on that first call, and StkD ignores it.
    sqlite3_stmt* insertFor(const std::string& id, bool option) {
        auto found = inserts_.find(id);
        if (found != inserts_.end())
            return found->second;
        std::string sql;
        if (id == "StkD") {
            sql = "INSERT INTO StkD (OpId, Years, D1, D2, D3) VALUES (?, ?, ?, ?, ?)";
        } else if (option) {
            // Has to run before the prepare below, which resolves the table's name and columns. If
            // the table could not be created, that prepare fails and check ends the run. It
            // executes inside the transaction load has opened, so the new table is committed with
            // the file's rows.
            sqlite3_exec(db_,
                         ("CREATE TABLE IF NOT EXISTS \"" + id +
                          "\" (Dates datetime, Types varchar(1) COLLATE NOCASE, Months varchar(6) COLLATE NOCASE, "
                          "EP real, OP real, HP real, LP real, CP real, CP1 real, QT real, UnClose real, ChangesP "
                          "varchar(10), Changes varchar(10)); CREATE INDEX IF NOT EXISTS \"" +
                          id + "_Series\" ON \"" + id + "\" (Dates, Months, Types, EP); CREATE INDEX IF NOT EXISTS \"" +
                          id + "_Month\" ON \"" + id + "\" (Months, Types, Dates)")
                             .c_str(),
                         nullptr, nullptr, nullptr);
            // No column list, so the bind order in load must match the column order of the table,
            // also when the table existed beforehand.
            sql = "INSERT INTO \"" + id + "\" VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        } else {
            sqlite3_exec(db_,
                         ("CREATE TABLE IF NOT EXISTS \"" + id +
                          "\" (\"日期\" datetime, \"開盤價\" real, \"收盤價\" real, \"最高價\" real, \"最低價\" real, "
                          "\"總量\" int, \"週別\" smallint, \"月別\" smallint); CREATE INDEX IF NOT EXISTS \"" +
                          id + "_Day\" ON \"" + id + "\" (\"日期\")")
                             .c_str(),
                         nullptr, nullptr, nullptr);
            sql = "INSERT INTO \"" + id + "\" VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
        }
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), db_);
        inserts_[id] = s;
        return s;
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> inserts_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool plain = !args.isEmpty() && args.front() == QLatin1String("--plain");
    if (plain)
        args.removeFirst();
    // Exactly a folder and a database must remain once --plain has been taken off.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: convert_bench [--plain] DOC3_FOLDER DATABASE\n");
        return 2;
    }
    const QDir folder(args[0]);
    QStringList names = folder.entryList(QDir::Files, QDir::Name);
    std::sort(names.begin(), names.end());

    CountingView view;
    // Built in both modes but opened only for the converter; the plain loader has its own handle
    // on the same file. View and connection are declared before the converter, so they outlive it.
    Connection connection(QStringLiteral("bench"), args[1]);
    std::unique_ptr<ClosingDataConverter> converter;
    std::unique_ptr<PlainLoader> loader;
    if (plain) {
        loader = std::make_unique<PlainLoader>(args[1].toStdString());
    } else {
        connection.Open();
        converter = std::make_unique<ClosingDataConverter>(connection, view, true);
    }

    long lines = 0;
    QElapsedTimer timer;
    // Opening the database is left out of the time; reading the files is in it for both modes, and
    // so are plain mode's table creation and statement preparation.
    timer.start();
    for (const QString& name : names) {
        const auto fileLines = closingdata::LoadLines(folder.filePath(name));
        lines += (long)fileLines.size();
        if (plain)
            loader->load(fileLines);
        else
            converter->ConvertFileLines(fileLines, closingdata::DayOfFileName(name));
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    // For example, 20 files with 100000 lines in 4 s print 25000 lines/s and 200.0 ms per file. An
    // empty folder prints 0.0 ms because the division is skipped.
    std::printf("%s: %lld files, %ld lines in %.3f s: %.0f lines/s, %.1f ms per file%s\n",
                plain ? "sqlite3 bulk insert" : "converter", (long long)names.size(), lines, seconds, lines / seconds,
                names.isEmpty() ? 0.0 : seconds * 1000 / names.size(),
                plain ? "" : qPrintable(QStringLiteral(", %1 records failed").arg(view.failures)));
    // Failed records show up only in the printed line; they do not change the exit status.
    return 0;
}
