#include "tools/fm09.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "reports/frpt009.h"
#include "session/fm98.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

Tfrm09::Tfrm09(QWidget* owner) : PricingTool(QStringLiteral("frm09"), QStringLiteral("價格模型分析"), owner) {
    Button2 = MakeButton(this, QStringLiteral("Button2"), QStringLiteral("選擇權"));
    Button4 = MakeButton(this, QStringLiteral("Button4"), QStringLiteral("現貨價格波動率"));
    QGroupBox* GroupBox1 = AddModelInputs(QStringLiteral("價格因子"), Button4, edits_);
    Edit1 = edits_.S;
    Edit2 = edits_.K;
    Edit3 = edits_.r;
    Edit4 = edits_.T;
    Edit5 = edits_.sigma;
    Edit11 = edits_.q;
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(GroupBox1);
    auto* pick = new QVBoxLayout;
    pick->addWidget(Button2);
    pick->addStretch(1);
    inputs->addLayout(pick);
    inputs->addStretch(1);
    Page()->addLayout(inputs);

    btnGrid1B = MakeButton(this, QStringLiteral("btnGrid1B"), QStringLiteral("大"));
    btnGrid1S = MakeButton(this, QStringLiteral("btnGrid1S"), QStringLiteral("小"));
    vaSpread1 = AddGridRow(QStringLiteral("vaSpread1"), btnGrid1B, btnGrid1S);
    SetupHistoryGrid(vaSpread1, {QStringLiteral("根本資產現價"), QStringLiteral("執行價格"),
                                 QStringLiteral("無風險利率"), QStringLiteral("到期日"), QStringLiteral("波動率"),
                                 QStringLiteral("證券股利"), QStringLiteral("Call 價格"), QStringLiteral("Put 價格")});

    btnOk = MakeButton(this, QStringLiteral("btnOk"), QStringLiteral("計算"));
    Button1 = MakeButton(this, QStringLiteral("Button1"), QStringLiteral("清除"));
    btnRPT = MakeButton(this, QStringLiteral("btnRPT"), QStringLiteral("報表列印"));
    Button3 = MakeButton(this, QStringLiteral("Button3"), QStringLiteral("離開"));
    AddPanel({btnOk, Button1, btnRPT, Button3});

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(btnRPT, &QPushButton::clicked, this, [this] { btnRPTClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(btnGrid1B, &QPushButton::clicked, this, [this] { btnGrid1BClick(); });
    connect(btnGrid1S, &QPushButton::clicked, this, [this] { btnGrid1SClick(); });
    EnterMovesFocus();
}

void Tfrm09::FormActivate() {
    ActivateWithHistory(Edit3);
}

void Tfrm09::btnOkClick() {
    if (!AcceptModelInputs(edits_, QStringLiteral("標的證券股利!")))
        return;
    const ModelInputs in = edits_.Read();
    const double call = frm99->CallPrice(in.S, in.K, in.r, in.T, in.sigma, in.q);
    const double put = frm99->PutPrice(in.S, in.K, in.r, in.T, in.sigma, in.q);
    if (!AllFinite({call, put})) {
        Tell(NotComputable());
        return;
    }
    ++HistoryCount;
    AddHistoryRow(
        vaSpread1, HistoryCount, {in.S, in.K, in.r, in.T, in.sigma, in.q},
        {numtext::formatFloat(QStringLiteral("0.0000"), call), numtext::formatFloat(QStringLiteral("0.0000"), put)});
}

void Tfrm09::Button1Click() {
    vaSpread1->SetMaxRows(0);
    HistoryCount = 0;
}

void Tfrm09::btnRPTClick() {
    if (vaSpread1->MaxRows() < 1)
        return;
    frm99->StageGrid9(*vaSpread1, QStringLiteral("Y"));
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    rpt009->QuickRep1->Prepare();
    rpt009->QuickRep1->Preview();
}

void Tfrm09::Button2Click() {
    PickCommand(edits_.Targets());
}

void Tfrm09::Button4Click() {
    VolatilityCommand(Edit5);
}

void Tfrm09::Button3Click() {
    close();
}

void Tfrm09::btnGrid1BClick() {
    fm098->DoubleColumns(vaSpread1, 20);
}

void Tfrm09::btnGrid1SClick() {
    fm098->HalveColumns(vaSpread1, 20);
}
