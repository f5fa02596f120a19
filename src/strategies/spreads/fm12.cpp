#include "strategies/spreads/fm12.h"

Tfrm012::Tfrm012(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm012"));
    setWindowTitle(QStringLiteral("蠂式價差買進交易"));
    setWindowState(Qt::WindowMaximized);
}
