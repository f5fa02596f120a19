#include "monitor/fm202.h"

Tfm0202::Tfm0202(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fm0202"));
    setWindowTitle(QStringLiteral("選擇權監看基本資料管理"));
    setWindowState(Qt::WindowMaximized);
}
