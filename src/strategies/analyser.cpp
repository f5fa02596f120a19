#include "strategies/analyser.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "reports/reportform.h"
#include "session/fm98.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QTextCursor>
#include <algorithm>
#include <utility>

namespace analyser {

const Variant* findVariant(const std::vector<Variant>& table, const QString& code) {
    for (const Variant& variant : table)
        if (variant.code == code)
            return &variant;
    return nullptr;
}

Steps defaultCalcSteps() {
    return {Step::ReadInterval, Step::Validate,     Step::CheckStrikes, Step::Prepare,   Step::ClearCharts,
            Step::KeyFigures,   Step::Ladder,       Step::DrawLines,    Step::FillGrid,  Step::EnableSliderBox,
            Step::WriteMemo,    Step::EnableSlider, Step::SliderRange,  Step::SliderView};
}

Steps defaultReportSteps() {
    return {Step::ReadInterval, Step::Validate,    Step::CheckStrikes,    Step::Prepare,
            Step::RefuseEmpty,  Step::ClearCharts, Step::KeyFigures,      Step::Ladder,
            Step::DrawLines,    Step::FillGrid,    Step::EnableSliderBox, Step::WriteMemo,
            Step::SliderRange,  Step::SliderView,  Step::Stage,           Step::EnableSlider};
}

Steps defaultSliderSteps() {
    return {Step::ReadInterval, Step::CheckStrikes, Step::ReadInputs,  Step::ClearCharts, Step::KeyFigures,
            Step::Ladder,       Step::DrawLines,    Step::CursorLines, Step::SliderValues};
}

double trimmedValue(const QLineEdit* edit) {
    return numtext::toFloat(edit->text().trimmed());
}

QString firstBlank(const std::vector<BlankCheck>& checks) {
    for (const BlankCheck& check : checks) {
        if (check.edit->text().trimmed().isEmpty()) {
            check.edit->setFocus();
            return check.message;
        }
    }
    return {};
}

} // namespace analyser

using namespace analyser;

const Variant* StrategyAnalyser::CurrentVariant() const {
    return findVariant(setup_.variants, VariantCode);
}

void StrategyAnalyser::AddNumericEdit(QLineEdit* edit) {
    fm098->FilterNumericEdit(edit);
}

int StrategyAnalyser::RunModal(QDialog& dialog) {
    const int result = ui::execModal(dialog);
    if (setup_.activateEveryTime)
        FormActivate();
    return result;
}

void StrategyAnalyser::ShowMessage(const QString& text) {
    if (quiet_)
        return;
    ui::showMessage(text);
    if (setup_.activateEveryTime)
        FormActivate();
}

// ---- Flows ----

int StrategyAnalyser::readInterval() const {
    return ui::readInterval(txtRgs);
}

bool StrategyAnalyser::RunFlow(const Steps& steps, Purpose purpose, double price) {
    flow_ = Flow{};
    flow_.purpose = purpose;
    flow_.price = price;
    // A flow that stops leaves no figure of its own in the inputs it wrote.
    std::vector<std::pair<QLineEdit*, QString>> written;
    for (QLineEdit* edit : CalculatedInputs())
        written.emplace_back(edit, edit->text());
    // Nor a title of its own over the charts.
    QStringList titles;
    for (LineChart* chart : charts_)
        titles << chart->Title();
    // Nor does it leave the charts without the lines the grid and the box still tell: the position last drawn is
    // drawn again (before the first one, the charts and the box stay empty). A slider does so itself, at the
    // slider's price.
    const auto putBack = [this, &written, &titles] {
        for (const auto& [edit, text] : written)
            edit->setText(text);
        if (servesSlider())
            return;
        if (flow_.chartsCleared && drawn_) {
            ShowDrawnPositionAt(TrackBar1->value());
            return;
        }
        for (int n = 1; n <= ChartCount() && n <= titles.size(); ++n)
            setChartTitle(n, titles[n - 1], false);
    };
    try {
        for (Step step : steps) {
            if (!RunStep(step)) {
                putBack();
                return false;
            }
        }
    } catch (...) {
        putBack();
        throw;
    }
    return true;
}

