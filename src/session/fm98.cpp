/*
 * Keeps state that lasts for the session in one widget and offers helpers that windows share:
 * settings from the database, message texts, grid colours and column widths, date arithmetic and
 * numeric input. The database readers take what they need from a query of fmDb and then reopen its
 * connection, so nothing may be read from the query afterwards. The colour helpers work through
 * the grid's current row and column and leave these changed. Saved height, column width state and
 * the doubling flags exist once for all callers, not once per control or grid.
 */
#include "session/fm98.h"

#include "db/frmDb.h"
#include "platform/text/numtext.h"
#include "platform/ui/keys.h"

#include <QHash>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

Tfm098* fm098 = nullptr;

Tfm098::Tfm098(QWidget* owner) : QWidget(owner), vaSpread1(new Spread(this)) {
    setObjectName(QStringLiteral("fm098"));
    setWindowTitle(QStringLiteral("fm098"));
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->setGeometry(48, 56, 457, 161);
    vaSpread1->SetMaxCols(14);
    // No rows from the start: TransferRow::Read reports no pick until a row is written.
    vaSpread1->SetMaxRows(0);
}

// Uses the first row only; with an empty table SessionRiskFreeRate keeps the value it had.
void Tfm098::LoadRiskFreeRate() {
    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql(QStringLiteral("SELECT Ints FROM WatchMark"));
    q.Open();
    if (!q.Eof())
        SessionRiskFreeRate = numtext::general(q.FieldAsFloat(QStringLiteral("Ints")));
    q.connection().Reopen();
}

// A filled SessionLinkType marks the settings as loaded, so later calls return at once. If the
// table is empty or its LinkType blank, the mark stays empty and the next call queries again.
void Tfm098::LoadConnectionSettings() {
    if (!SessionLinkType.isEmpty())
        return;
    Query& q = fmDb->ADOQuery3;
    q.Close();
    q.SetSql(QStringLiteral("SELECT IP, PORT, LinkType FROM Tavistrel"));
    q.Open();
    if (!q.Eof()) {
        SessionLinkType = q.FieldAsString(QStringLiteral("LinkType")).trimmed();
        SessionProxyIp = q.FieldAsString(QStringLiteral("IP")).trimmed();
        SessionProxyPort = q.FieldAsString(QStringLiteral("PORT")).trimmed();
    }
    q.connection().Reopen();
}

// The code is looked up as a number; one that is not in the table gives a null QString, which
// shows as empty text.
QString Tfm098::MessageText(const QString& code) const {
    static const QHash<int, QString> messages{
        {341, QStringLiteral("使用者身份證已存在,不得再新增!")},
        {342, QStringLiteral("使用者代號已存在,請選擇其他代號!")},
        {901, QStringLiteral("新增成功!")},
        {902, QStringLiteral("修改成功!")},
        {903, QStringLiteral("刪除成功!")},
        {904, QStringLiteral("查詢成功!")},
        {905, QStringLiteral("新增失敗!")},
        {906, QStringLiteral("修改失敗!")},
        {907, QStringLiteral("刪除失敗!")},
        {908, QStringLiteral("查詢失敗!")},
        {909, QStringLiteral("資料己存在,不得再新增!")},
        {910, QStringLiteral("修改資料至資料庫發生錯誤!")},
        {911, QStringLiteral("新增資料至資料庫發生錯誤!")},
        {912, QStringLiteral("查詢資料不存在!")},
        {913, QStringLiteral("此資料已存在,是否要繼續新增此資料?")},
        {914, QStringLiteral("不得空白!")},
        {915, QStringLiteral("查詢條件錯誤!")},
        {916, QStringLiteral("修改條件錯誤!")},
    };
    return messages.value(numtext::toInt(code));
}

// Paints the whole grid white first, which removes the highlight of the row that was active
// before, and then the active row cyan. The reverse order would wipe out the new highlight. This
// also replaces any background colours set cell by cell.
void Tfm098::HighlightActiveRow(Spread* grid) {
    grid->SetCol(-1);
    grid->SetRow(-1);
    grid->SetBackColor(Spread::rgb(255, 255, 255));
    const int row = grid->ActiveRow();
    grid->SetCol(-1);
    grid->SetRow(row);
    grid->SetCol2(-1);
    grid->SetRow2(row);
    grid->SetBlockMode(true);
    grid->SetBackColor(Spread::rgb(0, 255, 255));
    // Block mode goes off again so that later colour calls, such as SetCellBackColor, do not keep
    // working on this block.
    grid->SetBlockMode(false);
}

