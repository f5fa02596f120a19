/*
 * Exercises the small helpers that windows reach through the one fm098 object: message texts, date
 * arithmetic, grid widths and colours, memo size, key handling and a database lookup. Each test
 * calls a helper directly, or wires it to a widget and sends key events, then checks the returned
 * value or what the widget shows. State kept in fm098, namely a column width and the two Can...
 * flags, carries over from one call or grid to the next, so the order of calls within a test is
 * part of what is tested.
 */
#include "db/frmDb.h"
#include "platform/error.h"
#include "platform/grid/spread.h"
#include "platform/ui/keys.h"
#include "session/fm98.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so both members exist before the test body
// starts. They are built in the order declared and destroyed in reverse, so dialogs outlives
// forms.
class UiHelpers : public ::testing::Test {
protected:
    ScriptedDialogs dialogs;
    PermanentForms forms;
};

} // namespace

// The last four cases are numbers without a message: just outside the 901 to 916 range, zero and
// negative. They give an empty text, not an error.
TEST_F(UiHelpers, MessageTextOfEachCode) {
    const struct {
        const char* code;
        const char* text;
    } cases[] = {
        {"341", "使用者身份證已存在,不得再新增!"},
        {"342", "使用者代號已存在,請選擇其他代號!"},
        {"901", "新增成功!"},
        {"902", "修改成功!"},
        {"903", "刪除成功!"},
        {"904", "查詢成功!"},
        {"905", "新增失敗!"},
        {"906", "修改失敗!"},
        {"907", "刪除失敗!"},
        {"908", "查詢失敗!"},
        {"909", "資料己存在,不得再新增!"},
        {"910", "修改資料至資料庫發生錯誤!"},
        {"911", "新增資料至資料庫發生錯誤!"},
        {"912", "查詢資料不存在!"},
        {"913", "此資料已存在,是否要繼續新增此資料?"},
        {"914", "不得空白!"},
        {"915", "查詢條件錯誤!"},
        {"916", "修改條件錯誤!"},
        {"900", ""},
        {"917", ""},
        {"0", ""},
        {"-901", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fm098->MessageText(QString::fromUtf8(c.code)), QString::fromUtf8(c.text)) << c.code;
    // Text that is no number throws, unlike an unknown number, and a null string counts as no
    // number.
    EXPECT_THROW(fm098->MessageText(QStringLiteral("90a")), ConvertError);
    EXPECT_THROW(fm098->MessageText(QString()), ConvertError);
}

// The expected spans fit: days left after the first date, plus 365 for each year's difference,
// minus days left after the second. For 2002/12/01 to 2004/06/30 that is 30 + 2 * 365 - 184 = 576,
// one less than the calendar's 577.
TEST_F(UiHelpers, DayCountsWithYearsOf365Days) {
    // Hand counts: 2002/12/01 leaves 30 days in its year, 2004/06/30 leaves 31+31+30+31+30+31 = 184.
    const struct {
        const char* first;
        const char* second;
        // Signed: negative when the second date is the earlier one.
        int days;
    } between[] = {
        {"2002/12/01", "2004/06/30", 576}, {"2004/06/30", "2002/12/01", -576}, {"2003/12/31", "2004/12/31", 365},
        {"2004/02/29", "2004/02/29", 0},   {"2004/02/01", "2004/03/01", 29},   {"2003/02/01", "2003/03/01", 28},
        {"2004/12/31", "2005/01/01", 1},   {"2003/12/31", "2004/01/01", 0}, // 365-day years: the leap day of 2004 is
                                                                            // not counted
    };
    for (const auto& c : between)
        EXPECT_EQ(fm098->DaysBetween(QString::fromUtf8(c.first), QString::fromUtf8(c.second)), c.days)
            << c.first << " " << c.second;
    // The day itself is not counted, so December 31 leaves 0 and January 1 leaves 364. In a leap
    // year January 1 leaves 365, so here the leap day does count.
    EXPECT_EQ(fm098->DaysLeftInYear(QStringLiteral("2003/12/31")), 0);
    EXPECT_EQ(fm098->DaysLeftInYear(QStringLiteral("2003/01/01")), 364);
    EXPECT_EQ(fm098->DaysLeftInYear(QStringLiteral("2004/01/01")), 365);
    EXPECT_EQ(fm098->DaysLeftInYear(QStringLiteral("2003/12/01")), 30);
    EXPECT_EQ(fm098->DaysInMonth(2000, 2), 29);
    // A century year is a leap year only when 400 divides it, so 1900 has 28 days in February and
    // 2000 has 29.
    EXPECT_EQ(fm098->DaysInMonth(1900, 2), 28);
    EXPECT_EQ(fm098->DaysInMonth(2004, 2), 29);
    EXPECT_EQ(fm098->DaysInMonth(2003, 4), 30);
    EXPECT_EQ(fm098->DaysInMonth(2003, 12), 31);
    // A month outside 1 to 12 gives 0 and does not throw.
    EXPECT_EQ(fm098->DaysInMonth(2003, 13), 0);
    EXPECT_EQ(fm098->DaysInMonth(2003, 0), 0);
    // A well-formed text that names no real day fails just like one that is no date at all.
    EXPECT_THROW(fm098->DaysBetween(QStringLiteral("2003/02/30"), QStringLiteral("2003/03/01")), ConvertError);
    EXPECT_THROW(fm098->DaysLeftInYear(QStringLiteral("next week")), ConvertError);
}

TEST_F(UiHelpers, WidenAndNarrowStopAtTheirBoundsAndShareOneWidth) {
    Spread grid;
    grid.SetMaxCols(20);
    // Each press adds 1 to the base of 3.8 up to base + 10, so presses 11 and 12 stay at 13.8.
    // Column 0, the heading, keeps its own width.
    for (int press = 1; press <= 12; ++press) {
        fm098->WidenColumns(&grid, 20, 3.8);
        const double expected = press <= 10 ? 3.8 + press : 13.8;
        EXPECT_NEAR(grid.ColWidth(1), expected, 1e-9) << press;
        EXPECT_NEAR(grid.ColWidth(20), expected, 1e-9) << press;
        EXPECT_EQ(grid.ColWidth(0), 15);
    }
    // Back down from 13.8 by 1 a press: the tenth reaches the base of 3.8 and the last two change
    // nothing.
    for (int press = 1; press <= 12; ++press) {
        fm098->NarrowColumns(&grid, 20, 3.8);
        EXPECT_NEAR(grid.ColWidth(7), std::max(3.8, 13.8 - press), 1e-9) << press;
    }
    // Another window's grid goes on from the shared width.
    fm098->WidenColumns(&grid, 20, 3.8);
    // The press before this took the shared width from 3.8 to 4.8, so the first press on this new
    // grid gives 5.8, not 4.8.
    Spread other;
    other.SetMaxCols(20);
    fm098->WidenColumns(&other, 20, 3.8);
    EXPECT_NEAR(other.ColWidth(1), 5.8, 1e-9);
    // A smaller base brings a wider shared width down to its own maximum.
    for (int i = 0; i < 10; ++i)
        fm098->WidenColumns(&other, 20, 3.8);
    // The shared width stands at 13.8, but a base of 2 allows at most 12, so this widening press
    // makes the columns narrower.
    fm098->WidenColumns(&other, 20, 2);
    EXPECT_NEAR(other.ColWidth(1), 12, 1e-9);
    fm098->NarrowColumns(&other, 20, 3.8); // 11, above base
    EXPECT_NEAR(other.ColWidth(1), 11, 1e-9);
}

// Two flags in fm098 gate the pair: doubling needs CanDoubleColumns, halving needs
// CanHalveColumns, and each successful call blocks its own repeat and permits the other.
TEST_F(UiHelpers, DoublingActsOnceUntilHalved) {
    Spread grid;
    grid.SetMaxCols(20);
    // Column 0 gets the same width as the rest, so a helper that wrongly touched the heading would
    // show up below.
    for (int c = 0; c <= 20; ++c)
        grid.SetColWidth(c, 3);
    fm098->DoubleColumns(&grid, 20); // not yet allowed: a window's activation allows it
    EXPECT_EQ(grid.ColWidth(1), 3);
    fm098->CanDoubleColumns = true;
    fm098->CanHalveColumns = false;
    fm098->HalveColumns(&grid, 20);
    EXPECT_EQ(grid.ColWidth(1), 3);
    fm098->DoubleColumns(&grid, 20);
    // The repeat has no effect: the width is 6, not 12.
    fm098->DoubleColumns(&grid, 20);
    EXPECT_EQ(grid.ColWidth(1), 6);
    EXPECT_EQ(grid.ColWidth(20), 6);
    EXPECT_EQ(grid.ColWidth(0), 3);
    fm098->HalveColumns(&grid, 20);
    // Likewise the second halving leaves 3, not 1.5, and the first has already made doubling
    // possible again.
    fm098->HalveColumns(&grid, 20);
    EXPECT_EQ(grid.ColWidth(1), 3);
    fm098->DoubleColumns(&grid, 20);
    EXPECT_EQ(grid.ColWidth(1), 6);
}

TEST_F(UiHelpers, RowAndCellColours) {
    Spread grid;
    grid.SetMaxCols(3);
    grid.SetMaxRows(3);
    // The helper takes row before column, while the grid's own accessors take column before row.
    // Colours are packed as red + green * 256 + blue * 65536, so blue 255 reads back as 255 *
    // 65536.
    fm098->SetCellBackColor(&grid, 1, 3, 0, 0, 255);
    fm098->SetCellForeColor(&grid, 1, 3, 255, 0, 0);
    EXPECT_EQ(grid.BackColor(3, 1), 255 * 65536);
    EXPECT_EQ(grid.ForeColor(3, 1), 255);

    grid.SetActiveCell(2, 2);
    // Highlighting repaints the whole grid, headings included: the active row turns cyan and every
    // other cell white, which also wipes the blue set on cell (3, 1) above.
    fm098->HighlightActiveRow(&grid);
    for (int r = 0; r <= 3; ++r)
        for (int c = 0; c <= 3; ++c)
            EXPECT_EQ(grid.BackColor(c, r), r == 2 ? 255 * 256 + 255 * 65536 : 0xFFFFFF) << c << "," << r;

    // The last argument picks the shade: "1" gives the dark grey 20, 20, 20 and "2" gives black.
    // Only the named row is painted, so row 2 is still cyan at the end.
    fm098->MarkBoardRow(&grid, 1, QStringLiteral("1"));
    fm098->MarkBoardRow(&grid, 3, QStringLiteral("2"));
    for (int c = 0; c <= 3; ++c) {
        EXPECT_EQ(grid.BackColor(c, 1), 20 + 20 * 256 + 20 * 65536);
        EXPECT_EQ(grid.BackColor(c, 3), 0);
    }
    EXPECT_EQ(grid.BackColor(1, 2), 255 * 256 + 255 * 65536);
}

TEST_F(UiHelpers, EnlargeAndRestoreTheMemo) {
    QWidget window;
    QPlainTextEdit memo(&window);
    QPushButton enlarge(&window), shrink(&window);
    // An odd height makes the later factor of 2.5 give a fraction, which shows how it is turned
    // into pixels.
    memo.setGeometry(0, 0, 200, 101);
    shrink.setEnabled(false);
    // The two buttons swap their enabled state with each call, so that only the action that makes
    // sense next can be clicked.
    fm098->EnlargeControl(&memo, &enlarge, 3, &shrink);
    EXPECT_EQ(memo.height(), 303);
    EXPECT_FALSE(enlarge.isEnabled());
    EXPECT_TRUE(shrink.isEnabled());
    fm098->RestoreControl(&memo, &enlarge, &shrink);
    EXPECT_EQ(memo.height(), 101);
    EXPECT_TRUE(enlarge.isEnabled());
    EXPECT_FALSE(shrink.isEnabled());
    memo.resize(200, 101);
    fm098->EnlargeControl(&memo, &enlarge, 2.5, &shrink);
    EXPECT_EQ(memo.height(), 252); // 252.5 truncated
}

namespace {

// A window with numeric edits whose key-up runs the filter, as the analysers wire theirs.
struct NumericEdits {
    // Declared first because it is the parent of both edits and must exist when their initialisers
    // run. As parent it also deletes them.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    QLineEdit* plain = new QLineEdit(&window);

    // The handler captures this, so the object must stay where it was built while its window can
    // receive keys. The mode is captured by value because the parameter may be gone by the time a
    // key arrives.
    explicit NumericEdits(const QString& mode) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(edit);
        layout->addWidget(plain);
        ui::onKeyUp(edit, [this, mode](const QKeyEvent& key) { fm098->NumericKeyFilter(key, edit, mode); });
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
};

} // namespace

TEST_F(UiHelpers, NumericKeyFilterTakesOutWhatIsNotADigitOrPoint) {
    const struct {
        const char* typed;
        const char* expected;
    } cases[] = {
        {"12a", "12"}, {"1.5", "1.5"},   {"12-", "12"},      {"-12", "12"},
        {"12 ", "12"}, {"1,5", "15"},    {"3.2.1", "3.2.1"}, // a second point passes; the conversion reports it later
        {"a", ""},     {"9x8y7", "987"},
    };
    for (const auto& c : cases) {
        NumericEdits w(QStringLiteral("N"));
        // Each character is a press and a release, so the filter runs after every one, when the
        // character is already in the edit, and has to take it out again.
        QTest::keyClicks(w.edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(w.edit->text(), QString::fromUtf8(c.expected)) << c.typed;
    }
}

TEST_F(UiHelpers, NumericKeyFilterLeavesKeysThatTypeNothingAndOtherModes) {
    NumericEdits w(QStringLiteral("N"));
    QTest::keyClicks(w.edit, QStringLiteral("123"));
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    EXPECT_EQ(w.edit->text(), QStringLiteral("12")); // Backspace took one character, the filter none
    // None of these keys adds a character, so a filter that simply dropped the last one on each
    // unknown key would damage the text here.
    QTest::keyClick(w.edit, Qt::Key_Left);
    QTest::keyClick(w.edit, Qt::Key_Shift);
    QTest::keyClick(w.edit, Qt::Key_Return);
    QTest::keyClick(w.edit, Qt::Key_Tab);
    EXPECT_EQ(w.edit->text(), QStringLiteral("12"));
    // The keypad's digits and decimal key are kept.
    w.edit->setFocus();
    // Left had put the cursor between 1 and 2. Without moving it to the end the keys would give
    // "1.52".
    w.edit->end(false);
    QTest::keyClick(w.edit, Qt::Key_Period, Qt::KeypadModifier);
    QTest::keyClick(w.edit, Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(w.edit->text(), QStringLiteral("12.5"));
    // A letter typed in the middle is taken out where it went in.
    w.edit->setCursorPosition(1);
    QTest::keyClick(w.edit, Qt::Key_Q);
    EXPECT_EQ(w.edit->text(), QStringLiteral("12.5"));
    // The cursor ends up behind the last character, not back at position 1 where the letter was
    // typed.
    EXPECT_EQ(w.edit->cursorPosition(), 4);

    // Any mode but the numeric one tried here, "A", lets the letter stay.
    NumericEdits other(QStringLiteral("A"));
    QTest::keyClicks(other.edit, QStringLiteral("12a"));
    EXPECT_EQ(other.edit->text(), QStringLiteral("12a"));
}

TEST_F(UiHelpers, EnterMovesToTheNextControlAndTypesNothing) {
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    // Qt's default tab order is the order of creation, so these four lines fix the path that Enter
    // follows below.
    auto* first = new QLineEdit(&form);
    auto* memo = new QPlainTextEdit(&form);
    auto* ok = new QPushButton(QStringLiteral("確定"), &form);
    auto* last = new QLineEdit(&form);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(memo), static_cast<QWidget*>(ok),
                       static_cast<QWidget*>(last)})
        layout->addWidget(w);
    // A default button is what Enter would normally click in a dialog, so this sets up the very
    // case that disableAutoDefault has to prevent.
    ok->setDefault(true);
    ui::disableAutoDefault(&form);
    // The preview passes the character by reference, so the handler can change it before the
    // focused control gets it.
    ui::installKeyPreview(&form, [&form](QChar& key) { fm098->EnterToNextControl(&form, key); });
    QSignalSpy clicked(ok, &QPushButton::clicked);
    form.show();
    QApplication::setActiveWindow(&form);
    // Focus is only reported for an active window, so the checks below would mean nothing without
    // this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();

    QTest::keyClicks(first, QStringLiteral("5a"));
    EXPECT_EQ(first->text(), QStringLiteral("5a")); // other keys reach the edit unchanged
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), memo);
    QTest::keyClicks(memo, QStringLiteral("x"));
    // The keypad's Enter has a different key code from Return and must act the same, even in a
    // memo, where it would normally start a new line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(memo->toPlainText(), QStringLiteral("x")); // no line break typed
    EXPECT_EQ(QApplication::focusWidget(), ok);
    // The button has the focus here, and Enter still moves on without clicking it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), last);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), first); // round the tab order
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_TRUE(form.isVisible()); // Enter did not accept the dialog either
}

