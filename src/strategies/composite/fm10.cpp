/*
 * Analyses a position made of one option leg and one leg in the underlying, bought or sold. The
 * ticked boxes decide the case: findCase reads them, caseLegs turns the edits into two legs, and
 * CurrentPosition builds from these the ladder bounds, grid labels, chart codes and exact point.
 * That point travels through the shared fields KeyPrice1 and KeyValue1, so CalcKeyFigures has to
 * run before CurrentPosition reads them. Without a complete case the position has no legs, and
 * RunStep relies on that. The step lists in the setup fix the order for calculation, report and
 * slider view.
 */
#include "strategies/composite/fm10.h"

#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "reports/frpt005.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace analyser;

namespace {

AnalyserSetup underlyingSetup() {
    AnalyserSetup setup;
    setup.priceLabelName = QStringLiteral("Label6");
    setup.totalLabelName = QStringLiteral("Label7");
    setup.quantityLabelNames = {QStringLiteral("Label8"), QStringLiteral("Label9")};
    setup.intervalLabelName = QStringLiteral("Label12");
    setup.objectName = QStringLiteral("frm10");
    setup.caption = QStringLiteral("根本資產與選擇選交易");
    setup.title = QStringLiteral("根本資產與選擇選交易");
    setup.gridRows = 4;
    setup.legCharts = 2;
    setup.axisTitles = true;
    setup.sliderBoxName = QStringLiteral("GroupBox3");
    setup.sliderLegs = 2;
    setup.memoHidden = true;
    setup.activateEveryTime = true;
    setup.gridPriceFormat = QStringLiteral("0.00");
    setup.premiumFormat = QStringLiteral("0.00");
    setup.profitFormat = QStringLiteral("0.00");
    setup.sliderPriceFormat = QStringLiteral("0.00");
    setup.sliderQuantityFormat = QStringLiteral("0.00");
    setup.reportButtonName = QStringLiteral("btnRPT");
    // The lambda reads rpt005 when it is called, not while the setup is being built, so the
    // pointer may be set later.
    setup.reportForm = [] { return static_cast<ReportForm*>(rpt005); };
    setup.reportTitleTail = QStringLiteral("交易分析報表");
    // Validate stands before ClearCharts so that the inputs are checked before the old drawing
    // goes. KeyFigures stands before Ladder and DrawLines because the position takes its exact
    // point from the fields that step is there to fill.
    setup.calcSteps = {Step::ReadInterval, Step::Validate, Step::ClearCharts,     Step::KeyFigures,  Step::Ladder,
                       Step::DrawLines,    Step::FillGrid, Step::EnableSliderBox, Step::SliderRange, Step::SliderView};
    // The order of the calculation, with RefuseEmpty added after validation and Stage at the end,
    // once charts, grid and slider are up to date.
    setup.reportSteps = {Step::ReadInterval,    Step::Validate,    Step::RefuseEmpty, Step::ClearCharts,
                         Step::KeyFigures,      Step::Ladder,      Step::DrawLines,   Step::FillGrid,
                         Step::EnableSliderBox, Step::SliderRange, Step::SliderView,  Step::Stage};
    // Has ReadInputs in place of Validate and no FillGrid step, so this list does not ask for the
    // grid to be rewritten while the slider view follows the price.
    setup.sliderSteps = {Step::ReadInterval, Step::ReadInputs, Step::ClearCharts, Step::KeyFigures,
                         Step::Ladder,       Step::DrawLines,  Step::CursorLines, Step::SliderValues};
    return setup;
}

// A tick limit of one matches findCase, which takes a single option row for the position.
LegRowsSetup optionRows() {
    LegRowsSetup rows;
    rows.columnLabelNames = {QStringLiteral("Label1"), QStringLiteral("Label2"), QStringLiteral("Label3")};
    rows.rows = callPutRows();
    rows.userTicks = true;
    rows.tickLimit = 1;
    rows.tickLimitMessage = QStringLiteral("最多只能點選一種交易形式!");
    rows.defaultVariantAtActivation = false;
    return rows;
}

// Grid labels of the option rows 1..4, on the screen and in the report, and the chart title codes.
struct RowTexts {
    // CurrentPosition uses the first two texts for the rows on the screen; GridRows uses the last
    // two for the report.
    const char* premiumLabel;
    const char* profitLabel;
    const char* reportPremiumLabel;
    const char* reportProfitLabel;
};
// Indexed by row number minus one, so the order must stay bought call, written call, bought put,
// written put. The texts are UTF-8 bytes and have to be read with QString::fromUtf8.
const RowTexts kRowTexts[4] = {
    {"Long Call 權利金", "Long Call 獲利益", "買買權權利金", "買買權獲利益"},
    {"Write Call 權利金", "Write Call 獲利益", "賣買權權利金", "賣買權獲利益"},
    {"Long Put 權利金", "Long Put 獲利益", "買賣權權利金", "買賣權獲利益"},
    {"Write Put 權利金", "Write Put 獲利益", "賣賣權權利金", "賣賣權獲利益"},
};

} // namespace

