// The quote board on a database of years of closing data: opening it on an option, and filtering the
// option's quotes by one contract month over all its trade dates, or by one month of trade dates. Beside them,
// what SQLite alone takes for the contract-month filter: the board's statement stepped through SQLite's C API,
// every column read (numbers as numbers), and the connection reopened as the board reopens it.
//
//   quote_board_bench DATABASE [OPTION_ID] [benchmark flags]
//
// DATABASE is an option.mdb filled by the closing-data converter; OPTION_ID defaults to TXO.

#include "app/application.h"
#include "db/frmDb.h"
#include "platform/text/numtext.h"
#include "quotes/fm206.h"
#include "session/fm98.h"

#include <QApplication>
#include <QFileInfo>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <sqlite3.h>

namespace {

QString optionId = QStringLiteral("TXO");
QString optionItem;
QDate firstDate, lastDate;
QString busiestMonth;

QString scalar(const QString& sql) {
    Query& q = fmDb->ADOQuery3;
    q.SetSql(sql);
    q.Open();
    const QString value = q.Eof() ? QString() : q.FieldAsString(q.FieldNames().value(0));
    q.Close();
    return value;
}

void describeData() {
    const QString table = Query::QuoteName(optionId);
    optionItem = optionId + QLatin1Char('-') + [&] {
        Query& q = fmDb->ADOQuery3;
        q.SetSql(QStringLiteral("SELECT OpName FROM OpId WHERE OpId = ?"));
        q.AddParam(optionId);
        q.Open();
        const QString name = q.Eof() ? QString() : q.FieldAsString(QStringLiteral("OpName"));
        q.Close();
        return name;
    }();
    firstDate = numtext::toDate(scalar(QStringLiteral("SELECT MIN(Dates) FROM %1").arg(table)));
    lastDate = numtext::toDate(scalar(QStringLiteral("SELECT MAX(Dates) FROM %1").arg(table)));
    // A contract month from the middle of the data, with the most quotes.
    const QDate middle = firstDate.addDays(firstDate.daysTo(lastDate) / 2);
    busiestMonth = scalar(QStringLiteral("SELECT Months FROM %1 WHERE Dates BETWEEN '%2' AND '%3' GROUP BY Months "
                                         "ORDER BY count(*) DESC LIMIT 1")
                              .arg(table, numtext::isoDate(middle), numtext::isoDate(middle.addDays(31))));
    std::printf("%s: %s rows, %s .. %s; contract month %s\n", qPrintable(optionId),
                qPrintable(scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table))),
                qPrintable(numtext::dateText(firstDate)), qPrintable(numtext::dateText(lastDate)),
                qPrintable(busiestMonth));
}

void chooseItem(QComboBox* combo, const QString& text) {
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Opening the board on the option and its latest trade date, as a window that picked from it leaves it.
void BM_OpenBoard(benchmark::State& state) {
    fm098->PickOpId = optionItem;
    fm098->PickDate = numtext::dateText(lastDate);
    fm098->StrikeCondition = 5;
    int rows = 0;
    for (auto _ : state) {
        Tfm0206 board;
        board.show();
        rows = board.vaSpread1->MaxRows();
        board.hide();
    }
    state.counters["rows"] = rows;
}

// Opening the board with nothing chosen, then choosing the option (dates, underlying, dividend).
void BM_OpenBoardAndChooseOption(benchmark::State& state) {
    fm098->PickOpId.clear();
    fm098->PickDate.clear();
    for (auto _ : state) {
        Tfm0206 board;
        board.show();
        chooseItem(board.cmbOpId, optionItem);
        board.hide();
    }
}

void filter(benchmark::State& state, const QDate& from, const QDate& to, const QString& month) {
    fm098->PickOpId.clear();
    fm098->PickDate.clear();
    Tfm0206 board;
    board.show();
    chooseItem(board.cmbOpId, optionItem);
    chooseItem(board.cmbOpType, QStringLiteral("不限"));
    if (!month.isEmpty()) {
        chooseItem(board.cmbYYYY, month.left(4));
        chooseItem(board.cmbMM, month.mid(4, 2));
    }
    board.dtDate1->setDate(from);
    board.dtDate2->setDate(to);
    for (auto _ : state)
        board.btnOkClick();
    state.counters["rows"] = board.vaSpread1->MaxRows();
}

// One contract month over all five years of trade dates.
void BM_FilterByContractMonth(benchmark::State& state) {
    filter(state, firstDate, lastDate, busiestMonth);
}

// All series over one calendar month of trade dates.
void BM_FilterByTradeMonth(benchmark::State& state) {
    const QDate end = lastDate;
    filter(state, end.addMonths(-1).addDays(1), end, QString());
}

// One trade day: what the picker shows as it opens.
void BM_FilterByTradeDay(benchmark::State& state) {
    filter(state, lastDate, lastDate, QString());
}

// SQLite's part of the contract-month filter: the rows of the board's statement, each column read once.
void BM_ReadContractMonthRows(benchmark::State& state) {
    Connection& connection = fmDb->ADOQuery3.connection();
    const QByteArray sql = QStringLiteral("SELECT * FROM %1 WHERE Dates BETWEEN ? AND ? AND Months = ? ORDER BY "
                                          "Types, Dates")
                               .arg(Query::QuoteName(optionId))
                               .toUtf8();
    const QByteArray from = numtext::isoDate(firstDate).toUtf8(), to = numtext::isoDate(lastDate).toUtf8();
    const QByteArray month = busiestMonth.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        sqlite3* db = connection.SqliteHandle();
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &statement, nullptr);
        sqlite3_bind_text(statement, 1, from.constData(), int(from.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 2, to.constData(), int(to.size()), SQLITE_STATIC);
        sqlite3_bind_text(statement, 3, month.constData(), int(month.size()), SQLITE_STATIC);
        rows = 0;
        double sum = 0;
        std::size_t bytes = 0;
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < columns; ++c)
                if (sqlite3_column_type(statement, c) == SQLITE_TEXT) {
                    sqlite3_column_text(statement, c);
                    bytes += std::size_t(sqlite3_column_bytes(statement, c));
                } else {
                    sum += sqlite3_column_double(statement, c);
                }
        }
        sqlite3_finalize(statement);
        connection.Reopen();
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows"] = rows;
}

} // namespace

BENCHMARK(BM_ReadContractMonthRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenBoardAndChooseOption)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByContractMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByTradeMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterByTradeDay)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: %s DATABASE [OPTION_ID] [benchmark flags]\n", argv[0]);
        return 2;
    }
    const QString database = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    int first = 2;
    if (argc > 2 && argv[2][0] != '-') {
        optionId = QString::fromLocal8Bit(argv[2]);
        first = 3;
    }
    // Leave only the benchmark flags.
    int benchArgc = 1;
    for (int i = first; i < argc; ++i)
        argv[benchArgc++] = argv[i];
    argc = benchArgc;

    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes about window hints would bury the figures.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    KestrovaApplication app(argc, argv);
    fmDb = new TfmDb(database);
    fm098 = new Tfm098;
    describeData();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete fm098;
    delete fmDb;
    return 0;
}
