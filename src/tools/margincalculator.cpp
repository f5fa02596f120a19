#include "tools/margincalculator.h"

#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/keys.h"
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
#include <QSlider>
#include <QVBoxLayout>

namespace {

constexpr int GridPrices = 20;
constexpr double LabelWidth = 15;
constexpr double PriceWidth = 3.8;
constexpr double BaseWidth = 3;

} // namespace

// ---- Frame -----------------------------------------------------------------------------------------------

MarginCalculator::MarginCalculator(const QString& objectName, const QString& title, QWidget* owner)
    : PricingTool(objectName, title, owner) {
    setWindowTitle(objectName);
    rdsFutureType = new RadioGroup(QStringLiteral("標的物"), {QStringLiteral("台指"), QStringLiteral("個股")}, 2, this);
    rdsFutureType->setObjectName(QStringLiteral("rdsFutureType"));
    rdsFutureType->SetItemIndex(0);
    btnOk = MakeButton(this, QStringLiteral("btnOk"), QStringLiteral("確定"));
    Button3 = MakeButton(this, QStringLiteral("Button3"), QStringLiteral("離開"));
    StatusBar1 = new StatusPanels({200, 50}, this);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    EnterMovesFocus();
}

int MarginCalculator::Multiplier() const {
    return rdsFutureType->ItemIndex() == 1 ? StockMultiplier : IndexMultiplier;
}

void MarginCalculator::Button3Click() {
    close();
}

QLineEdit* MarginCalculator::NumericEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaximumWidth(120);
    ui::onKeyUp(edit, [edit](const QKeyEvent& key) { fm098->NumericKeyFilter(key, edit, QStringLiteral("N")); });
    return edit;
}

QGroupBox* MarginCalculator::MakeLegBox(QGridLayout*& rows) {
    auto* box = new QGroupBox(QStringLiteral("交易方式"), this);
    box->setObjectName(QStringLiteral("GroupBox2"));
    rows = new QGridLayout(box);
    const QString titles[] = {QStringLiteral("數量"), QStringLiteral("執行價格 "), QStringLiteral("權利金")};
    for (int i = 0; i < 3; ++i)
        rows->addWidget(new QLabel(titles[i], box), 0, 2 + i);
    return box;
}

MarginCalculator::LegRow MarginCalculator::AddLegRow(QGridLayout* rows, int row, int leg, const QString& caption) {
    QWidget* box = rows->parentWidget();
    const QString n = QString::number(leg);
    LegRow r;
    r.chk = new QCheckBox(caption, box);
    r.chk->setObjectName(QStringLiteral("chk") + n);
    r.chk->setEnabled(false);
    r.btnOp = MakeButton(box, QStringLiteral("btnOp") + n, QStringLiteral("權證"));
    r.txtNum = NumericEdit(box, QStringLiteral("txtNum") + n);
    r.txtStrike = NumericEdit(box, QStringLiteral("txtStrike") + n);
    r.txtPrm = NumericEdit(box, QStringLiteral("txtPrm") + n);
    rows->addWidget(r.chk, row, 0);
    rows->addWidget(r.btnOp, row, 1);
    rows->addWidget(r.txtNum, row, 2);
    rows->addWidget(r.txtStrike, row, 3);
    rows->addWidget(r.txtPrm, row, 4);
    return r;
}

void MarginCalculator::Pick(const picking::Request& request) {
    const picking::Outcome pick =
        picking::PickQuote(this, request, [this](QDialog& picker) { return RunModal(picker); });
    txtOpMsg->setText(pick.message);
    PickedStrike = pick.strike;
    PickedPremium = pick.premium;
}

void MarginCalculator::PickInto(const picking::Request& request, QLineEdit* strike, QLineEdit* premium) {
    Pick(request);
    if (!PickedStrike.isEmpty())
        strike->setText(PickedStrike);
    if (!PickedPremium.isEmpty())
        premium->setText(PickedPremium);
}

QHBoxLayout* MarginCalculator::AddMarginPanel(std::initializer_list<QWidget*> leading) {
    QHBoxLayout* panel = AddPanel({btnOk, Button3});
    int at = 0;
    for (QWidget* widget : leading) {
        widget->setParent(panel->parentWidget());
        panel->insertWidget(at++, widget);
    }
    Page()->addWidget(StatusBar1);
    return panel;
}

// ---- Margin grid and sliders -----------------------------------------------------------------------------

