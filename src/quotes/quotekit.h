#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QString>
#include <QStringList>

class QButtonGroup;

// Small window services of the quote board, the picker and the volatility dialog.
namespace quotes {

// A radio group: a captioned box of radio buttons, one chosen at a time; ItemIndex -1 when none is chosen.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& name, const QString& caption, const QStringList& items, int columns, QWidget* parent);
    int ItemIndex() const;
    // Chooses an item from code (no click is raised).
    void SetItemIndex(int index);
    QString ItemText() const;

signals:
    // The user chose an item.
    void Click();

private:
    QButtonGroup* buttons_;
};

// The blue title strip on top of a window.
QLabel* makeTitleStrip(const QString& text, QWidget* parent);

// A table named by an option or stock id: the id must be one that the option list holds (read from OpId),
// and it is quoted as an identifier. An id that is not listed names no table: AppError.
QString tableNameOf(const QString& id, const QSet<QString>& listedIds);

} // namespace quotes
