#include "monitor/fm204.h"

Tfm0204::Tfm0204(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fm0204"));
    setWindowTitle(QStringLiteral("選擇權監看系統警示設定"));
    setWindowState(Qt::WindowMaximized);
}