void Tfm098::SetCellBackColor(Spread* grid, int row, int col, int red, int green, int blue) {
    grid->SetCol(col);
    grid->SetRow(row);
    grid->SetBackColor(Spread::rgb(red, green, blue));
}

void Tfm098::SetCellForeColor(Spread* grid, int row, int col, int red, int green, int blue) {
    grid->SetCol(col);
    grid->SetRow(row);
    grid->SetForeColor(Spread::rgb(red, green, blue));
}

// The flag "1" gives the dark grey row; any other text, the empty one included, gives black.
void Tfm098::MarkBoardRow(Spread* grid, int row, const QString& flag) {
    grid->SetCol(-1);
    grid->SetRow(row);
    grid->SetCol2(-1);
    grid->SetRow2(row);
    grid->SetBlockMode(true);
    grid->SetBackColor(flag == QLatin1String("1") ? Spread::rgb(20, 20, 20) : Spread::rgb(0, 0, 0));
    grid->SetBlockMode(false);
}

// A month outside 1 to 12 gives 0 rather than an error. February follows the Gregorian rule: 29
// days in 2000 and 2024, 28 in 1900 and 2023.
int Tfm098::DaysInMonth(int year, int month) const {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 31;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    case 2:
        return QDate::isLeapYear(year) ? 29 : 28;
    default:
        return 0;
    }
}

// Counts the days after the date up to 31 December, the date itself left out: 20 November gives 10
// + 31 = 41, and 31 December gives 0.
int Tfm098::DaysLeftInYear(const QString& date) const {
    const QDate d = numtext::toDate(date);
    if (d.month() == 12)
        return 31 - d.day();
    int days = DaysInMonth(d.year(), d.month()) - d.day();
    for (int month = d.month() + 1; month <= 12; ++month)
        days += DaysInMonth(d.year(), month);
    return days;
}

int Tfm098::DaysBetween(const QString& firstDate, const QString& secondDate) const {
    const int years = numtext::toDate(secondDate).year() - numtext::toDate(firstDate).year();
    return 365 * years + DaysLeftInYear(firstDate) - DaysLeftInYear(secondDate);
}

namespace {

// A control placed by hand is resized; one in a layout gets a fixed height the layout keeps.
void setControlHeight(QWidget* control, int height) {
    const QWidget* parent = control->parentWidget();
    if (parent && parent->layout() && parent->layout()->indexOf(control) >= 0)
        control->setFixedHeight(height);
    else
        control->resize(control->width(), height);
}

} // namespace

void Tfm098::EnlargeControl(QWidget* control, QWidget* enlargeButton, double factor, QWidget* shrinkButton) {
    SavedHeight = control->height();
    setControlHeight(control, static_cast<int>(std::trunc(SavedHeight * factor)));
    enlargeButton->setEnabled(false);
    shrinkButton->setEnabled(true);
}

// Relies on an earlier EnlargeControl for the same control, since the height comes from
// SavedHeight and not from the control.
void Tfm098::RestoreControl(QWidget* control, QWidget* enlargeButton, QWidget* shrinkButton) {
    setControlHeight(control, static_cast<int>(std::trunc(SavedHeight)));
    enlargeButton->setEnabled(true);
    shrinkButton->setEnabled(false);
}

namespace {

// The row-label column keeps 15 characters; the data columns take the shared width, counted from what they
// hold: each step beyond the base adds a character to the width that fits their figures.
void applyColumnWidths(Spread* grid, int columnCount, double width) {
    grid->SetColWidth(0, 15);
    for (int col = 1; col <= columnCount; ++col)
        grid->StepColWidth(col, width);
}

} // namespace

// Moves the shared width one step up, to at most ten above the base. A state left by a grid with
// another base is pulled into range: with base 10, a state of 3 becomes 11 and one of 25 becomes
// 20.
void Tfm098::WidenColumns(Spread* grid, int columnCount, double baseWidth) {
    if (ColumnWidthState <= baseWidth)
        ColumnWidthState = baseWidth + 1;
    else if (ColumnWidthState < baseWidth + 10)
        ColumnWidthState += 1;
    else
        ColumnWidthState = baseWidth + 10;
    applyColumnWidths(grid, columnCount, ColumnWidthState);
}

