#include "tools/fm08.h"

Tfrm08::Tfrm08(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm08"));
    setWindowTitle(QStringLiteral("敏感性系數分析"));
    setWindowState(Qt::WindowMaximized);
}
