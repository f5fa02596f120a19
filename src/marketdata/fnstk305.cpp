#include "marketdata/fnstk305.h"

#include "platform/ui/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<Tfmstk305> fmstk305;

Tfmstk305::Tfmstk305(QWidget* owner) : DownloadWindow(owner, "fmstk305", QStringLiteral("收盤價下載")) {
    resize(450, 400);
    txtTitle = ui::makeTitleStrip(QStringLiteral("收盤價下載"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addStretch();
    layout->addWidget(btnSettings, 0, Qt::AlignRight);
}
