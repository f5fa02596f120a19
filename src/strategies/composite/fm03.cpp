#include "strategies/composite/fm03.h"

Tfrm03::Tfrm03(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm03"));
    setWindowTitle(QStringLiteral("自訂複式交易形式"));
    setWindowState(Qt::WindowMaximized);
}
