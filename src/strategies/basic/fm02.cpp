/*
 * Works out and shows the profit of one option leg, a bought or written call or put, from a trade
 * type, strike, premium and quantity. singleTradeSetup gives the base class its texts, formats and
 * step order, and the base class works through the overrides here. PrepareInputs turns the chosen
 * type into VariantCode, CalcKeyFigures then stores the profit at the strike and the break-even,
 * and the position and memo lines read those stored figures. currentLeg rebuilds the leg from the
 * edits whenever it is called, so the inputs have no second copy. A quote picker can fill in
 * strike and premium.
 */
#include "strategies/basic/fm02.h"

#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "quotes/picking.h"
#include "reports/frptChart.h"
#include "session/fm98.h"
#include "strategies/model/breakeven.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>

using namespace analyser;

namespace {

// Phrases of the figure lines, by index.
enum Phrase { BuyOrSell, OptionWord, RegionStart, RegionEnd, ExtremeStart, ExtremeEnd };

// The trade types of the combo box in its order; the one leg is the position.
std::vector<Variant> tradeTypes() {
    const QString called = QStringLiteral("這種部位稱為:");
    // The order must match the items of cmbOptType, because PrepareInputs uses the box's index to
    // pick an entry here. The six phrases of an entry stand in the order of Phrase and wrap around
    // numbers, so a phrase added or moved here must move in the enum too. Calls describe the
    // region above the break-even and puts the region below it. The extreme at the strike is the
    // largest loss for bought types and the largest gain for written ones.
    return {
        {.code = "LC",
         .chartCodes = {"01"},
         .reportWord = "買買權",
         .lead = {called, "買進買權(Long Call)"},
         .closing = {"買入買權的投資人通常對市場的未來走勢看漲，所以希望能在未來用較市場低的價格買入標的資產以獲利。也"
                     "許您會問這不正是"
                     "「期貨」的功能嗎？答案是否定的。如果以期貨代替選擇權來操作此部份，假設在到期時，股價真如預期的大"
                     "漲，那麼也許沒什"
                     "麼不同，可怕的是股價如非預期所料而下跌，那麼損失可差之千里。買進期貨，其獲利無限，損失也無限。買"
                     "進買權，其獲利無"
                     "限，但損失僅限於買進的權利金。這就好像在飛機之前，買了一份意外險，如果不幸出事，保儉公司必須履約"
                     "賠償，但若沒事投"
                     "保人只損失保險金，保儉公司不可能也要求投保人也同樣的付還如賠償額一樣多的錢吧！"},
         .phrases = {"買", "單位買權,執行價格在",
                     "當現貨價格大於:", "部位開始產生獲利,並且隨著現貨價格的上漲,獲利而增加!", "當現貨價格小於等於",
                     "時,為此部位的最大損失,也就是當初買買權的權利金:"},
         .legs = {LegKind::LongCall}},
        {.code = "WC",
         .chartCodes = {"02"},
         .reportWord = "賣買權",
         .lead = {called, "賣出買權(Write Call)"},
         .closing = {"賣出買權的人通常為對市場走勢持平看空，他們認為近期內股價將下跌，但又不會跌的很多，如果有漲，頂多"
                     "也漲到履約價附近"
                     "。由於這是一種損失無限的遊戲，所以通常賣Call的人手中都有現貨，以防止標的上漲而損失的風險。最常被"
                     "應用的交易為抵補"
                     "銷售買權(Covered Call "
                     "Writing)。即買入一現貨，同時賣出一張Call，其目的為降低買入現貨成本，或賺取特定的權利金。"},
         .phrases = {"賣", "單位買權,執行價格在",
                     "當現貨價格大於:", "部位開始產生損失,並且隨著現貨價格的上漲,損失而增加!", "當現貨價格小於等於",
                     "時,為此部位的最大獲利,也就是當初賣買權的權利金:"},
         .legs = {LegKind::ShortCall}},
        {.code = "LP",
         .chartCodes = {"03"},
         .reportWord = "買賣權",
         .lead = {called, "買進賣權(Long Put)"},
         .closing = {"買進賣權者，希望在未來價格下滑後，用較市場高的價格出售標的資產以獲利，所以對市場的看法是看空，那"
                     "麼又跟前面所述賣C"
                     "all者的心態有什麼不同呢？賣Call者是對市場看空或持平，而買Put "
                     "者是認為市場將有崩盤的現象，也就是說，雖然兩者都有看空的心態，但買Put 者看壞市場的心態較激烈。"},
         .phrases = {"買", "單位賣權,執行價格在",
                     "當現貨價格小於:", "部位開始產生獲利,並且隨著現貨價格的下跌,獲利而增加!", "當現貨價格大於等於",
                     "時,為此部位的最大損失,也就是當初買賣權的權利金:"},
         .legs = {LegKind::LongPut}},
        {.code = "WP",
         .chartCodes = {"04"},
         .reportWord = "賣賣權",
         .lead = {called, "賣出賣權(Write Put)"},
         .closing =
             {"一般而言，賣出賣權者對於市場持平看多，也就是說他認為股票不是在盤整就是會緩緩爬升，下跌的機會不多，如果跌"
              "也頂多跌"
              "到Put的履約價附近。相對於買買權(Long "
              "Call)者，他們雖然對市場的看法也是多頭，但多頭的看法較強烈，對股市沒有抱著任何可能「盤整」 的態度。"},
         .phrases = {"賣", "單位賣權,執行價格在",
                     "當現貨價格小於:", "部位開始產生損失,並且隨著現貨價格的下跌,損失而增加!", "當現貨價格大於等於",
                     "時,為此部位的最大獲利,也就是當初賣賣權的權利金:"},
         .legs = {LegKind::ShortPut}},
    };
}

// The order inside the two step lists matters. Prepare comes before KeyFigures because the leg
// takes its kind from the variant set there, and KeyFigures comes before DrawLines and WriteMemo
// because the position and the memo text read KeyPrice1, KeyValue1 and the break-even instead of
// computing them again.
AnalyserSetup singleTradeSetup() {
    AnalyserSetup setup;
    setup.intervalLabelName = QStringLiteral("Label8");
    setup.objectName = QStringLiteral("frm02");
    setup.caption = QStringLiteral("單一交易形式");
    setup.title = QStringLiteral("單一交易形式");
    setup.gridName = QStringLiteral("vaSpread1");
    setup.gridRows = 2;
    setup.legCharts = 0; // the leg is the position: one chart
    setup.totalRow = false;
    setup.sliderLegs = 0; // price and profit edits on the chart instead of a slider box
    setup.columnBase = 3.0;
    setup.memoReadOnly = false;
    // OK looks for a blank input before it reads the interval and reports it after; printing reads the
    // interval only once the inputs are complete and the trade type is taken.
    setup.calcSteps = {Step::FindBlank,   Step::ReadInterval, Step::StopOnBlank, Step::CheckStrikes, Step::Prepare,
                       Step::ClearCharts, Step::KeyFigures,   Step::Ladder,      Step::DrawLines,    Step::FillGrid,
                       Step::WriteMemo,   Step::EnableSlider, Step::SliderRange, Step::SliderView};
    setup.reportSteps = {Step::Validate,    Step::CheckStrikes, Step::Prepare,   Step::ReadInterval, Step::ClearCharts,
                         Step::KeyFigures,  Step::Ladder,       Step::DrawLines, Step::FillGrid,     Step::WriteMemo,
                         Step::SliderRange, Step::SliderView,   Step::Stage,     Step::EnableSlider};
    setup.cursorFromLadderEnds = true;
    setup.reportButtonName = QStringLiteral("btnRPT");
    // The lambda reads rptChart when it is called, so the report form need not exist yet while
    // this setup is built.
    setup.reportForm = [] { return static_cast<ReportForm*>(rptChart); };
    setup.premiumFormat = QStringLiteral("0.00");
    setup.profitFormat = QStringLiteral("0.00");
    setup.variants = tradeTypes();
    return setup;
}

} // namespace

