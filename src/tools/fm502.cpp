#include "tools/fm502.h"

#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

const QString kYes = QStringLiteral("Y");
const QString kMenuColour = QStringLiteral("#f0f0f0");
const QString kWhite = QStringLiteral("white");
const QString kYellow = QStringLiteral("yellow");

} // namespace

Tfrm502::Tfrm502(QWidget* owner)
    : MarginCalculator(QStringLiteral("frm502"), QStringLiteral("台股價差交易保證金試算"), owner) {
    rds1 = new RadioGroup(QStringLiteral("類別"), {QStringLiteral("買權空頭價差"), QStringLiteral("賣權多頭價差")}, 2,
                          this);
    rds1->setObjectName(QStringLiteral("rds1"));
    rds1->SetItemIndex(0);

    QGridLayout* rows = nullptr;
    QGroupBox* GroupBox2 = MakeLegBox(rows);
    const QString captions[] = {QStringLiteral("買買權"), QStringLiteral("賣買權"), QStringLiteral("買賣權"),
                                QStringLiteral("賣賣權")};
    for (int leg = 1; leg <= 4; ++leg)
        legs_[leg - 1] = AddLegRow(rows, leg, leg, captions[leg - 1]);
    chk1 = legs_[0].chk;
    chk2 = legs_[1].chk;
    chk3 = legs_[2].chk;
    chk4 = legs_[3].chk;
    btnOp1 = legs_[0].btnOp;
    btnOp2 = legs_[1].btnOp;
    btnOp3 = legs_[2].btnOp;
    btnOp4 = legs_[3].btnOp;

    txtDV = new QLineEdit(this);
    txtDV->setObjectName(QStringLiteral("txtDV"));
    txtDV->setEnabled(false);
    txtDV->setMaximumWidth(160);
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
    row->addWidget(GroupBox2);
    row->addStretch(1);
    Page()->addLayout(row);
    Page()->addLayout(result);
    Page()->addStretch(1);
    AddMarginPanel();

    connect(rds1, &RadioGroup::Click, this, [this] { rds1Click(); });
    for (int leg = 1; leg <= 4; ++leg)
        connect(legs_[leg - 1].btnOp, &QPushButton::clicked, this, [this, leg] { btnOpClick(leg); });
    SetupVariant();
}

void Tfrm502::FormActivate() {
    rds1Click();
}

void Tfrm502::rds1Click() {
    SetupVariant();
}

void Tfrm502::btnOkClick() {
    const int m = Multiplier();
    double margin = 0;
    if (rds1->ItemIndex() == 0) {
        const double n1 = numtext::toFloat(legs_[0].txtNum->text());
        const double k1 = numtext::toFloat(legs_[0].txtStrike->text());
        const double k2 = numtext::toFloat(legs_[1].txtStrike->text());
        margin = (k1 - k2) * m * n1;
    } else {
        const double n3 = numtext::toFloat(legs_[2].txtNum->text());
        const double k3 = numtext::toFloat(legs_[2].txtStrike->text());
        const double k4 = numtext::toFloat(legs_[3].txtStrike->text());
        margin = (k4 - k3) * m * n3;
    }
    // A bought leg that covers the written one leaves nothing to secure.
    txtDV->setText(numtext::formatFloat(QStringLiteral("0.00"), std::max(0.0, margin)));
}

void Tfrm502::SetupVariant() {
    const bool calls = rds1->ItemIndex() == 0;
    chk1->setChecked(calls);
    chk2->setChecked(calls);
    chk3->setChecked(!calls);
    chk4->setChecked(!calls);
    if (calls)
        EnableLegRows(kYes, kYes, QStringLiteral("N"), QStringLiteral("N"));
    else
        EnableLegRows(QStringLiteral("N"), QStringLiteral("N"), kYes, kYes);
    for (const LegRow& leg : legs_)
        leg.btnOp->setEnabled(false);
    (calls ? btnOp1 : btnOp3)->setEnabled(true);
    ColourLeg(calls ? 1 : 4, kYellow);
}

void Tfrm502::EnableLegRows(const QString& flag1, const QString& flag2, const QString& flag3, const QString& flag4) {
    const QString flags[] = {flag1, flag2, flag3, flag4};
    for (int leg = 1; leg <= 4; ++leg) {
        const LegRow& row = legs_[leg - 1];
        const bool on = flags[leg - 1] == kYes;
        for (QLineEdit* edit : {row.txtNum, row.txtStrike, row.txtPrm})
            edit->setEnabled(on);
        row.btnOp->setEnabled(on);
        ColourLeg(leg, on ? kWhite : kMenuColour);
    }
}

void Tfrm502::ColourLeg(int leg, const QString& colour) {
    const LegRow& row = legs_[leg - 1];
    for (QLineEdit* edit : {row.txtNum, row.txtStrike, row.txtPrm})
        edit->setStyleSheet(QStringLiteral("background: %1;").arg(colour));
}

void Tfrm502::btnOpClick(int leg) {
    const QString legText = QString::number(leg);
    picking::Request request;
    request.optionType = leg <= 2 ? QStringLiteral("C") : QStringLiteral("P");
    SetPickerCondition(legText);
    request.strikeCondition = fm098->StrikeCondition;
    request.typeText = picking::TypeText::Words;
    request.tail = picking::Tail::SpacedLabel;
    request.nextLeg = picking::NextLeg::IdDateStrike;
    try {
        PickInto(request, legs_[leg - 1].txtStrike, legs_[leg - 1].txtPrm);
    } catch (...) {
        EnableNextPicker(legText);
        throw;
    }
    EnableNextPicker(legText);
}

void Tfrm502::SetPickerCondition(const QString& leg) {
    if (leg == QLatin1String("2"))
        fm098->StrikeCondition = picking::Below; // the written call below the bought one
    else if (leg == QLatin1String("4"))
        fm098->StrikeCondition = picking::Above; // the written put above the bought one
    else
        fm098->StrikeCondition = picking::AnyStrike;
}

void Tfrm502::EnableNextPicker(const QString& leg) {
    const bool calls = rds1->ItemIndex() == 0;
    const LegRow& bought = calls ? legs_[0] : legs_[2];
    const LegRow& written = calls ? legs_[1] : legs_[3];
    QPushButton* next = bought.btnOp;
    const bool noStrikes =
        bought.txtStrike->text().trimmed().isEmpty() && written.txtStrike->text().trimmed().isEmpty();
    if (!noStrikes && (leg == QLatin1String("1") || leg == QLatin1String("3")))
        next = written.btnOp;
    for (const LegRow& row : legs_)
        row.btnOp->setEnabled(row.btnOp == next);
}
