#include "tools/fm15.h"

Tfrm015::Tfrm015(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm015"));
    setWindowTitle(QStringLiteral("敏感性系數圖形分析"));
    setWindowState(Qt::WindowMaximized);
}