Tfrm02::Tfrm02(QWidget* owner) : StrategyAnalyser(singleTradeSetup(), owner) {
    auto* inputs = new QGridLayout;
    Label4 = ui::namedLabel(this, QStringLiteral("Label4"), QStringLiteral("交易形式"));
    cmbOptType = new QComboBox(this);
    cmbOptType->setObjectName(QStringLiteral("cmbOptType"));
    cmbOptType->addItems({QStringLiteral("買一買權"), QStringLiteral("賣一買權"), QStringLiteral("買一賣權"),
                          QStringLiteral("賣一賣權")});
    // A drop-down whose text can be typed over: then no item is chosen.
    cmbOptType->setEditable(true);
    // Typed text never becomes a new item, which keeps the box at four items, the same number as
    // the variants.
    cmbOptType->setInsertPolicy(QComboBox::NoInsert);
    // Filling an empty combo box makes its first item current, so the choice is taken back here;
    // ActivationSetup sets it later.
    cmbOptType->setCurrentIndex(-1);
    cmbGetOpt = new QPushButton(QStringLiteral("權證選取"), this);
    cmbGetOpt->setObjectName(QStringLiteral("cmbGetOpt"));
    // A push button in a dialog is auto-default, and Enter in one of the edits could otherwise
    // open the picker.
    cmbGetOpt->setAutoDefault(false);
    Label7 = ui::namedLabel(this, QStringLiteral("Label7"), QStringLiteral("數量(單位)"));
    txtNum = ui::namedEdit(this, QStringLiteral("txtNum"));
    Label2 = ui::namedLabel(this, QStringLiteral("Label2"), QStringLiteral("權證權利金"));
    txtPremium = ui::namedEdit(this, QStringLiteral("txtPremium"));
    Label1 = ui::namedLabel(this, QStringLiteral("Label1"), QStringLiteral("權證執行價格  "));
    txtStrike = ui::namedEdit(this, QStringLiteral("txtStrike"));
    inputs->addWidget(Label4, 0, 0);
    inputs->addWidget(cmbOptType, 0, 1);
    inputs->addWidget(cmbGetOpt, 0, 2);
    inputs->addWidget(Label7, 1, 0);
    inputs->addWidget(txtNum, 1, 1);
    inputs->addWidget(Label1, 2, 0);
    inputs->addWidget(txtStrike, 2, 1);
    inputs->addWidget(Label2, 3, 0);
    inputs->addWidget(txtPremium, 3, 1);
    InputArea()->addLayout(inputs);
    InputArea()->addStretch(1);
    for (QLineEdit* edit : {txtNum, txtStrike, txtPremium})
        AddNumericEdit(edit);
    // Tab follows the rows of the grid from type to premium; the widgets were created in another
    // order, with the premium before the strike.
    setTabOrder(cmbOptType, cmbGetOpt);
    setTabOrder(cmbGetOpt, txtNum);
    setTabOrder(txtNum, txtStrike);
    setTabOrder(txtStrike, txtPremium);

    // The chart: the red profit line and the green cursor line with a legend of their titles; the price and
    // the profit at the slider sit on the chart.
    LineChart* chart = Chart(1);
    chart->Series(0).SetTitle(QStringLiteral("權值價值"));
    chart->Series(1).SetTitle(QStringLiteral("目前股票價格"));
    chart->SetLegendVisible(true);
    chart->SetBottomAxisTitle(QStringLiteral("根本資產價值"));
    chart->SetLeftAxisTitle(QStringLiteral("獲利"));
    // The chart is the parent, so this panel is drawn over it, moves with it and is deleted with
    // it. No layout of the form places the panel, which is why it gets its size and position by
    // hand below.
    auto* onChart = new QWidget(chart);
    auto* sliderValues = new QHBoxLayout(onChart);
    sliderValues->setContentsMargins(4, 4, 4, 4);
    sliderValues->setSizeConstraint(QLayout::SetFixedSize); // grows with the slider label
    Label5 = ui::namedLabel(onChart, QStringLiteral("Label5"), QStringLiteral("股價"));
    txtStk = ui::namedEdit(onChart, QStringLiteral("txtStk"));
    lbOp1 = ui::namedLabel(onChart, QStringLiteral("lbOp1"), QStringLiteral("獲利"));
    txtProfit = ui::namedEdit(onChart, QStringLiteral("txtProfit"));
    for (QLineEdit* edit : {txtStk, txtProfit}) {
        // These two edits are output: ShowSliderValues writes them, and a typed value would have
        // no effect on the figures.
        edit->setReadOnly(true);
        ui::showFiguresWhole(edit, 80, 80);
    }
    sliderValues->addWidget(Label5);
    sliderValues->addWidget(txtStk);
    sliderValues->addWidget(lbOp1);
    sliderValues->addWidget(txtProfit);
    onChart->adjustSize();
    onChart->move(60, 4);

    // As the form is created: two rows by the twenty ladder prices.
    Grid1->SetMaxRows(2);
    Grid1->SetMaxCols(kLadderPoints);

    connect(cmbGetOpt, &QPushButton::clicked, this, &Tfrm02::cmbGetOptClick);
    // activated comes from a choice by the user, not from setCurrentIndex, so the preselection in
    // ActivationSetup does not run this handler.
    connect(cmbOptType, &QComboBox::activated, this, &Tfrm02::cmbOptTypeClick);
}

