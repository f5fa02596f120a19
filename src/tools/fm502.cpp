#include "tools/fm502.h"

Tfrm502::Tfrm502(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm502"));
    setWindowTitle(QStringLiteral("台股價差交易保證金試算"));
    setWindowState(Qt::WindowMaximized);
}
