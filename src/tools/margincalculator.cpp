#include "tools/margincalculator.h"

#include "engine/fm99.h"
#include "platform/error.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statuspanels.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int GridPrices = 20;
constexpr double LabelWidth = 15;
constexpr double PriceWidth = 3.8;
constexpr double BaseWidth = 3;

} // namespace

// ---- Frame -----------------------------------------------------------------------------------------------

MarginCalculator::MarginCalculator(const MarginLayout& layout, QWidget* owner)
    : ToolWindow(layout.frame, owner), layout_(layout) {
    rdsFutureType = new RadioGroup(QStringLiteral("標的物"), {QStringLiteral("台指"), QStringLiteral("個股")}, 2, this);
    rdsFutureType->setObjectName(QStringLiteral("rdsFutureType"));
    rdsFutureType->SetItemIndex(0);
    StatusBar1 = new StatusPanels({200, 50}, this);
    Outer()->addWidget(StatusBar1);

    if (layout.legs.empty())
        return;
    legBox_ = new QGroupBox(QStringLiteral("交易方式"), this);
    legBox_->setObjectName(QStringLiteral("GroupBox2"));
    auto* rows = new QGridLayout(legBox_);
    const QString titles[] = {QStringLiteral("數量"), QStringLiteral("執行價格 "), QStringLiteral("權利金")};
    for (int i = 0; i < 3; ++i)
        rows->addWidget(new QLabel(titles[i], legBox_), 0, 2 + i);
    int row = 1;
    for (const MarginLeg& rowLayout : layout.legs) {
        const QString n = QString::number(rowLayout.leg);
        LegRow& leg = legs_[rowLayout.leg - 1];
        leg.chk = new QCheckBox(QString::fromUtf8(rowLayout.caption), legBox_);
        leg.chk->setObjectName(QStringLiteral("chk") + n);
        // It only shows whether the leg is used: the user cannot tick it, but reads its caption as any label.
        ui::showAsResult(leg.chk);
        leg.btnOp = ui::namedButton(legBox_, QStringLiteral("btnOp") + n, QStringLiteral("權證"));
        leg.txtNum = NumericEdit(legBox_, QStringLiteral("txtNum") + n);
        leg.txtStrike = NumericEdit(legBox_, QStringLiteral("txtStrike") + n);
        leg.txtPrm = NumericEdit(legBox_, QStringLiteral("txtPrm") + n);
        // A blank is told by the leg and the column: "賣買權執行價格不得空白!".
        NameInput(leg.txtNum, leg.chk->text() + titles[0].trimmed());
        NameInput(leg.txtStrike, leg.chk->text() + titles[1].trimmed());
        NameInput(leg.txtPrm, leg.chk->text() + titles[2].trimmed());
        QWidget* cells[] = {leg.chk, leg.btnOp, leg.txtNum, leg.txtStrike, leg.txtPrm};
        for (int col = 0; col < 5; ++col)
            rows->addWidget(cells[col], row, col);
        ++row;
        connect(leg.btnOp, &QPushButton::clicked, this, [this, number = rowLayout.leg] { btnOpClick(number); });
    }
}

int MarginCalculator::Multiplier() const {
    return rdsFutureType->ItemIndex() == 1 ? StockMultiplier : IndexMultiplier;
}

double MarginCalculator::PairedQuantity(int first, int second) const {
    const LegRow& a = Leg(first);
    const LegRow& b = Leg(second);
    const double quantity = ReadNumber(a.txtNum);
    const double other = ReadNumber(b.txtNum);
    if (quantity != other) {
        b.txtNum->setFocus();
        throw AppError(QStringLiteral("%1數量%2與%3數量%4不相等,請輸入相同的數量!")
                           .arg(a.chk->text(), numtext::general(quantity), b.chk->text(), numtext::general(other)));
    }
    return quantity;
}

void MarginCalculator::SetPickerCondition(int /*leg*/) {
    fm098->StrikeCondition = picking::AnyStrike;
}

void MarginCalculator::AfterPick(int /*leg*/, bool /*completed*/) {}

void MarginCalculator::btnOpClick(int leg) {
    const auto rowLayout = std::find_if(layout_.legs.begin(), layout_.legs.end(),
                                        [leg](const MarginLeg& candidate) { return candidate.leg == leg; });
    const LegRow& row = Leg(leg);
    SetPickerCondition(leg);
    try {
        PickInto(fm098->StrikeCondition, QLatin1String(rowLayout->optionType), row.txtStrike, row.txtPrm);
    } catch (...) {
        AfterPick(leg, false);
        throw;
    }
    AfterPick(leg, true);
}

