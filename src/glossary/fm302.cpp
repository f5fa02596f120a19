#include "glossary/fm302.h"

Tfrm302::Tfrm302(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm302"));
    setWindowTitle(QStringLiteral("選擇權中翻英字典"));
    setWindowState(Qt::WindowMaximized);
}
