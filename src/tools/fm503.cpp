#include "tools/fm503.h"

#include "engine/fm99.h"
#include "platform/text/numtext.h"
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

Tfrm503::Tfrm503(QWidget* owner)
    : MarginGridCalculator(QStringLiteral("frm503"), QStringLiteral("台股跨型/鞍型交易保證金試算"), owner) {
    rdsTradeType = new RadioGroup(
        QStringLiteral("交易方式"),
        {QStringLiteral("賣出跨型(Write Straddle)"), QStringLiteral("賣出鞍型(Write Strangle)")}, 1, this);
    rdsTradeType->setObjectName(QStringLiteral("rdsTradeType"));
    rdsTradeType->SetItemIndex(0);

    QGridLayout* rows = nullptr;
    QGroupBox* GroupBox2 = MakeLegBox(rows);
    call_ = AddLegRow(rows, 1, 2, QStringLiteral("賣買權"));
    put_ = AddLegRow(rows, 2, 4, QStringLiteral("賣賣權"));
    for (const LegRow* leg : {&call_, &put_})
        leg->chk->setChecked(true);
    chk2 = call_.chk;
    chk4 = put_.chk;
    btnOp2 = call_.btnOp;
    btnOp4 = put_.btnOp;
    txtNum2 = call_.txtNum;
    txtStrike2 = call_.txtStrike;
    txtPrm2 = call_.txtPrm;
    txtNum4 = put_.txtNum;
    txtStrike4 = put_.txtStrike;
    txtPrm4 = put_.txtPrm;

    auto* parameters = new QWidget(this);
    auto* grid = new QGridLayout(parameters);
    grid->setContentsMargins(0, 0, 0, 0);
    AddMarginParameters(grid, 0);

    auto* choices = new QVBoxLayout;
    choices->addWidget(rdsTradeType);
    choices->addWidget(rdsFutureType);
    auto* row = new QHBoxLayout;
    row->addLayout(choices);
    row->addWidget(GroupBox2);
    row->addWidget(parameters, 0, Qt::AlignTop);
    row->addStretch(1);
    Page()->addLayout(row);
    AddGridArea();

    connect(btnOp2, &QPushButton::clicked, this, [this] { btnOp2Click(); });
    connect(btnOp4, &QPushButton::clicked, this, [this] { btnOp4Click(); });
}

MarginGridCalculator::Position Tfrm503::ReadPosition(int multiplier, double a, double b, bool withQuantity) const {
    Position position;
    if (withQuantity)
        position.quantity = numtext::toFloat(txtNum2->text());
    const double Kc = numtext::toFloat(txtStrike2->text());
    const double Pc = numtext::toFloat(txtPrm2->text());
    const double Kp = numtext::toFloat(txtStrike4->text());
    const double Pp = numtext::toFloat(txtPrm4->text());
    // The ladder starts below the lower strike (the put's on a tie).
    position.reference = Kc >= Kp ? Kp : Kc;
    position.otherStrike = Kc >= Kp ? Kc : Kp;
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

void Tfrm503::SetPickerCondition() {
    const bool noStrikes = txtStrike2->text().trimmed().isEmpty() && txtStrike4->text().trimmed().isEmpty();
    // A straddle's second leg takes the strike of the first.
    fm098->StrikeCondition = IsStraddle() && !noStrikes ? picking::Equal : picking::AnyStrike;
}

void Tfrm503::PickLeg(const LegRow& leg, const QString& optionType) {
    SetPickerCondition();
    picking::Request request;
    request.strikeCondition = fm098->StrikeCondition;
    request.optionType = optionType;
    request.typeText = picking::TypeText::Words;
    request.tail = picking::Tail::PriceOnly;
    request.nextLeg = picking::NextLeg::IdDateStrike;
    PickInto(request, leg.txtStrike, leg.txtPrm);
    if (!IsStraddle() && !PickedStrike.isEmpty())
        fm098->PickStrike.clear(); // a strangle's other leg may take any strike
}

void Tfrm503::btnOp2Click() {
    PickLeg(call_, QStringLiteral("C"));
}

void Tfrm503::btnOp4Click() {
    PickLeg(put_, QStringLiteral("P"));
}
