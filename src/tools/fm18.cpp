#include "tools/fm18.h"

#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"
#include "session/fm98.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

using namespace pricing;

Tfrm018::Tfrm018(QWidget* owner) : PricingTool(QStringLiteral("frm018"), QStringLiteral("隱涵波動率分析"), owner) {
    rds1 = new RadioGroup(QStringLiteral("選擇權類別"), {QStringLiteral("買權"), QStringLiteral("賣權")}, 2, this);
    rds1->setObjectName(QStringLiteral("rds1"));
    rds1->SetItemIndex(0);
    cmbGetOpt = MakeButton(this, QStringLiteral("cmbGetOpt"), QStringLiteral("選擇權選取"));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(rds1);
    typeRow->addWidget(cmbGetOpt);
    typeRow->addStretch(1);
    Page()->addLayout(typeRow);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("基本資料輸入"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(GroupBox1);
    Edit1 = AddInput(grid, 0, QStringLiteral("Edit1"), QStringLiteral("目前現貨價格"));
    Edit2 = AddInput(grid, 1, QStringLiteral("Edit2"), QStringLiteral("執行價格"));
    Edit3 = AddInput(grid, 2, QStringLiteral("Edit3"), QStringLiteral("無風險利率(0<R<1)"));
    Edit4 = AddInput(grid, 3, QStringLiteral("Edit4"), QStringLiteral("到期日(一季為0.25)"));
    txtDiv = AddInput(grid, 4, QStringLiteral("txtDiv"), QStringLiteral("標的證券股利(若無則填零)"));
    txtMp = AddInput(grid, 5, QStringLiteral("txtMp"), QStringLiteral("目前權證市價"));
    txtImpV = AddResult(grid, 6, QStringLiteral("txtImpV"), QStringLiteral("隱涵波動率"));
    grid->itemAtPosition(6, 0)->widget()->setObjectName(QStringLiteral("Label4"));
    auto* inputRow = new QHBoxLayout;
    inputRow->addWidget(GroupBox1);
    inputRow->addStretch(1);
    Page()->addLayout(inputRow);
    Page()->addStretch(1);

    btnOk = MakeButton(this, QStringLiteral("btnOk"), QStringLiteral("計算"));
    Button3 = MakeButton(this, QStringLiteral("Button3"), QStringLiteral("離開"));
    AddPanel({btnOk, Button3});

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(cmbGetOpt, &QPushButton::clicked, this, [this] { cmbGetOptClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    EnterMovesFocus();
}

void Tfrm018::FormActivate() {
    Edit3->setText(fm098->SessionRiskFreeRate);
}

QString Tfrm018::ValidateInputs() {
    return FirstBlank({{Edit1, QStringLiteral("目前現貨價格不得空白!")},
                       {Edit2, QStringLiteral("執行價格不得空白!")},
                       {Edit3, QStringLiteral("無風險利率不得空白!")},
                       {Edit4, QStringLiteral("到期日不得空白!")},
                       {txtDiv, QStringLiteral("標的證券股利不得空白!")},
                       {txtMp, QStringLiteral("目前權證市價!")}});
}

void Tfrm018::btnOkClick() {
    QString message = ValidateInputs();
    if (message.isEmpty())
        message =
            FirstNotPositive({{Edit1, kUnderlyingNotPositive}, {Edit2, kStrikeNotPositive}, {Edit4, kTimeNotPositive}});
    if (!message.isEmpty()) {
        Tell(message);
        return;
    }
    const double S = numtext::toFloat(Edit1->text());
    const double K = numtext::toFloat(Edit2->text());
    const double r = numtext::toFloat(Edit3->text());
    const double T = numtext::toFloat(Edit4->text());
    const double q = numtext::toFloat(txtDiv->text());
    const double marketPrice = numtext::toFloat(txtMp->text());
    const QString type = rds1->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("P");
    const double volatility = frm99->ImpliedVol(type, S, K, r, T, marketPrice, q);
    if (!std::isfinite(volatility) || volatility == Tfrm99::NoImpliedVol) {
        // A market price that the model cannot reach at any volatility.
        txtImpV->clear();
        Tell(QStringLiteral("無法由此市價求得隱涵波動率!"));
        return;
    }
    txtImpV->setText(numtext::formatFloat(QStringLiteral("0.00"), volatility));
}

void Tfrm018::cmbGetOptClick() {
    PickTargets targets;
    targets.strike = Edit2;
    targets.underlyingPrice = Edit1;
    targets.timeToExpiry = Edit4;
    targets.dividend = txtDiv;
    targets.premium = txtMp;
    targets.premiumSource = PremiumSource::Settlement;
    targets.typeGroup = rds1;
    PickCommand(targets);
}

void Tfrm018::Button3Click() {
    close();
}
