#pragma once

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

// A captioned group of radio items with one chosen item (index -1: none). A click that chooses another item
// raises Click, and so does code that changes ItemIndex, as the windows' handlers expect; a click on the item
// already chosen changes nothing and raises nothing.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    // The radio button of an item, for tests and focus.
    QAbstractButton* Item(int index) const;
    // Caption of the chosen item; empty when none is chosen.
    QString ItemText() const;

signals:
    void Click();

private:
    QButtonGroup* buttons_;
    int chosen_ = -1; // the item of the last Click
};