MarginGridCalculator::MarginGridCalculator(const QString& objectName, const QString& title, QWidget* owner)
    : MarginCalculator(objectName, title, owner) {
    txtDA = NumericEdit(this, QStringLiteral("txtDA"));
    txtDA->setText(QStringLiteral("23000"));
    txtDB = NumericEdit(this, QStringLiteral("txtDB"));
    txtDB->setText(QStringLiteral("12000"));

    txtRgs = new QLineEdit(QStringLiteral("1"), this);
    txtRgs->setObjectName(QStringLiteral("txtRgs"));
    txtRgs->setMaximumWidth(60);
    TrackBar2 = new QSlider(Qt::Horizontal, this);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setRange(1, 1000);
    TrackBar2->setValue(1);
    TrackBar2->setMinimumWidth(300);

    btnGrid1B = MakeButton(this, QStringLiteral("btnGrid1B"), QStringLiteral("大"));
    btnGrid1S = MakeButton(this, QStringLiteral("btnGrid1S"), QStringLiteral("小"));
    vaSpread1 = nullptr; // made with the grid area

    GroupBox1 = new QGroupBox(QStringLiteral("動態數值分析"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    txtStk = new QLineEdit(GroupBox1);
    txtStk->setObjectName(QStringLiteral("txtStk"));
    txtDV = new QLineEdit(GroupBox1);
    txtDV->setObjectName(QStringLiteral("txtDV"));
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

    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
    connect(btnGrid1B, &QPushButton::clicked, this, [this] { btnGrid1BClick(); });
    connect(btnGrid1S, &QPushButton::clicked, this, [this] { btnGrid1SClick(); });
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
    vaSpread1 = AddGridRow(QStringLiteral("vaSpread1"), btnGrid1B, btnGrid1S);
    Page()->addWidget(GroupBox1);
    AddMarginPanel({new QLabel(QStringLiteral("間格單位")), txtRgs, TrackBar2});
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
    // Everything is read before anything is written: a bad entry leaves the window as it was.
    const int interval = numtext::toInt(txtRgs->text());
    const int m = Multiplier();
    const double a = numtext::toFloat(txtDA->text());
    const double b = numtext::toFloat(txtDB->text());
    const Position position = ReadPosition(m, a, b, true);

    const double start = frm99->SetupPriceLadder(position.reference, position.otherStrike, interval);
    const int step = frm99->LadderStep;
    const QString labels[] = {QStringLiteral("現貨價格"), QStringLiteral("保證金(一口)"), QStringLiteral("口數"),
                              QStringLiteral("保證金總額")};
    for (int row = 0; row <= 3; ++row)
        vaSpread1->SetText(0, row, labels[row]);
    const QString quantity = numtext::formatFloat(QStringLiteral("0"), position.quantity);
    for (int col = 1; col <= GridPrices; ++col) {
        const double x = start + double(col) * step;
        const double margin = position.marginAt(x);
        vaSpread1->SetText(col, 0, numtext::formatFloat(QStringLiteral("0"), x));
        vaSpread1->SetText(col, 1, numtext::formatFloat(QStringLiteral("0.00"), margin));
        vaSpread1->SetText(col, 2, quantity);
        vaSpread1->SetText(col, 3, numtext::formatFloat(QStringLiteral("0.00"), margin * position.quantity));
    }
    TrackBar1->setRange(frm99->LadderStart, frm99->LadderTop);
}

void MarginGridCalculator::TrackBar1Change() {
    ShowDynamicValues(TrackBar1->value());
}

void MarginGridCalculator::TrackBar2Change() {
    txtRgs->setText(QString::number(TrackBar2->value()));
    btnOkClick();
    TrackBar1->setValue(TrackBar1->minimum());
}

void MarginGridCalculator::ShowDynamicValues(double x) {
    const int m = Multiplier();
    const double a = numtext::toFloat(txtDA->text());
    const double b = numtext::toFloat(txtDB->text());
    const Position position = ReadPosition(m, a, b, false);
    const double margin = position.marginAt(x);
    txtStk->setText(numtext::formatFloat(QStringLiteral("0"), x));
    txtDV->setText(numtext::formatFloat(QStringLiteral("0"), margin));
}

void MarginGridCalculator::btnGrid1BClick() {
    fm098->WidenColumns(vaSpread1, GridPrices, BaseWidth);
}

void MarginGridCalculator::btnGrid1SClick() {
    fm098->NarrowColumns(vaSpread1, GridPrices, BaseWidth);
}
