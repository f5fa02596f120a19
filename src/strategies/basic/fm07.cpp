#include "strategies/basic/fm07.h"

Tfrm07::Tfrm07(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm07"));
    setWindowTitle(QStringLiteral("Protective Call / Put"));
    setWindowState(Qt::WindowMaximized);
}
