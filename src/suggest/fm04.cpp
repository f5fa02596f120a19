#include "suggest/fm04.h"

#include "engine/fm99.h"
#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt004.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

using namespace analyser;
using suggest::Way;

namespace {

// The window's own steps.
enum OwnStep {
    TakeCode = 1, // the way chosen now; without one (or a way of view 22 when printing) the flow ends quietly
    SetVariant,   // VariantCode := the way of the flow
    ReportTitles, // the printed charts carry the window's titles
};

constexpr Step own(OwnStep step) {
    return Step(int(Step::Own) + step);
}

// The calculation of a way once the interval is read, as the run button and the interval slider run it.
Steps calculationSteps() {
    return {Step::ClearCharts,     Step::KeyFigures,   Step::Ladder,      Step::DrawLines, Step::FillGrid,
            Step::EnableSliderBox, Step::EnableSlider, Step::SliderRange, Step::SliderView};
}

AnalyserSetup suggestionSetup() {
    AnalyserSetup setup;
    setup.priceLabelName = QStringLiteral("Label4");
    setup.totalLabelName = QStringLiteral("Label5");
    setup.quantityLabelNames = {QStringLiteral("Label6"), QStringLiteral("Label7")};
    setup.intervalLabelName = QStringLiteral("Label8");
    setup.objectName = QStringLiteral("frm04");
    setup.caption = QStringLiteral("系統建議複式交易形式");
    setup.title = QStringLiteral("系統建議複式交易形式");
    setup.quoteLine = false; // the picked quote is not shown here
    setup.gridRows = 5;
    setup.legCharts = 2;
    setup.axisTitles = true;
    setup.activateEveryTime = true;
    setup.sliderLegs = 2;
    setup.memoHidden = true; // the ways' memos explain; the analysis has no memo of its own
    setup.sliderPriceFormat = QStringLiteral("0.00");
    setup.sliderQuantityFormat = QStringLiteral("0.00");
    setup.reportForm = [] { return static_cast<ReportForm*>(rpt004); };
    setup.reportTitleTail = QStringLiteral("系統建議交易策略報表");
    // A refused interval leaves the way run last and its figures.
    setup.calcSteps = {Step::Validate, own(TakeCode),      Step::CheckStrikes,
                       Step::Prepare,  Step::ReadInterval, own(SetVariant)};
    for (Step step : calculationSteps())
        setup.calcSteps.push_back(step);
    // The slider validates nothing and has no strike rule of its own; it reads every input before it clears.
    setup.sliderSteps = {Step::ReadInterval, Step::ReadInputs, Step::ClearCharts, Step::KeyFigures,
                         Step::Ladder,       Step::DrawLines,  Step::CursorLines, Step::SliderValues};
    // Printing reads the interval before it clears the red lines and again after; the cursor lines and the slider
    // box follow the way printed.
    setup.reportSteps = {Step::Validate,        own(TakeCode),          Step::CheckStrikes, Step::Prepare,
                         Step::ReadInterval,    Step::ClearProfitLines, Step::ReadInterval, Step::KeyFigures,
                         own(ReportTitles),     Step::Ladder,           Step::DrawLines,    Step::FillGrid,
                         Step::EnableSliderBox, Step::SliderView,       Step::Stage,        own(SetVariant)};
    return setup;
}

LegRowsSetup suggestionRows() {
    LegRowsSetup rows;
    rows.rows = callPutRows();
    rows.rds1 = {QStringLiteral("實物價格波動性(Volatility)"),
                 {QStringLiteral("波動性上升"), QStringLiteral("波動性下降"), QStringLiteral("波動性不確定")},
                 1};
    rows.rds2 = {
        QStringLiteral("市場趨勢(MarketTrend)"),
        {QStringLiteral("牛市(Bullish)"), QStringLiteral("熊市(Bearing)"), QStringLiteral("不確定(Undecided)")},
        1};
    rows.chain = LegRowsSetup::PickChain::None;
    rows.defaultVariantAtActivation = false; // no view is chosen at opening
    return rows;
}

QPlainTextEdit* makeWayMemo(QWidget* parent, const QString& name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setFixedHeight(48);
    return memo;
}

} // namespace

