#include "tools/fm503.h"

Tfrm503::Tfrm503(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm503"));
    setWindowTitle(QStringLiteral("台股跨型/鞍型交易保證金試算"));
    setWindowState(Qt::WindowMaximized);
}
