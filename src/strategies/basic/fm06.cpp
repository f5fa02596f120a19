#include "strategies/basic/fm06.h"

Tfrm06::Tfrm06(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm06"));
    setWindowTitle(QStringLiteral("價差交易(Spread)"));
    setWindowState(Qt::WindowMaximized);
}