// Preselects the bought call, so that a trade type is already chosen although the constructor left
// the box at -1.
void Tfrm02::ActivationSetup() {
    cmbOptType->setCurrentIndex(0);
}

// The box is editable, and its current index can still point to the old item after the text was
// typed over, so the index counts only while its item text equals the shown text. With index 0
// current and the third item's text typed in, the comparison fails and findText returns 2; text
// that matches no item gives -1.
int Tfrm02::typeIndex() const {
    const QString text = cmbOptType->currentText();
    const int current = cmbOptType->currentIndex();
    if (current >= 0 && cmbOptType->itemText(current) == text)
        return current;
    return cmbOptType->findText(text, Qt::MatchExactly);
}

void Tfrm02::cmbOptTypeClick() {
    cmbGetOpt->setEnabled(true);
}

// Asks for a quote of the matching kind: types 0 and 1 look for calls, 2 and 3 for puts. If the
// box's text names no type, optionType keeps its default. The dialog is run through this form's
// own RunModal.
void Tfrm02::cmbGetOptClick() {
    picking::Request request;
    request.strikeCondition = picking::AnyStrike;
    const int type = typeIndex();
    if (type == 0 || type == 1)
        request.optionType = QStringLiteral("C");
    else if (type == 2 || type == 3)
        request.optionType = QStringLiteral("P");
    request.typeText = picking::TypeText::Code;
    request.tail = picking::Tail::Label;
    request.nextLeg = picking::NextLeg::Nothing;
    const picking::Outcome pick =
        picking::PickQuote(this, request, [this](QDialog& picker) { return RunModal(picker); });
    // The message is shown whether or not a quote was picked, while premium and strike keep their
    // values unless one was. The quantity is left to the user in both cases.
    txtOpMsg->setText(pick.message);
    if (pick.picked) {
        txtPremium->setText(pick.premium);
        txtStrike->setText(pick.strike);
    }
}

