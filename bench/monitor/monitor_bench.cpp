// The warrant monitor over 1,000 watched warrants: opening it (thresholds, grid, every warrant priced, its
// implied volatility searched and its alerts coloured), and evaluating again after a direction change.
//
//   monitor_bench [benchmark flags]
#include "db/frmDb.h"
#include "monitor/fm203.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "window_bench.h"

#include <QDate>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWarrants = 1000;

// Calls and puts around the money, expiring over the next two years, some with market prices that no
// volatility reaches.
void storeWarrants() {
    Connection& connection = fmDb->ADOConnection3;
    Query& q = fmDb->ADOQuery4;
    connection.BeginTransaction();
    const QDate today = QDate::currentDate();
    for (int i = 0; i < kWarrants; ++i) {
        q.SetSql(QStringLiteral(
            "INSERT INTO OpWatch (OpId, OpName, OpType, DueDates, Strikes, Premium, Valitility, "
            "Dividend, Rates, AimPrice, Ratio, AddWatch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0')"));
        const double spot = 40 + i % 60;
        const double strike = 50 + (i * 7) % 30;
        q.SetParams({QString::number(i + 1).rightJustified(6, QLatin1Char('0')), QStringLiteral("W%1").arg(i),
                     QString::number(i % 2), numtext::isoDate(today.addDays(30 + (i * 13) % 700)), strike,
                     0.5 + (i % 17), 0.15 + (i % 10) * 0.05, 0.01, 0.02, spot, 1 + i % 3});
        q.ExecSQL();
    }
    connection.Commit();
}

void BM_OpenMonitor(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) {
        Tfm0203 window;
        window.show();
        rows = window.vaSpread1->MaxRows();
        window.hide();
    }
    state.counters["warrants"] = rows;
}

void BM_DirectionChange(benchmark::State& state) {
    Tfm0203 window;
    window.show();
    for (auto _ : state)
        window.cmbAlarm1Click();
    state.counters["warrants"] = window.vaSpread1->MaxRows();
}

} // namespace

BENCHMARK(BM_OpenMonitor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectionChange)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, storeWarrants);
}
