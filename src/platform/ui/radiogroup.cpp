/*
 * Lays out radio buttons whose button-group ids equal their item indexes, so the checked id serves
 * as the item index. User clicks and SetItemIndex both end in Click, with chosen_ updated before
 * it is raised.
 */
#include "platform/ui/radiogroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this)) {
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items[i], this);
        item->setObjectName(QStringLiteral("%1Item%2").arg(objectName()).arg(i));
        buttons_->addButton(item, i);
        // Fills row by row: with 2 columns, item 3 lands in row 1, column 1; columns must not be
        // 0.
        layout->addWidget(item, i / columns, i % columns);
    }
    connect(buttons_, &QButtonGroup::idClicked, this, [this](int id) {
        // The button is already checked by now, so only chosen_ can tell a repeated click from a
        // new choice.
        if (id == chosen_)
            return;
        chosen_ = id;
        emit Click();
    });
}

int RadioGroup::ItemIndex() const {
    return buttons_->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    if (index == ItemIndex() || (index >= 0 && !buttons_->button(index)))
        return;
    if (index < 0) {
        QAbstractButton* chosen = buttons_->checkedButton();
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // that step.
        buttons_->setExclusive(false);
        chosen->setChecked(false);
        buttons_->setExclusive(true);
    } else {
        buttons_->button(index)->setChecked(true);
    }
    chosen_ = index;
    // setChecked does not raise idClicked, so Click has to be emitted here.
    emit Click();
}

QAbstractButton* RadioGroup::Item(int index) const {
    return buttons_->button(index);
}

QString RadioGroup::ItemText() const {
    const QAbstractButton* chosen = buttons_->checkedButton();
    return chosen ? chosen->text() : QString();
}
