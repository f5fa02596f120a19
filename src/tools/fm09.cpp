#include "tools/fm09.h"

Tfrm09::Tfrm09(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm09"));
    setWindowTitle(QStringLiteral("價格模型分析"));
    setWindowState(Qt::WindowMaximized);
}
