#include "quotes/fm206.h"

Tfm0206::Tfm0206(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fm0206"));
    setWindowTitle(QStringLiteral("fm0206"));
    setWindowState(Qt::WindowMaximized);
}
