#include "tools/fm501.h"

Tfrm501::Tfrm501(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm501"));
    setWindowTitle(QStringLiteral("台股單一交易保證金試算"));
    setWindowState(Qt::WindowMaximized);
}
