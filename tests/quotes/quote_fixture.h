#pragma once

#include "platform/grid/spread.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QColor>
#include <QComboBox>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <vector>

class QAbstractButton;

// Market data written straight into the test's option.mdb, in the tables the closing-data converter fills.
namespace fixture {

void exec(const QString& sql, const std::vector<QVariant>& params = {});
void addOption(const QString& id, const QString& name, const QString& stockId);
void createOptionTable(const QString& id);
struct Quote {
    const char* date; // YYYY-MM-DD
    const char* type;
    const char* month;
    double strike, open, high, low, close, settlement, volume, openInterest;
    const char* change;
    const char* changePercent;
};
void addQuote(const QString& id, const Quote& quote);
void createStockTable(const QString& id);
// High and low default to the close.
void addStockDay(const QString& id, const QString& date, double close, double high = -1, double low = -1);
void addDividend(const QString& optionId, const QString& year, double d1, double d2, double d3);
int rowCount(const QString& table);

// The index option TXO on the underlying 1000 with quotes on 2003/02/24..26 and the underlying's closes,
// a stock option on 2330 and an option without any stored quote.
void standardMarket();

} // namespace fixture

// What a user does with the windows.
namespace user {

void click(QAbstractButton* button);
// Chooses the item with this text as a user does (the box's choice handler runs).
void choose(QComboBox* combo, const QString& item);
void clickRow(Spread* grid, int row);
QColor back(Spread* grid, int col, int row);
QColor fore(Spread* grid, int col, int row);
// The texts of one grid column, rows 1..MaxRows.
QStringList column(const Spread* grid, int col);

} // namespace user

class QuoteWindows : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;
};

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
