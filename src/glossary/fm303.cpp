#include "glossary/fm303.h"

Tfrm303::Tfrm303(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm303"));
    setWindowTitle(QStringLiteral("自訂詞彙資料維護"));
    setWindowState(Qt::WindowMaximized);
}
