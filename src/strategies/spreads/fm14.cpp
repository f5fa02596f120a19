#include "strategies/spreads/fm14.h"

Tfrm014::Tfrm014(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm014"));
    setWindowTitle(QStringLiteral("比率價差交易"));
    setWindowState(Qt::WindowMaximized);
}