// Moves the shared width one step down and stops at the base: with base 10, a state of 12 gives
// 11, then 10, and stays there. The widths are applied even when the state did not change, so the
// grid always matches it.
void Tfm098::NarrowColumns(Spread* grid, int columnCount, double baseWidth) {
    if (ColumnWidthState > baseWidth) {
        ColumnWidthState -= 1;
        if (ColumnWidthState <= baseWidth)
            ColumnWidthState = baseWidth;
    } else {
        ColumnWidthState = baseWidth;
    }
    applyColumnWidths(grid, columnCount, ColumnWidthState);
}

// Each call that takes effect closes its own flag and opens the one for HalveColumns, so a second
// doubling in a row does nothing. The flags belong to this form, not to the grid passed in.
void Tfm098::DoubleColumns(Spread* grid, int columnCount) {
    if (!CanDoubleColumns)
        return;
    for (int col = 1; col <= columnCount; ++col)
        grid->StepColWidth(col, grid->ColWidth(col) * 2);
    CanDoubleColumns = false;
    CanHalveColumns = true;
}

void Tfm098::HalveColumns(Spread* grid, int columnCount) {
    if (!CanHalveColumns)
        return;
    for (int col = 1; col <= columnCount; ++col)
        grid->StepColWidth(col, grid->ColWidth(col) * 0.5);
    CanHalveColumns = false;
    CanDoubleColumns = true;
}

// Works after the fact, on key release: the character is already in the edit and is taken out
// again if it is neither a digit nor a point. Any mode other than "N" leaves the edit alone.
void Tfm098::NumericKeyFilter(const QKeyEvent& key, QLineEdit* edit, const QString& mode) {
    if (mode != QLatin1String("N"))
        return;
    // Only a released key that typed a character is looked at: Tab, Enter, Backspace, the arrows and the
    // modifiers type none and change nothing, and neither do shortcuts (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+Z ...).
    const QString typed = key.text();
    if (typed.isEmpty() || std::any_of(typed.begin(), typed.end(), [](QChar c) { return !c.isPrint(); }))
        return;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    const bool kept = std::all_of(typed.begin(), typed.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
    });
    // The keypad's decimal key is kept whatever character the keyboard layout gives it.
    const bool keypadDecimal =
        (key.modifiers() & Qt::KeypadModifier) && (key.key() == Qt::Key_Period || key.key() == Qt::Key_Comma);
    if (kept || keypadDecimal)
        return;
    // The key's character went in just before the caret: take it out there.
    QString text = edit->text();
    // With "12a" and the caret at 3, one typed character gives start 2; the text there matches "a"
    // and is removed, leaving "12".
    const int end = edit->cursorPosition();
    const int start = end - static_cast<int>(typed.size());
    // Nothing of it there (taken out already, or the edit changed otherwise): the text and its selection stay.
    if (start < 0 || text.mid(start, typed.size()) != typed)
        return;
    text.remove(start, typed.size());
    text = text.trimmed();
    edit->setText(text);
    edit->setCursorPosition(static_cast<int>(text.size()));
}

// Keys and pastes need separate handling, as NumericKeyFilter sees only released keys and skips
// shortcuts such as Ctrl+V. The key handler captures this form and the edit, so both must exist
// whenever it runs.
void Tfm098::FilterNumericEdit(QLineEdit* edit) {
    ui::onKeyUp(edit, [this, edit](const QKeyEvent& key) { NumericKeyFilter(key, edit, QStringLiteral("N")); });
    ui::acceptPastesAsTyped(
        edit, [](QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.'); });
}

void Tfm098::EnterToNextControl(QWidget* form, QChar& key) {
    if (key != QLatin1Char('\r'))
        return;
    // The key is passed by reference; clearing it tells the caller that Enter has been used up.
    key = QChar(0);
    ui::focusNextControl(form);
}

// Gives a null QString for an option id that is not in the table. The id is bound as a parameter,
// so quotes in it cannot break the statement.
QString Tfm098::UnderlyingIdOf(const QString& optionId) {
    Query& q = fmDb->ADOQuery4;
    q.Close();
    q.SetSql(QStringLiteral("SELECT StkId FROM OpId WHERE OpId = ?"));
    q.AddParam(optionId);
    q.Open();
    // Copied out before the reopening below, after which the query is not read.
    const QString underlying = q.Eof() ? QString() : q.FieldAsString(QStringLiteral("StkId"));
    q.connection().Reopen();
    return underlying;
}

// Skips five characters, a four-digit year and its separator, and takes what stands before the
// next slash: "2024/03/15" gives "03" and "2024/3/5" gives "3". Without a second slash, as in
// "2024/03", or with a shorter text, the result is empty.
QString Tfm098::MonthPartOf(const QString& date) const {
    const QString rest = date.mid(5);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : rest.left(slash);
}
