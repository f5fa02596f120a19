/*
 * Builds and serves the input area for strategies made of up to four option legs, where a row's
 * number fixes its leg: 1 long call, 2 short call, 3 long put, 4 short put. A click in either
 * radio group ends in SetupVariant(), which the strategy supplies. The ticks then decide which
 * rows ValidateRows() checks and WriteRowLines() describes, while RowLeg() converts whichever row
 * it is asked for. PickIntoRow() is the other way to fill a row, taking strike and premium from a
 * picker dialog.
 */
#include "strategies/basic/legrows.h"

#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace analyser;

// Grey is the background of a row closed to input, white that of an open one; yellow is for a row
// a strategy wants to mark.
const QColor LegRowsAnalyser::kGrey(212, 208, 200);
const QColor LegRowsAnalyser::kWhite(255, 255, 255);
const QColor LegRowsAnalyser::kYellow(255, 255, 0);

namespace {

// Rows 1..4: the check box caption (also the leg's word in the messages) and the kind of leg.
struct RowInfo {
    const char* caption;
    LegKind kind;
};
// The order is relied on elsewhere: WriteRowLines() takes odd rows as bought and rows 1 and 2 as
// calls without looking here, and the strategies address rows by number.
const RowInfo kRows[4] = {
    {"買買權", LegKind::LongCall},
    {"賣買權", LegKind::ShortCall},
    {"買賣權", LegKind::LongPut},
    {"賣賣權", LegKind::ShortPut},
};

} // namespace

// Spaces around the number are dropped before conversion. Blank text is not handled here, so
// callers check for it first, as ValidateRows() does for the ticked rows.
double trimmedValue(const QLineEdit* edit) {
    return numtext::toFloat(edit->text().trimmed());
}