void MarginCalculator::PickInto(int strikeCondition, const QString& optionType, QLineEdit* strike, QLineEdit* premium) {
    picking::Request request;
    request.strikeCondition = strikeCondition;
    request.optionType = optionType;
    request.typeText = layout_.typeText;
    request.tail = layout_.tail;
    request.nextLeg = layout_.nextLeg;
    const picking::Outcome pick =
        picking::PickQuote(this, request, [this](QDialog& picker) { return RunModal(picker); });
    txtOpMsg->setText(pick.message);
    PickedStrike = pick.strike;
    PickedPremium = pick.premium;
    if (!PickedStrike.isEmpty())
        strike->setText(PickedStrike);
    if (!PickedPremium.isEmpty())
        premium->setText(PickedPremium);
}

// ---- Margin grid and sliders -----------------------------------------------------------------------------

MarginGridCalculator::MarginGridCalculator(const MarginLayout& layout, QWidget* owner)
    : MarginCalculator(layout, owner) {
    txtDA = NumericEdit(this, QStringLiteral("txtDA"));
    txtDA->setText(QStringLiteral("23000"));
    txtDB = NumericEdit(this, QStringLiteral("txtDB"));
    txtDB->setText(QStringLiteral("12000"));

    auto* Label8 = new QLabel(QStringLiteral("間格單位"), this);
    txtRgs = ui::namedEdit(this, QStringLiteral("txtRgs"));
    txtRgs->setText(QStringLiteral("1"));
    NameInput(txtDA, QStringLiteral("保證金A值"));
    NameInput(txtDB, QStringLiteral("保證金B值"));
    txtRgs->setMaximumWidth(60);
    TrackBar2 = new QSlider(Qt::Horizontal, this);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setRange(1, 1000);
    TrackBar2->setValue(1);
    TrackBar2->setMinimumWidth(300);
    AddToPanel(Label8);
    AddToPanel(txtRgs);
    AddToPanel(TrackBar2);

    GroupBox1 = new QGroupBox(QStringLiteral("動態數值分析"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    txtStk = ui::namedEdit(GroupBox1, QStringLiteral("txtStk"));
    txtDV = ui::namedEdit(GroupBox1, QStringLiteral("txtDV"));
    for (QLineEdit* edit : {txtStk, txtDV}) {
        edit->setReadOnly(true);
        edit->setMaximumWidth(120);
    }
    TrackBar1 = new QSlider(Qt::Horizontal, GroupBox1);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(1, 1000);
    TrackBar1->setValue(1);
    auto* sliderBox = new QHBoxLayout(GroupBox1);
    sliderBox->addWidget(new QLabel(QStringLiteral("股價"), GroupBox1));
    sliderBox->addWidget(txtStk);
    sliderBox->addWidget(new QLabel(QStringLiteral("保證金"), GroupBox1));
    sliderBox->addWidget(txtDV);
    sliderBox->addWidget(TrackBar1, 1);
    vaSpread1 = nullptr; // made with the grid area
    // The slider box tells the margin of the position computed last: a refused calculation empties it.
    ShowsResult(txtStk);
    ShowsResult(txtDV);
    UsesIntervalSlider(TrackBar2, txtRgs);

    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
}

void MarginGridCalculator::AddMarginParameters(QGridLayout* grid, int row) {
    QWidget* parent = grid->parentWidget();
    txtDA->setParent(parent);
    txtDB->setParent(parent);
    grid->addWidget(new QLabel(QStringLiteral("保證金A值"), parent), row, 0);
    grid->addWidget(txtDA, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("保證金B值"), parent), row + 1, 0);
    grid->addWidget(txtDB, row + 1, 1);
}

void MarginGridCalculator::AddGridArea() {
    vaSpread1 = AddGridRow({"vaSpread1", "btnGrid1B", "btnGrid1S", GridSizing::Widen, BaseWidth});
    ShowsResult(vaSpread1);
    Page()->addWidget(GroupBox1);
    FormActivate();
}

void MarginGridCalculator::FormActivate() {
    vaSpread1->SetMaxRows(3);
    vaSpread1->SetMaxCols(GridPrices);
    vaSpread1->SetColWidth(0, LabelWidth);
    for (int col = 1; col <= GridPrices; ++col)
        vaSpread1->SetColWidth(col, PriceWidth);
}

void MarginGridCalculator::btnOkClick() {
    // The frame has emptied the grid and the slider box: they show no position until this one is drawn.
    drawn_.reset();
    // Everything is read before anything is written: a bad entry leaves the window as it was.
    Draw(ReadCalculation());
}

MarginGridCalculator::Calculation MarginGridCalculator::ReadCalculation() const {
    Calculation calculation;
    calculation.interval = ReadInterval();
    calculation.position = ReadTypedPosition();
    return calculation;
}

MarginGridCalculator::Position MarginGridCalculator::ReadTypedPosition() const {
    const int m = Multiplier();
    const double a = ReadNumber(txtDA);
    const double b = ReadNumber(txtDB);
    // The quantities are read for the slider too: a position the window refuses has no margin to show, even for
    // one contract.
    return ReadPosition(m, a, b, true);
}

void MarginGridCalculator::Draw(const Calculation& calculation) {
    const Position& position = calculation.position;
    const double start = frm99->SetupPriceLadder(position.reference, position.otherStrike, calculation.interval);
    const int step = frm99->LadderStep;
    const QString labels[] = {QStringLiteral("現貨價格"), QStringLiteral("保證金(一口)"), QStringLiteral("口數"),
                              QStringLiteral("保證金總額")};
    // Every figure is turned into text before the grid is written: one that cannot be shown leaves no part of
    // the new grid.
    const QString quantity = numtext::formatFloat(QStringLiteral("0"), position.quantity);
    QStringList cells;
    for (int col = 1; col <= GridPrices; ++col) {
        const double x = start + double(col) * step;
        const double margin = position.marginAt(x);
        cells << numtext::formatFloat(QStringLiteral("0"), x) << numtext::formatFloat(QStringLiteral("0.00"), margin)
              << quantity << numtext::formatFloat(QStringLiteral("0.00"), margin * position.quantity);
    }
    // The slider box tells the position just computed, at the price the slider keeps in its new range.
    const int price = std::clamp(TrackBar1->value(), int(frm99->LadderStart), int(frm99->LadderTop));
    const QString boxPrice = numtext::formatFloat(QStringLiteral("0"), price);
    const QString boxMargin = numtext::formatFloat(QStringLiteral("0"), position.marginAt(price));

    for (int row = 0; row <= 3; ++row)
        vaSpread1->SetText(0, row, labels[row]);
    for (int col = 1; col <= GridPrices; ++col)
        for (int row = 0; row <= 3; ++row)
            vaSpread1->SetText(col, row, cells[(col - 1) * 4 + row]);
    {
        const QSignalBlocker quiet(TrackBar1);
        TrackBar1->setRange(frm99->LadderStart, frm99->LadderTop);
    }
    txtStk->setText(boxPrice);
    txtDV->setText(boxMargin);
    drawn_ = position;
}

bool MarginGridCalculator::IntervalCalculation() {
    // Everything is read before anything is drawn: inputs that give no calculation, or a ladder that cannot be
    // laid out, leave the grid and the slider box as 確定 drew them (the frame says nothing of it).
    Draw(ReadCalculation());
    return true;
}

void MarginGridCalculator::TrackBar1Change() {
    ShowDynamicValues(TrackBar1->value());
}

void MarginGridCalculator::TrackBar2Change() {
    if (IntervalMoved())
        TrackBar1->setValue(TrackBar1->minimum());
}

void MarginGridCalculator::ShowDynamicValues(double x) {
    const auto marginOf = [x](const Position& position) {
        return numtext::formatFloat(QStringLiteral("0"), position.marginAt(x));
    };
    std::optional<QString> margin;
    const auto take = [&margin](const QString& text) {
        margin = text;
        return true;
    };
    SliderStep([&] { return take(marginOf(ReadTypedPosition())); });
    // Where the inputs as they stand give none, the position the grid shows; with none, the box stays as it is.
    if (!margin && drawn_)
        SliderStep([&] { return take(marginOf(*drawn_)); });
    if (!margin)
        return;
    txtStk->setText(numtext::formatFloat(QStringLiteral("0"), x));
    txtDV->setText(*margin);
}