Tfrm04::Tfrm04(QWidget* owner) : LegRowsAnalyser(suggestionSetup(), suggestionRows(), owner) {
    GroupBox3 = GroupBox1;
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    GroupBox3->setTitle(QStringLiteral("黃色區為執行價較高之權證"));

    GroupBox4 = new QGroupBox(QStringLiteral("建議之交易方式"), this);
    GroupBox4->setObjectName(QStringLiteral("GroupBox4"));
    auto* ways = new QVBoxLayout(GroupBox4);
    ways->setSpacing(2);
    rdTrade1 = new QRadioButton(QStringLiteral("交易方式一"), GroupBox4);
    rdTrade1->setObjectName(QStringLiteral("rdTrade1"));
    memoTrade1 = makeWayMemo(GroupBox4, QStringLiteral("memoTrade1"));
    rdTrade2 = new QRadioButton(QStringLiteral("交易方式二"), GroupBox4);
    rdTrade2->setObjectName(QStringLiteral("rdTrade2"));
    memoTrade2 = makeWayMemo(GroupBox4, QStringLiteral("memoTrade2"));
    for (QWidget* w : {static_cast<QWidget*>(rdTrade1), static_cast<QWidget*>(memoTrade1),
                       static_cast<QWidget*>(rdTrade2), static_cast<QWidget*>(memoTrade2)})
        ways->addWidget(w);
    // The ways stand beside the view's groups and the leg rows, above the slider box (the window has no memo
    // of its own to show there); Enter goes from the view to the ways, then to the rows.
    SideArea()->insertWidget(0, GroupBox4);
    std::vector<QWidget*> order = RowsTabOrder();
    const auto rows = std::find(order.begin(), order.end(), static_cast<QWidget*>(chk1));
    order.insert(rows, {rdTrade1, memoTrade1, rdTrade2, memoTrade2});
    SetTabOrder(order);

    connect(rdTrade1, &QRadioButton::clicked, this, &Tfrm04::rdTrade1Click);
    connect(rdTrade2, &QRadioButton::clicked, this, &Tfrm04::rdTrade2Click);
}

QString Tfrm04::CurrentCode() const {
    const int outlook = rds1->ItemIndex();
    const int trend = rds2->ItemIndex();
    if (outlook < 0 || trend < 0)
        return {};
    const QString view = QString::number(outlook) + QString::number(trend);
    if (rdTrade1->isChecked())
        return view + QLatin1Char('A');
    if (rdTrade2->isChecked())
        return view + QLatin1Char('B');
    return {};
}

// ---- View, way and leg rows ----

void Tfrm04::rds2Click() {
    changeOfView();
}

void Tfrm04::changeOfView() {
    VariantCode.clear();
    memoTrade1->clear();
    memoTrade2->clear();
    for (QWidget* w : {static_cast<QWidget*>(rdTrade1), static_cast<QWidget*>(memoTrade1),
                       static_cast<QWidget*>(rdTrade2), static_cast<QWidget*>(memoTrade2)})
        w->setEnabled(true);
    const int outlook = rds1->ItemIndex();
    const int trend = rds2->ItemIndex();
    if (outlook >= 0 && trend >= 0) {
        const suggest::ViewTexts texts = suggest::viewTexts(outlook, trend);
        for (const QString& line : texts.wayOne)
            memoTrade1->appendPlainText(line);
        for (const QString& line : texts.wayTwo)
            memoTrade2->appendPlainText(line);
        if (outlook == 2 && trend == 2) {
            rdTrade1->setEnabled(false);
            memoTrade1->setEnabled(false);
        }
    }
    SetupVariant();
}

void Tfrm04::rdTrade1Click() {
    SetupVariant();
}

void Tfrm04::rdTrade2Click() {
    SetupVariant();
}

