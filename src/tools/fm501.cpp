/*
 * Works out the margin of one written call or put. ReadPosition turns the edits into a function
 * that gives one contract's margin at any underlying price, and the base class evaluates it for
 * the grid and the price slider. The pick button fills the strike and premium through the base's
 * PickInto, and the session's PickOpId is cleared after each pick.
 */
#include "tools/fm501.h"

#include "engine/fm99.h"
#include "platform/ui/controls.h"
#include "platform/ui/radiogroup.h"
#include "session/fm98.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// With no legs the base builds no leg box, so the constructor makes its own edits and pick button.
MarginLayout marginLayout() {
    return {
        .frame = {.name = "frm501", .caption = "frm501", .title = "台股單一交易保證金試算", .computeCaption = "確定"},
        .typeText = picking::TypeText::Code,
        .tail = picking::Tail::Label,
        .nextLeg = picking::NextLeg::Nothing,
        .legs = {}};
}

} // namespace

Tfrm501::Tfrm501(QWidget* owner) : MarginGridCalculator(marginLayout(), owner) {
    rdsTradeType =
        new RadioGroup(QStringLiteral("交易方式"), {QStringLiteral("賣出買權"), QStringLiteral("賣出賣權")}, 1, this);
    rdsTradeType->setObjectName(QStringLiteral("rdsTradeType"));
    rdsTradeType->SetItemIndex(0);

    auto* inputs = new QWidget(this);
    auto* grid = new QGridLayout(inputs);
    grid->setContentsMargins(0, 0, 0, 0);
    txtStrike = AddInput(grid, 0, QStringLiteral("txtStrike"), QStringLiteral("屨約價格"));
    txtPremium = AddInput(grid, 1, QStringLiteral("txtPremium"), QStringLiteral("權利金"));
    txtNum = AddInput(grid, 2, QStringLiteral("txtNum"), QStringLiteral("數量"));
    AddMarginParameters(grid, 3);
    cmbGetOpt = ui::namedButton(inputs, QStringLiteral("cmbGetOpt"), QStringLiteral("權證選取"));
    grid->addWidget(cmbGetOpt, 0, 2);

    auto* row = new QHBoxLayout;
    row->addWidget(rdsTradeType);
    row->addWidget(rdsFutureType);
    row->addWidget(inputs);
    row->addStretch(1);
    Page()->addLayout(row);
    AddGridArea();

    connect(cmbGetOpt, &QPushButton::clicked, this, [this] { cmbGetOptClick(); });
}

MarginGridCalculator::Position Tfrm501::ReadPosition(int multiplier, double a, double b, bool withQuantity) const {
    const bool writtenCall = rdsTradeType->ItemIndex() == 0;
    Position position;
    // Without withQuantity, txtNum is not read, so a blank there raises no error and the quantity
    // stays 0.
    if (withQuantity)
        position.quantity = ReadNumber(txtNum);
    const double K = ReadNumber(txtStrike);
    const double P = ReadNumber(txtPremium);
    position.reference = K;
    position.otherStrike = K;
    // The lambda copies the numbers and the call-or-put choice, so a position the base keeps as
    // drawn still gives its old margins after the edits change.
    position.marginAt = [=](double x) {
        return writtenCall ? frm99->CallMargin(multiplier, P, K, x, a, b) : frm99->PutMargin(multiplier, P, K, x, a, b);
    };
    return position;
}

void Tfrm501::cmbGetOptClick() {
    // The index option's picker opens on its own option; a stock option's on whatever the last pick left.
    if (rdsFutureType->ItemIndex() == 0)
        fm098->PickOpId = QStringLiteral("TXO");
    try {
        PickInto(picking::AnyStrike, rdsTradeType->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("P"),
                 txtStrike, txtPremium);
    } catch (...) {
        // The id is dropped on failure too, so TXO cannot carry over into a later stock option
        // pick.
        fm098->PickOpId.clear();
        throw;
    }
    fm098->PickOpId.clear();
}
