/*
 * Computes the margin of a two-leg spread from the strike difference and never shows less than
 * zero. The choice in rds1 decides which pair of legs is live, 1 and 2 for calls or 3 and 4 for
 * puts, and the calculation reads only that pair. Picks take turns: the base's btnOpClick asks for
 * the strike condition, runs the picker and then calls AfterPick, which enables the button of the
 * leg to pick next.
 */
#include "tools/fm502.h"

#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/radiogroup.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kYes = QStringLiteral("Y");
const QString kNo = QStringLiteral("N");
const QString kMenuColour = QStringLiteral("#f0f0f0");
const QString kWhite = QStringLiteral("white");
const QString kYellow = QStringLiteral("yellow");

MarginLayout marginLayout() {
    return {
        .frame = {.name = "frm502", .caption = "frm502", .title = "台股價差交易保證金試算", .computeCaption = "確定"},
        .typeText = picking::TypeText::Words,
        .tail = picking::Tail::SpacedLabel,
        .nextLeg = picking::NextLeg::IdDateStrike,
        .legs = {{1, "買買權", "C"}, {2, "賣買權", "C"}, {3, "買賣權", "P"}, {4, "賣賣權", "P"}}};
}

} // namespace

Tfrm502::Tfrm502(QWidget* owner) : MarginCalculator(marginLayout(), owner) {
    rds1 = new RadioGroup(QStringLiteral("類別"), {QStringLiteral("買權空頭價差"), QStringLiteral("賣權多頭價差")}, 2,
                          this);
    rds1->setObjectName(QStringLiteral("rds1"));
    rds1->SetItemIndex(0);
    // These members alias widgets that the base constructor has already built; SetupVariant uses
    // them, so they must be set before it runs.
    chk1 = Leg(1).chk, chk2 = Leg(2).chk, chk3 = Leg(3).chk, chk4 = Leg(4).chk;
    btnOp1 = Leg(1).btnOp, btnOp2 = Leg(2).btnOp, btnOp3 = Leg(3).btnOp, btnOp4 = Leg(4).btnOp;

    txtDV = new QLineEdit(this);
    txtDV->setObjectName(QStringLiteral("txtDV"));
    ui::showAsResult(txtDV);
    txtDV->setMaximumWidth(160);
    ShowsResult(txtDV);
    auto* result = new QHBoxLayout;
    result->addWidget(new QLabel(QStringLiteral("保證金"), this));
    result->addWidget(txtDV);
    result->addStretch(1);

    auto* choices = new QVBoxLayout;
    choices->addWidget(rds1);
    choices->addWidget(rdsFutureType);
    choices->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addLayout(choices);
    row->addWidget(LegBox());
    row->addStretch(1);
    Page()->addLayout(row);
    Page()->addLayout(result);
    Page()->addStretch(1);

    connect(rds1, &RadioGroup::Click, this, [this] { rds1Click(); });
    // The connection is made after the initial index was set, so the first setup is called
    // directly.
    SetupVariant();
}

// Activation also follows a closed picker, which puts the buttons back to the variant's start;
// AfterPick runs later and sets the turn again.
void Tfrm502::FormActivate() {
    rds1Click();
}

void Tfrm502::rds1Click() {
    SetupVariant();
}

void Tfrm502::btnOkClick() {
    const int m = Multiplier();
    double margin = 0;
    // The strike difference secures one written contract against one bought: the legs go in pairs.
    if (rds1->ItemIndex() == 0) {
        // Unequal quantities throw here, before the strikes are read and before txtDV is written.
        const double n1 = PairedQuantity(1, 2);
        const double k1 = ReadNumber(Leg(1).txtStrike);
        const double k2 = ReadNumber(Leg(2).txtStrike);
        // With strikes 17000 bought and 16800 written, the index multiplier 50 and 2 contracts,
        // this gives 200 * 50 * 2 = 20000.
        margin = (k1 - k2) * m * n1;
    } else {
        const double n3 = PairedQuantity(3, 4);
        const double k3 = ReadNumber(Leg(3).txtStrike);
        const double k4 = ReadNumber(Leg(4).txtStrike);
        // The put spread subtracts the other way round, as its written strike is the higher one:
        // 105 written, 100 bought, multiplier 1000 and 3 contracts give 15000.
        margin = (k4 - k3) * m * n3;
    }
    // A bought leg that covers the written one leaves nothing to secure.
    txtDV->setText(numtext::formatFloat(QStringLiteral("0.00"), std::max(0.0, margin)));
}