void Tfrm04::SetupVariant() {
    ClearLegInputs();
    for (int n = 1; n <= 4; ++n)
        RowPicker(n)->setEnabled(false);
    const Way* way = suggest::wayOf(CurrentCode());
    if (!way)
        return; // no view or way yet, or view 22: the rows keep their ticks and colours
    std::vector<int> rows{way->legA};
    if (way->twoLegs())
        rows.push_back(way->legB);
    TickRows(rows);
    RowNum(way->legA)->setText(numtext::general(way->quantityA));
    if (way->twoLegs())
        RowNum(way->legB)->setText(numtext::general(way->quantityB));
    auto flag = [&rows](int n) {
        return std::find(rows.begin(), rows.end(), n) != rows.end() ? QStringLiteral("Y") : QStringLiteral("N");
    };
    EnableLegRows(flag(1), flag(2), flag(3), flag(4));
    if (way->yellowRow) {
        // Strike-ordered ways pick their first leg first; the other picker opens on its strike.
        EnableOnlyPicker(way->firstPickRow);
        SetRowColour(way->yellowRow, kYellow);
    }
}

QString Tfrm04::ValidateInputs() {
    std::vector<BlankCheck> checks;
    for (int n = 1; n <= 4; ++n) {
        if (!RowCheck(n)->isChecked())
            continue;
        const QString word = suggest::rowWord(n);
        // The premium message shares the word's last character with 權利金: "買買權利金不得為空白!".
        checks.push_back({RowNum(n), word + QStringLiteral("數量不得為空白!")});
        checks.push_back({RowStrike(n), word + QStringLiteral("執行價格不得為空白!")});
        checks.push_back({RowPremium(n), word + QStringLiteral("利金不得為空白!")});
    }
    return firstBlank(checks);
}

bool Tfrm04::CheckLegFilled(int row) {
    const QString word = suggest::rowWord(row);
    const QString message = firstBlank({
        {RowNum(row), QStringLiteral("請輸入") + word + QStringLiteral("數量!")},
        {RowStrike(row), QStringLiteral("請輸入") + word + QStringLiteral("執行價格!")},
        {RowPremium(row), QStringLiteral("請輸入") + word + QStringLiteral("權利金!")},
    });
    if (message.isEmpty())
        return true;
    QWidget* blank = focusWidget();
    ShowMessage(message);
    if (blank)
        blank->setFocus();
    return false;
}

bool Tfrm04::CheckStrikeOrder() {
    return CheckStrikeOrder(flowCode_);
}

bool Tfrm04::CheckStrikeOrder(const QString& code) {
    const Way* way = suggest::wayOf(code);
    if (!way)
        return true;
    // The titles stay even when a check below fails.
    for (int n = 0; n < 3; ++n)
        Chart(n + 1)->SetTitle(way->titleCodes[n] ? frm99->StrategyName(QString::fromUtf8(way->titleCodes[n]))
                                                  : QString());
    if (!CheckLegFilled(way->legA) || (way->twoLegs() && !CheckLegFilled(way->legB)))
        return false;
    if (way->breach == suggest::Breach::Never)
        return true;
    const double a = trimmedValue(RowStrike(way->ruleA));
    const double b = trimmedValue(RowStrike(way->ruleB));
    const bool breached = way->breach == suggest::Breach::Below    ? a < b
                          : way->breach == suggest::Breach::Differ ? a != b
                                                                   : a == b;
    if (!breached)
        return true;
    ShowMessage(QString::fromUtf8(way->breachMessage));
    RowStrike(way->breachFocusRow)->setFocus();
    return false;
}

bool Tfrm04::PrepareInputs() {
    const Way* way = suggest::wayOf(flowCode_);
    if (!way || !way->ratio)
        return true;
    if (trimmedValue(RowNum(way->legA)) != trimmedValue(RowNum(way->legB)))
        return true;
    ShowMessage(QStringLiteral("買進與賣出數量不可相同!"));
    RowNum(way->legB)->setFocus();
    return false;
}

// ---- Picking ----

int Tfrm04::sameStrikeCondition(const Way& way) const {
    const bool anyStrike =
        !RowStrike(way.legA)->text().trimmed().isEmpty() || !RowStrike(way.legB)->text().trimmed().isEmpty();
    return anyStrike ? picking::Equal : picking::AnyStrike;
}

