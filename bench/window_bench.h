#pragma once

// The main of a benchmark of windows: an offscreen application whose platform notes do not bury the figures, a
// fresh working folder with the template option.mdb, and the permanent forms, as at the program's start.

#include "app/application.h"
#include "app/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

// Runs the registered benchmarks; prepare, when given, fills the working folder's database first.
inline int runWindowBenchmarks(int argc, char** argv, const std::function<void()>& prepare = {}) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtDebugMsg && type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(message));
    });
    KestrovaApplication app(argc, argv);
    QTemporaryDir dir;
    QFile::copy(QStringLiteral(KESTROVA_TEMPLATE_DB), dir.filePath("option.mdb"));
    QFile::setPermissions(dir.filePath("option.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(dir.path());
    if (!CreatePermanentForms())
        return 1;
    if (prepare)
        prepare();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DestroyPermanentForms();
    return 0;
}