bool StrategyAnalyser::RunStep(Step step) {
    const bool withReport = flow_.purpose == Purpose::Report;
    switch (step) {
    case Step::ReadInterval: {
        // An interval below 1 is refused before anything changes; a text that is no whole number raises the
        // conversion error.
        const QString refusal = ui::intervalRefusal(txtRgs);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal);
            return false;
        }
        flow_.interval = readInterval();
        return true;
    }
    case Step::FindBlank:
        flow_.blank = ValidateInputs();
        return true;
    case Step::StopOnBlank:
        if (flow_.blank.isEmpty())
            return true;
        ShowMessage(flow_.blank);
        return false;
    case Step::Validate:
        return RunStep(Step::FindBlank) && RunStep(Step::StopOnBlank);
    case Step::CheckStrikes:
        return CheckStrikeOrder();
    case Step::Prepare:
        return PrepareInputs();
    case Step::ReadInputs:
        // Inputs that give no leg (nothing ticked) give a slider nothing to show.
        return !CurrentPosition().legs.empty() || !servesSlider();
    case Step::ClearCharts:
        clearCharts(withReport);
        flow_.chartsCleared = true;
        return true;
    case Step::ClearProfitLines:
        clearProfitLines(withReport);
        return true;
    case Step::KeyFigures:
        CalcKeyFigures();
        return true;
    case Step::Ladder:
        computeLadderStep();
        return !flow_.position.legs.empty() || !servesSlider();
    case Step::DrawLines: {
        // The key figures may have been computed after the ladder: the key points are read again.
        Position now = CurrentPosition();
        flow_.position.keyPoints = now.keyPoints;
        flow_.position.chartCodes = now.chartCodes;
        drawProfitLines(flow_.position, withReport);
        titleCharts(flow_.position, withReport);
        untitleEmptyCharts(withReport);
        recordDrawing();
        return true;
    }
    case Step::FillGrid:
        fillGrid(flow_.position, withReport);
        return true;
    case Step::EnableSliderBox:
        enableSliderBox();
        return true;
    case Step::WriteMemo:
        WriteMemo();
        // The explanation opens at its first line: the break-evens and the maximum come first.
        Memo1->moveCursor(QTextCursor::Start);
        Memo1->ensureCursorVisible();
        return true;
    case Step::EnableSlider:
        TrackBar1->setEnabled(true);
        return true;
    case Step::SliderRange:
        // A calculation shows the moved position itself (SliderView), once its position is complete.
        setPriceSliderRange(flow_.purpose != Purpose::Slider);
        return true;
    case Step::SliderView:
        flow_.price = TrackBar1->value();
        for (LineChart* chart : charts_)
            chart->Series(1).Clear();
        return RunStep(Step::CursorLines) && RunStep(Step::SliderValues);
    case Step::RefuseEmpty:
        if (!CurrentPosition().legs.empty())
            return true;
        ShowMessage(QString::fromUtf8(kNothingToPrint));
        return false;
    case Step::Stage:
        stageAndPreview(ReportWord() + setup_.reportTitleTail);
        return true;
    case Step::CursorLines:
        drawCursorLines(flow_.price);
        return true;
    case Step::SliderValues:
        ShowSliderValues(flow_.price, flow_.position);
        return true;
    case Step::Own:
        break;
    }
    return true;
}

bool StrategyAnalyser::CalcStrategy() {
    return RunFlow(setup_.calcSteps, Purpose::Screen);
}

bool StrategyAnalyser::PrintReport() {
    return RunFlow(setup_.reportSteps, Purpose::Report);
}

bool StrategyAnalyser::ShowDynamicValues(double price) {
    return RunFlow(setup_.sliderSteps, Purpose::Slider, price);
}

bool StrategyAnalyser::IntervalCalculation() {
    return CalcStrategy();
}

void StrategyAnalyser::computeLadderStep() {
    flow_.position = CurrentPosition();
    // No case: the engine keeps the ladder it has.
    lastLadder_ = flow_.position.legs.empty() ? LadderProfits{} : computeLadder(flow_.position, flow_.interval);
}

int StrategyAnalyser::legChartsOf(const Position& position) const {
    const int count = position.legCharts >= 0 ? position.legCharts : setup_.legCharts;
    return std::min(count, ChartCount());
}

int StrategyAnalyser::positionChartOf(const Position& position) const {
    if (position.positionChart >= 0)
        return position.positionChart <= ChartCount() ? position.positionChart : 0;
    return setup_.positionChart ? setup_.legCharts + 1 : 0;
}

