#include "marketdata/fnstk305.h"

QPointer<Tfmstk305> fmstk305;

Tfmstk305::Tfmstk305(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk305"));
    setWindowTitle(QStringLiteral("收盤價下載"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(450, 400);
}