void Tfrm04::SetPickerCondition(int leg) {
    const Way* way = suggest::wayOf(CurrentCode());
    if (!way)
        return;
    switch (way->pickRule) {
    case suggest::PickRule::AnyStrike:
        fm098->StrikeCondition = picking::AnyStrike;
        break;
    case suggest::PickRule::EqualStrike:
        fm098->StrikeCondition = picking::Equal;
        break;
    case suggest::PickRule::SameStrike:
        fm098->StrikeCondition = sameStrikeCondition(*way);
        break;
    case suggest::PickRule::Ordered:
        if (leg == way->firstPickRow)
            fm098->StrikeCondition = picking::AnyStrike;
        else if (leg == way->firstPickRow + 1)
            fm098->StrikeCondition = way->secondCondition;
        break;
    }
}

void Tfrm04::EnableNextPicker(int /*leg*/) {
    const Way* way = suggest::wayOf(CurrentCode());
    if (!way)
        return;
    if (way->pickRule == suggest::PickRule::Ordered) {
        const int first = way->firstPickRow;
        const bool bothEmpty =
            RowStrike(first)->text().trimmed().isEmpty() && RowStrike(first + 1)->text().trimmed().isEmpty();
        EnableOnlyPicker(bothEmpty ? first : first + 1);
        return;
    }
    SetPickerCondition(way->legA);
}

picking::Request Tfrm04::PickRequest(int row) {
    SetPickerCondition(row);
    picking::Request request;
    request.strikeCondition = fm098->StrikeCondition;
    request.optionType = row <= 2 ? QStringLiteral("C") : QStringLiteral("P");
    request.nextLeg = picking::NextLeg::IdDateStrike;
    return request;
}

void Tfrm04::AfterPick(int row) {
    EnableNextPicker(row);
}

// ---- Key figures ----

void Tfrm04::CalcKeyFigures() {
    // The way the flow draws: a way chosen since the last run is not the one the sliders show.
    const Way* way = suggest::wayOf(flowCode_);
    if (!way)
        return;
    // Every read before any field is written.
    std::vector<int> used{way->legA};
    if (way->twoLegs())
        used.push_back(way->legB);
    std::sort(used.begin(), used.end());
    suggest::Rows rows{};
    for (int n : used)
        rows[n - 1] = {trimmedValue(RowNum(n)), trimmedValue(RowStrike(n)), trimmedValue(RowPremium(n))};
    figures_ = suggest::keyFigures(*way, rows);
    KeyPrice1 = figures_.keyPrice1;
    KeyValue1 = figures_.keyValue1;
    if (figures_.keyPrice2)
        KeyPrice2 = *figures_.keyPrice2;
    if (figures_.keyValue2)
        KeyValue2 = *figures_.keyValue2;
    NetPremium = figures_.netPremium;
    if (figures_.lowerBreakEven)
        LowerBreakEven = *figures_.lowerBreakEven;
    if (figures_.upperBreakEven)
        UpperBreakEven = *figures_.upperBreakEven;
}

// ---- Calculation, slider and grid ----

Position Tfrm04::positionOf(const Way& way) {
    Position position;
    position.legs.push_back(RowLeg(way.legA));
    if (way.twoLegs())
        position.legs.push_back(RowLeg(way.legB));
    double lower = position.legs[0].strike, higher = lower;
    for (const Leg& leg : position.legs) {
        lower = std::min(lower, leg.strike);
        higher = std::max(higher, leg.strike);
    }
    position.anchor = lower;
    position.upper = higher;
    position.keyPoints = suggest::keyPointsOf(way, figures_);
    // A one-leg way draws its leg as the position on Chart1.
    position.legCharts = way.twoLegs() ? 2 : 0;
    position.positionChart = way.twoLegs() ? 3 : 1;
    return position;
}

Position Tfrm04::CurrentPosition() {
    const Way* way = suggest::wayOf(flowCode_);
    return way ? positionOf(*way) : Position{};
}

