#include "marketdata/fnstk306.h"

QPointer<Tfmstk306> fmstk306;

Tfmstk306::Tfmstk306(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk306"));
    setWindowTitle(QStringLiteral("收盤資料自動更新"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(700, 540);
}
