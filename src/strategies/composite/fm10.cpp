#include "strategies/composite/fm10.h"

Tfrm10::Tfrm10(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm10"));
    setWindowTitle(QStringLiteral("根本資產與選擇選交易"));
    setWindowState(Qt::WindowMaximized);
}
