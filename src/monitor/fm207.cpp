#include "monitor/fm207.h"

Tfm0207::Tfm0207(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fm0207"));
    setWindowTitle(QStringLiteral("無風險利率"));
    setWindowState(Qt::WindowMaximized);
}
