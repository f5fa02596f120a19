/*
 * Fills the test's option database with SQL statements, and plays a user's clicks and choices on
 * the windows that read it. The writers all pass through exec, which runs on the same ADOQuery4
 * that rowCount reads with, so one statement is finished before the next begins. A table has to be
 * created before rows go into it, the order standardMarket follows. The functions in user send Qt
 * events or signals to a control and turn what a grid shows into colours and texts that a test can
 * compare.
 */
#include "quote_fixture.h"

#include "app/application.h"
#include "db/frmDb.h"
#include "platform/db/query.h"

#include <QAbstractButton>
#include <QRadioButton>
#include <QTest>

namespace fixture {

// Values travel as bound parameters. A table name cannot be bound, so callers put it into the text
// through Query::QuoteName.
void exec(const QString& sql, const std::vector<QVariant>& params) {
    Query& q = fmDb->ADOQuery4;
    q.SetSql(sql);
    q.SetParams(params);
    q.ExecSQL();
}

void addOption(const QString& id, const QString& name, const QString& stockId) {
    exec(QStringLiteral("INSERT INTO OpId (OpId, OpName, StkId) VALUES (?, ?, ?)"), {id, name, stockId});
}

// The option's own id is the name of its table, so each id can be created once per database.
void createOptionTable(const QString& id) {
    exec(QStringLiteral("CREATE TABLE %1 (Dates TEXT, Types TEXT, Months TEXT, EP REAL, OP REAL, HP REAL, LP REAL, "
                        "CP REAL, CP1 REAL, QT REAL, UnClose REAL, ChangesP TEXT, Changes TEXT)")
             .arg(Query::QuoteName(id)));
}

// Changes stands before ChangesP here, the reverse of the table's definition. The values follow
// this column list, so both have to be changed together.
void addQuote(const QString& id, const Quote& x) {
    exec(QStringLiteral("INSERT INTO %1 (Dates, Types, Months, EP, OP, HP, LP, CP, CP1, QT, UnClose, Changes, "
                        "ChangesP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
             .arg(Query::QuoteName(id)),
         {x.date, x.type, x.month, x.strike, x.open, x.high, x.low, x.close, x.settlement, x.volume, x.openInterest,
          QString::fromUtf8(x.change), QString::fromUtf8(x.changePercent)});
}

void createStockTable(const QString& id) {
    exec(QStringLiteral("CREATE TABLE %1 (\"日期\" TEXT, \"開盤價\" REAL, \"收盤價\" REAL, \"最高價\" REAL, "
                        "\"最低價\" REAL, \"總量\" INTEGER, \"週別\" INTEGER, \"月別\" INTEGER)")
             .arg(Query::QuoteName(id)));
}

// The open is stored equal to the close and the volume is 1000; the week and month columns stay
// NULL. Only a negative high or low falls back to the close, so 0 is stored as a real price, which
// the volatility tests use for a low of 0.
void addStockDay(const QString& id, const QString& date, double close, double high, double low) {
    exec(QStringLiteral("INSERT INTO %1 (\"日期\", \"開盤價\", \"收盤價\", \"最高價\", \"最低價\", \"總量\") "
                        "VALUES (?, ?, ?, ?, ?, 1000)")
             .arg(Query::QuoteName(id)),
         {date, close, close, high < 0 ? close : high, low < 0 ? close : low});
}

void addDividend(const QString& optionId, const QString& year, double d1, double d2, double d3) {
    exec(QStringLiteral("INSERT INTO StkD (OpId, Years, D1, D2, D3) VALUES (?, ?, ?, ?, ?)"),
         {optionId, year, d1, d2, d3});
}

int rowCount(const QString& table) {
    Query& q = fmDb->ADOQuery4;
    q.SetSql(QStringLiteral("SELECT count(*) AS n FROM %1").arg(Query::QuoteName(table)));
    q.Open();
    // The count is read while the query is still open and kept in n, because ADOQuery4 has to be
    // free for the next exec.
    const int n = q.FieldAsInteger(QStringLiteral("n"));
    q.Close();
    return n;
}

// CAO and EMP share the underlying 2330, so a lookup by underlying alone finds two options. EMP
// gets a table without rows, which differs from an option that has no table.
void standardMarket() {
    addOption(QStringLiteral("TXO"), QStringLiteral("台指選擇權"), QStringLiteral("1000"));
    addOption(QStringLiteral("CAO"), QStringLiteral("台積電選擇權"), QStringLiteral("2330"));
    addOption(QStringLiteral("EMP"), QStringLiteral("無行情選擇權"), QStringLiteral("2330"));
    createOptionTable(QStringLiteral("TXO"));
    createOptionTable(QStringLiteral("CAO"));
    createOptionTable(QStringLiteral("EMP"));
    // Inserted out of order on purpose: the board sorts, not the table.
    const Quote quotes[] = {
        {"2003-02-26", "P", "200303", 4600, 120, 130, 100, 110, 112, 500, 900, "-5", "▼4.35%"},
        {"2003-02-26", "C", "200304", 4500, 200, 210, 190, 205, 206, 300, 800, "10", "▲5.13%"},
        {"2003-02-25", "C", "200303", 4600, 90, 95, 80, 85.5, 86, 1000, 1500, "", ""},
        {"2003-02-26", "C", "200303", 4700, 40, 45, 35, 42, 41.5, 9000, 12000, "2", "▲5%"},
        {"2003-02-24", "C", "200303", 4500, 150, 160, 140, 150, 151, 700, 1000, "0", "0.00%"},
        {"2003-02-26", "C", "200303", 4500, 160, 170, 150, 165, 164, 800, 1100, "-1", "▼0.6%"},
    };
    for (const Quote& q : quotes)
        addQuote(QStringLiteral("TXO"), q);
    addQuote(QStringLiteral("CAO"), {"2003-02-20", "C", "200303", 45, 2, 2.5, 1.8, 2.2, 2.25, 50, 70, "0.1", "▲4.76%"});
    createStockTable(QStringLiteral("1000"));
    addStockDay(QStringLiteral("1000"), QStringLiteral("2003-02-24"), 4550.5);
    addStockDay(QStringLiteral("1000"), QStringLiteral("2003-02-25"), 4588.25);
    addStockDay(QStringLiteral("1000"), QStringLiteral("2003-02-26"), 4601.125);
    createStockTable(QStringLiteral("2330"));
    addStockDay(QStringLiteral("2330"), QStringLiteral("2003-02-20"), 44.1);
    // TXO has a dividend row for one year, CAO for two, so a reader has to select by year as well
    // as by option.
    addDividend(QStringLiteral("TXO"), QStringLiteral("2002"), 1, 0.5, 0.25);
    addDividend(QStringLiteral("CAO"), QStringLiteral("2002"), 0.6, 0, 0);
    addDividend(QStringLiteral("CAO"), QStringLiteral("2003"), 2, 0, 0);
}

} // namespace fixture

namespace user {

void click(QAbstractButton* button) {
    // A radio button takes clicks on its circle and its text only, not on the rest of its width.
    const bool radio = qobject_cast<QRadioButton*>(button) != nullptr;
    // A null QPoint makes QTest click the centre of the widget. A radio button 20 pixels high is
    // clicked at (8, 10) instead.
    QTest::mouseClick(button, Qt::LeftButton, {}, radio ? QPoint(8, button->height() / 2) : QPoint());
}

// A text that is not in the list ends this helper with a failure, but the calling test goes on.
void choose(QComboBox* combo, const QString& item) {
    const int index = combo->findText(item);
    ASSERT_GE(index, 0) << item.toStdString();
    combo->setCurrentIndex(index);
    // A choice arrives as an event: what its handler throws goes to the application's exception display.
    try {
        // setCurrentIndex does not emit activated, which Qt keeps for choices by the user. It is
        // emitted by hand after the index is set, so a handler that reads the box sees the new
        // item.
        emit combo->activated(index);
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

void clickRow(Spread* grid, int row) {
    const QModelIndex cell = grid->model()->index(row, 1);
    ASSERT_TRUE(cell.isValid());
    // visualRect is relative to the viewport, so a row scrolled out of sight would put the click
    // outside it.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
}

// The grid's colour number holds red in its lowest byte, then green, then blue: 0x0000FF becomes
// QColor(255, 0, 0).
QColor back(Spread* grid, int col, int row) {
    const int colour = grid->BackColor(col, row);
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Same byte order as in back.
QColor fore(Spread* grid, int col, int row) {
    const int colour = grid->ForeColor(col, row);
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QStringList column(const Spread* grid, int col) {
    QStringList texts;
    for (int row = 1; row <= grid->MaxRows(); ++row)
        texts << grid->Text(col, row);
    return texts;
}

} // namespace user
