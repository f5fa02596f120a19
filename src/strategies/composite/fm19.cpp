#include "strategies/composite/fm19.h"

#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/radiogroup.h"
#include "quotes/picking.h"
#include "reports/frpt019.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <initializer_list>
#include <optional>

using namespace analyser;

namespace {

const QColor kMenuGrey(212, 208, 200);
const QColor kWhite(255, 255, 255);

// Columns of the leg list.
enum ListColumn { TickCol = 1, TypeCol, QuantityCol, PriceCol, PremiumCol, DescriptionCol, CodeCol };

// The four kinds of option trade in the order of cmbOptType's items, with their leg codes.
struct OptionTrade {
    const char* type;
    const char* code;
    const char* pickType; // the picker's type filter
};
const OptionTrade kOptionTrades[] = {
    {"買買權", "LC", "C"},
    {"賣買權", "WC", "C"},
    {"買賣權", "LP", "P"},
    {"賣賣權", "WP", "P"},
};

// The option trade whose item the type box shows, or nullptr for a text typed over it.
const OptionTrade* optionTradeOf(const QString& type) {
    for (const OptionTrade& trade : kOptionTrades)
        if (type == QString::fromUtf8(trade.type))
            return &trade;
    return nullptr;
}

// The portfolio's own steps of its flows.
enum PortfolioStep {
    CalcRows = int(Step::Own) + 1, // the result grid: one row per ticked leg
    TotalRow,                      // the total row
    ShowResults,                   // page 損益分析
    ShowAtPrice,                   // the slider view at the slider's position, of the legs just calculated
    SliderView,                    // the slider view at the flow's price
    NothingTicked                  // a report without a ticked leg says there is nothing to print
};

AnalyserSetup portfolioSetup() {
    AnalyserSetup setup;
    setup.objectName = QStringLiteral("frm019");
    setup.caption = QStringLiteral("投資組合試算");
    setup.title = QStringLiteral("投資組合試算");
    setup.pageNames = {QStringLiteral("tbNo1"), QStringLiteral("tbNo2")};
    setup.pageCaptions = {QStringLiteral("投資組合"), QStringLiteral("損益分析")};
    setup.quoteLine = false;
    setup.gridName = QStringLiteral("vaSpread2");
    setup.gridRows = 0;
    setup.premiumRows = false;
    setup.columnBase = 3;
    setup.legCharts = 0;
    setup.positionChart = false;
    setup.sliderBoxName = QStringLiteral("GroupBox3");
    setup.sliderLegs = 0;
    setup.sliderBoxWithoutLegs = true;
    setup.memoHidden = true;
    setup.intervalMaximum = 100;
    setup.activateEveryTime = true;
    setup.reportButtonName = QStringLiteral("btnRTP");
    setup.reportForm = [] { return static_cast<ReportForm*>(rpt019); };
    setup.reportKeepsTitle = true;
    const auto own = [](int step) { return Step(step); };
    // The interval is read before the grids are emptied: a refused one leaves the last result.
    setup.calcSteps = {Step::ReadInterval, own(CalcRows),      own(TotalRow),
                       own(ShowResults),   Step::EnableSlider, own(ShowAtPrice)};
    setup.reportSteps = {Step::ReadInterval, own(NothingTicked), own(CalcRows),    own(TotalRow),
                         own(ShowResults),   Step::EnableSlider, own(ShowAtPrice), Step::Stage};
    setup.sliderSteps = {Step::ReadInterval, own(SliderView)};
    return setup;
}

double numberIn(const Spread* grid, int col, int row) {
    return numtext::toFloat(grid->Text(col, row).trimmed());
}

void paint(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, colour);
    palette.setColor(QPalette::Window, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void paint(std::initializer_list<QWidget*> controls, const QColor& colour) {
    for (QWidget* control : controls)
        paint(control, colour);
}

Spread* makeGrid(QWidget* parent, const char* name) {
    auto* grid = new Spread(parent);
    grid->setObjectName(QString::fromLatin1(name));
    return grid;
}

} // namespace

Tfrm019::Tfrm019(QWidget* owner) : StrategyAnalyser(portfolioSetup(), owner) {
    tbNo1 = Page(1);
    tbNo2 = Page(2);
    vaSpread2 = Grid1;
    GroupBox3 = SliderBox;
    btnRTP = ReportButton;
    InputArea()->addWidget(buildEntryPage(), 1);
    buildSliderGrid();

    // The price slider works from the start, on 1..100 until a calculation sets the ladder.
    {
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setRange(1, 100);
        TrackBar1->setValue(1);
    }
    TrackBar1->setEnabled(true);
    GroupBox3->setEnabled(true);

    // 清除 between 確定 and 報表列印.
    Button5 = ui::namedButton(Panel1, QStringLiteral("Button5"), QStringLiteral("清除"));
    static_cast<QHBoxLayout*>(Panel1->layout())->insertWidget(1, Button5);

    connect(rdsTradeType, &RadioGroup::Click, this, [this] { rdsTradeTypeClick(); });
    connect(chkBuy, &QCheckBox::clicked, this, [this] { chkBuyClick(); });
    connect(chkSell, &QCheckBox::clicked, this, [this] { chkSellClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cmbGetOpt, &QPushButton::clicked, this, [this] { cmbGetOptClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    for (QLineEdit* edit : {txtNum, txtStrike, txtPremium, txtNumBuy, txtNumSell, txtBuyPrice, txtSellPrice})
        AddNumericEdit(edit);
    ResetEntryPage();
}

QWidget* Tfrm019::buildEntryPage() {
    auto* entry = new QWidget(tbNo1);
    auto* layout = new QVBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);

    rdsTradeType =
        new RadioGroup(QStringLiteral("交易類別"), {QStringLiteral("選擇權"), QStringLiteral("現貨")}, 2, entry);
    rdsTradeType->setObjectName(QStringLiteral("rdsTradeType"));
    rdsTradeType->SetItemIndex(0);

    GroupBox1 = new QGroupBox(QStringLiteral("權證交易"), entry);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* option = new QGridLayout(GroupBox1);
    cmbOptType = new QComboBox(GroupBox1);
    cmbOptType->setObjectName(QStringLiteral("cmbOptType"));
    cmbOptType->setEditable(true);
    cmbOptType->setInsertPolicy(QComboBox::NoInsert);
    for (const OptionTrade& trade : kOptionTrades)
        cmbOptType->addItem(QString::fromUtf8(trade.type));
    cmbOptType->setCurrentIndex(-1);
    txtNum = ui::namedEdit(GroupBox1, QStringLiteral("txtNum"));
    txtStrike = ui::namedEdit(GroupBox1, QStringLiteral("txtStrike"));
    txtPremium = ui::namedEdit(GroupBox1, QStringLiteral("txtPremium"));
    cmbGetOpt = ui::namedButton(GroupBox1, QStringLiteral("cmbGetOpt"), QStringLiteral("權證選取"));
    option->addWidget(new QLabel(QStringLiteral("交易形式"), GroupBox1), 0, 0);
    option->addWidget(new QLabel(QStringLiteral("數量(N)"), GroupBox1), 0, 1);
    option->addWidget(new QLabel(QStringLiteral("執行價格(S)  "), GroupBox1), 0, 2);
    option->addWidget(new QLabel(QStringLiteral("權利金(P)"), GroupBox1), 0, 3);
    option->addWidget(cmbOptType, 1, 0);
    option->addWidget(txtNum, 1, 1);
    option->addWidget(txtStrike, 1, 2);
    option->addWidget(txtPremium, 1, 3);
    option->addWidget(cmbGetOpt, 1, 4);

    GroupBox2 = new QGroupBox(QStringLiteral("根本資產交易"), entry);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* underlying = new QGridLayout(GroupBox2);
    chkBuy = new QCheckBox(QStringLiteral("買進根本資產"), GroupBox2);
    chkBuy->setObjectName(QStringLiteral("chkBuy"));
    chkBuy->setChecked(true);
    chkSell = new QCheckBox(QStringLiteral("賣出根本資產"), GroupBox2);
    chkSell->setObjectName(QStringLiteral("chkSell"));
    txtNumBuy = ui::namedEdit(GroupBox2, QStringLiteral("txtNumBuy"));
    txtBuyPrice = ui::namedEdit(GroupBox2, QStringLiteral("txtBuyPrice"));
    txtNumSell = ui::namedEdit(GroupBox2, QStringLiteral("txtNumSell"));
    txtSellPrice = ui::namedEdit(GroupBox2, QStringLiteral("txtSellPrice"));
    underlying->addWidget(new QLabel(QStringLiteral("數量(N) "), GroupBox2), 0, 1);
    underlying->addWidget(new QLabel(QStringLiteral("價格(P) "), GroupBox2), 0, 2);
    underlying->addWidget(chkBuy, 1, 0);
    underlying->addWidget(txtNumBuy, 1, 1);
    underlying->addWidget(txtBuyPrice, 1, 2);
    underlying->addWidget(chkSell, 2, 0);
    underlying->addWidget(txtNumSell, 2, 1);
    underlying->addWidget(txtSellPrice, 2, 2);

    Button1 = ui::namedButton(entry, QStringLiteral("Button1"), QStringLiteral("加入投資組合 "));

    vaSpread1 = makeGrid(entry, "vaSpread1");
    vaSpread1->SetMaxCols(CodeCol);
    vaSpread1->SetMaxRows(0);
    const char* headers[] = {"加入計算", "交易方式", "數量", "執行價格", "權利金"};
    for (int col = TickCol; col <= PremiumCol; ++col)
        vaSpread1->SetText(col, 0, QString::fromUtf8(headers[col - 1]));
    vaSpread1->SetColWidth(DescriptionCol, 30);

    auto* groups = new QHBoxLayout;
    groups->addWidget(rdsTradeType);
    groups->addWidget(GroupBox1, 1);
    groups->addWidget(GroupBox2, 1);
    layout->addLayout(groups);
    auto* add = new QHBoxLayout;
    add->addWidget(Button1);
    add->addStretch(1);
    layout->addLayout(add);
    layout->addWidget(vaSpread1, 1);
    return entry;
}

void Tfrm019::buildSliderGrid() {
    vaSpread3 = makeGrid(GroupBox3, "vaSpread3");
    vaSpread3->SetMaxCols(0);
    vaSpread3->SetMaxRows(1);
    vaSpread3->setMinimumHeight(80);
    Button2 = ui::namedButton(GroupBox3, QStringLiteral("Button2"), QStringLiteral("大"));
    Button4 = ui::namedButton(GroupBox3, QStringLiteral("Button4"), QStringLiteral("小"));
    QGridLayout* box = SliderLayout();
    // The price slider takes the width the two figures leave.
    ui::showFiguresWhole(txtStk, 0, 120);
    ui::showFiguresWhole(txtTPt, 0, 120);
    box->setColumnStretch(2, 1);
    box->addWidget(vaSpread3, 1, 0, 2, 8);
    box->addWidget(Button2, 1, 8);
    box->addWidget(Button4, 2, 8);
}

// ---- The entry page ----

void Tfrm019::ActivationSetup() {
    ResetEntryPage();
}

void Tfrm019::ResetEntryPage() {
    // The entry groups follow the kind of trade chosen, so a leg is added as the enabled group shows it.
    rdsTradeTypeClick();
    PageControl1->setCurrentWidget(tbNo1);
}

void Tfrm019::rdsTradeTypeClick() {
    const bool underlying = rdsTradeType->ItemIndex() == 1;
    GroupBox1->setEnabled(!underlying);
    GroupBox2->setEnabled(underlying);
    paint({txtNumBuy, txtBuyPrice, txtNumSell, txtSellPrice}, underlying ? kWhite : kMenuGrey);
    paint({cmbOptType, txtNum, txtStrike, txtPremium}, underlying ? kMenuGrey : kWhite);
    if (!underlying)
        paint({chkBuy, chkSell}, kMenuGrey);
    chkBuy->setEnabled(underlying);
    chkSell->setEnabled(underlying);
}

void Tfrm019::chkBuyClick() {
    if (!chkBuy->isChecked())
        return;
    chkSell->setChecked(false);
    txtNumSell->clear();
    txtSellPrice->clear();
}

void Tfrm019::chkSellClick() {
    if (!chkSell->isChecked())
        return;
    chkBuy->setChecked(false);
    txtNumBuy->clear();
    txtBuyPrice->clear();
}

void Tfrm019::Button1Click() {
    // The first blank entry is focused and named; nothing is added then.
    const auto blank = [this](QWidget* control, const QString& text, const char* message) {
        if (!text.isEmpty())
            return false;
        control->setFocus();
        ShowMessage(QString::fromUtf8(message));
        return true;
    };
    if (rdsTradeType->ItemIndex() == 1) {
        // Without a tick on 買進 the leg is a sale, whatever 賣出 shows.
        const bool buy = chkBuy->isChecked();
        QLineEdit* quantityEdit = buy ? txtNumBuy : txtNumSell;
        QLineEdit* priceEdit = buy ? txtBuyPrice : txtSellPrice;
        const QString quantity = quantityEdit->text().trimmed();
        if (blank(quantityEdit, quantity, "現貨數量不得為空白"))
            return;
        const QString price = priceEdit->text().trimmed();
        if (blank(priceEdit, price, buy ? "現貨買進價格不得為空白" : "現貨賣出價格不得為空白"))
            return;
        appendLeg(buy ? QStringLiteral("買進現貨") : QStringLiteral("賣出現貨"), quantity, price, QStringLiteral("0"),
                  buy ? QStringLiteral("LF") : QStringLiteral("WF"));
        return;
    }
    const QString type = cmbOptType->currentText().trimmed();
    const QString quantity = txtNum->text().trimmed();
    const QString strike = txtStrike->text().trimmed();
    const QString premium = txtPremium->text().trimmed();
    if (blank(cmbOptType, type, "請選擇交易方式") || blank(txtNum, quantity, "數量不得為空白") ||
        blank(txtStrike, strike, "執行價格不得為空白") || blank(txtPremium, premium, "權利金不得為空白"))
        return;
    // A type typed over the box is listed as typed, with no leg code: it never has a row of its own.
    const OptionTrade* trade = optionTradeOf(type);
    appendLeg(type, quantity, strike, premium, trade ? QString::fromLatin1(trade->code) : QString());
}

void Tfrm019::appendLeg(const QString& type, const QString& quantity, const QString& price, const QString& premium,
                        const QString& code) {
    LegCount += 1;
    vaSpread1->SetMaxRows(LegCount);
    const int row = LegCount;
    vaSpread1->SetRow(row);
    vaSpread1->SetCol(TickCol);
    vaSpread1->SetCellTypeCheckBox();
    vaSpread1->SetValue(TickCol, row, QStringLiteral("0"));
    vaSpread1->SetCol(TypeCol);
    vaSpread1->SetCellTypeEdit();
    vaSpread1->SetText(TypeCol, row, type);
    vaSpread1->SetText(QuantityCol, row, quantity);
    vaSpread1->SetText(PriceCol, row, price);
    vaSpread1->SetText(PremiumCol, row, premium);
    vaSpread1->SetText(DescriptionCol, row,
                       type + QStringLiteral(",N:") + quantity + QStringLiteral(",S:") + price + QStringLiteral(",P:") +
                           premium);
    vaSpread1->SetText(CodeCol, row, code);
}

void Tfrm019::cmbGetOptClick() {
    // Only a chosen trade sets the picker's type; a box typed over leaves the last one. The portfolio always
    // takes the settlement price, whatever price the picker was set to.
    const OptionTrade* trade = optionTradeOf(cmbOptType->currentText().trimmed());
    picking::Request request;
    request.strikeCondition = picking::AnyStrike;
    request.optionType = trade ? QString::fromLatin1(trade->pickType) : QString();
    request.nextLeg = picking::NextLeg::Nothing;
    request.premium = picking::Premium::Settlement;
    const picking::Outcome pick =
        picking::PickQuote(this, request, [this](QDialog& picker) { return RunModal(picker); });
    BuildPickMessage(pick.strike, pick.premium);
}

void Tfrm019::BuildPickMessage(const QString& strike, const QString& premium) {
    // A picker left without a pick empties both edits.
    txtStrike->setText(strike);
    txtPremium->setText(premium);
}

void Tfrm019::Button5Click() {
    LegCount = 0;
    vaSpread1->SetMaxRows(0);
    vaSpread2->SetMaxRows(0);
    ResetEntryPage();
}

void Tfrm019::Button2Click() {
    fm098->WidenColumns(vaSpread3, kLadderPoints, 2);
}

void Tfrm019::Button4Click() {
    fm098->NarrowColumns(vaSpread3, kLadderPoints, 2);
}

// ---- The calculation ----

bool Tfrm019::RunStep(Step step) {
    switch (int(step)) {
    case NothingTicked:
        if (anyLegTicked())
            return true;
        ShowMessage(QString::fromUtf8(kNothingToPrint));
        return false;
    case CalcRows:
        CalcPortfolio();
        return true;
    case TotalRow:
        if (hasLegs(drawnLegs_))
            AddTotalRow();
        else
            emptyResultGrid();
        return true;
    case ShowResults:
        PageControl1->setCurrentWidget(tbNo2);
        return true;
    case ShowAtPrice:
        if (hasLegs(drawnLegs_)) {
            ShowLegsAtPrice(TrackBar1->value());
        } else {
            // No position was calculated: no price or total of an earlier one stays in the box.
            vaSpread3->SetMaxCols(0);
            txtStk->clear();
            txtTPt->clear();
        }
        return true;
    case SliderView:
        // No leg ticked is no view: the slider shows the legs last calculated.
        if (!anyLegTicked())
            return false;
        ShowLegsAtPrice(CurrentFlow().price);
        return true;
    default:
        return StrategyAnalyser::RunStep(step);
    }
}

bool Tfrm019::ticked(int row) const {
    return vaSpread1->Value(TickCol, row) == QLatin1String("1");
}

bool Tfrm019::anyLegTicked() const {
    for (int row = 1; row <= LegCount; ++row)
        if (ticked(row) && legKindOfCode(vaSpread1->Text(CodeCol, row).trimmed()))
            return true;
    return false;
}

bool Tfrm019::hasLegs(const std::vector<std::optional<Leg>>& legs) {
    return std::any_of(legs.begin(), legs.end(), [](const std::optional<Leg>& leg) { return leg.has_value(); });
}

void Tfrm019::emptyResultGrid() {
    // Without a leg the calculation has no ladder of its own: no price of an earlier one stays over no rows.
    vaSpread2->SetMaxRows(0);
    for (int col = 0; col <= kLadderPoints; ++col)
        vaSpread2->SetText(col, 0, QString());
}

bool Tfrm019::IntervalCalculation() {
    // Without a leg the new interval has nothing to show: the grid keeps what was calculated.
    return anyLegTicked() && StrategyAnalyser::IntervalCalculation();
}

void Tfrm019::findReferenceRange() {
    bool first = true;
    for (int row = 1; row <= LegCount; ++row) {
        if (!ticked(row))
            continue;
        const double price = numberIn(vaSpread1, PriceCol, row);
        if (first)
            LowestStrike = HighestStrike = price;
        first = false;
        HighestStrike = std::max(HighestStrike, price);
        LowestStrike = std::min(LowestStrike, price);
    }
}

double Tfrm019::setupLadder() {
    const double start = frm99->SetupPriceLadder(LowestStrike, HighestStrike, readInterval());
    // A range that moves the slider's position would run the slider view in the middle of a calculation and
    // mix its leg count and total into this one's; the moved position is shown when the flow is done.
    setPriceSliderRange(true);
    return start;
}

void Tfrm019::CalcPortfolio() {
    findReferenceRange();
    // Every row is worked out before the grid is emptied: a leg that cannot be computed leaves the grid as the
    // last calculation wrote it, with no row of this one.
    std::vector<std::optional<Leg>> legs = tickedLegs();
    std::vector<ProfitRow> rows;
    size_t next = 0;
    for (int row = 1; row <= LegCount; ++row) {
        if (!ticked(row))
            continue;
        const double start = setupLadder();
        if (const std::optional<Leg>& leg = legs[next++])
            rows.push_back(LegProfitRow(*leg, start, vaSpread1->Text(DescriptionCol, row)));
    }
    vaSpread2->SetMaxRows(0);
    for (const ProfitRow& row : rows)
        WriteProfitRow(row.values, row.start, row.step, row.description);
    // What the grid now shows is what the price slider shows where the ticked rows give no view.
    drawnLegs_ = std::move(legs);
}

Tfrm019::ProfitRow Tfrm019::LegProfitRow(const Leg& leg, double start, const QString& description) {
    // The engine's per-unit values are already rounded to cents; the quantity multiplies them as they are.
    const double* perUnit = fillLegArray(leg);
    ProfitRow profits{description, {}, start, frm99->LadderStep};
    for (int i = 0; i < kLadderPoints; ++i)
        profits.values << twoDecimals(perUnit[i] * leg.quantity);
    return profits;
}

void Tfrm019::WriteProfitRow(const QStringList& values, double start, int step, const QString& description) {
    const int row = vaSpread2->MaxRows() + 1;
    vaSpread2->SetMaxRows(row);
    if (row == 1) {
        vaSpread2->SetText(0, 0, QStringLiteral("股票價格"));
        for (int i = 0; i < kLadderPoints; ++i)
            vaSpread2->SetText(i + 1, 0, numtext::general(start + i * step));
    }
    vaSpread2->SetText(0, row, description);
    for (int i = 0; i < kLadderPoints; ++i)
        vaSpread2->SetText(i + 1, row, values[i]);
}

void Tfrm019::AddTotalRow() {
    const int row = vaSpread2->MaxRows() + 1;
    vaSpread2->SetMaxRows(row);
    vaSpread2->SetText(0, row, QStringLiteral("投資組合總損益"));
    // The total adds the cent values the leg rows show.
    for (int col = 1; col <= kLadderPoints; ++col) {
        double sum = 0;
        for (int leg = 1; leg < row; ++leg)
            sum += numberIn(vaSpread2, col, leg);
        vaSpread2->SetText(col, row, twoDecimals(sum));
    }
}

// ---- The price slider ----

void Tfrm019::TrackBar1Change() {
    const int price = TrackBar1->value();
    StrategyAnalyser::TrackBar1Change();
    // The view sets the slider's range to the current ladder; a position it moved is shown at once.
    if (TrackBar1->value() != price)
        StrategyAnalyser::TrackBar1Change();
}

void Tfrm019::ShowDrawnPositionAt(double price) {
    showLegsAt(drawnLegs_, price);
}

std::vector<std::optional<Leg>> Tfrm019::tickedLegs() const {
    std::vector<std::optional<Leg>> legs;
    for (int row = 1; row <= LegCount; ++row)
        if (ticked(row)) {
            // Every figure of a ticked row is a number, a row without a leg code's too.
            const double quantity = numberIn(vaSpread1, QuantityCol, row);
            const double price = numberIn(vaSpread1, PriceCol, row);
            const double premium = numberIn(vaSpread1, PremiumCol, row);
            const std::optional<LegKind> kind = legKindOfCode(vaSpread1->Text(CodeCol, row).trimmed());
            legs.push_back(kind ? std::optional<Leg>(Leg{*kind, quantity, price, premium}) : std::nullopt);
        }
    return legs;
}

void Tfrm019::ShowLegsAtPrice(double price, bool withLadder) {
    findReferenceRange();
    // The legs are read before anything of the view changes: a row that holds no number leaves the view to the
    // legs last calculated.
    const std::vector<std::optional<Leg>> legs = tickedLegs();
    // The ladder of the ticked legs, once, before anything of the view changes.
    bool anyTicked = false;
    for (int row = 1; row <= LegCount; ++row)
        anyTicked = anyTicked || ticked(row);
    if (withLadder && anyTicked)
        setupLadder();
    showLegsAt(legs, price);
}

void Tfrm019::showLegsAt(const std::vector<std::optional<Leg>>& legs, double price) {
    // Leg count and total belong to this view alone; no column of a leg no longer shown stays.
    vaSpread3->SetMaxCols(0);
    int column = 0;
    double total = 0;
    for (const std::optional<Leg>& leg : legs)
        LegProfitAtPrice(leg, price, ++column, total);
    txtStk->setText(numtext::formatFloat(QStringLiteral("0"), price));
    // Without a leg there is no total to show, only the handle's price.
    txtTPt->setText(hasLegs(legs) ? twoDecimals(total) : QString());
}

void Tfrm019::LegProfitAtPrice(const std::optional<Leg>& leg, double price, int column, double& total) {
    vaSpread3->SetMaxCols(column);
    vaSpread3->SetText(0, 1, QStringLiteral("損益"));
    vaSpread3->SetText(column, 0, QStringLiteral("交易%1").arg(column));
    if (!leg) {
        vaSpread3->SetText(column, 1, QString());
        return;
    }
    const double profit = leg->quantity * legProfitAt(*leg, price);
    total += profit;
    vaSpread3->SetText(column, 1, twoDecimals(profit));
}