// The order matters: EnableLegRows enables both picker buttons of the live pair and repaints every
// row, so the narrowing to one button and the highlight have to come after it.
void Tfrm502::SetupVariant() {
    const bool calls = rds1->ItemIndex() == 0;
    chk1->setChecked(calls);
    chk2->setChecked(calls);
    chk3->setChecked(!calls);
    chk4->setChecked(!calls);
    if (calls)
        EnableLegRows(kYes, kYes, kNo, kNo);
    else
        EnableLegRows(kNo, kNo, kYes, kYes);
    for (int leg = 1; leg <= 4; ++leg)
        Leg(leg).btnOp->setEnabled(false);
    (calls ? btnOp1 : btnOp3)->setEnabled(true);
    ColourLeg(calls ? 1 : 4, kYellow);
}

void Tfrm502::EnableLegRows(const QString& flag1, const QString& flag2, const QString& flag3, const QString& flag4) {
    const QString flags[] = {flag1, flag2, flag3, flag4};
    for (int leg = 1; leg <= 4; ++leg) {
        const LegRow& row = Leg(leg);
        // Any flag other than kYes turns the row off.
        const bool on = flags[leg - 1] == kYes;
        for (QLineEdit* edit : {row.txtNum, row.txtStrike, row.txtPrm})
            edit->setEnabled(on);
        row.btnOp->setEnabled(on);
        ColourLeg(leg, on ? kWhite : kMenuColour);
    }
}

// setStyleSheet replaces the edit's whole style sheet, so the last colour set wins.
void Tfrm502::ColourLeg(int leg, const QString& colour) {
    const LegRow& row = Leg(leg);
    for (QLineEdit* edit : {row.txtNum, row.txtStrike, row.txtPrm})
        edit->setStyleSheet(QStringLiteral("background: %1;").arg(colour));
}

// The base calls this just before it opens the picker. Leg 1 or 3 resets the condition explicitly,
// because fm098 would otherwise keep the one from an earlier pick. Typed strikes do not pass
// through here, so btnOkClick can still meet a negative difference.
void Tfrm502::SetPickerCondition(int leg) {
    if (leg == 2)
        fm098->StrikeCondition = picking::Below; // the written call below the bought one
    else if (leg == 4)
        fm098->StrikeCondition = picking::Above; // the written put above the bought one
    else
        fm098->StrikeCondition = picking::AnyStrike;
}

// The completed flag is not needed: the next turn is judged from the strike edits, which also
// works after a failed pick.
void Tfrm502::AfterPick(int leg, bool /*completed*/) {
    EnableNextPicker(leg);
}

// Exactly one button is left enabled. For calls, a pick on leg 1 that fills its strike enables
// btnOp2, and a pick on leg 2 returns the turn to btnOp1. If both strikes are still blank, the
// turn stays with the bought leg.
void Tfrm502::EnableNextPicker(int leg) {
    const bool calls = rds1->ItemIndex() == 0;
    const LegRow& bought = Leg(calls ? 1 : 3);
    const LegRow& written = Leg(calls ? 2 : 4);
    QPushButton* next = bought.btnOp;
    const bool noStrikes =
        bought.txtStrike->text().trimmed().isEmpty() && written.txtStrike->text().trimmed().isEmpty();
    if (!noStrikes && (leg == 1 || leg == 3))
        next = written.btnOp;
    for (int other = 1; other <= 4; ++other)
        Leg(other).btnOp->setEnabled(Leg(other).btnOp == next);
}
