#include "glossary/fnstk310.h"

QPointer<Tfmstk310> fmstk310;

Tfmstk310::Tfmstk310(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk310"));
    setWindowTitle(QStringLiteral("使用說明"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);

    CppWebBrowser1 = new QTextBrowser(this);
    CppWebBrowser1->setObjectName(QStringLiteral("CppWebBrowser1"));
}
