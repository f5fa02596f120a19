/*
 * Builds four leg rows from a window's setup data and turns what is entered in them into legs for
 * the calculation. The constructor fills arrays indexed from 0, while the methods take row numbers
 * from 1, so row n is entry n - 1. A click on a variant group ends in the window's SetupVariant,
 * for which UseRows, SetRowKinds and ResetLegs are building blocks. A picker click runs
 * PickIntoRow, which fills strike and premium and then lets AfterPick choose the next picker.
 * ValidateRows, WriteRowLines and UsedLegs all select their rows with RowInUse, so they agree on
 * which rows count.
 */
#include "strategies/legrows.h"

#include "platform/ui/controls.h"
#include "platform/ui/radiogroup.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QComboBox>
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

const QColor LegRowsAnalyser::kGrey(212, 208, 200);
const QColor LegRowsAnalyser::kWhite(255, 255, 255);
const QColor LegRowsAnalyser::kYellow(255, 255, 0);

// The empty third value is the default quantity, so ResetLegs blanks the quantity edits of these
// rows instead of presetting a number.
std::vector<LegRowLayout> callPutRows() {
    return {
        {QStringLiteral("買買權"), LegKind::LongCall, {}, true},
        {QStringLiteral("賣買權"), LegKind::ShortCall, {}, true},
        {QStringLiteral("買賣權"), LegKind::LongPut, {}, true},
        {QStringLiteral("賣賣權"), LegKind::ShortPut, {}, true},
    };
}

LegRowsAnalyser::LegRowsAnalyser(const AnalyserSetup& setup, const LegRowsSetup& rows, QWidget* owner)
    : StrategyAnalyser(setup, owner), rows_(rows) {
    // Later code reads entries 0 to 3 without a check, so there must be exactly four. Rows the
    // window did not give become default ones, which are shown, have no caption and count as a
    // bought call; a window that wants fewer rows has to pass hidden ones itself.
    rows_.rows.resize(4);
    buildRadioGroups();
    buildRows();
    InputArea()->addStretch(1);

    // The named members point to the same widgets as the arrays, so this has to follow buildRows.
    // Either the four check boxes or the four combo boxes stay null, depending on the kind
    // control.
    chk1 = checks_[0], chk2 = checks_[1], chk3 = checks_[2], chk4 = checks_[3];
    cmbTrade1 = combos_[0], cmbTrade2 = combos_[1], cmbTrade3 = combos_[2], cmbTrade4 = combos_[3];
    txtNum1 = nums_[0], txtNum2 = nums_[1], txtNum3 = nums_[2], txtNum4 = nums_[3];
    txtStrike1 = strikes_[0], txtStrike2 = strikes_[1], txtStrike3 = strikes_[2], txtStrike4 = strikes_[3];
    txtPrm1 = premiums_[0], txtPrm2 = premiums_[1], txtPrm3 = premiums_[2], txtPrm4 = premiums_[3];
    btnOp1 = pickers_[0], btnOp2 = pickers_[1], btnOp3 = pickers_[2], btnOp4 = pickers_[3];

    SetTabOrder(RowsTabOrder());
}

std::vector<QWidget*> LegRowsAnalyser::RowsTabOrder() const {
    std::vector<QWidget*> order;
    for (RadioGroup* group : {rds1, rds2})
        if (group)
            for (int i = 0; group->Item(i); ++i)
                order.push_back(group->Item(i));
    for (int r = 0; r < 4; ++r) {
        // A row has one kind control, either check box or combo box, and the null pointer tells
        // which.
        QWidget* kind = checks_[r] ? static_cast<QWidget*>(checks_[r]) : static_cast<QWidget*>(combos_[r]);
        for (QWidget* w : {kind, static_cast<QWidget*>(pickers_[r]), static_cast<QWidget*>(nums_[r]),
                           static_cast<QWidget*>(strikes_[r]), static_cast<QWidget*>(premiums_[r])})
            order.push_back(w);
    }
    if (Button4)
        order.push_back(Button4);
    return order;
}

