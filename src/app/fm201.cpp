/*
 * Sets up a plain widget with just an object name and a title.
 */
#include "app/fm201.h"

Tfm0201* fm0201 = nullptr;

Tfm0201::Tfm0201(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("fm0201"));
    setWindowTitle(QStringLiteral("個人投資組合管理"));
}
