/*
 * Runs the six model inputs through the shared engine and shows price, Delta, Gamma, Vega, Theta
 * and Rho for a call and a put. The constructor takes the input widgets from the base class and
 * builds the result boxes and the two history grids. A calculation passes from the accepted inputs
 * through the engine to a check of all twelve figures, and then to the boxes and grids, so a
 * failed run changes neither. Both grids share one row counter and are filled and cleared
 * together, and printing relies on this. The report is fed by staging both grids and reopening a
 * shared table.
 */
#include "tools/fm08.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "reports/frpt008.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace pricing;

namespace {

// The designated initializers must stay in the order in which the layout structs declare their
// fields, and fields left out keep their defaults. The name given for the dividend edit is the one
// the constructor asks InputEdit for, so the two have to change together.
ToolLayout toolLayout() {
    return {.frame = {.name = "frm08",
                      .caption = "敏感性系數分析",
                      .title = "敏感性系數分析",
                      .computeCaption = "計算",
                      .clear = true,
                      .print = true},
            .inputBox = "價格因子",
            .inputs = {VolatilityButton, Dividend},
            .dividend = "Edit11",
            .pick = {.button = "Button5", .caption = "選擇權", .expirySource = ExpirySource::LastTradingDay},
            .volatilityButton = "Button6",
            .volatilityCaption = "現貨價格波動率"};
}

// Titles are matched to cells by position only: six inputs, then six results. The order must
// therefore equal the {S, K, r, T, v, q} list and the text list that btnOkClick passes to
// AddHistoryRow.
QStringList historyTitles(const QString& priceTitle, const QString& gammaTitle) {
    return {QStringLiteral("現貨價格"),
            QStringLiteral("執行價格"),
            QStringLiteral("利率"),
            QStringLiteral("到期日"),
            QStringLiteral("波動率"),
            QStringLiteral("股利率"),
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

// The base class is constructed from the layout first, which is why the edits and buttons can be
// fetched here by name. Widgets appear in the order they are added to Page().
Tfrm08::Tfrm08(QWidget* owner) : PricingTool(toolLayout(), owner) {
    Edit5 = InputEdit("Edit5");
    Edit11 = InputEdit("Edit11");
    Button5 = PickButton();
    Button6 = VolatilityButton();
    // makeResultBox fills these arrays in the fixed order price, Delta, Gamma, Vega, Theta, Rho.
    // The assignments below unpack them by index, so a new order there would silently swap the
    // named fields.
    std::array<QLineEdit*, 6> call{}, put{};
    GroupBox2 = makeResultBox(QStringLiteral("Call"), QStringLiteral("GroupBox2"), QString(), call);
    GroupBox3 = makeResultBox(QStringLiteral("Put"), QStringLiteral("GroupBox3"), QStringLiteral("1"), put);
    txtOp = call[0], txtDelta = call[1], txtGamma = call[2], txtVega = call[3], txtTheta = call[4], txtRho = call[5];
    txtOp1 = put[0], txtDelta1 = put[1], txtGamma1 = put[2], txtVega1 = put[3], txtTheta1 = put[4], txtRho1 = put[5];

    auto* upper = new QHBoxLayout;
    upper->addWidget(InputBox());
    upper->addWidget(Button5, 0, Qt::AlignTop);
    upper->addWidget(GroupBox2);
    upper->addWidget(GroupBox3);
    upper->addStretch(1);
    Page()->addLayout(upper);

    Label19 = new QLabel(QStringLiteral("Call 的敏感性係數"), this);
    Label19->setObjectName(QStringLiteral("Label19"));
    Page()->addWidget(Label19);
    vaSpread1 = AddGridRow({"vaSpread1", "btnGrid1B", "btnGrid1S", GridSizing::Double});
    SetupHistoryGrid(vaSpread1, historyTitles(QStringLiteral("Call 價格"), QStringLiteral("Gamma ")));

    Label20 = new QLabel(QStringLiteral("Put 的敏感性係數"), this);
    Label20->setObjectName(QStringLiteral("Label20"));
    Page()->addWidget(Label20);
    vaSpread2 = AddGridRow({"vaSpread2", "Button4", "Button2", GridSizing::Double});
    SetupHistoryGrid(vaSpread2, historyTitles(QStringLiteral("Put 價格"), QStringLiteral("Gamma")));
}

// Builds six label and edit pairs, one per grid row, and hands the edits back through boxes. The
// suffix keeps object names distinct between the two groups: row 0 becomes "txtOp" for the call
// and "txtOp1" for the put.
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
        grid->addWidget(boxes[i], i, 1);
        ShowsResult(boxes[i]);
    }
    ui::showAsResult(box);
    return box;
}

// Works in three stages: compute everything, check everything, then display. Nothing on the window
// changes until both sets of results have passed.
void Tfrm08::btnOkClick() {
    if (!AcceptInputs())
        return;
    const ModelInputs in = ReadModel();
    const Tfrm99& e = *frm99;
    const double S = in.S, K = in.K, r = in.r, T = in.T, v = in.sigma, q = in.q;
    // The array order is the order of the result boxes and of the last six history titles.
    const std::array<double, 6> call = {e.CallPrice(S, K, r, T, v, q), e.CallDelta(S, K, r, T, v, q),
                                        e.CallGamma(S, K, r, T, v, q), e.CallVega(S, K, r, T, v, q),
                                        e.CallTheta(S, K, r, T, v, q), e.CallRho(S, K, r, T, v, q)};
    const std::array<double, 6> put = {e.PutPrice(S, K, r, T, v, q), e.PutDelta(S, K, r, T, v, q),
                                       e.PutGamma(S, K, r, T, v, q), e.PutVega(S, K, r, T, v, q),
                                       e.PutTheta(S, K, r, T, v, q), e.PutRho(S, K, r, T, v, q)};
    const auto showable = [](double value) { return numtext::isShowable(value); };
    // One figure that cannot be shown, in either set, rejects the whole run, so the call and put
    // histories never get out of step.
    if (!std::all_of(call.begin(), call.end(), showable) || !std::all_of(put.begin(), put.end(), showable)) {
        Tell(NotComputable());
        return;
    }
    QStringList callTexts, putTexts;
    // The texts are made once and used for both the boxes and the history rows, so both show the
    // same four decimals.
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
    // Counted only after the check, so a refused calculation leaves no gap in the row numbers.
    // Both grids get the same number for the same scenario.
    ++HistoryCount;
    AddHistoryRow(vaSpread1, HistoryCount, {S, K, r, T, v, q}, callTexts);
    AddHistoryRow(vaSpread2, HistoryCount, {S, K, r, T, v, q}, putTexts);
}

// The counter goes back to zero with the rows, so the next calculation starts again at row 1. The
// result boxes keep their last figures.
void Tfrm08::Button1Click() {
    vaSpread1->SetMaxRows(0);
    vaSpread2->SetMaxRows(0);
    HistoryCount = 0;
}

void Tfrm08::btnRPTClick() {
    // Checking the call grid is enough, because rows are added to and removed from both grids
    // together.
    if (vaSpread1->MaxRows() < 1)
        return;
    frm99->StageTitledGrid13(*vaSpread1, QStringLiteral("Call的風險係數分析"), QStringLiteral("Y"));
    frm99->StageTitledGrid13(*vaSpread2, QStringLiteral("Put的風險係數分析"), QStringLiteral("N"));
    // The table is reopened after both grids are staged and before Prepare, so the report is
    // prepared on a freshly opened dataset.
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    rpt008->QuickRep1->Prepare();
    rpt008->QuickRep1->Preview();
}
