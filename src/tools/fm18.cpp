#include "tools/fm18.h"

Tfrm018::Tfrm018(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm018"));
    setWindowTitle(QStringLiteral("隱涵波動率分析"));
    setWindowState(Qt::WindowMaximized);
}
