// Start-up to a shown, painted main window: the permanent forms are created on a fresh option.mdb, the main
// window is shown and its first activation (which loads the risk-free rate) runs.
#include "app/application.h"
#include "app/fm01.h"
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void StartUpToMainWindow(benchmark::State& state) {
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(KESTROVA_TEMPLATE_DB), dir.filePath("option.mdb"));
    QFile::setPermissions(dir.filePath("option.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(dir.path());
    for (auto _ : state) {
        if (!CreatePermanentForms()) {
            state.SkipWithError("start-up failed");
            break;
        }
        frm01->show();
        frm01->FormActivate();
        frm01->grab(); // paints the window once
        state.PauseTiming();
        DestroyPermanentForms();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToMainWindow)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KestrovaApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