QString textOf(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Gives two decimals even for whole numbers, so 3 becomes "3.00".
QString twoDecimals(double value) {
    return numtext::formatFloat(QStringLiteral("0.00"), value);
}

LegRowsAnalyser::LegRowsAnalyser(const AnalyserSetup& setup, const QString& rds1Caption, const QStringList& rds1Items,
                                 const QString& rds2Caption, const QStringList& rds2Items, QWidget* owner)
    : StrategyAnalyser(setup, owner) {
    auto* variants = new QHBoxLayout;
    rds1 = new RadioGroup(rds1Caption, rds1Items, 2, this);
    rds1->setObjectName(QStringLiteral("rds1"));
    rds2 = new RadioGroup(rds2Caption, rds2Items, 2, this);
    rds2->setObjectName(QStringLiteral("rds2"));
    variants->addWidget(rds1);
    variants->addWidget(rds2);
    InputArea()->addLayout(variants);

    GroupBox1 = new QGroupBox(QStringLiteral("交易方式"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    grid->setVerticalSpacing(2);
    grid->addWidget(new QLabel(QStringLiteral("數量"), GroupBox1), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("執行價格 "), GroupBox1), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("權利金"), GroupBox1), 0, 4);
    for (int r = 0; r < 4; ++r) {
        const int n = r + 1;
        auto* check = new QCheckBox(QString::fromUtf8(kRows[r].caption), GroupBox1);
        check->setObjectName(QStringLiteral("chk%1").arg(n));
        check->setEnabled(false); // the variant ticks them
        auto* picker = new QPushButton(QStringLiteral("權證"), GroupBox1);
        picker->setObjectName(QStringLiteral("btnOp%1").arg(n));
        // In a dialog Qt makes push buttons auto-default, so Enter could open a picker while the
        // user is typing figures.
        picker->setAutoDefault(false);
        picker->setEnabled(false);
        auto edit = [this](const QString& name) {
            auto* e = new QLineEdit(GroupBox1);
            e->setObjectName(name);
            e->setFixedWidth(80);
            AddNumericEdit(e);
            return e;
        };
        checks_[r] = check;
        pickers_[r] = picker;
        nums_[r] = edit(QStringLiteral("txtNum%1").arg(n));
        strikes_[r] = edit(QStringLiteral("txtStrike%1").arg(n));
        premiums_[r] = edit(QStringLiteral("txtPrm%1").arg(n));
        grid->addWidget(check, n, 0);
        grid->addWidget(picker, n, 1);
        grid->addWidget(nums_[r], n, 2);
        grid->addWidget(strikes_[r], n, 3);
        grid->addWidget(premiums_[r], n, 4);
        // n is captured by value, because the loop variable is gone by the time the button is
        // clicked.
        connect(picker, &QPushButton::clicked, this, [this, n] { PickIntoRow(n); });
    }
    InputArea()->addWidget(GroupBox1);
    InputArea()->addStretch(1);

    // The numbered members are second names for the widgets in the arrays, not copies, so a change
    // through either is seen by both. GroupBox1 owns the widgets.
    chk1 = checks_[0], chk2 = checks_[1], chk3 = checks_[2], chk4 = checks_[3];
    txtNum1 = nums_[0], txtNum2 = nums_[1], txtNum3 = nums_[2], txtNum4 = nums_[3];
    txtStrike1 = strikes_[0], txtStrike2 = strikes_[1], txtStrike3 = strikes_[2], txtStrike4 = strikes_[3];
    txtPrm1 = premiums_[0], txtPrm2 = premiums_[1], txtPrm3 = premiums_[2], txtPrm4 = premiums_[3];
    btnOp1 = pickers_[0], btnOp2 = pickers_[1], btnOp3 = pickers_[2], btnOp4 = pickers_[3];

    // Both slots are reached by virtual dispatch, so a strategy that overrides rds2Click() gets
    // its own version called without connecting again.
    connect(rds1, &RadioGroup::Click, this, &LegRowsAnalyser::rds1Click);
    connect(rds2, &RadioGroup::Click, this, &LegRowsAnalyser::rds2Click);

    // Tab order row by row: quantity, strike, premium.
    QWidget* previous = nullptr;
    // The chain links the last edit of one row to the first of the next, so premium 1 leads to
    // quantity 2. Qt passes over disabled edits, which lets the chain hold for any variant.
    for (int r = 0; r < 4; ++r)
        for (QWidget* w : {static_cast<QWidget*>(nums_[r]), static_cast<QWidget*>(strikes_[r]),
                           static_cast<QWidget*>(premiums_[r])}) {
            if (previous)
                setTabOrder(previous, w);
            previous = w;
        }
}

void LegRowsAnalyser::ActivationSetup() {
    rds1->SetItemIndex(0);
    rds2->SetItemIndex(0);
}

// Routed through rds2Click() so that one override covers both groups.
void LegRowsAnalyser::rds1Click() {
    rds2Click();
}

void LegRowsAnalyser::rds2Click() {
    SetupVariant();
}

// Changes just the Base role, the background of a line edit, on a copy of the palette; the text
// and selection colours stay as they are.
void LegRowsAnalyser::SetRowColour(int row, const QColor& colour) {
    for (QLineEdit* edit : {RowNum(row), RowStrike(row), RowPremium(row)}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, colour);
        edit->setPalette(palette);
    }
}

// Closes and greys all four rows first, then opens those flagged with exactly "Y", so nothing is
// left open from the previous variant. The flags "Y", "", "Y", "" open rows 1 and 3. Ticks and
// typed text are not touched.
void LegRowsAnalyser::EnableLegRows(const QString& row1, const QString& row2, const QString& row3,
                                    const QString& row4) {
    const QString flags[4] = {row1, row2, row3, row4};
    for (int n = 1; n <= 4; ++n) {
        for (QLineEdit* edit : {RowNum(n), RowStrike(n), RowPremium(n)})
            edit->setEnabled(false);
        RowPicker(n)->setEnabled(false);
        SetRowColour(n, kGrey);
    }
    for (int n = 1; n <= 4; ++n) {
        if (flags[n - 1] != QLatin1String("Y"))
            continue;
        for (QLineEdit* edit : {RowNum(n), RowStrike(n), RowPremium(n)})
            edit->setEnabled(true);
        SetRowColour(n, kWhite);
        RowPicker(n)->setEnabled(true);
    }
}