void StrategyAnalyser::drawProfitLines(const Position& position, bool withReport) {
    if (position.legs.empty())
        return;
    const LadderProfits& ladder = lastLadder_;
    // Each leg on its chart, the total on the position chart with the exact key points in place of the first
    // ladder point at or above the first key price.
    const int legCharts = legChartsOf(position);
    for (int leg = 0; leg < legCharts && leg < int(ladder.legs.size()); ++leg)
        for (int i = 0; i < kLadderPoints; ++i)
            addProfitPoint(leg + 1, ladder.prices[i], ladder.legs[leg][i], withReport);
    if (const int chart = positionChartOf(position)) {
        bool placed = position.keyPoints.empty();
        for (int i = 0; i < kLadderPoints; ++i) {
            if (!placed && ladder.prices[i] >= position.keyPoints.front().price) {
                for (const KeyPoint& key : position.keyPoints)
                    addProfitPoint(chart, key.price, key.value, withReport, true);
                placed = true;
            } else {
                addProfitPoint(chart, ladder.prices[i], ladder.total[i], withReport);
            }
        }
    }
}

void StrategyAnalyser::titleCharts(const Position& position, bool withReport) {
    if (position.legs.empty())
        return;
    QStringList codes = position.chartCodes;
    if (codes.isEmpty())
        if (const Variant* variant = CurrentVariant())
            codes = variant->chartCodes;
    setChartTitles(codes, withReport);
}

void StrategyAnalyser::recordDrawing() {
    Drawing drawing{flow_.position, lastLadder_, {}};
    for (LineChart* chart : charts_)
        drawing.titles << chart->Title();
    drawn_ = drawing;
}

void StrategyAnalyser::drawCursorLines(double price) {
    const LadderProfits& ladder = lastLadder_;
    const Position& position = flow_.position;
    if (position.legs.empty())
        return;
    // A vertical segment at the price spanning each drawn curve.
    const int legCharts = legChartsOf(position);
    for (int leg = 0; leg < legCharts && leg < int(ladder.legs.size()); ++leg) {
        addCursorPoint(leg + 1, price, ladder.legs[leg][0]);
        addCursorPoint(leg + 1, price, ladder.legs[leg][kLadderPoints - 1]);
    }
    if (const int chart = positionChartOf(position)) {
        if (setup_.cursorFromLadderEnds) {
            addCursorPoint(chart, price, ladder.total[0]);
            addCursorPoint(chart, price, ladder.total[kLadderPoints - 1]);
        } else {
            const auto [lowest, highest] = std::minmax_element(ladder.total.begin(), ladder.total.end());
            addCursorPoint(chart, price, *lowest);
            addCursorPoint(chart, price, *highest);
        }
    }
}

void StrategyAnalyser::untitleEmptyCharts(bool withReport) {
    for (int n = 1; n <= ChartCount(); ++n)
        if (Chart(n)->Series(0).Count() == 0)
            setChartTitle(n, QString(), withReport);
}

StrategyAnalyser::GridFill StrategyAnalyser::GridRows(const Position& position, const LadderProfits& ladder,
                                                      bool forReport) {
    const QString profitPattern =
        forReport && !setup_.reportProfitFormat.isEmpty() ? setup_.reportProfitFormat : setup_.profitFormat;
    GridFill fill;
    auto profitTexts = [&](const std::array<double, kLadderPoints>& values) {
        QStringList texts;
        for (double v : values)
            texts << profitText(profitPattern, v, position);
        return texts;
    };
    for (size_t l = 0; l < position.legs.size() && l < ladder.legs.size(); ++l) {
        const Leg& leg = position.legs[l];
        if (setup_.premiumRows && isOption(leg.kind)) {
            const double premium = leg.premium * leg.quantity;
            fill.labels << premiumRowLabel(leg.kind);
            fill.rows.push_back(
                QStringList(kLadderPoints, formatted(setup_.premiumFormat, isBought(leg.kind) ? -premium : premium)));
        }
        fill.labels << profitRowLabel(leg.kind);
        fill.rows.push_back(profitTexts(ladder.legs[l]));
    }
    if (setup_.totalRow) {
        fill.labels << QStringLiteral("總獲利益");
        fill.rows.push_back(profitTexts(ladder.total));
    }
    if (!position.rowLabels.isEmpty())
        fill.labels = position.rowLabels;
    return fill;
}

