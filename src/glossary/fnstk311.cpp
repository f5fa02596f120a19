#include "glossary/fnstk311.h"

QPointer<Tfmstk311> fmstk311;

Tfmstk311::Tfmstk311(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk311"));
    setWindowTitle(QStringLiteral("關於Orvanel"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
