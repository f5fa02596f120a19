/*
 * Sets up the shared WatchMarkEditor for the monitor's alert settings.
 */
#include "monitor/fm204.h"

Tfm0204::Tfm0204(QWidget* owner)
    : WatchMarkEditor(owner, {"fm0204", QStringLiteral("選擇權監看系統警示設定"),
                              QStringLiteral("選擇權監看系統警示設定"), true, true, QString()}) {}
