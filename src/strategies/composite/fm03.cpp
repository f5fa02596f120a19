#include "strategies/composite/fm03.h"

#include "engine/fm99.h"
#include "reports/frpt004.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSlider>

using namespace analyser;

namespace {

// Own steps of the flows.
const Step kSliderToStart = Step(int(Step::Own) + 1);      // the price slider at the ladder's start, quietly
const Step kGridUnlessDragging = Step(int(Step::Own) + 2); // the grid, unless the price slider is dragged

AnalyserSetup compositeSetup() {
    AnalyserSetup setup;
    setup.priceLabelName = QStringLiteral("Label4");
    setup.totalLabelName = QStringLiteral("Label5");
    setup.quantityLabelNames = {QStringLiteral("Label6"), QStringLiteral("Label7")};
    setup.intervalLabelName = QStringLiteral("Label8");
    setup.objectName = QStringLiteral("frm03");
    setup.caption = QStringLiteral("自訂複式交易形式");
    setup.title = QStringLiteral("自訂複式交易形式");
    setup.gridRows = 5;
    setup.blankLeftoverRows = true; // one leg after two: the second leg's rows and the total are emptied
    setup.legCharts = 2;
    setup.axisTitles = true;
    setup.sliderLegs = 2;
    setup.memoHidden = true;
    setup.activateEveryTime = true;
    setup.profitFormat = QString(); // every number in the general format
    setup.reportButtonName = QStringLiteral("btnRTP");
    setup.reportForm = [] { return static_cast<ReportForm*>(rpt004); };
    setup.reportTitleTail = QStringLiteral("交易策略報表");
    setup.calcSteps = {Step::ReadInterval, Step::Validate, Step::ClearCharts,     Step::Ladder,
                       Step::DrawLines,    Step::FillGrid, Step::EnableSliderBox, Step::EnableSlider,
                       Step::SliderRange,  kSliderToStart, Step::SliderView};
    setup.reportSteps = {Step::Validate, Step::ReadInterval,    Step::ClearCharts,  Step::Ladder,      Step::DrawLines,
                         Step::FillGrid, Step::EnableSliderBox, Step::EnableSlider, Step::SliderRange, Step::SliderView,
                         Step::Stage};
    // The slider view checks nothing: it recomputes from the edits as they are, all read before it clears.
    setup.sliderSteps = {Step::ReadInterval, Step::ReadInputs,    Step::ClearCharts,  Step::Ladder,     Step::DrawLines,
                         Step::CursorLines,  kGridUnlessDragging, Step::SliderValues, Step::SliderRange};
    return setup;
}

LegRowsSetup compositeRows() {
    LegRowsSetup rows;
    rows.columnLabelNames = {QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3")};
    rows.caption = QStringLiteral("交易形式");
    rows.rows = callPutRows();
    rows.userTicks = true;
    rows.tickLimit = 2;
    rows.tickLimitMessage = QStringLiteral("最多只能點選二種交易形式!");
    rows.defaultVariantAtActivation = false;
    return rows;
}

// Clears the drag flag when the slider view ends, also when it ends in an error.
class DragGuard {
public:
    explicit DragGuard(QString& flag) : flag_(flag) { flag_ = QStringLiteral("Y"); }
    ~DragGuard() { flag_ = QStringLiteral("N"); }
    DragGuard(const DragGuard&) = delete;
    DragGuard& operator=(const DragGuard&) = delete;

private:
    QString& flag_;
};

} // namespace

Tfrm03::Tfrm03(QWidget* owner) : LegRowsAnalyser(compositeSetup(), compositeRows(), owner) {}

std::vector<int> Tfrm03::tickedRows() const {
    std::vector<int> rows;
    for (int n = 1; n <= 4; ++n)
        if (RowCheck(n)->isChecked())
            rows.push_back(n);
    return rows;
}

QString Tfrm03::ValidateInputs() {
    if (tickedRows().empty())
        return QStringLiteral("您沒有點選任何一種交易形式!");
    return ValidateRows({});
}

Position Tfrm03::CurrentPosition() {
    Position position;
    for (int row : tickedRows())
        position.legs.push_back(RowLeg(row));
    if (position.legs.empty())
        return position;
    // The ladder starts from the lower strike; the legs keep their row order.
    position.anchor = position.legs.front().strike;
    position.upper = position.legs.back().strike;
    if (position.anchor > position.upper)
        std::swap(position.anchor, position.upper);
    for (const Leg& leg : position.legs)
        position.chartCodes << legChartCode(leg.kind);
    // One leg is shown on Chart1 alone; Chart2 and Chart3 stay empty under their last titles.
    if (position.legs.size() == 1)
        position.positionChart = 0;
    return position;
}

StrategyAnalyser::GridFill Tfrm03::GridRows(const Position& position, const LadderProfits& ladder, bool forReport) {
    GridFill fill = StrategyAnalyser::GridRows(position, ladder, forReport);
    if (position.legs.size() == 1) {
        fill.labels.removeLast();
        fill.rows.pop_back();
    }
    return fill;
}

void Tfrm03::ShowSliderValues(double price, const Position& position) {
    StrategyAnalyser::ShowSliderValues(price, position);
    if (position.legs.size() != 1)
        return;
    for (const char* name : {"txtPt2", "txtDNum2", "txtTPt2"})
        SliderEdit(QString::fromLatin1(name))->setText(QStringLiteral("0"));
    SliderLabel(QStringLiteral("lbOp2"))->clear();
    SliderLabel(QStringLiteral("lbTOp2"))->clear();
}

bool Tfrm03::RunStep(Step step) {
    switch (step) {
    case Step::ReadInterval:
        if (!StrategyAnalyser::RunStep(step))
            return false;
        LadderInterval = CurrentFlow().interval;
        return true;
    case Step::DrawLines:
        // Two legs: the total chart is titled by the empty code, which names nothing (before the lines are
        // drawn, so that the drawing is recorded under the titles it shows).
        if (CurrentFlow().position.legs.size() == 2)
            setChartTitle(3, Tfrm99::StrategyName(QString()), CurrentFlow().purpose == Purpose::Report);
        return StrategyAnalyser::RunStep(step);
    default:
        break;
    }
    if (step == kSliderToStart) {
        // The calculation shows the slider view at the start itself, from the position it has just drawn.
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setValue(frm99->LadderStart);
        return true;
    }
    if (step == kGridUnlessDragging) {
        if (DragFlag == QLatin1String("N") && !CurrentFlow().position.legs.empty()) {
            fillGrid(CurrentFlow().position, false);
            enableSliderBox();
        }
        return true;
    }
    return StrategyAnalyser::RunStep(step);
}

bool Tfrm03::GetChart1(double price) {
    return ShowDynamicValues(price);
}

void Tfrm03::TrackBar1Change() {
    DragGuard dragging(DragFlag);
    const int price = TrackBar1->value();
    FollowPriceSlider(price, [this, price] { return GetChart1(price); });
}

bool Tfrm03::IntervalCalculation() {
    return GetChart1(TrackBar1->value());
}

QString Tfrm03::ReportWord() {
    return QStringLiteral("自訂");
}

// "您的投資組合為" and one clause per ticked row, the edits' texts as typed.
QString Tfrm03::ReportText() const {
    QString sentence = QStringLiteral("您的投資組合為");
    for (int row : tickedRows()) {
        const bool bought = row == 1 || row == 3;
        const bool call = row <= 2;
        sentence += (bought ? QStringLiteral("買") : QStringLiteral("賣")) + RowNum(row)->text().trimmed() +
                    (call ? QStringLiteral("買權,執行價格在") : QStringLiteral("賣權,執行價格在")) +
                    RowStrike(row)->text().trimmed() + QStringLiteral("權利金為") + RowPremium(row)->text().trimmed();
    }
    return sentence;
}

picking::Request Tfrm03::PickRequest(int row) {
    picking::Request request;
    request.strikeCondition = picking::AnyStrike;
    request.optionType = row <= 2 ? QStringLiteral("C") : QStringLiteral("P");
    request.typeText = picking::TypeText::Words;
    request.tail = picking::Tail::BlankLabel;
    request.nextLeg = picking::NextLeg::IdDateStrike;
    return request;
}