// The type is checked first because it has no edit of its own to test for blanks and because
// PrepareInputs indexes the variants with it. The edits follow in the order strike, premium,
// quantity, which decides the message when several are empty.
QString Tfrm02::ValidateInputs() {
    if (typeIndex() < 0) {
        cmbOptType->setFocus();
        return QStringLiteral("請選擇交易形式!");
    }
    return firstBlank({
        {txtStrike, QStringLiteral("請填寫執行價格!")},
        {txtPremium, QStringLiteral("請填寫權證權利金!")},
        {txtNum, QStringLiteral("請填寫數量!")},
    });
}

// ValidateInputs must have passed before this runs, since typeIndex returns -1 for unknown text
// and that is no index into the variants.
bool Tfrm02::PrepareInputs() {
    VariantCode = Setup().variants[typeIndex()].code;
    return true;
}

Leg Tfrm02::currentLeg() const {
    const Variant* type = CurrentVariant();
    Leg leg;
    // The kind comes from the current variant, not straight from the combo box, so a new choice in
    // the box counts once PrepareInputs has taken it. Without a variant the leg is treated as a
    // bought call.
    leg.kind = type ? type->legs.front() : LegKind::LongCall;
    leg.quantity = trimmedValue(txtNum);
    leg.strike = trimmedValue(txtStrike);
    leg.premium = trimmedValue(txtPremium);
    return leg;
}

