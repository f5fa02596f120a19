// One press of 確定 in the sensitivity chart tool and in the custom composite, strike 7000, at intervals 10,
// 1000 and 100000: the calculation, the charts' axes and the painting that follows, as a user waits for it.
//
//   chart_bench [benchmark flags]
#include "strategies/composite/fm03.h"
#include "tools/fm15.h"
#include "window_bench.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

// The window's handler, then the events it leaves (axis layout, painting).
template <class Press> void pressAndSettle(Press press) {
    press();
    QCoreApplication::processEvents();
}

void BM_SensitivityChart(benchmark::State& state) {
    Tfrm015 window;
    window.show();
    QCoreApplication::processEvents();
    const char* inputs[][2] = {{"Edit1", "7050"}, {"Edit2", "7000"}, {"Edit3", "0.02"},
                               {"Edit4", "0.25"}, {"Edit5", "0.3"},  {"Edit11", "0"}};
    for (const auto& [name, value] : inputs)
        window.findChild<QLineEdit*>(QLatin1String(name))->setText(QLatin1String(value));
    window.cmbChartType->setCurrentIndex(0);
    window.txtRgs->setText(QString::number(state.range(0)));
    for (auto _ : state)
        pressAndSettle([&] { window.btnOkClick(); });
}

void BM_CustomComposite(benchmark::State& state) {
    Tfrm03 window;
    window.show();
    QCoreApplication::processEvents();
    window.chk1->click();
    window.chk3->click();
    window.txtNum1->setText(QStringLiteral("1"));
    window.txtStrike1->setText(QStringLiteral("7000"));
    window.txtPrm1->setText(QStringLiteral("215.5"));
    window.txtNum3->setText(QStringLiteral("2"));
    window.txtStrike3->setText(QStringLiteral("7200"));
    window.txtPrm3->setText(QStringLiteral("72.5"));
    window.txtRgs->setText(QString::number(state.range(0)));
    for (auto _ : state)
        pressAndSettle([&] { window.btnOkClick(); });
}

} // namespace

BENCHMARK(BM_SensitivityChart)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomComposite)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv);
}
