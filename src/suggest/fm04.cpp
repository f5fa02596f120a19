#include "suggest/fm04.h"

Tfrm04::Tfrm04(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm04"));
    setWindowTitle(QStringLiteral("系統建議複式交易形式"));
    setWindowState(Qt::WindowMaximized);
}