void LegRowsAnalyser::ClearLegInputs() {
    for (int n = 1; n <= 4; ++n)
        for (QLineEdit* edit : {RowNum(n), RowStrike(n), RowPremium(n)})
            edit->clear();
}

// Unticks the other rows as well, so the ticks describe the new variant alone: 1 and 3 leave rows
// 2 and 4 clear. It also works on the disabled boxes, as Qt blocks only the user's clicks.
void LegRowsAnalyser::TickRows(int first, int second) {
    for (int n = 1; n <= 4; ++n)
        RowCheck(n)->setChecked(n == first || n == second);
}

// Returns the message for the first gap found and moves the focus there; an empty string means the
// inputs are complete. The radio groups come first because the variant they choose determines the
// ticks. Only blanks are looked for, not whether the text is a number.
QString LegRowsAnalyser::ValidateRows(const QString& rds2Message) {
    if (rds1->ItemIndex() < 0) {
        rds1->setFocus();
        return QStringLiteral("類別欄框未選擇!");
    }
    if (rds2->ItemIndex() < 0) {
        rds2->setFocus();
        return rds2Message;
    }
    for (int n = 1; n <= 4; ++n) {
        if (!RowCheck(n)->isChecked())
            continue;
        const QString word = QString::fromUtf8(kRows[n - 1].caption);
        // The premium message shares the row word's last character with 權利金: "買買權利金不得為空白!".
        const struct {
            QLineEdit* edit;
            QString message;
        } checks[] = {
            {RowNum(n), word + QStringLiteral("數量不得為空白!")},
            {RowStrike(n), word + QStringLiteral("執行價格不得為空白!")},
            {RowPremium(n), word + QStringLiteral("利金不得為空白!")},
        };
        for (const auto& check : checks) {
            if (check.edit->text().trimmed().isEmpty()) {
                check.edit->setFocus();
                return check.message;
            }
        }
    }
    return {};
}

// Appends to the memo without clearing it, so the caller does that first if needed. The figures
// appear as typed: row 2 with 3, 100 and 5 gives "賣3單位買權,執行價格在100,權利金每單位為5".
void LegRowsAnalyser::WriteRowLines() {
    for (int n = 1; n <= 4; ++n) {
        if (!RowCheck(n)->isChecked())
            continue;
        const bool bought = n == 1 || n == 3;
        const bool call = n <= 2;
        Memo1->appendPlainText((bought ? QStringLiteral("買") : QStringLiteral("賣")) + RowNum(n)->text().trimmed() +
                               (call ? QStringLiteral("單位買權,執行價格在") : QStringLiteral("單位賣權,執行價格在")) +
                               RowStrike(n)->text().trimmed() + QStringLiteral(",權利金每單位為") +
                               RowPremium(n)->text().trimmed());
    }
}

// The row must be 1 to 4, since it indexes kRows directly. Whether the leg is bought or sold is
// carried by its kind; quantity and premium are passed on with the sign typed.
Leg LegRowsAnalyser::RowLeg(int row) const {
    Leg leg;
    leg.kind = kRows[row - 1].kind;
    leg.quantity = trimmedValue(RowNum(row));
    leg.strike = trimmedValue(RowStrike(row));
    leg.premium = trimmedValue(RowPremium(row));
    return leg;
}

void LegRowsAnalyser::PickIntoRow(int row) {
    try {
        const picking::Outcome pick =
            picking::PickQuote(this, PickRequest(row), [this](QDialog& picker) { return RunModal(picker); });
        txtOpMsg->setText(pick.message);
        PickedStrike = pick.strike;
        PickedPremium = pick.premium;
        // An empty result leaves the typed value in place, whereas PickedStrike and PickedPremium
        // take over even an empty one.
        if (!PickedStrike.isEmpty())
            RowStrike(row)->setText(PickedStrike);
        if (!PickedPremium.isEmpty())
            RowPremium(row)->setText(PickedPremium);
    } catch (...) {
        // AfterPick() runs whether the pick succeeds or throws, and the error then travels on to
        // the caller. The normal call stands outside the try block, so an exception from
        // AfterPick() itself does not make it run twice.
        AfterPick(row);
        throw;
    }
    AfterPick(row);
}