void StrategyAnalyser::fillGrid(const Position& position, bool withReport) {
    if (position.legs.empty()) {
        // No figure of an earlier position stays beside the emptied charts.
        for (int row = 0; row <= Grid1->MaxRows(); ++row)
            for (int col = 0; col <= kLadderPoints; ++col)
                Grid1->SetText(col, row, QString());
        return;
    }
    const GridFill fill = GridRows(position, lastLadder_, withReport);
    SpreadShow(fill.labels, fill.rows, lastLadder_.firstPrice, lastLadder_.step);
}

void StrategyAnalyser::SpreadShow(const QStringList& rowLabels, const std::vector<QStringList>& rowTexts,
                                  double firstPrice, int step) {
    const int written = int(rowTexts.size());
    if (setup_.gridRows <= 0)
        Grid1->SetMaxRows(written);
    Grid1->SetText(0, 0, QStringLiteral("股票價格"));
    for (int i = 0; i < kLadderPoints; ++i)
        Grid1->SetText(i + 1, 0, formatted(setup_.gridPriceFormat, firstPrice + i * step));
    for (int r = 0; r < written; ++r) {
        Grid1->SetText(0, r + 1, r < rowLabels.size() ? rowLabels[r] : QString());
        for (int i = 0; i < kLadderPoints && i < rowTexts[r].size(); ++i)
            Grid1->SetText(i + 1, r + 1, rowTexts[r][i]);
    }
    if (setup_.blankLeftoverRows)
        for (int r = written + 1; r <= Grid1->MaxRows(); ++r)
            for (int c = 0; c <= kLadderPoints; ++c)
                Grid1->SetText(c, r, QString());
}

void StrategyAnalyser::ShowSliderValues(double price, const Position& position) {
    if (!SliderBox)
        return;
    txtStk->setText(formatted(setup_.sliderPriceFormat, price));
    double total = 0;
    for (int n = 1; n <= setup_.sliderLegs; ++n) {
        QLineEdit* perUnitEdit = SliderEdit(QStringLiteral("txtPt%1").arg(n));
        QLineEdit* quantityEdit = SliderEdit(QStringLiteral("txtDNum%1").arg(n));
        QLineEdit* profitEdit = SliderEdit(QStringLiteral("txtTPt%1").arg(n));
        quantityLabels_[size_t(n - 1)]->setText(position.quantityCaptions.value(n - 1, QStringLiteral("數量")));
        if (n > int(position.legs.size())) {
            // No leg in this row now: nothing of an earlier position stays.
            for (QLineEdit* edit : {perUnitEdit, quantityEdit, profitEdit})
                edit->clear();
            SliderLabel(QStringLiteral("lbOp%1").arg(n))->setText(sliderRowWord(n));
            SliderLabel(QStringLiteral("lbTOp%1").arg(n))->setText(sliderRowWord(n) + QStringLiteral("獲利"));
            continue;
        }
        const Leg& leg = position.legs[n - 1];
        const double perUnit = legProfitAt(leg, price);
        const double profit = leg.quantity * perUnit;
        total += profit;
        perUnitEdit->setText(ProfitText(perUnit, position));
        quantityEdit->setText(formatted(setup_.sliderQuantityFormat, leg.quantity));
        profitEdit->setText(ProfitText(profit, position));
        SliderLabel(QStringLiteral("lbOp%1").arg(n))->setText(SliderWord(leg) + QStringLiteral("獲利"));
        SliderLabel(QStringLiteral("lbTOp%1").arg(n))->setText(SliderWord(leg) + QStringLiteral("總獲利"));
    }
    txtTPt->setText(position.legs.empty() ? QString() : ProfitText(total, position));
}

QString StrategyAnalyser::ProfitText(double value, const Position& position) const {
    return profitText(setup_.profitFormat, value, position);
}

QString StrategyAnalyser::SliderWord(const Leg& leg) const {
    return sliderWord(leg.kind);
}

QString StrategyAnalyser::PointLabel(int chart, double price, bool keyPoint) const {
    Q_UNUSED(chart);
    Q_UNUSED(keyPoint);
    return formatted(setup_.pointLabelFormat, price);
}

