#include "tools/fm08.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "reports/frpt008.h"
#include "session/fm98.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace pricing;

namespace {

QStringList historyTitles(const QString& priceTitle, const QString& gammaTitle) {
    return {QStringLiteral("現貨價格"),
            QStringLiteral("執行價格"),
            QStringLiteral("利率"),
            QStringLiteral("到期日"),
            QStringLiteral("波動率"),
            QStringLiteral("股利"),
            priceTitle,
            QStringLiteral("Delta"),
            gammaTitle,
            QStringLiteral("Vega"),
            QStringLiteral("Theta"),
            QStringLiteral("Rho")};
}

QString fourDecimals(double value) {
    return numtext::formatFloat(QStringLiteral("0.0000"), value);
}

} // namespace

Tfrm08::Tfrm08(QWidget* owner) : PricingTool(QStringLiteral("frm08"), QStringLiteral("敏感性系數分析"), owner) {
    Button5 = MakeButton(this, QStringLiteral("Button5"), QStringLiteral("選擇權"));
    Button6 = MakeButton(this, QStringLiteral("Button6"), QStringLiteral("現貨價格波動率"));
    QGroupBox* GroupBox1 = AddModelInputs(QStringLiteral("價格因子"), Button6, edits_);
    Edit1 = edits_.S;
    Edit2 = edits_.K;
    Edit3 = edits_.r;
    Edit4 = edits_.T;
    Edit5 = edits_.sigma;
    Edit11 = edits_.q;

    std::array<QLineEdit*, 6> call{}, put{};
    GroupBox2 = makeResultBox(QStringLiteral("Call"), QStringLiteral("GroupBox2"), QString(), call);
    GroupBox3 = makeResultBox(QStringLiteral("Put"), QStringLiteral("GroupBox3"), QStringLiteral("1"), put);
    txtOp = call[0], txtDelta = call[1], txtGamma = call[2], txtVega = call[3], txtTheta = call[4], txtRho = call[5];
    txtOp1 = put[0], txtDelta1 = put[1], txtGamma1 = put[2], txtVega1 = put[3], txtTheta1 = put[4], txtRho1 = put[5];

    auto* upper = new QHBoxLayout;
    upper->addWidget(GroupBox1);
    auto* pick = new QVBoxLayout;
    pick->addWidget(Button5);
    pick->addStretch(1);
    upper->addLayout(pick);
    upper->addWidget(GroupBox2);
    upper->addWidget(GroupBox3);
    upper->addStretch(1);
    Page()->addLayout(upper);

    Label19 = new QLabel(QStringLiteral("Call 的敏感性係數"), this);
    Label19->setObjectName(QStringLiteral("Label19"));
    Page()->addWidget(Label19);
    btnGrid1B = MakeButton(this, QStringLiteral("btnGrid1B"), QStringLiteral("大"));
    btnGrid1S = MakeButton(this, QStringLiteral("btnGrid1S"), QStringLiteral("小"));
    vaSpread1 = AddGridRow(QStringLiteral("vaSpread1"), btnGrid1B, btnGrid1S);
    SetupHistoryGrid(vaSpread1, historyTitles(QStringLiteral("Call 價格"), QStringLiteral("Gamma ")));

    Label20 = new QLabel(QStringLiteral("Put 的敏感性係數"), this);
    Label20->setObjectName(QStringLiteral("Label20"));
    Page()->addWidget(Label20);
    Button4 = MakeButton(this, QStringLiteral("Button4"), QStringLiteral("大"));
    Button2 = MakeButton(this, QStringLiteral("Button2"), QStringLiteral("小"));
    vaSpread2 = AddGridRow(QStringLiteral("vaSpread2"), Button4, Button2);
    SetupHistoryGrid(vaSpread2, historyTitles(QStringLiteral("Put 價格"), QStringLiteral("Gamma")));

    btnOk = MakeButton(this, QStringLiteral("btnOk"), QStringLiteral("計算"));
    Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("清除"));
    btnRPT = MakeButton(this, QStringLiteral("btnRPT"), QStringLiteral("報表列印"));
    Button3 = MakeButton(this, QStringLiteral("Button3"), QStringLiteral("離開"));
    AddPanel({btnOk, Button1, btnRPT, Button3});

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnRPT, &QPushButton::clicked, this, [this] { btnRPTClick(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(btnGrid1B, &QPushButton::clicked, this, [this] { btnGrid1BClick(); });
    connect(btnGrid1S, &QPushButton::clicked, this, [this] { btnGrid1SClick(); });
    connect(Button4, &QPushButton::clicked, this, [this] { PutGridBiggerClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { PutGridSmallerClick(); });
    EnterMovesFocus();
}

QGroupBox* Tfrm08::makeResultBox(const QString& caption, const QString& name, const QString& suffix,
                                 std::array<QLineEdit*, 6>& boxes) {
    static const char* const names[] = {"txtOp", "txtDelta", "txtGamma", "txtVega", "txtTheta", "txtRho"};
    static const char* const labels[] = {"Option Price", "Delta", "Gamma", "Vega", "Theta", "Rho"};
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(name);
    auto* grid = new QGridLayout(box);
    for (int i = 0; i < 6; ++i) {
        grid->addWidget(new QLabel(QLatin1String(labels[i]), box), i, 0);
        boxes[i] = new QLineEdit(box);
        boxes[i]->setObjectName(QLatin1String(names[i]) + suffix);
        boxes[i]->setMaximumWidth(120);
        boxes[i]->setStyleSheet(QStringLiteral("color: black;")); // readable in the disabled box
        grid->addWidget(boxes[i], i, 1);
    }
    box->setEnabled(false); // display only
    return box;
}

void Tfrm08::FormActivate() {
    ActivateWithHistory(Edit3);
}

void Tfrm08::btnOkClick() {
    if (!AcceptModelInputs(edits_, QStringLiteral("標的證券股利!")))
        return;
    const ModelInputs in = edits_.Read();
    const Tfrm99& e = *frm99;
    const double S = in.S, K = in.K, r = in.r, T = in.T, v = in.sigma, q = in.q;
    const std::array<double, 6> call = {e.CallPrice(S, K, r, T, v, q), e.CallDelta(S, K, r, T, v, q),
                                        e.CallGamma(S, K, r, T, v, q), e.CallVega(S, K, r, T, v, q),
                                        e.CallTheta(S, K, r, T, v, q), e.CallRho(S, K, r, T, v, q)};
    const std::array<double, 6> put = {e.PutPrice(S, K, r, T, v, q), e.PutDelta(S, K, r, T, v, q),
                                       e.PutGamma(S, K, r, T, v, q), e.PutVega(S, K, r, T, v, q),
                                       e.PutTheta(S, K, r, T, v, q), e.PutRho(S, K, r, T, v, q)};
    const auto finite = [](double value) { return std::isfinite(value); };
    if (!std::all_of(call.begin(), call.end(), finite) || !std::all_of(put.begin(), put.end(), finite)) {
        Tell(NotComputable());
        return;
    }
    QStringList callTexts, putTexts;
    for (int i = 0; i < 6; ++i) {
        callTexts << fourDecimals(call[i]);
        putTexts << fourDecimals(put[i]);
    }
    const std::array<QLineEdit*, 6> callBoxes = {txtOp, txtDelta, txtGamma, txtVega, txtTheta, txtRho};
    const std::array<QLineEdit*, 6> putBoxes = {txtOp1, txtDelta1, txtGamma1, txtVega1, txtTheta1, txtRho1};
    for (int i = 0; i < 6; ++i) {
        callBoxes[i]->setText(callTexts[i]);
        putBoxes[i]->setText(putTexts[i]);
    }
    ++HistoryCount;
    AddHistoryRow(vaSpread1, HistoryCount, {S, K, r, T, v, q}, callTexts);
    AddHistoryRow(vaSpread2, HistoryCount, {S, K, r, T, v, q}, putTexts);
}

void Tfrm08::Button1Click() {
    vaSpread1->SetMaxRows(0);
    vaSpread2->SetMaxRows(0);
    HistoryCount = 0;
}

void Tfrm08::btnRPTClick() {
    if (vaSpread1->MaxRows() < 1)
        return;
    frm99->StageTitledGrid13(*vaSpread1, QStringLiteral("Call的風險係數分析"), QStringLiteral("Y"));
    frm99->StageTitledGrid13(*vaSpread2, QStringLiteral("Put的風險係數分析"), QStringLiteral("N"));
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    rpt008->QuickRep1->Prepare();
    rpt008->QuickRep1->Preview();
}

void Tfrm08::Button2Click() {
    PickTargets targets = edits_.Targets();
    targets.expirySource = ExpirySource::LastTradingDay;
    PickCommand(targets);
}

void Tfrm08::Button4Click() {
    VolatilityCommand(Edit5);
}

void Tfrm08::Button3Click() {
    close();
}

void Tfrm08::btnGrid1BClick() {
    fm098->DoubleColumns(vaSpread1, 20);
}

void Tfrm08::btnGrid1SClick() {
    fm098->HalveColumns(vaSpread1, 20);
}

void Tfrm08::PutGridBiggerClick() {
    fm098->DoubleColumns(vaSpread2, 20);
}

void Tfrm08::PutGridSmallerClick() {
    fm098->HalveColumns(vaSpread2, 20);
}