TEST_F(UiHelpers, MonthPartOfADateText) {
    // The month is what stands between two slashes, taken as written: "3" gets no leading zero.
    // Without a second slash, as in "2002/03", the result is empty, while "2002/12/" needs no day.
    const struct {
        const char* date;
        const char* month;
    } cases[] = {{"2002/03/15", "03"}, {"2002/3/5", "3"}, {"2002/12/", "12"}, {"2002", ""}, {"2002/", ""},
                 {"2002/03", ""},      {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(fm098->MonthPartOf(QString::fromUtf8(c.date)), QString::fromUtf8(c.month)) << c.date;
}

TEST_F(UiHelpers, UnderlyingIdOfAnOption) {
    Query& q = fmDb->ADOQuery4;
    q.SetSql(QStringLiteral("INSERT INTO OpId (OpId, OpName, StkId) VALUES (?, ?, ?)"));
    q.SetParams({QStringLiteral("TXO"), QStringLiteral("台指選擇權"), QStringLiteral("TX00")});
    q.ExecSQL();
    EXPECT_EQ(fm098->UnderlyingIdOf(QStringLiteral("TXO")), QStringLiteral("TX00"));
    // The lookup ignores case.
    EXPECT_EQ(fm098->UnderlyingIdOf(QStringLiteral("txo")), QStringLiteral("TX00"));
    // A quote inside the id must neither break the statement nor match anything. Like a null id,
    // it gives an empty result.
    EXPECT_EQ(fm098->UnderlyingIdOf(QStringLiteral("T'O")), QString());
    EXPECT_EQ(fm098->UnderlyingIdOf(QString()), QString());
}

// The size buttons step from the width the figures need, and a window's own width brings it back there.
TEST_F(UiHelpers, SizeButtonsStepFromTheFittedWidth) {
    Spread grid;
    grid.SetMaxCols(20);
    grid.SetMaxRows(1);
    for (int c = 1; c <= 20; ++c)
        grid.SetColWidth(c, 3.8);
    grid.SetText(1, 1, QStringLiteral("-12345.00"));
    grid.SetText(2, 1, QStringLiteral("1"));
    // Widths in pixels before any press: column 1 is stretched by its long figure, column 2 is
    // not.
    const int fitted = grid.columnWidth(1), least = grid.columnWidth(2);
    const int digit = grid.fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // If the long figure did not widen its column, the checks below could not tell the fitted
    // width from the plain one.
    ASSERT_GT(fitted, least + digit);

    // One unit of column width is one digit in pixels, and a press adds it on top of the fitted
    // width, so both columns grow by the same amount.
    fm098->WidenColumns(&grid, 20, 3.8);
    EXPECT_EQ(grid.columnWidth(1), fitted + digit);
    EXPECT_EQ(grid.columnWidth(2), least + digit);
    for (int press = 0; press < 3; ++press)
        fm098->WidenColumns(&grid, 20, 3.8);
    EXPECT_EQ(grid.columnWidth(1), fitted + 4 * digit);
    fm098->NarrowColumns(&grid, 20, 3.8);
    EXPECT_EQ(grid.columnWidth(1), fitted + 3 * digit);
    // Three of these five presses use up the remaining steps. The other two must not squeeze the
    // column below what its figure needs.
    for (int press = 0; press < 5; ++press)
        fm098->NarrowColumns(&grid, 20, 3.8);
    EXPECT_EQ(grid.columnWidth(1), fitted);
    EXPECT_EQ(grid.columnWidth(2), least);

    fm098->CanDoubleColumns = true;
    fm098->DoubleColumns(&grid, 20);
    // Doubling adds the nominal 3.8 digits to the fitted width and does not double the fitted
    // pixels. Column 2 was not stretched, so for it this is exactly twice the width.
    EXPECT_EQ(grid.columnWidth(1), fitted + qRound(3.8 * digit));
    EXPECT_EQ(grid.columnWidth(2), 2 * least);
    fm098->HalveColumns(&grid, 20);
    EXPECT_EQ(grid.columnWidth(1), fitted);

    fm098->WidenColumns(&grid, 20, 3.8);
    grid.SetColWidth(1, 3.8); // the window's activation
    EXPECT_EQ(grid.columnWidth(1), fitted);
}