QLineEdit* StrategyAnalyser::SliderEdit(const QString& name) const {
    return SliderBox ? SliderBox->findChild<QLineEdit*>(name) : nullptr;
}

QLabel* StrategyAnalyser::SliderLabel(const QString& name) const {
    return SliderBox ? SliderBox->findChild<QLabel*>(name) : nullptr;
}

QGridLayout* StrategyAnalyser::SliderLayout() const {
    return SliderBox ? static_cast<QGridLayout*>(SliderBox->layout()) : nullptr;
}

QString StrategyAnalyser::ReportText() const {
    return Memo1->toPlainText();
}

QString StrategyAnalyser::ReportWord() {
    const Variant* variant = CurrentVariant();
    return variant ? variant->reportWord : QString();
}

void StrategyAnalyser::WriteMemo() {
    ShowPositionLines();
    ShowExplanation();
}

void StrategyAnalyser::ShowExplanation() {
    if (const Variant* variant = CurrentVariant()) {
        for (const QString& line : variant->lead)
            Memo1->appendPlainText(line);
        ShowFigureLines();
        if (HasVariantShape())
            for (const QString& line : variant->closing)
                Memo1->appendPlainText(line);
    }
    Memo1->raise();
}

void StrategyAnalyser::setPriceSliderRange(bool quiet) {
    const QSignalBlocker blocker(quiet ? TrackBar1 : nullptr);
    TrackBar1->setRange(frm99->LadderStart, frm99->LadderTop);
}

// ---- Handlers ----

void StrategyAnalyser::btnOkClick() {
    CalcStrategy();
}

void StrategyAnalyser::TrackBar1Change() {
    const int price = TrackBar1->value();
    FollowPriceSlider(price, [this, price] { return ShowDynamicValues(price); });
}

bool StrategyAnalyser::FollowPriceSlider(double price, const std::function<bool()>& view) {
    return followSlider(view, price, false);
}

bool StrategyAnalyser::FollowIntervalSlider() {
    const double price = TrackBar1->value(); // before the calculation sets the slider's range
    const QScopedValueRollback interval(intervalSlider_, true);
    return followSlider([this] { return IntervalCalculation(); }, price, true);
}

bool StrategyAnalyser::followSlider(const std::function<bool()>& calculation, double price, bool intervalSlider) {
    // Whatever keeps the inputs from a view or a calculation, the slider says nothing at its steps.
    if (ui::sliderStep(this, quiet_, calculation))
        return true;
    if (!intervalSlider || drawn_)
        ShowDrawnPositionAt(price);
    return false;
}

bool StrategyAnalyser::servesSlider() const {
    return flow_.purpose == Purpose::Slider || intervalSlider_;
}

void StrategyAnalyser::ShowDrawnPositionAt(double price) {
    flow_ = Flow{};
    flow_.purpose = Purpose::Slider;
    flow_.price = price;
    flow_.position = drawn_ ? drawn_->position : Position{};
    lastLadder_ = drawn_ ? drawn_->ladder : LadderProfits{};
    // A view that stopped half way may have cleared the lines, and a variant chosen since may have titled the
    // charts: lines and titles are drawn again as they were.
    clearCharts(false);
    drawProfitLines(flow_.position, false);
    if (drawn_)
        for (int n = 1; n <= ChartCount() && n <= drawn_->titles.size(); ++n)
            setChartTitle(n, drawn_->titles[n - 1], false);
    RunStep(Step::CursorLines);
    RunStep(Step::SliderValues);
}

void StrategyAnalyser::TrackBar2Change() {
    // A calculation the new interval does not get (an input missing, a ladder out of range) leaves the interval
    // as it was, so the slider, txtRgs and the grid keep telling the same ladder.
    if (ui::moveInterval(TrackBar2, txtRgs, intervalPosition_, [this] { return FollowIntervalSlider(); }))
        TrackBar1->setValue(TrackBar1->minimum());
}

void StrategyAnalyser::btnGrid1BClick() {
    fm098->WidenColumns(Grid1, kLadderPoints, setup_.columnBase);
}

void StrategyAnalyser::btnGrid1SClick() {
    fm098->NarrowColumns(Grid1, kLadderPoints, setup_.columnBase);
}