StrategyAnalyser::GridFill Tfrm04::GridRows(const Position& position, const LadderProfits& ladder, bool forReport) {
    auto profits = [](const std::array<double, kLadderPoints>& values) {
        QStringList texts;
        for (double v : values)
            texts << twoDecimals(v);
        return texts;
    };
    // The screen shows a premium as a general number, the report with two decimals.
    auto premium = [forReport](const Leg& leg) {
        const double paid = leg.premium * leg.quantity;
        const double value = isBought(leg.kind) ? -paid : paid;
        return QStringList(kLadderPoints, forReport ? twoDecimals(value) : numtext::general(value));
    };
    GridFill fill;
    for (size_t l = 0; l < position.legs.size(); ++l) {
        fill.labels << premiumRowLabel(position.legs[l].kind) << profitRowLabel(position.legs[l].kind);
        fill.rows.push_back(premium(position.legs[l]));
        fill.rows.push_back(profits(ladder.legs[l]));
    }
    if (position.legs.size() > 1) {
        fill.labels << QStringLiteral("總獲利益");
        fill.rows.push_back(profits(ladder.total));
    } else {
        // A one-leg way leaves the rows of a second leg and the total blank.
        for (int r = 0; r < 3; ++r) {
            fill.labels << QString();
            fill.rows.push_back(QStringList(kLadderPoints, QString()));
        }
    }
    return fill;
}

// Ladder points are labelled with their price: as a general number after a calculation, with two decimals in
// the slider view (but for a bought call's chart) and in the report; key points always as a general number.
QString Tfrm04::PointLabel(int /*chart*/, double price, bool keyPoint) const {
    const Purpose purpose = CurrentFlow().purpose;
    if (keyPoint || purpose == Purpose::Screen || (purpose == Purpose::Slider && flowCode_ == QLatin1String("00A")))
        return numtext::general(price);
    return twoDecimals(price);
}

void Tfrm04::ShowSliderValues(double price, const Position& position) {
    txtStk->setText(twoDecimals(price));
    double values[2][3] = {}; // per leg: per unit, quantity, weighted
    for (int l = 0; l < 2; ++l) {
        const QString n = QString::number(l + 1);
        // A row without a leg (a one-leg way, or a view without ways) keeps no leg word of an earlier way.
        if (l >= int(position.legs.size())) {
            SliderLabel(QStringLiteral("lbOp") + n)->setText(QString());
            SliderLabel(QStringLiteral("lbTOp") + n)->setText(QString());
            continue;
        }
        const Leg& leg = position.legs[l];
        values[l][0] = legProfitAt(leg, price);
        values[l][1] = leg.quantity;
        values[l][2] = values[l][0] * leg.quantity;
        SliderLabel(QStringLiteral("lbOp") + n)->setText(SliderWord(leg) + QStringLiteral("獲利"));
        SliderLabel(QStringLiteral("lbTOp") + n)->setText(SliderWord(leg) + QStringLiteral("總獲利"));
    }
    if (position.legs.empty()) {
        // No way, no figure: the price alone, no 0.00 beside the figures of another position.
        for (const char* name : {"txtPt1", "txtDNum1", "txtTPt1", "txtPt2", "txtDNum2", "txtTPt2"})
            SliderEdit(QString::fromLatin1(name))->clear();
        txtTPt->clear();
        return;
    }
    for (int l = 0; l < 2; ++l) {
        const QString n = QString::number(l + 1);
        SliderEdit(QStringLiteral("txtPt") + n)->setText(twoDecimals(values[l][0]));
        SliderEdit(QStringLiteral("txtDNum") + n)->setText(twoDecimals(values[l][1]));
        SliderEdit(QStringLiteral("txtTPt") + n)->setText(twoDecimals(values[l][2]));
    }
    txtTPt->setText(twoDecimals(values[0][2] + values[1][2]));
}

bool Tfrm04::CalcStrategy(const QString& code) {
    flowCode_ = code;
    Steps steps{Step::ReadInterval};
    for (Step step : calculationSteps())
        steps.push_back(step);
    return RunFlow(steps, Purpose::Screen);
}

// ---- Handlers ----

