#include "glossary/fm301.h"

Tfrm301::Tfrm301(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm301"));
    setWindowTitle(QStringLiteral("選擇權英翻中字典"));
    setWindowState(Qt::WindowMaximized);
}