void StrategyAnalyser::Button3Click() {
    close();
}

void StrategyAnalyser::FormActivate() {
    if (activated_ && !setup_.activateEveryTime)
        return;
    activated_ = true;
    // A grid of variable rows keeps the rows of its last result.
    if (setup_.gridRows > 0)
        Grid1->SetMaxRows(setup_.gridRows);
    Grid1->SetMaxCols(kLadderPoints);
    Grid1->SetColWidth(0, 15);
    for (int c = 1; c <= kLadderPoints; ++c)
        Grid1->SetColWidth(c, 3.8);
    if (setup_.axisTitles)
        for (LineChart* chart : charts_) {
            chart->SetLeftAxisTitle(frm99->StrategyName(QStringLiteral("Y1")));
            chart->SetBottomAxisTitle(frm99->StrategyName(QStringLiteral("X1")));
        }
    ActivationSetup();
}

bool StrategyAnalyser::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void StrategyAnalyser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_)
        FormActivate();
}

bool StrategyAnalyser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTitle && event->type() == QEvent::Resize && txtOpMsg)
        fitQuoteLine();
    if (watched == btnGrid1S && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        QChar key = text.isEmpty() ? QChar() : text.front();
        if (!key.isNull()) {
            fm098->EnterToNextControl(this, key);
            if (key.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Chart, report and grid connections ----

void StrategyAnalyser::enableSliderBox() {
    if (!SliderBox)
        return;
    SliderBox->setEnabled(true);
    TrackBar1->setEnabled(true);
}

void StrategyAnalyser::clearCharts(bool withReport) {
    for (LineChart* chart : charts_)
        chart->ClearSeries();
    if (withReport)
        for (int n = 1; n <= int(charts_.size()); ++n)
            if (LineChart* printed = report()->QRChart(n))
                printed->ClearSeries();
}

void StrategyAnalyser::clearProfitLines(bool withReport) {
    for (LineChart* chart : charts_)
        chart->Series(0).Clear();
    if (withReport)
        for (int n = 1; n <= int(charts_.size()); ++n)
            if (LineChart* printed = report()->QRChart(n))
                printed->Series(0).Clear();
}

void StrategyAnalyser::addProfitPoint(int chart, double x, double y, bool withReport, bool keyPoint) {
    const QString label = PointLabel(chart, x, keyPoint);
    Chart(chart)->Series(0).AddXY(x, y, label, LineChart::Red);
    if (withReport)
        if (LineChart* printed = report()->QRChart(chart))
            printed->Series(0).AddXY(x, y, label, LineChart::Red);
}

void StrategyAnalyser::addCursorPoint(int chart, double x, double y) {
    Chart(chart)->Series(1).AddXY(x, y, formatted(setup_.pointLabelFormat, x), LineChart::Green);
}

void StrategyAnalyser::setChartTitle(int chart, const QString& title, bool withReport) {
    Chart(chart)->SetTitle(title);
    if (withReport)
        if (LineChart* printed = report()->QRChart(chart))
            printed->SetTitle(title);
}

void StrategyAnalyser::setChartTitles(const QStringList& codes, bool withReport) {
    for (int n = 0; n < codes.size() && n < int(charts_.size()); ++n)
        if (!codes[n].isEmpty())
            setChartTitle(n + 1, frm99->StrategyName(codes[n]), withReport);
}

ReportForm* StrategyAnalyser::report() const {
    ReportForm* form = setup_.reportForm ? setup_.reportForm() : nullptr;
    if (!form)
        throw AppError(QStringLiteral("無法取得報表!"));
    return form;
}

void StrategyAnalyser::stageAndPreview(const QString& reportTitle) {
    frm99->StageGridAndMemo(*Grid1, ReportText());
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    ReportForm* form = report();
    if (!setup_.reportKeepsTitle)
        form->QRLabel1->Caption = reportTitle;
    form->QuickRep1->Prepare();
    if (form->QRDBRichText1) {
        form->QRDBRichText1->SetDataSet(&fmDb->ADOTable2);
        form->QRDBRichText1->SetDataField(QStringLiteral("RPTContent"));
    }
    form->QuickRep1->Preview();
    if (setup_.activateEveryTime)
        FormActivate();
}
