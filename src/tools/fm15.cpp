/*
 * Plots one chosen engine figure for a call and a put against a ladder of underlying prices, and
 * writes the same points to a grid. A table of member function pointers links the combo box index
 * to the engine functions. Each draw validates the inputs, computes all points and only then
 * replaces the charts and grid, so a failure leaves the earlier picture in place. The compute
 * button and the interval slider draw on the window alone, while printing draws again with the
 * report's charts included. A flag kept by the event filter records whether the combo box text was
 * typed instead of chosen.
 */
#include "tools/fm15.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/chart/linechart.h"
#include "platform/error.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "reports/frpt015.h"
#include "session/fm98.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <array>
#include <cmath>
#include <cstdint>

using namespace pricing;

namespace {

using EngineFunction = double (Tfrm99::*)(double, double, double, double, double, double) const;

// The risk factors of the combo box: item text, the engine's call and put functions, and the name that
// labels the axes and grid rows.
struct RiskFactor {
    const char* item;
    // Both pointers take the arguments in the order underlying price, strike, rate, time,
    // volatility, dividend yield, as SensitivityAt passes them.
    EngineFunction call;
    EngineFunction put;
    const char* name;
};

// The position in this table is the combo box index and also the number in the codes that
// DrawCurves builds. Row 2 is Gamma, so "C2" is the call's Gamma and "P2" the put's.
const RiskFactor kRiskFactors[] = {
    {"選擇權理論價值", &Tfrm99::CallPrice, &Tfrm99::PutPrice, "選擇權理論價格"},
    {"Delta", &Tfrm99::CallDelta, &Tfrm99::PutDelta, "Delta"},
    {"Gamma", &Tfrm99::CallGamma, &Tfrm99::PutGamma, "Gamma"},
    {"Vega", &Tfrm99::CallVega, &Tfrm99::PutVega, "Vega"},
    {"Theta", &Tfrm99::CallTheta, &Tfrm99::PutTheta, "Theta"},
    {"Rho", &Tfrm99::CallRho, &Tfrm99::PutRho, "Rho"},
};
constexpr int kFactorCount = int(std::size(kRiskFactors));
// Sets the ladder length, the size of the point arrays and the number of grid columns, which must
// all agree.
constexpr int kPoints = 20;

ToolLayout toolLayout() {
    return {.frame = {.name = "frm015",
                      .caption = "敏感性系數圖形分析",
                      .title = "敏感性系數圖形分析",
                      .computeCaption = "確定 ",
                      .print = true,
                      .enterMovesFocus = false},
            .inputBox = "輸入條件",
            .inputs = {Volatility, Dividend},
            .dividend = "Edit11",
            .pick = {.button = "Button2", .caption = "選擇權"},
            .volatilityButton = "Button4",
            .volatilityCaption = "現貨價格波動率"};
}

// Adds the one series that DrawCurves later fills as Series(0), so a chart made without it could
// not be drawn on.
LineChart* makeChart(QWidget* parent, const QString& name) {
    auto* chart = new LineChart(parent);
    chart->setObjectName(name);
    chart->AddSeries(QString(), LineChart::Red);
    chart->SetLegendVisible(false);
    chart->setMinimumHeight(220);
    return chart;
}

} // namespace

