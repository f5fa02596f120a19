#include "strategies/spreads/fm13.h"

Tfrm013::Tfrm013(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm013"));
    setWindowTitle(QStringLiteral("禿形價差交易"));
    setWindowState(Qt::WindowMaximized);
}
