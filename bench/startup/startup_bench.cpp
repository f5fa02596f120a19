// Start-up to a shown, painted main window: the permanent forms are created on a fresh option.mdb, the main
// window is shown and its first activation (which loads the risk-free rate) runs.
#include "app/application.h"
#include "app/fm01.h"
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

void freshWorkingFolder(QTemporaryDir& dir) {
    QFile::copy(QStringLiteral(KESTROVA_TEMPLATE_DB), dir.filePath("option.mdb"));
    QFile::setPermissions(dir.filePath("option.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(dir.path());
}

void startUp(benchmark::State& state) {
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

} // namespace

static void StartUpToMainWindow(benchmark::State& state) {
    QTemporaryDir dir;
    freshWorkingFolder(dir);
    startUp(state);
}
BENCHMARK(StartUpToMainWindow)->Unit(benchmark::kMillisecond);

// The same while another program holds a write on the file, its journal beside it.
static void StartUpBesideAnotherProgramsWrite(benchmark::State& state) {
    QTemporaryDir dir;
    freshWorkingFolder(dir);
    sqlite3* other = nullptr;
    sqlite3_open_v2("option.mdb", &other, SQLITE_OPEN_READWRITE, nullptr);
    if (sqlite3_exec(other, "BEGIN IMMEDIATE; INSERT INTO tmpRPT (RPT1) VALUES ('theirs')", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        state.SkipWithError("the other program could not write");
    else
        startUp(state);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
}
BENCHMARK(StartUpBesideAnotherProgramsWrite)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    KestrovaApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
