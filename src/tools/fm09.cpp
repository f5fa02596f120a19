/*
 * Prices a call and a put from one set of inputs and keeps each successful result as a row in a
 * single history grid. Inputs are accepted by the base class, priced by the shared engine and
 * checked before a row is added. The row counter and the grid must be reset together. Printing
 * stages the grid, reopens the shared table and then previews the report.
 */
#include "tools/fm09.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "reports/frpt009.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace pricing;

namespace {

ToolLayout toolLayout() {
    return {.frame = {.name = "frm09",
                      .caption = "價格模型分析",
                      .title = "價格模型分析",
                      .computeCaption = "計算",
                      .clear = true,
                      .print = true},
            .inputBox = "價格因子",
            .inputs = {VolatilityButton, Dividend},
            .dividend = "Edit11",
            .pick = {.button = "Button2", .caption = "選擇權"},
            .volatilityButton = "Button4",
            .volatilityCaption = "現貨價格波動率"};
}

} // namespace

Tfrm09::Tfrm09(QWidget* owner) : PricingTool(toolLayout(), owner) {
    Edit5 = InputEdit("Edit5");
    Edit11 = InputEdit("Edit11");
    Button2 = PickButton();
    Button4 = VolatilityButton();
    auto* inputs = new QHBoxLayout;
    inputs->addWidget(InputBox());
    inputs->addWidget(Button2, 0, Qt::AlignTop);
    inputs->addStretch(1);
    Page()->addLayout(inputs);

    vaSpread1 = AddGridRow({"vaSpread1", "btnGrid1B", "btnGrid1S", GridSizing::Double});
    // Six inputs followed by the two prices, in the same order as the values btnOkClick passes to
    // AddHistoryRow.
    SetupHistoryGrid(vaSpread1,
                     {QStringLiteral("根本資產現價"), QStringLiteral("執行價格"), QStringLiteral("無風險利率"),
                      QStringLiteral("到期日"), QStringLiteral("波動率"), QStringLiteral("證券股利率"),
                      QStringLiteral("Call 價格"), QStringLiteral("Put 價格")});
}

void Tfrm09::btnOkClick() {
    if (!AcceptInputs())
        return;
    const ModelInputs in = ReadModel();
    const double call = frm99->CallPrice(in.S, in.K, in.r, in.T, in.sigma, in.q);
    const double put = frm99->PutPrice(in.S, in.K, in.r, in.T, in.sigma, in.q);
    // Both prices must be showable before the counter moves, so a failed run adds no row and uses
    // up no number.
    if (!AllShowable({call, put})) {
        Tell(NotComputable());
        return;
    }
    ++HistoryCount;
    AddHistoryRow(
        vaSpread1, HistoryCount, {in.S, in.K, in.r, in.T, in.sigma, in.q},
        {numtext::formatFloat(QStringLiteral("0.0000"), call), numtext::formatFloat(QStringLiteral("0.0000"), put)});
}

// Without the counter reset, the first row after clearing would carry on from the old number.
void Tfrm09::Button1Click() {
    vaSpread1->SetMaxRows(0);
    HistoryCount = 0;
}

// An empty history returns without a message. Otherwise staging comes first, then the reopening of
// the table, then the preview.
void Tfrm09::btnRPTClick() {
    if (vaSpread1->MaxRows() < 1)
        return;
    frm99->StageGrid9(*vaSpread1, QStringLiteral("Y"));
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    rpt009->QuickRep1->Prepare();
    rpt009->QuickRep1->Preview();
}