Tfrm10::Tfrm10(QWidget* owner) : LegRowsAnalyser(underlyingSetup(), optionRows(), owner) {
    GroupBox2 = new QGroupBox(QStringLiteral("根本資產交易"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(GroupBox2);
    grid->setVerticalSpacing(2);
    auto* label4 = new QLabel(QStringLiteral("數量 "), GroupBox2);
    label4->setObjectName(QStringLiteral("Label4"));
    auto* label5 = new QLabel(QStringLiteral("價格 "), GroupBox2);
    label5->setObjectName(QStringLiteral("Label5"));
    grid->addWidget(label4, 0, 1);
    grid->addWidget(label5, 0, 2);
    // Builds one line of the box. The edits come in as references to the member pointers, so
    // txtNumBuy and its fellows are set inside the call, while the check box is returned for the
    // caller to store.
    auto side = [this, grid](int line, const QString& name, const QString& caption, QLineEdit*& number,
                             const QString& numberName, QLineEdit*& price, const QString& priceName) {
        auto* check = new QCheckBox(caption, GroupBox2);
        check->setObjectName(name);
        check->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // the box answers clicks on its text only
        number = ui::namedEdit(GroupBox2, numberName);
        price = ui::namedEdit(GroupBox2, priceName);
        for (QLineEdit* edit : {number, price}) {
            edit->setFixedWidth(80);
            AddNumericEdit(edit);
        }
        grid->addWidget(check, line, 0);
        grid->addWidget(number, line, 1);
        grid->addWidget(price, line, 2);
        return check;
    };
    chkBuy = side(1, QStringLiteral("chkBuy"), QStringLiteral("買進根本資產"), txtNumBuy, QStringLiteral("txtNumBuy"),
                  txtBuyPrice, QStringLiteral("txtBuyPrice"));
    chkSell = side(2, QStringLiteral("chkSell"), QStringLiteral("賣出根本資產"), txtNumSell,
                   QStringLiteral("txtNumSell"), txtSellPrice, QStringLiteral("txtSellPrice"));
    // Puts the underlying box directly after the option rows' box in the input area.
    InputArea()->insertWidget(InputArea()->indexOf(GroupBox1) + 1, GroupBox2);

    // Enter runs through the option rows, then the underlying box, then the panel.
    std::vector<QWidget*> order = RowsTabOrder();
    order.insert(order.end(), {chkBuy, txtNumBuy, txtBuyPrice, chkSell, txtNumSell, txtSellPrice});
    SetTabOrder(order);

    // A side unticked from code runs its rule again, as a click of its own.
    connect(chkBuy, &QCheckBox::toggled, this, &Tfrm10::chkBuyClick);
    connect(chkSell, &QCheckBox::toggled, this, &Tfrm10::chkSellClick);
}

// At most one side: a second tick is refused with a message; an unticked side is emptied.
bool Tfrm10::LimitUnderlyingChoice() {
    int ticked = 0;
    // Buy comes before sell, as in findCase.
    const struct {
        QCheckBox* check;
        QLineEdit* number;
        QLineEdit* price;
    } sides[] = {{chkBuy, txtNumBuy, txtBuyPrice}, {chkSell, txtNumSell, txtSellPrice}};
    for (const auto& s : sides) {
        if (s.check->isChecked()) {
            if (++ticked > 1) {
                ShowMessage(QStringLiteral("最多只能點選一種根本資產交易!"));
                return false;
            }
        } else {
            // Runs for an unticked side on every call, so unticking a box drops its quantity and
            // price together.
            s.number->clear();
            s.price->clear();
        }
    }
    return true;
}

// The side's price takes the underlying price of the last pick in the run, whatever the box's state.
void Tfrm10::underlyingTicked(QCheckBox* side, QLineEdit* price) {
    // Example: with buy ticked, ticking sell makes the check fail and setChecked(false) fires
    // toggled again. The nested call finds one side ticked, empties the sell edits and returns
    // here, where the outer call goes on to the price.
    if (!LimitUnderlyingChoice())
        side->setChecked(false);
    // Must follow the check above, which clears the price of an unticked side; set earlier, the
    // text would be lost.
    price->setText(fm098->UnderlyingPrice);
}

void Tfrm10::chkBuyClick() {
    underlyingTicked(chkBuy, txtBuyPrice);
}

void Tfrm10::chkSellClick() {
    underlyingTicked(chkSell, txtSellPrice);
}

// Returns the message for the first blank input, underlying side before option rows, or an empty
// text when nothing is missing. Only ticked sides add checks, and no tick is demanded here; a
// missing choice shows up in findCase.
QString Tfrm10::ValidateInputs() {
    std::vector<BlankCheck> checks;
    if (chkBuy->isChecked()) {
        checks.push_back({txtNumBuy, QStringLiteral("買進根本資產數量不得空白!")});
        checks.push_back({txtBuyPrice, QStringLiteral("買進根本資產價格不得空白!")});
    }
    if (chkSell->isChecked()) {
        checks.push_back({txtNumSell, QStringLiteral("賣出根本資產數量不得空白!")});
        checks.push_back({txtSellPrice, QStringLiteral("賣出根本資產價格不得空白!")});
    }
    const QString blank = firstBlank(checks);
    return blank.isEmpty() ? ValidateRows({}) : blank;
}

// True only when an underlying side and an option row are both ticked. On false the row is left
// unset, though buy may already have been written, so callers should use the case only after true.
bool Tfrm10::findCase(Case& found) const {
    // The buy side is looked at first; with it ticked the sell side is not looked at.
    if (!chkBuy->isChecked() && !chkSell->isChecked())
        return false;
    found.buy = chkBuy->isChecked();
    for (int n = 1; n <= 4; ++n) {
        if (RowCheck(n)->isChecked()) {
            found.row = n;
            return true;
        }
    }
    return false;
}

// The order is a contract: option at index 0, underlying at index 1, as CalcKeyFigures,
// CurrentPosition and PointLabel expect. Blank or non-numeric edits throw the conversion error,
// which passes through to the caller.
std::vector<Leg> Tfrm10::caseLegs(const Case& c) const {
    Leg option = RowLeg(c.row);
    Leg underlying;
    underlying.kind = c.buy ? LegKind::LongUnderlying : LegKind::ShortUnderlying;
    underlying.quantity = trimmedValue(c.buy ? txtNumBuy : txtNumSell);
    // For an underlying leg the strike field holds the entry price; its profit per unit is price
    // minus entry when bought and entry minus price when sold.
    underlying.strike = trimmedValue(c.buy ? txtBuyPrice : txtSellPrice);
    return {option, underlying};
}

// The exact point of the position chart: the strike, and the position's profit there for the quantities typed.
void Tfrm10::CalcKeyFigures() {
    Case c;
    // Without a case both key fields keep their former values; CurrentPosition does not read them
    // then either.
    if (!findCase(c))
        return;
    const std::vector<Leg> legs = caseLegs(c);
    KeyPrice1 = legs[0].strike;
    // Example: one bought call at strike 100 with premium 5 and one underlying bought at 98. At
    // 100 the call loses 5 and the underlying gains 2, so the value is -3.
    KeyValue1 = positionProfitAt(legs, KeyPrice1);
}

Position Tfrm10::CurrentPosition() {
    Position position;
    Case c;
    // Returns a position without legs, the mark that RunStep and PointLabel test for.
    if (!findCase(c))
        return position;
    position.legs = caseLegs(c);
    const double strike = position.legs[0].strike;
    const double entry = position.legs[1].strike;
    // The lower of strike and entry price anchors the ladder (the entry price when they are equal).
    position.anchor = strike < entry ? strike : entry;
    // Example: strike 100 and entry 98 give anchor 98 and upper 100.
    position.upper = strike < entry ? entry : strike;
    const RowTexts& texts = kRowTexts[c.row - 1];
    // Four labels for the four grid rows set in underlyingSetup: premium, option profit,
    // underlying profit, total.
    position.rowLabels = {QString::fromUtf8(texts.premiumLabel), QString::fromUtf8(texts.profitLabel),
                          c.buy ? QStringLiteral("買進根本資產獲利益") : QStringLiteral("賣出根本資產獲利益"),
                          QStringLiteral("總獲利益")};
    position.chartCodes = {legChartCode(position.legs[0].kind), legChartCode(position.legs[1].kind),
                           QStringLiteral("1099")};
    // Copies the fields as they stand; nothing is recomputed here, so changed edits need
    // CalcKeyFigures first.
    position.keyPoints = {{KeyPrice1, KeyValue1}};
    return position;
}

StrategyAnalyser::GridFill Tfrm10::GridRows(const Position& position, const LadderProfits& ladder, bool forReport) {
    // The base class supplies the rows of figures. For the report only the labels are replaced
    // below, so they must keep the same order as the rows.
    GridFill fill = StrategyAnalyser::GridRows(position, ladder, forReport);
    if (!forReport)
        return fill;
    // The report has labels of its own. On the bought underlying the written call's labels lack a character
    // ("賣買權利金", "賣買獲利益"); they are printed so.
    Case c;
    findCase(c);
    const RowTexts& texts = kRowTexts[c.row - 1];
    QString premium = QString::fromUtf8(texts.reportPremiumLabel);
    QString profit = QString::fromUtf8(texts.reportProfitLabel);
    if (c.buy && c.row == 2) {
        premium = QStringLiteral("賣買權利金");
        profit = QStringLiteral("賣買獲利益");
    }
    fill.labels = {premium, profit, c.buy ? QStringLiteral("買現貨獲利益") : QStringLiteral("賣現貨獲利益"),
                   QStringLiteral("總獲利益")};
    return fill;
}

// Gives the two underlying kinds their own wording and leaves option legs to the base class.
QString Tfrm10::SliderWord(const Leg& leg) const {
    switch (leg.kind) {
    case LegKind::LongUnderlying:
        return QStringLiteral("買根本資產");
    case LegKind::ShortUnderlying:
        return QStringLiteral("賣根本資產");
    default:
        return StrategyAnalyser::SliderWord(leg);
    }
}

// Ladder points carry two decimals, except in the calculation of the bought call on the bought underlying;
// the strike's exact point is always in the general format.
QString Tfrm10::PointLabel(int /*chart*/, double price, bool keyPoint) const {
    const Position& position = CurrentFlow().position;
    // The size test comes first because a position without a case has no legs to index.
    const bool firstCase = position.legs.size() == 2 && position.legs[0].kind == LegKind::LongCall &&
                           position.legs[1].kind == LegKind::LongUnderlying;
    if (keyPoint || (CurrentFlow().purpose == Purpose::Screen && firstCase))
        return numtext::general(price);
    return numtext::formatFloat(QStringLiteral("0.00"), price);
}

bool Tfrm10::RunStep(Step step) {
    // Only a calculation with a case enables the slider box.
    if (step == Step::EnableSliderBox && CurrentFlow().position.legs.empty())
        return true;
    // Every other step, and the slider box when there is a position, runs as in the base class.
    return StrategyAnalyser::RunStep(step);
}

QString Tfrm10::ReportWord() {
    return QStringLiteral("根本資產與選擇權");
}

picking::Request Tfrm10::PickRequest(int row) {
    picking::Request request;
    request.strikeCondition = picking::AnyStrike;
    // Rows 1 and 2 are the calls, 3 and 4 the puts, the same numbering as in kRowTexts.
    request.optionType = row <= 2 ? QStringLiteral("C") : QStringLiteral("P");
    request.typeText = picking::TypeText::Words;
    request.tail = picking::Tail::Label;
    request.nextLeg = picking::NextLeg::IdDate;
    return request;
}