void Tfrm02::CalcKeyFigures() {
    const Leg leg = currentLeg();
    // legProfitAt gives the profit of one unit, so the quantity is multiplied in here. For a
    // bought call with strike 100, premium 5 and quantity 2 the value at the strike is 2 * -5 =
    // -10, and the break-even is 105 whatever the quantity.
    KeyValue1 = leg.quantity * legProfitAt(leg, leg.strike);
    KeyPrice1 = leg.strike;
    // Strike plus premium for calls, strike minus premium for puts, where such a price exists.
    const std::vector<analyser::BreakEven> found = breakEvens({leg});
    HasBreakEven = !found.empty();
    // The 0 is a filler and no price; readers must test HasBreakEven first, as ShowFigureLines
    // does.
    BreakEven = HasBreakEven ? found.front().price : 0;
}

// Needs CalcKeyFigures to have run for the same inputs, because the key point comes from the
// stored members while the leg is read afresh. With a single strike, anchor and upper are the same
// price.
Position Tfrm02::CurrentPosition() {
    Position position;
    const Leg leg = currentLeg();
    position.legs.push_back(leg);
    position.anchor = leg.strike;
    position.upper = leg.strike;
    position.keyPoints.push_back(KeyPoint{KeyPrice1, KeyValue1});
    return position;
}

void Tfrm02::TrackBar1Change() {
    // Before the first calculation there is no trade type to draw.
    if (!VariantCode.isEmpty())
        StrategyAnalyser::TrackBar1Change();
}

void Tfrm02::ShowSliderValues(double price, const Position& position) {
    txtStk->setText(twoDecimals(price));
    if (position.legs.empty()) { // nothing drawn yet
        txtProfit->clear();
        return;
    }
    const Leg& leg = position.legs.front();
    // Uses the leg of the position handed in rather than the edits, so the shown profit belongs to
    // that position. For a written put with quantity 3, strike 50 and premium 2, a price of 45
    // gives 3 * (2 - 5) = -9.
    const double profit = leg.quantity * legProfitAt(leg, price);
    lbOp1->setText(sliderWord(leg.kind) + QStringLiteral("獲利"));
    txtProfit->setText(twoDecimals(profit));
}

void Tfrm02::ShowPositionLines() {
    const Variant& type = *CurrentVariant();
    // Clearing happens here and ShowFigureLines only appends, so this method has to run first.
    // Strike, premium and quantity appear as typed, apart from outer blanks, and not rounded to
    // two decimals.
    Memo1->clear();
    Memo1->appendPlainText(QStringLiteral("您目前的投資部位為:"));
    Memo1->appendPlainText(type.phrases[BuyOrSell] + txtNum->text().trimmed() + type.phrases[OptionWord] +
                           txtStrike->text().trimmed() + QStringLiteral(",權利金每單位為") +
                           txtPremium->text().trimmed());
}

// Without a break-even both lines that name it are left out, but the line for the extreme at the
// strike is still written. A bought call with strike 100, premium 5 and quantity 1 shows 105.00 in
// the first two lines, then 100.00 and -5.00.
void Tfrm02::ShowFigureLines() {
    const Variant& type = *CurrentVariant();
    if (HasBreakEven) {
        Memo1->appendPlainText(QStringLiteral("損益平點:") + twoDecimals(BreakEven));
        Memo1->appendPlainText(type.phrases[RegionStart] + twoDecimals(BreakEven) + type.phrases[RegionEnd]);
    }
    Memo1->appendPlainText(type.phrases[ExtremeStart] + twoDecimals(KeyPrice1) + type.phrases[ExtremeEnd] +
                           twoDecimals(KeyValue1));
}