Tfrm015::Tfrm015(QWidget* owner) : PricingTool(toolLayout(), owner) {
    Edit5 = InputEdit("Edit5");
    Edit11 = InputEdit("Edit11");
    Button2 = PickButton();
    Button4 = VolatilityButton();

    Label6 = new QLabel(QStringLiteral("請選擇風險因子"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    cmbChartType = new QComboBox(this);
    cmbChartType->setObjectName(QStringLiteral("cmbChartType"));
    cmbChartType->setEditable(true);
    cmbChartType->setInsertPolicy(QComboBox::NoInsert);
    for (const RiskFactor& factor : kRiskFactors)
        cmbChartType->addItem(QString::fromUtf8(factor.item));
    // The window opens on the model value; later activations (a message or the picker closing) keep the
    // user's choice.
    cmbChartType->setCurrentIndex(0);
    // Typing into the box (a paste or an undo included) leaves no factor chosen, whatever the text; a choice
    // from the list or by the keys that step through it chooses again.
    connect(cmbChartType->lineEdit(), &QLineEdit::textEdited, this, [this] { factorTyped_ = true; });
    // Qt delivers events to the widget that has the focus or lies under the mouse, which may be
    // the box, its line edit, the list or the list's viewport. Mouse events in the list arrive at
    // the viewport, so watching the combo box alone would miss the clicks that choose an item.
    for (QObject* watched :
         {static_cast<QObject*>(cmbChartType), static_cast<QObject*>(cmbChartType->lineEdit()),
          static_cast<QObject*>(cmbChartType->view()), static_cast<QObject*>(cmbChartType->view()->viewport())})
        watched->installEventFilter(this);
    auto* factorColumn = new QVBoxLayout;
    factorColumn->addWidget(Button2);
    factorColumn->addWidget(Label6);
    factorColumn->addWidget(cmbChartType);
    factorColumn->addStretch(1);

    auto* upper = new QHBoxLayout;
    upper->addWidget(InputBox());
    upper->addLayout(factorColumn);
    upper->addStretch(1);
    Page()->addLayout(upper);

    auto* charts = new QHBoxLayout;
    Chart1 = makeChart(this, QStringLiteral("Chart1"));
    Chart2 = makeChart(this, QStringLiteral("Chart2"));
    charts->addWidget(Chart1, 1);
    charts->addWidget(Chart2, 1);
    Page()->addLayout(charts, 2);

    Grid1 = AddGridRow({"Grid1", "btnGrid1B", "btnGrid1S", GridSizing::Widen, 3.8});

    Label8 = new QLabel(QStringLiteral("間格單位"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    TrackBar2 = new QSlider(Qt::Horizontal, this);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    // The slider's lowest value matches the initial text of txtRgs, so the two agree when the
    // window opens.
    TrackBar2->setRange(1, 1000);
    TrackBar2->setValue(1);
    TrackBar2->setMinimumWidth(200);
    txtRgs = new QLineEdit(QStringLiteral("1"), this);
    txtRgs->setObjectName(QStringLiteral("txtRgs"));
    txtRgs->setFixedWidth(60);
    AddToPanel(Label8);
    AddToPanel(TrackBar2);
    AddToPanel(txtRgs);
    UsesIntervalSlider(TrackBar2, txtRgs);
    // Connected after the range and value are set, so those calls do not start TrackBar2Change
    // while the window is still being built.
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
}

// Row 0 and column 0 hold headings and lie outside the counts, so two data rows make the three
// visible ones: prices, call and put. Column 0 is wider because it carries the row names.
void Tfrm015::FormActivate() {
    PricingTool::FormActivate();
    Grid1->SetMaxRows(2);
    Grid1->SetMaxCols(kPoints);
    Grid1->SetColWidth(0, 15);
    for (int col = 1; col <= kPoints; ++col)
        Grid1->SetColWidth(col, 3.8);
}

// The typed flag has to override currentIndex, because the combo box keeps its last index while
// its text is being edited.
int Tfrm015::chosenFactor() const {
    return factorTyped_ ? -1 : cmbChartType->currentIndex();
}

// Only updates the typed flag; the event itself always goes on to the base class, so the widgets
// behave as usual.
bool Tfrm015::eventFilter(QObject* watched, QEvent* event) {
    const bool inList = watched == cmbChartType->view() || watched == cmbChartType->view()->viewport();
    if (event->type() == QEvent::MouseButtonRelease && inList) {
        factorTyped_ = false; // an item clicked in the drop-down list
    } else if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            // In the open list these keys only move the highlight, and nothing is chosen until a
            // click or one of the confirming keys below.
            if (!inList) // stepping through the items of the closed box
                factorTyped_ = false;
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // The same keys pressed in the line edit choose nothing from the list, so typed text
            // stays marked as typed.
            if (inList) // the item chosen in the open list
                factorTyped_ = false;
            break;
        default:
            break;
        }
    } else if (event->type() == QEvent::Wheel && !inList) {
        factorTyped_ = false;
    }
    return PricingTool::eventFilter(watched, event);
}

// The first failing check supplies the message, and later checks are skipped: blanks, then the
// factor, then figures that must be positive, then the interval. An empty result means the inputs
// passed.
QString Tfrm015::ValidateInputs() {
    QString message = FirstBlank();
    if (message.isEmpty() && chosenFactor() < 0) {
        cmbChartType->setFocus();
        message = QStringLiteral("請選擇風險因子!");
    }
    if (message.isEmpty())
        message = FirstNotPositive();
    if (message.isEmpty())
        message = ui::intervalRefusal(txtRgs);
    return message;
}

// The code must hold a valid table index, as it is not checked here. For "P4", mid(1) gives 4, the
// Theta row, and the missing 'C' selects the put function. The price typed by the user is replaced
// by underlyingPrice; the other inputs are read again on each call.
double Tfrm015::SensitivityAt(const QString& code, double underlyingPrice) const {
    const ModelInputs in = ReadModel();
    const RiskFactor& factor = kRiskFactors[code.mid(1).toInt()];
    const EngineFunction function = code.startsWith(QLatin1Char('C')) ? factor.call : factor.put;
    const double value = (frm99->*function)(underlyingPrice, in.K, in.r, in.T, in.sigma, in.q);
    // Halves round away from zero on both sides: 0.03125 becomes 0.0313 and -0.03125 becomes
    // -0.0313.
    return numtext::roundHalfAway(value, 4);
}

// Must run only after ValidateInputs has passed, because an index of -1 would read outside
// kRiskFactors.
bool Tfrm015::DrawCurves(bool withReport) {
    CurveStep = ReadInterval();
    const int index = chosenFactor();
    const QString name = QString::fromUtf8(kRiskFactors[index].name);
    const QString callCode = QStringLiteral("C%1").arg(index);
    const QString putCode = QStringLiteral("P%1").arg(index);

    // The curve runs from nine steps below the strike to ten above it (from one step when that would reach
    // zero), so the strike stands in grid column 10.
    const double strike = numtext::toFloat(Edit2->text());
    // This call sets LadderStart and LadderStep on the shared engine form, so it has to come
    // before the loop that reads them.
    frm99->SetupPriceLadder(strike, strike, CurveStep, kPoints);
    std::array<double, kPoints> prices{}, calls{}, puts{};
    for (int i = 1; i <= kPoints; ++i) {
        // The sum is done in 64 bits so that a large step times the point number cannot overflow.
        // With LadderStart 30 and LadderStep 2, the prices run from 32 at i = 1 to 70 at i = 20.
        prices[i - 1] = double(std::int64_t(frm99->LadderStart) + std::int64_t(i) * frm99->LadderStep);
        calls[i - 1] = SensitivityAt(callCode, prices[i - 1]);
        puts[i - 1] = SensitivityAt(putCode, prices[i - 1]);
        // One figure that cannot be shown ends the whole draw here, before any chart or grid cell
        // has been touched.
        if (!numtext::isShowable(calls[i - 1]) || !numtext::isShowable(puts[i - 1])) {
            Tell(NotComputable());
            return false;
        }
    }

    // Puts go to the first chart and calls to the second, on the window and in the report alike.
    // Collecting them in lists lets the code below treat both targets the same way.
    std::vector<LineChart*> putCharts = {Chart1}, callCharts = {Chart2};
    if (withReport) {
        putCharts.push_back(rpt015->QRChart1);
        callCharts.push_back(rpt015->QRChart2);
    }
    const QString priceAxis = Tfrm99::StrategyName(QStringLiteral("X1"));
    for (const auto& [charts, title] :
         {std::pair{putCharts, QStringLiteral("賣權(Put)")}, std::pair{callCharts, QStringLiteral("買權(Call)")}}) {
        for (LineChart* chart : charts) {
            // AddXY appends points, so without clearing, the new curve would be drawn on top of
            // the previous one.
            chart->ClearSeries();
            chart->SetTitle(title);
            chart->SetLeftAxisTitle(name);
            chart->SetBottomAxisTitle(priceAxis);
        }
    }

    // SetText takes the column first, then the row. These three calls fill column 0 with the row
    // names.
    Grid1->SetText(0, 0, QStringLiteral("股票價格"));
    Grid1->SetText(0, 1, QStringLiteral("Call的") + name);
    Grid1->SetText(0, 2, QStringLiteral("Put的") + name);
    for (int i = 1; i <= kPoints; ++i) {
        const double x = prices[i - 1];
        const QString label = numtext::general(x);
        for (LineChart* chart : callCharts)
            chart->Series(0).AddXY(x, calls[i - 1], label, LineChart::Red);
        for (LineChart* chart : putCharts)
            chart->Series(0).AddXY(x, puts[i - 1], label, LineChart::Red);
        // The grid shows two decimals while the charts get the four-decimal values, so a Gamma of
        // 0.0313 is plotted as such but reads 0.03 in the grid.
        Grid1->SetText(i, 0, numtext::formatFloat(QStringLiteral("0"), x));
        Grid1->SetText(i, 1, numtext::formatFloat(QStringLiteral("0.00"), calls[i - 1]));
        Grid1->SetText(i, 2, numtext::formatFloat(QStringLiteral("0.00"), puts[i - 1]));
    }
    return true;
}

// Draws first, since the grid it stages is filled by DrawCurves; if that fails, no report is
// opened.
void Tfrm015::PrintCurves() {
    // The report shows the curves as the window draws them now: the same prices and row names.
    if (!DrawCurves(true))
        return;
    // The description quotes the edits as typed, only trimmed, so the report shows the user's own
    // notation and not reformatted numbers.
    const QString description = QStringLiteral("目前現貨價格") + Edit1->text().trimmed() + QStringLiteral(", ") +
                                QStringLiteral("執行價格為") + Edit2->text().trimmed() + QStringLiteral(", ") +
                                QStringLiteral("無風險利率為") + Edit3->text().trimmed() + QStringLiteral(", ") +
                                QStringLiteral("到期存續期間為") + Edit4->text().trimmed() + QStringLiteral(", ") +
                                QStringLiteral("價格波動率為") + Edit5->text().trimmed() + QStringLiteral(", ") +
                                QStringLiteral("標的證券股利率為") + Edit11->text().trimmed();
    const QString title = cmbChartType->currentText().trimmed() + QStringLiteral("圖形分析");
    frm99->StageGridAndText(*Grid1, description);
    // Reopened after staging and before the report is prepared and its rich text is bound to the
    // RPTContent field.
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    rpt015->QRLabel1->Caption = title;
    rpt015->QuickRep1->Prepare();
    rpt015->QRDBRichText1->SetDataSet(&fmDb->ADOTable2);
    rpt015->QRDBRichText1->SetDataField(QStringLiteral("RPTContent"));
    rpt015->QuickRep1->Preview();
}

bool Tfrm015::Validated() {
    const QString message = ValidateInputs();
    if (message.isEmpty())
        return true;
    Tell(message);
    return false;
}

void Tfrm015::btnOkClick() {
    if (Validated())
        DrawCurves(false);
}

void Tfrm015::btnRPTClick() {
    if (Validated())
        PrintCurves();
}

// Uses ValidateInputs directly instead of Validated, so a refused input is not announced here. The
// && also keeps DrawCurves from running without a valid factor index.
bool Tfrm015::IntervalCalculation() {
    // Inputs that give no curves (a blank, a text that is no number, a figure 確定 refuses, a model that gives no
    // number, a ladder out of range) leave the window as 確定 drew it; the frame's slider step says nothing of it.
    return ValidateInputs().isEmpty() && DrawCurves(false);
}

// Only passes the slider's movement to the base class; the redrawing belongs to the
// IntervalCalculation override.
void Tfrm015::TrackBar2Change() {
    IntervalMoved();
}
