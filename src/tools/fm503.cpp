/*
 * Works out the margin of a written call held together with a written put. Leg 2 is the call and
 * leg 4 the put; ReadPosition combines them into one function of the underlying price, which the
 * base evaluates for the grid and the slider. The choice between straddle and strangle steers only
 * the picker, through SetPickerCondition and AfterPick, and does not enter the margin formula.
 */
#include "tools/fm503.h"

#include "engine/fm99.h"
#include "platform/ui/radiogroup.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

namespace {

// Only legs 2 and 4 get a row, so Leg(1) and Leg(3) hold null pointers in this window.
MarginLayout marginLayout() {
    return {.frame = {.name = "frm503",
                      .caption = "frm503",
                      .title = "台股跨型/鞍型交易保證金試算",
                      .computeCaption = "確定"},
            .typeText = picking::TypeText::Words,
            .tail = picking::Tail::PriceOnly,
            .nextLeg = picking::NextLeg::IdDateStrike,
            .legs = {{2, "賣買權", "C"}, {4, "賣賣權", "P"}}};
}

} // namespace

Tfrm503::Tfrm503(QWidget* owner) : MarginGridCalculator(marginLayout(), owner) {
    rdsTradeType = new RadioGroup(
        QStringLiteral("交易方式"),
        {QStringLiteral("賣出跨型(Write Straddle)"), QStringLiteral("賣出鞍型(Write Strangle)")}, 1, this);
    rdsTradeType->setObjectName(QStringLiteral("rdsTradeType"));
    rdsTradeType->SetItemIndex(0);

    const LegRow& call = Leg(2);
    const LegRow& put = Leg(4);
    call.chk->setChecked(true);
    put.chk->setChecked(true);
    chk2 = call.chk, btnOp2 = call.btnOp, txtNum2 = call.txtNum, txtStrike2 = call.txtStrike, txtPrm2 = call.txtPrm;
    chk4 = put.chk, btnOp4 = put.btnOp, txtNum4 = put.txtNum, txtStrike4 = put.txtStrike, txtPrm4 = put.txtPrm;

    auto* parameters = new QWidget(this);
    auto* grid = new QGridLayout(parameters);
    grid->setContentsMargins(0, 0, 0, 0);
    AddMarginParameters(grid, 0);

    auto* choices = new QVBoxLayout;
    choices->addWidget(rdsTradeType);
    choices->addWidget(rdsFutureType);
    auto* row = new QHBoxLayout;
    row->addLayout(choices);
    row->addWidget(LegBox());
    row->addWidget(parameters, 0, Qt::AlignTop);
    row->addStretch(1);
    Page()->addLayout(row);
    AddGridArea();
}

MarginGridCalculator::Position Tfrm503::ReadPosition(int multiplier, double a, double b, bool withQuantity) const {
    Position position;
    // The rule prices a written call with a written put: every contract of the grid's total is one of a pair.
    if (withQuantity)
        position.quantity = PairedQuantity(2, 4);
    const double Kc = ReadNumber(txtStrike2);
    const double Pc = ReadNumber(txtPrm2);
    const double Kp = ReadNumber(txtStrike4);
    const double Pp = ReadNumber(txtPrm4);
    // The ladder starts below the lower strike (the put's on a tie).
    position.reference = Kc >= Kp ? Kp : Kc;
    // A call strike of 17200 and a put strike of 16800 give reference 16800 and other strike
    // 17200.
    position.otherStrike = Kc >= Kp ? Kc : Kp;
    // The larger leg margin is taken whole and the smaller premium is added in money. With margins
    // 60000 and 45000, premiums 120 and 90 and multiplier 50, the result is 60000 + 50 * 90 =
    // 64500.
    position.marginAt = [=](double x) {
        const double mc = frm99->CallMargin(multiplier, Pc, Kc, x, a, b);
        const double mp = frm99->PutMargin(multiplier, Pp, Kp, x, a, b);
        return std::max(mc, mp) + multiplier * std::min(Pc, Pp);
    };
    return position;
}

bool Tfrm503::IsStraddle() const {
    return rdsTradeType->ItemIndex() == 0;
}

void Tfrm503::SetPickerCondition(int /*leg*/) {
    // With both strikes blank there is nothing to match, so the first pick is free. One filled
    // strike is enough to bind a straddle, whichever leg is picked next.
    const bool noStrikes = txtStrike2->text().trimmed().isEmpty() && txtStrike4->text().trimmed().isEmpty();
    // A straddle's second leg takes the strike of the first.
    fm098->StrikeCondition = IsStraddle() && !noStrikes ? picking::Equal : picking::AnyStrike;
}

void Tfrm503::AfterPick(int /*leg*/, bool completed) {
    // PickInto overwrites PickedStrike only once the picker has returned, so after a failed pick
    // it may still hold an earlier strike; completed rules that case out. A straddle keeps
    // PickStrike for its other leg.
    if (completed && !IsStraddle() && !PickedStrike.isEmpty())
        fm098->PickStrike.clear(); // a strangle's other leg may take any strike
}
