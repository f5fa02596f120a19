#pragma once

#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

// A captioned group of radio items with one chosen item (index -1: none). Like the analysers' variant
// groups, a change of the chosen item raises Click whether the user clicked or code set ItemIndex.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    // The radio button of an item, for tests and focus.
    QAbstractButton* Item(int index) const;

signals:
    void Click();

private:
    QButtonGroup* buttons_;
};
