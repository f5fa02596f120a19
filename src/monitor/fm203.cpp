#include "monitor/fm203.h"

Tfm0203::Tfm0203(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fm0203"));
    setWindowTitle(QStringLiteral("選擇權監看系統"));
    setWindowState(Qt::WindowMaximized);
}
