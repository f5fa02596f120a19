#include "quotes/quotekit.h"

#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/ui/fonts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace quotes {
RadioGroup::RadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns,
                       QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    setObjectName(name);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        button->setObjectName(name + QLatin1Char('_') + QString::number(i));
        buttons_->addButton(button, i);
        layout->addWidget(button, i / columns, i % columns);
    }
    connect(buttons_, &QButtonGroup::idClicked, this, &RadioGroup::Click);
}

int RadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = buttons_->button(index))
        button->setChecked(true);
}

QString RadioGroup::ItemText() const {
    const QAbstractButton* button = buttons_->checkedButton();
    return button ? button->text() : QString();
}

QLabel* makeTitleStrip(const QString& text, QWidget* parent) {
    auto* strip = new QLabel(text, parent);
    strip->setObjectName(QStringLiteral("txtTitle"));
    strip->setAlignment(Qt::AlignCenter);
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setFont(ui::mappedFont(QStringLiteral("標楷體"), 19, true));
    strip->setStyleSheet(QStringLiteral("background-color: blue; color: white;"));
    strip->setFixedHeight(28);
    return strip;
}

QString tableNameOf(const QString& id, const QSet<QString>& listedIds) {
    if (id.isEmpty() || !listedIds.contains(id))
        throw AppError(QStringLiteral("代號「%1」不在選擇權資料中,查無資料表!").arg(id));
    return Query::QuoteName(id);
}

} // namespace quotes
