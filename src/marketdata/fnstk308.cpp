#include "marketdata/fnstk308.h"

QPointer<Tfmstk308> fmstk308;

Tfmstk308::Tfmstk308(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk308"));
    setWindowTitle(QStringLiteral("收盤資料手動更新"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
}
