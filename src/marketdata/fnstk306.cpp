#include "marketdata/fnstk306.h"

#include "platform/ui/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<Tfmstk306> fmstk306;

Tfmstk306::Tfmstk306(QWidget* owner) : DownloadWindow(owner, "fmstk306", QStringLiteral("收盤資料自動更新")) {
    resize(700, 540);
    txtTitle = ui::makeTitleStrip(QStringLiteral("收盤資料自動更新"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(txtTitle);
    layout->addStretch();
    layout->addWidget(btnSettings, 0, Qt::AlignRight);
}
