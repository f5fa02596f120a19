#include "tools/fm16.h"

Tfrm016::Tfrm016(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm016"));
    setWindowTitle(QStringLiteral("溢價比率分析"));
    setWindowState(Qt::WindowMaximized);
}
