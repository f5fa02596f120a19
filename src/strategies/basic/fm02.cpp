#include "strategies/basic/fm02.h"

Tfrm02::Tfrm02(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm02"));
    setWindowTitle(QStringLiteral("單一交易形式"));
    setWindowState(Qt::WindowMaximized);
}
