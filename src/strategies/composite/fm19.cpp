#include "strategies/composite/fm19.h"

Tfrm019::Tfrm019(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm019"));
    setWindowTitle(QStringLiteral("投資組合試算"));
    setWindowState(Qt::WindowMaximized);
}
