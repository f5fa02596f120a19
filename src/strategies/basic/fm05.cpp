#include "strategies/basic/fm05.h"

Tfrm05::Tfrm05(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm05"));
    setWindowTitle(QStringLiteral("跨型(Straddle)/鞍型(Strangle)交易"));
    setWindowState(Qt::WindowMaximized);
}
