#include "tools/fm16.h"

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

using namespace pricing;

Tfrm016::Tfrm016(QWidget* owner) : PricingTool(QStringLiteral("frm016"), QStringLiteral("溢價比率分析"), owner) {
    txtTitle->setText(QStringLiteral("溢價比率分析  "));
    rds1 = new RadioGroup(QStringLiteral("權證型別"),
                          {QStringLiteral("買權 / 認購權證"), QStringLiteral("賣權 / 認售權證")}, 2, this);
    rds1->setObjectName(QStringLiteral("rds1"));
    rds1->SetItemIndex(0);
    Page()->addWidget(rds1, 0, Qt::AlignLeft);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("基本資料輸入"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* inputs = new QGridLayout(GroupBox1);
    Edit1 = AddInput(inputs, 0, QStringLiteral("Edit1"), QStringLiteral("目前現貨價格"));
    Edit2 = AddInput(inputs, 1, QStringLiteral("Edit2"), QStringLiteral("執行價格"));
    Edit3 = AddInput(inputs, 2, QStringLiteral("Edit3"), QStringLiteral("無風險利率(0<R<1)"));
    Edit4 = AddInput(inputs, 3, QStringLiteral("Edit4"), QStringLiteral("到期日(一季為0.25)"));
    btnVar = MakeButton(GroupBox1, QStringLiteral("btnVar"), QStringLiteral(" 現貨價格波動率"));
    Edit5 = AddInput(inputs, 4, QStringLiteral("Edit5"), btnVar);
    txtDiv = AddInput(inputs, 5, QStringLiteral("txtDiv"), QStringLiteral("標的證券股利(若無則填零)"));
    txtRatio = AddInput(inputs, 6, QStringLiteral("txtRatio"), QStringLiteral("執行比率"));
    txtMp = AddInput(inputs, 7, QStringLiteral("txtMp"), QStringLiteral("目前權證市價"));
    cmbGetOpt = MakeButton(GroupBox1, QStringLiteral("cmbGetOpt"), QStringLiteral("選擇權"));
    inputs->addWidget(cmbGetOpt, 0, 2);

    // The results read the same for calls and puts; the caption stays as it is.
    GroupBox2 = new QGroupBox(QStringLiteral(" Call / 認購權證"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* results = new QGridLayout(GroupBox2);
    txtRealCp = AddResult(results, 0, QStringLiteral("txtRealCp"), QStringLiteral("權證理論價值"));
    txtRealCPm = AddResult(results, 1, QStringLiteral("txtRealCPm"), QStringLiteral("理論價之高水"));
    txtMarketCPm = AddResult(results, 2, QStringLiteral("txtMarketCPm"), QStringLiteral("市價之高水"));
    GroupBox2->setEnabled(false);

    auto* row = new QHBoxLayout;
    row->addWidget(GroupBox1);
    row->addWidget(GroupBox2, 0, Qt::AlignTop);
    row->addStretch(1);
    Page()->addLayout(row);
    Page()->addStretch(1);

    btnOk = MakeButton(this, QStringLiteral("btnOk"), QStringLiteral("計算"));
    Button3 = MakeButton(this, QStringLiteral("Button3"), QStringLiteral("離開"));
    AddPanel({btnOk, Button3});

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(cmbGetOpt, &QPushButton::clicked, this, [this] { cmbGetOptClick(); });
    connect(btnVar, &QPushButton::clicked, this, [this] { btnVarClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    EnterMovesFocus();
}

void Tfrm016::FormActivate() {
    Edit3->setText(fm098->SessionRiskFreeRate);
}

QString Tfrm016::ValidateInputs() {
    return FirstBlank({{Edit1, QStringLiteral("目前現貨價格不得空白!")},
                       {Edit2, QStringLiteral("執行價格不得空白!")},
                       {Edit3, QStringLiteral("無風險利率不得空白!")},
                       {Edit4, QStringLiteral("到期日不得空白!")},
                       {Edit5, QStringLiteral("現貨價格波動率不得空白!")},
                       {txtDiv, QStringLiteral("標的證券股利不得空白!")},
                       {txtRatio, QStringLiteral("執行比率不得空白!")},
                       {txtMp, QStringLiteral("目前權證市價不得空白!")}});
}

void Tfrm016::btnOkClick() {
    QString message = ValidateInputs();
    if (message.isEmpty()) {
        // The ratio divides the warrant's price: a warrant on no underlying has no premium ratio.
        message = FirstNotPositive({{Edit1, kUnderlyingNotPositive},
                                    {Edit2, kStrikeNotPositive},
                                    {Edit4, kTimeNotPositive},
                                    {Edit5, kVolatilityNotPositive},
                                    {txtRatio, QStringLiteral("執行比率必須大於0!")}});
    }
    if (!message.isEmpty()) {
        Tell(message);
        return;
    }
    const double S = numtext::toFloat(Edit1->text());
    const double K = numtext::toFloat(Edit2->text());
    const double r = numtext::toFloat(Edit3->text());
    const double T = numtext::toFloat(Edit4->text());
    const double sigma = numtext::toFloat(Edit5->text());
    const double q = numtext::toFloat(txtDiv->text());
    const double ratio = numtext::toFloat(txtRatio->text());
    const double market = numtext::toFloat(txtMp->text());
    const Tfrm99& engine = *frm99;
    double value = 0, theoRatio = 0, marketRatio = 0;
    if (rds1->ItemIndex() == 0) {
        value = engine.CallPrice(S, K, r, T, sigma, q);
        theoRatio = engine.CallTheoPremiumRatio(S, value, K, market, ratio);
        marketRatio = engine.CallPremiumRatio(S, value, K, market, ratio);
    } else {
        value = engine.PutPrice(S, K, r, T, sigma, q);
        theoRatio = engine.PutTheoPremiumRatio(S, value, K, market, ratio);
        marketRatio = engine.PutPremiumRatio(S, value, K, market, ratio);
    }
    if (!AllFinite({value, theoRatio, marketRatio})) {
        Tell(NotComputable());
        return;
    }
    txtRealCp->setText(numtext::formatFloat(QStringLiteral("0.0000"), value));
    txtRealCPm->setText(numtext::formatFloat(QStringLiteral("0.0000"), theoRatio));
    txtMarketCPm->setText(numtext::formatFloat(QStringLiteral("0.0000"), marketRatio));
}

void Tfrm016::cmbGetOptClick() {
    PickTargets targets;
    targets.strike = Edit2;
    targets.underlyingPrice = Edit1;
    targets.timeToExpiry = Edit4;
    targets.dividend = txtDiv;
    targets.premium = txtMp;
    targets.premiumSource = PremiumSource::ByBasis;
    targets.typeGroup = rds1;
    PickCommand(targets);
}

void Tfrm016::btnVarClick() {
    VolatilityCommand(Edit5);
}

void Tfrm016::Button3Click() {
    close();
}