void LegRowsAnalyser::buildRadioGroups() {
    auto* variants = new QHBoxLayout;
    auto group = [this, variants](const RadioGroupLayout& groupLayout, const char* name) -> RadioGroup* {
        // An empty caption leaves the group pointer null, and that null is what the tab order,
        // ActivationSetup and ValidateRows test before they use a group.
        if (groupLayout.caption.isEmpty())
            return nullptr;
        auto* radio = new RadioGroup(groupLayout.caption, groupLayout.items, groupLayout.columns, this);
        radio->setObjectName(QString::fromLatin1(name));
        variants->addWidget(radio);
        return radio;
    };
    rds1 = group(rows_.rds1, "rds1");
    rds2 = group(rows_.rds2, "rds2");
    InputArea()->addLayout(variants);
    if (rds1)
        connect(rds1, &RadioGroup::Click, this, &LegRowsAnalyser::rds1Click);
    if (rds2)
        connect(rds2, &RadioGroup::Click, this, &LegRowsAnalyser::rds2Click);
}

// All four rows are created, hidden ones included, so the edits and pickers of rows 1 to 4 exist
// for every loop over the rows.
void LegRowsAnalyser::buildRows() {
    GroupBox1 = new QGroupBox(rows_.caption, this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    grid->setVerticalSpacing(2);
    const QString columns[] = {QStringLiteral("數量"), QStringLiteral("執行價格 "), QStringLiteral("權利金")};
    // The labels start at grid column 2 because columns 0 and 1 hold the kind control and the
    // picker. QStringList::value gives an empty name when the list is too short, instead of
    // reading past its end.
    for (int c = 0; c < 3; ++c)
        grid->addWidget(ui::namedLabel(GroupBox1, rows_.columnLabelNames.value(c), columns[c]), 0, 2 + c);
    const bool combos = rows_.kindControl == LegRowsSetup::KindControl::Combo;
    for (int r = 0; r < 4; ++r) {
        const int n = r + 1;
        const LegRowLayout& rowLayout = rows_.rows[r];
        QWidget* kindControl = nullptr;
        if (combos) {
            auto* combo = new QComboBox(GroupBox1);
            combo->setObjectName(QStringLiteral("cmbTrade%1").arg(n));
            // The order of the items is fixed: RowKind casts the index of the chosen item straight
            // to LegKind.
            combo->addItems(
                {QStringLiteral("買Call"), QStringLiteral("賣Call"), QStringLiteral("買Put"), QStringLiteral("賣Put")});
            // Qt selects the first item when an empty combo box is filled. Without this reset
            // RowInUse would see index 0 and count each shown row as a leg before a variant is
            // set.
            combo->setCurrentIndex(-1);
            combo->setEnabled(false); // the variant sets them
            combos_[r] = combo;
            kindControl = combo;
        } else {
            auto* check = new QCheckBox(rowLayout.caption, GroupBox1);
            check->setObjectName(QStringLiteral("chk%1").arg(n));
            check->setEnabled(rows_.userTicks); // otherwise the variant ticks them
            checks_[r] = check;
            kindControl = check;
            // Only boxes the user ticks are connected. The signal also fires when code changes a
            // box, so in such a window TickRows runs rowTicked as well, tick limit included.
            if (rows_.userTicks)
                connect(check, &QCheckBox::toggled, this, [this, n] { rowTicked(n); });
        }
        auto* picker = ui::namedButton(GroupBox1, QStringLiteral("btnOp%1").arg(n), QStringLiteral("權證"));
        // Rows count from 1 here, so an opening picker of 0 matches none and all four buttons
        // start disabled.
        picker->setEnabled(n == rows_.pickerAtOpening);
        auto edit = [this](const QString& name) {
            QLineEdit* e = ui::namedEdit(GroupBox1, name);
            e->setFixedWidth(80);
            AddNumericEdit(e);
            return e;
        };
        pickers_[r] = picker;
        nums_[r] = edit(QStringLiteral("txtNum%1").arg(n));
        strikes_[r] = edit(QStringLiteral("txtStrike%1").arg(n));
        premiums_[r] = edit(QStringLiteral("txtPrm%1").arg(n));
        grid->addWidget(kindControl, n, 0);
        grid->addWidget(picker, n, 1);
        grid->addWidget(nums_[r], n, 2);
        grid->addWidget(strikes_[r], n, 3);
        grid->addWidget(premiums_[r], n, 4);
        for (QWidget* w : {kindControl, static_cast<QWidget*>(picker), static_cast<QWidget*>(nums_[r]),
                           static_cast<QWidget*>(strikes_[r]), static_cast<QWidget*>(premiums_[r])})
            w->setVisible(rowLayout.shown);
        // The row number is captured by value, since the loop variable is gone when the button is
        // clicked.
        connect(picker, &QPushButton::clicked, this, [this, n] { PickIntoRow(n); });
    }
    if (rows_.resetButton) {
        Button4 = ui::namedButton(GroupBox1, QStringLiteral("Button4"), QStringLiteral("R"));
        Button4->setFixedWidth(24);
        grid->addWidget(Button4, 4, 5);
        connect(Button4, &QPushButton::clicked, this, &LegRowsAnalyser::Button4Click);
    }
    InputArea()->addWidget(GroupBox1);
}

// A window without variant groups gets nothing set up here, whatever the flag says.
void LegRowsAnalyser::ActivationSetup() {
    if (!rows_.defaultVariantAtActivation)
        return;
    if (rds1)
        rds1->SetItemIndex(0);
    if (rds2)
        rds2->SetItemIndex(0);
}

// Goes through the virtual rds2Click, so a window that overrides that method also handles clicks
// on the first group.
void LegRowsAnalyser::rds1Click() {
    rds2Click();
}

void LegRowsAnalyser::rds2Click() {
    SetupVariant();
}

// Unlike ResetLegs this leaves quantities, strikes and premiums as they are; only the enabled
// picker changes.
void LegRowsAnalyser::Button4Click() {
    EnableOnlyPicker(1);
}

// A combo box without a choice has index -1, which must not be cast, so it answers LongCall. That
// is only a fallback: callers that need real legs ask RowInUse first, which rejects such a row.
LegKind LegRowsAnalyser::RowKind(int row) const {
    if (QComboBox* combo = RowCombo(row))
        return combo->currentIndex() >= 0 ? LegKind(combo->currentIndex()) : LegKind::LongCall;
    return rows_.rows[row - 1].kind;
}

// A combo row must be shown and have a choice, while a check-box row is judged by its tick alone.
bool LegRowsAnalyser::RowInUse(int row) const {
    if (QComboBox* combo = RowCombo(row))
        return rows_.rows[row - 1].shown && combo->currentIndex() >= 0;
    return RowCheck(row)->isChecked();
}

QString LegRowsAnalyser::RowWord(int row) const {
    if (QComboBox* combo = RowCombo(row))
        return combo->currentText();
    return rows_.rows[row - 1].caption;
}

void LegRowsAnalyser::SetRowColour(int row, const QColor& colour) {
    for (QLineEdit* edit : {RowNum(row), RowStrike(row), RowPremium(row)}) {
        // The edit's own palette is copied and only its Base colour replaced, so text and
        // selection colours stay as they were.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, colour);
        edit->setPalette(palette);
    }
}

// Everything is disabled first, so the result does not depend on the state before the call. The
// flags are compared exactly: anything other than a capital "Y" leaves the row grey. With "Y",
// "N", "N", "Y" rows 1 and 4 end up white and enabled.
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

// Row numbers must lie in 1 to 4, as they index the flags unchecked. The rows 1 and 3 give the
// flags Y, N, Y, N, and an empty list disables all rows. Ticking comes first because it can run
// rowTicked, which switches pickers; EnableLegRows then has the last word on them.
void LegRowsAnalyser::UseRows(const std::vector<int>& rows) {
    TickRows(rows);
    QString flags[4] = {"N", "N", "N", "N"};
    for (int row : rows)
        flags[row - 1] = QStringLiteral("Y");
    EnableLegRows(flags[0], flags[1], flags[2], flags[3]);
}

void LegRowsAnalyser::ClearLegInputs() {
    for (int n = 1; n <= 4; ++n)
        for (QLineEdit* edit : {RowNum(n), RowStrike(n), RowPremium(n)})
            edit->clear();
}

// Combo rows have no check box and are skipped, so UseRows works for both kinds of window.
void LegRowsAnalyser::TickRows(const std::vector<int>& rows) {
    for (int n = 1; n <= 4; ++n)
        if (QCheckBox* check = RowCheck(n))
            check->setChecked(std::find(rows.begin(), rows.end(), n) != rows.end());
}

// A list shorter than four leaves the remaining rows without a choice and so out of the position.
// The indexes 0 and 3 set row 1 to 買Call and row 2 to 賣Put, and clear rows 3 and 4.
void LegRowsAnalyser::SetRowKinds(const std::vector<int>& kindIndexes) {
    for (int n = 1; n <= 4; ++n)
        if (QComboBox* combo = RowCombo(n))
            combo->setCurrentIndex(n <= int(kindIndexes.size()) ? kindIndexes[n - 1] : -1);
}

void LegRowsAnalyser::ResetLegs() {
    for (int n = 1; n <= 4; ++n) {
        const LegRowLayout& rowLayout = rows_.rows[n - 1];
        // Hidden rows keep whatever text their edits hold.
        if (!rowLayout.shown)
            continue;
        RowNum(n)->setText(rowLayout.quantity);
        RowStrike(n)->clear();
        RowPremium(n)->clear();
    }
    EnableOnlyPicker(1);
    picking::ClearPickFields();
}

void LegRowsAnalyser::EnableOnlyPicker(int row) {
    for (int n = 1; n <= 4; ++n)
        RowPicker(n)->setEnabled(n == row);
}

// Row first + 1 is read too, so first may be at most 3. For the pair 1 and 2, a pick in row 1 that
// filled its strike enables picker 2, and a pick in row 2 leads back to picker 1. A leg outside
// the pair changes nothing once either strike is filled.
void LegRowsAnalyser::EnablePairPicker(int first, int leg) {
    int enabled = 0;
    if (RowStrike(first)->text().trimmed().isEmpty() && RowStrike(first + 1)->text().trimmed().isEmpty())
        enabled = first;
    else if (leg == first)
        enabled = first + 1;
    else if (leg == first + 1)
        enabled = first;
    else
        return;
    EnableOnlyPicker(enabled);
}

// Runs on each change of a box, whether by the user or by code.
void LegRowsAnalyser::rowTicked(int row) {
    // Over the limit the new tick is taken back, which comes here again and then empties the row.
    if (!LimitLegChoice()) {
        RowCheck(row)->setChecked(false);
        return;
    }
    RowPicker(row)->setEnabled(RowCheck(row)->isChecked());
}

// Counts the ticked boxes and, on the way, empties the edits of unticked rows. With a limit of 2 a
// third tick brings the count to 3, shows the message and returns false; rowTicked then unticks
// the box, and the second pass counts 2 and clears that row. A limit of 0 skips the counting.
bool LegRowsAnalyser::LimitLegChoice() {
    int ticked = 0;
    for (int n = 1; n <= 4; ++n) {
        if (RowCheck(n)->isChecked()) {
            if (rows_.tickLimit > 0 && ++ticked > rows_.tickLimit) {
                ShowMessage(rows_.tickLimitMessage);
                return false;
            }
        } else {
            for (QLineEdit* edit : {RowNum(n), RowStrike(n), RowPremium(n)})
                edit->clear();
        }
    }
    return true;
}

// A group without a choice is reported before any row, since the variant decides which rows are in
// use. Rows not in use may stay blank.
QString LegRowsAnalyser::ValidateRows(const QString& rds2Message) {
    if (rds1 && rds1->ItemIndex() < 0) {
        rds1->setFocus();
        return QStringLiteral("類別欄框未選擇!");
    }
    if (rds2 && rds2->ItemIndex() < 0) {
        rds2->setFocus();
        return rds2Message;
    }
    std::vector<BlankCheck> checks;
    for (int n = 1; n <= 4; ++n) {
        if (!RowInUse(n))
            continue;
        const QString word = RowWord(n);
        // The premium message shares the row word's last character with 權利金: "買買權利金不得為空白!".
        checks.push_back({RowNum(n), word + QStringLiteral("數量不得為空白!")});
        checks.push_back({RowStrike(n), word + QStringLiteral("執行價格不得為空白!")});
        checks.push_back({RowPremium(n), word + QStringLiteral("利金不得為空白!")});
    }
    return firstBlank(checks);
}

// The first word comes from bought or sold, the later one from call or put. A sold put with 2, 95
// and 3 reads "賣2單位賣權,執行價格在95,權利金每單位為3".
void LegRowsAnalyser::WriteRowLines() {
    for (int n = 1; n <= 4; ++n) {
        if (!RowInUse(n))
            continue;
        const LegKind kind = RowKind(n);
        const bool call = kind == LegKind::LongCall || kind == LegKind::ShortCall;
        Memo1->appendPlainText(
            (isBought(kind) ? QStringLiteral("買") : QStringLiteral("賣")) + RowNum(n)->text().trimmed() +
            (call ? QStringLiteral("單位買權,執行價格在") : QStringLiteral("單位賣權,執行價格在")) +
            RowStrike(n)->text().trimmed() + QStringLiteral(",權利金每單位為") + RowPremium(n)->text().trimmed());
    }
}

Leg LegRowsAnalyser::RowLeg(int row) const {
    Leg leg;
    leg.kind = RowKind(row);
    leg.quantity = trimmedValue(RowNum(row));
    leg.strike = trimmedValue(RowStrike(row));
    leg.premium = trimmedValue(RowPremium(row));
    return leg;
}

std::vector<Leg> LegRowsAnalyser::UsedLegs() const {
    std::vector<Leg> legs;
    for (int n = 1; n <= 4; ++n)
        if (RowInUse(n))
            legs.push_back(RowLeg(n));
    // Needs the finished list, because whether a leg is the second of its kind depends on the legs
    // before it.
    assignArraySets(legs);
    return legs;
}

// AfterPick runs once on either path. It stands outside the try block so that an error of its own
// does not make the handler call it a second time.
void LegRowsAnalyser::PickIntoRow(int row) {
    try {
        const picking::Outcome pick =
            picking::PickQuote(this, PickRequest(row), [this](QDialog& picker) { return RunModal(picker); });
        if (txtOpMsg)
            txtOpMsg->setText(pick.message);
        // Both members are overwritten even by an empty pick, so no earlier pick lingers in them.
        // The row's edits are changed only by non-empty values and otherwise keep their text.
        PickedStrike = pick.strike;
        PickedPremium = pick.premium;
        if (!PickedStrike.isEmpty())
            RowStrike(row)->setText(PickedStrike);
        if (!PickedPremium.isEmpty())
            RowPremium(row)->setText(PickedPremium);
    } catch (...) {
        AfterPick(row);
        throw;
    }
    AfterPick(row);
}

void LegRowsAnalyser::AfterPick(int row) {
    switch (rows_.chain) {
    case LegRowsSetup::PickChain::None:
        return;
    case LegRowsSetup::PickChain::RowOrder: {
        // A row that is still incomplete keeps the pickers as they are, so the user can pick again
        // for it.
        if (RowStrike(row)->text().trimmed().isEmpty() || RowPremium(row)->text().trimmed().isEmpty())
            return;
        int next = row;
        // Steps 1, 2, 3, 4 and back to 1, skipping hidden rows. With only rows 1 and 2 shown, row
        // 2 passes 3 and 4 and lands on 1. The test against the starting row ends the loop when no
        // other row is shown.
        do
            next = next % 4 + 1;
        while (!rows_.rows[next - 1].shown && next != row);
        EnableOnlyPicker(next);
        return;
    }
    case LegRowsSetup::PickChain::Pair: {
        // The pair starts at the first row the variant lists. Without a current variant, or with
        // one that lists no rows, the pickers stay unchanged.
        const Variant* variant = CurrentVariant();
        if (variant && !variant->rows.empty())
            EnablePairPicker(variant->rows.front(), row);
        return;
    }
    }
}