void Tfrm04::TrackBar1Change() {
    // A change of view forgets the way run last, and its rows are emptied: the slider finds no way to draw and
    // shows, until the next run, the way on the charts.
    flowCode_ = VariantCode;
    StrategyAnalyser::TrackBar1Change();
}

bool Tfrm04::IntervalCalculation() {
    // Without a way run since the change of view there is nothing to calculate: the window stays as it was.
    return !VariantCode.isEmpty() && CalcStrategy(VariantCode);
}

bool Tfrm04::RunStep(Step step) {
    const bool way = !CurrentFlow().position.legs.empty();
    switch (int(step) - int(Step::Own)) {
    case TakeCode:
        flowCode_ = CurrentCode();
        // The ways of view 22 trade nothing and print nothing.
        return !flowCode_.isEmpty() && (CurrentFlow().purpose != Purpose::Report || suggest::wayOf(flowCode_));
    case SetVariant:
        VariantCode = flowCode_;
        return true;
    case ReportTitles:
        for (int n = 1; n <= 3; ++n)
            if (LineChart* printed = report()->QRChart(n))
                printed->SetTitle(Chart(n)->Title());
        return true;
    default:
        break;
    }
    switch (step) {
    case Step::EnableSliderBox:
    case Step::EnableSlider:
        // Only a way with legs enables the slider and its box.
        return way ? LegRowsAnalyser::RunStep(step) : true;
    case Step::CursorLines:
        if (way && CurrentFlow().position.legs.size() == 1) {
            // A one-leg way's cursor joins its values at the first and the last ladder price.
            const auto& leg = LastLadder().legs.front();
            addCursorPoint(1, CurrentFlow().price, leg.front());
            addCursorPoint(1, CurrentFlow().price, leg.back());
            return true;
        }
        return LegRowsAnalyser::RunStep(step);
    default:
        return LegRowsAnalyser::RunStep(step);
    }
}

// ---- Report ----

void Tfrm04::btnRPTClick() {
    PrintReport();
}

void Tfrm04::PrintStrategyReport(const QString& code) {
    Q_UNUSED(code); // the report prints the way chosen now
    PrintReport();
}

QString Tfrm04::ReportText() const {
    const Way* way = suggest::wayOf(flowCode_);
    return way ? reportText(*way) : QString();
}

QString Tfrm04::reportText(const Way& way) const {
    static const char* const outlookWords[] = {"上升,", "下降,", "不確定,"};
    static const char* const trendWords[] = {"牛市,", "熊市,", "不確定,"};
    const int outlook = std::clamp(rds1->ItemIndex(), 0, 2);
    const int trend = std::clamp(rds2->ItemIndex(), 0, 2);
    QString text = QStringLiteral("您正預估標的物價格波動性及市場趨勢的情形如下:標的物價格波動率為") +
                   QString::fromUtf8(outlookWords[outlook]) + QStringLiteral("市場趨勢為") +
                   QString::fromUtf8(trendWords[trend]) + QStringLiteral("系統建議您以底下的策略來操作:");
    if (rdTrade1->isChecked()) {
        for (const QString& line : memoTrade1->toPlainText().split(QLatin1Char('\n')))
            text += line + QStringLiteral(",");
    } else if (rdTrade2->isChecked()) {
        text += QStringLiteral("或是") + memoTrade2->toPlainText().split(QLatin1Char('\n')).join(QString());
    }
    text += QStringLiteral("而您所採用的策略為");
    for (int n = 1; n <= 4; ++n) {
        if (!RowCheck(n)->isChecked())
            continue;
        const bool bought = n == 1 || n == 3;
        text += (bought ? QStringLiteral("買") : QStringLiteral("賣")) + RowNum(n)->text().trimmed() +
                (n <= 2 ? QStringLiteral("單位買權,執行價格在") : QStringLiteral("單位賣權,執行價格在")) +
                RowStrike(n)->text().trimmed() + QStringLiteral(",權利金為每單位") + RowPremium(n)->text().trimmed() +
                QStringLiteral(",");
    }
    return text + suggest::wayParagraph(way, figures_);
}
