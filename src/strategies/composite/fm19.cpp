#include "strategies/composite/fm19.h"

#include "app/fm98.h"
#include "app/frmDb.h"
#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt019.h"
#include "strategies/analyser.h"
#include "strategies/picking.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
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

// The option trade whose item text the type box shows, or nullptr for a text typed over it.
const OptionTrade* optionTradeOf(const QString& type) {
    for (const OptionTrade& trade : kOptionTrades)
        if (type == QString::fromUtf8(trade.type))
            return &trade;
    return nullptr;
}

std::optional<LegKind> kindOfCode(const QString& code) {
    static const std::pair<const char*, LegKind> codes[] = {
        {"LC", LegKind::LongCall}, {"WC", LegKind::ShortCall},      {"LP", LegKind::LongPut},
        {"WP", LegKind::ShortPut}, {"LF", LegKind::LongUnderlying}, {"WF", LegKind::ShortUnderlying},
    };
    for (const auto& [text, kind] : codes)
        if (code == QLatin1String(text))
            return kind;
    return std::nullopt;
}

QString twoDecimals(double value) {
    return numtext::formatFloat(QStringLiteral("0.00"), value);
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

QLineEdit* makeEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

Spread* makeGrid(QWidget* parent, const char* name) {
    auto* grid = new Spread(parent);
    grid->setObjectName(QString::fromLatin1(name));
    return grid;
}

} // namespace

Tfrm019::Tfrm019(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm019"));
    setWindowTitle(QStringLiteral("投資組合試算"));
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 0, 4, 4);
    root->setSpacing(4);
    txtTitle = ui::makeTitleStrip(QStringLiteral("投資組合試算"), this);
    root->addWidget(txtTitle);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tbNo1 = buildEntryPage();
    tbNo2 = buildResultPage();
    PageControl1->addTab(tbNo1, QStringLiteral("投資組合"));
    PageControl1->addTab(tbNo2, QStringLiteral("損益分析"));
    root->addWidget(PageControl1, 1);
    root->addWidget(buildPanel());

    connect(rdsTradeType, &RadioGroup::Click, this, [this] { rdsTradeTypeClick(); });
    connect(chkBuy, &QCheckBox::clicked, this, [this] { chkBuyClick(); });
    connect(chkSell, &QCheckBox::clicked, this, [this] { chkSellClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(cmbGetOpt, &QPushButton::clicked, this, [this] { cmbGetOptClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(btnRTP, &QPushButton::clicked, this, [this] { btnRTPClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });
    connect(btnGrid1B, &QPushButton::clicked, this, [this] { fm098->WidenColumns(vaSpread2, kLadderPoints, 3); });
    connect(btnGrid1S, &QPushButton::clicked, this, [this] { fm098->NarrowColumns(vaSpread2, kLadderPoints, 3); });
    connect(Button2, &QPushButton::clicked, this, [this] { fm098->WidenColumns(vaSpread3, kLadderPoints, 2); });
    connect(Button4, &QPushButton::clicked, this, [this] { fm098->NarrowColumns(vaSpread3, kLadderPoints, 2); });

    for (QLineEdit* edit : {txtNum, txtStrike, txtPremium, txtNumBuy, txtNumSell, txtBuyPrice, txtSellPrice})
        ui::onKeyUp(edit, [edit](const QKeyEvent& key) { fm098->NumericKeyFilter(key, edit, QStringLiteral("N")); });
    ui::disableAutoDefault(this);
    ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
    ResetEntryPage();
}

QWidget* Tfrm019::buildEntryPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbNo1"));
    auto* layout = new QVBoxLayout(page);

    rdsTradeType =
        new RadioGroup(QStringLiteral("交易類別"), {QStringLiteral("選擇權"), QStringLiteral("現貨")}, 2, page);
    rdsTradeType->setObjectName(QStringLiteral("rdsTradeType"));
    rdsTradeType->SetItemIndex(0);

    GroupBox1 = new QGroupBox(QStringLiteral("權證交易"), page);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* option = new QGridLayout(GroupBox1);
    cmbOptType = new QComboBox(GroupBox1);
    cmbOptType->setObjectName(QStringLiteral("cmbOptType"));
    cmbOptType->setEditable(true);
    cmbOptType->setInsertPolicy(QComboBox::NoInsert);
    for (const OptionTrade& trade : kOptionTrades)
        cmbOptType->addItem(QString::fromUtf8(trade.type));
    cmbOptType->setCurrentIndex(-1);
    txtNum = makeEdit(GroupBox1, "txtNum");
    txtStrike = makeEdit(GroupBox1, "txtStrike");
    txtPremium = makeEdit(GroupBox1, "txtPremium");
    cmbGetOpt = makeButton(GroupBox1, "cmbGetOpt", QStringLiteral("權證選取"));
    option->addWidget(new QLabel(QStringLiteral("交易形式"), GroupBox1), 0, 0);
    option->addWidget(new QLabel(QStringLiteral("數量(N)"), GroupBox1), 0, 1);
    option->addWidget(new QLabel(QStringLiteral("執行價格(S)  "), GroupBox1), 0, 2);
    option->addWidget(new QLabel(QStringLiteral("權利金(P)"), GroupBox1), 0, 3);
    option->addWidget(cmbOptType, 1, 0);
    option->addWidget(txtNum, 1, 1);
    option->addWidget(txtStrike, 1, 2);
    option->addWidget(txtPremium, 1, 3);
    option->addWidget(cmbGetOpt, 1, 4);

    GroupBox2 = new QGroupBox(QStringLiteral("根本資產交易"), page);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* underlying = new QGridLayout(GroupBox2);
    chkBuy = new QCheckBox(QStringLiteral("買進根本資產"), GroupBox2);
    chkBuy->setObjectName(QStringLiteral("chkBuy"));
    chkBuy->setChecked(true);
    chkSell = new QCheckBox(QStringLiteral("賣出根本資產"), GroupBox2);
    chkSell->setObjectName(QStringLiteral("chkSell"));
    txtNumBuy = makeEdit(GroupBox2, "txtNumBuy");
    txtBuyPrice = makeEdit(GroupBox2, "txtBuyPrice");
    txtNumSell = makeEdit(GroupBox2, "txtNumSell");
    txtSellPrice = makeEdit(GroupBox2, "txtSellPrice");
    underlying->addWidget(new QLabel(QStringLiteral("數量(N) "), GroupBox2), 0, 1);
    underlying->addWidget(new QLabel(QStringLiteral("價格(P) "), GroupBox2), 0, 2);
    underlying->addWidget(chkBuy, 1, 0);
    underlying->addWidget(txtNumBuy, 1, 1);
    underlying->addWidget(txtBuyPrice, 1, 2);
    underlying->addWidget(chkSell, 2, 0);
    underlying->addWidget(txtNumSell, 2, 1);
    underlying->addWidget(txtSellPrice, 2, 2);

    Button1 = makeButton(page, "Button1", QStringLiteral("加入投資組合 "));

    vaSpread1 = makeGrid(page, "vaSpread1");
    vaSpread1->SetMaxCols(CodeCol);
    vaSpread1->SetMaxRows(0);
    const char* headers[] = {"加入計算", "交易方式", "數量", "執行價格", "權利金"};
    for (int col = TickCol; col <= PremiumCol; ++col)
        vaSpread1->SetText(col, 0, QString::fromUtf8(headers[col - 1]));
    vaSpread1->SetColWidth(DescriptionCol, 30);

    auto* entry = new QHBoxLayout;
    entry->addWidget(rdsTradeType);
    entry->addWidget(GroupBox1, 1);
    entry->addWidget(GroupBox2, 1);
    layout->addLayout(entry);
    auto* add = new QHBoxLayout;
    add->addWidget(Button1);
    add->addStretch(1);
    layout->addLayout(add);
    layout->addWidget(vaSpread1, 1);
    return page;
}

QWidget* Tfrm019::buildResultPage() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbNo2"));
    auto* layout = new QVBoxLayout(page);

    auto* gridRow = new QHBoxLayout;
    vaSpread2 = makeGrid(page, "vaSpread2");
    vaSpread2->SetMaxCols(kLadderPoints);
    vaSpread2->SetMaxRows(0);
    btnGrid1B = makeButton(page, "btnGrid1B", QStringLiteral("大"));
    btnGrid1S = makeButton(page, "btnGrid1S", QStringLiteral("小"));
    auto* sizeButtons = new QVBoxLayout;
    for (QPushButton* button : {btnGrid1B, btnGrid1S})
        button->setFixedWidth(24);
    sizeButtons->addWidget(btnGrid1B);
    sizeButtons->addStretch(1);
    sizeButtons->addWidget(btnGrid1S);
    gridRow->addWidget(vaSpread2, 1);
    gridRow->addLayout(sizeButtons);
    layout->addLayout(gridRow, 2);

    GroupBox3 = new QGroupBox(QStringLiteral("動態數值"), page);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* box = new QGridLayout(GroupBox3);
    TrackBar1 = new QSlider(Qt::Horizontal, GroupBox3);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setRange(1, 100);
    TrackBar1->setValue(1);
    txtStk = makeEdit(GroupBox3, "txtStk");
    txtTPt = makeEdit(GroupBox3, "txtTPt");
    for (QLineEdit* edit : {txtStk, txtTPt})
        edit->setStyleSheet(QStringLiteral("background: aqua;"));
    vaSpread3 = makeGrid(GroupBox3, "vaSpread3");
    vaSpread3->SetMaxCols(0);
    vaSpread3->SetMaxRows(1);
    Button2 = makeButton(GroupBox3, "Button2", QStringLiteral("大"));
    Button4 = makeButton(GroupBox3, "Button4", QStringLiteral("小"));
    box->addWidget(new QLabel(QStringLiteral("標的物價格"), GroupBox3), 0, 0);
    box->addWidget(txtStk, 0, 1);
    box->addWidget(TrackBar1, 0, 2);
    box->addWidget(new QLabel(QStringLiteral("總獲利"), GroupBox3), 0, 3);
    box->addWidget(txtTPt, 0, 4);
    box->addWidget(vaSpread3, 1, 0, 2, 5);
    box->addWidget(Button2, 1, 5);
    box->addWidget(Button4, 2, 5);
    box->setColumnStretch(2, 1);
    layout->addWidget(GroupBox3, 1);
    return page;
}

QWidget* Tfrm019::buildPanel() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(2, 2, 2, 2);
    btnOk = makeButton(Panel1, "btnOk", QStringLiteral("確定"));
    Button5 = makeButton(Panel1, "Button5", QStringLiteral("清除"));
    btnRTP = makeButton(Panel1, "btnRTP", QStringLiteral("報表列印"));
    Button3 = makeButton(Panel1, "Button3", QStringLiteral("離開"));
    for (QPushButton* button : {btnOk, Button5, btnRTP, Button3})
        panel->addWidget(button);
    panel->addStretch(1);
    panel->addWidget(new QLabel(QStringLiteral("間格單位"), Panel1));
    TrackBar2 = new QSlider(Qt::Horizontal, Panel1);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setRange(1, 100);
    TrackBar2->setValue(1);
    TrackBar2->setMinimumWidth(200);
    panel->addWidget(TrackBar2);
    txtRgs = makeEdit(Panel1, "txtRgs");
    txtRgs->setText(QStringLiteral("1"));
    txtRgs->setFixedWidth(60);
    panel->addWidget(txtRgs);
    return Panel1;
}

// ---- Activation and the entry page ----

bool Tfrm019::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void Tfrm019::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_)
        FormActivate();
}

void Tfrm019::FormActivate() {
    activated_ = true;
    ResetEntryPage();
    vaSpread2->SetColWidth(0, 15);
    for (int col = 1; col <= kLadderPoints; ++col)
        vaSpread2->SetColWidth(col, 3.8);
}

void Tfrm019::ResetEntryPage() {
    GroupBox1->setEnabled(true);
    GroupBox2->setEnabled(false);
    for (QWidget* control :
         std::initializer_list<QWidget*>{chkBuy, chkSell, txtNumBuy, txtBuyPrice, txtNumSell, txtSellPrice})
        paint(control, kMenuGrey);
    for (QWidget* control : std::initializer_list<QWidget*>{cmbOptType, txtNum, txtStrike, txtPremium})
        paint(control, kWhite);
    chkBuy->setEnabled(false);
    chkSell->setEnabled(false);
    PageControl1->setCurrentWidget(tbNo1);
}

void Tfrm019::rdsTradeTypeClick() {
    const bool underlying = rdsTradeType->ItemIndex() == 1;
    GroupBox1->setEnabled(!underlying);
    GroupBox2->setEnabled(underlying);
    for (QWidget* control : std::initializer_list<QWidget*>{txtNumBuy, txtBuyPrice, txtNumSell, txtSellPrice})
        paint(control, underlying ? kWhite : kMenuGrey);
    for (QWidget* control : std::initializer_list<QWidget*>{cmbOptType, txtNum, txtStrike, txtPremium})
        paint(control, underlying ? kMenuGrey : kWhite);
    if (!underlying) {
        paint(chkBuy, kMenuGrey);
        paint(chkSell, kMenuGrey);
    }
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
    // The first blank entry is named and focused; nothing is added then.
    const auto blank = [](QWidget* control, const QString& text, const char* message) {
        if (!text.isEmpty())
            return false;
        control->setFocus();
        ui::showMessage(QString::fromUtf8(message));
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
    // A type typed over the box is listed as typed, with no leg code: it never enters a calculation.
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
    // Only a chosen trade sets the picker's type; a typed-over box leaves the last one.
    const OptionTrade* trade = optionTradeOf(cmbOptType->currentText().trimmed());
    picking::SetPickerFilters(picking::AnyStrike, trade ? QString::fromLatin1(trade->pickType) : QString());
    picking::RunPicker(this);
    FormActivate();
    BuildPickMessage();
}

void Tfrm019::BuildPickMessage() {
    // The portfolio always takes the settlement price, whatever price the picker was set to. A picker left
    // without a pick empties both edits.
    const std::optional<picking::Quote> quote = picking::TransferRow();
    txtStrike->setText(quote ? quote->strike() : QString());
    txtPremium->setText(quote ? quote->settlement() : QString());
}

void Tfrm019::Button5Click() {
    LegCount = 0;
    vaSpread1->SetMaxRows(0);
    vaSpread2->SetMaxRows(0);
    ResetEntryPage();
}

void Tfrm019::Button3Click() {
    close();
}

// ---- The calculation ----

bool Tfrm019::ticked(int row) const {
    return vaSpread1->Value(TickCol, row) == QLatin1String("1");
}

bool Tfrm019::findReferenceRange() {
    bool any = false;
    for (int row = 1; row <= LegCount; ++row) {
        if (!ticked(row))
            continue;
        const double price = numberIn(vaSpread1, PriceCol, row);
        if (!any) {
            LowestStrike = HighestStrike = price;
            any = true;
        }
        HighestStrike = std::max(HighestStrike, price);
        LowestStrike = std::min(LowestStrike, price);
    }
    return any;
}

double Tfrm019::setupLadder() {
    const int step = numtext::toInt(txtRgs->text().trimmed());
    const double start = frm99->SetupPriceLadder(LowestStrike, HighestStrike, step);
    // A range that moves the slider's position would run the slider view in the middle of a calculation;
    // the position is shown once the calculation is done.
    const QSignalBlocker quiet(TrackBar1);
    TrackBar1->setRange(std::min(frm99->LadderStart, frm99->LadderTop), std::max(frm99->LadderStart, frm99->LadderTop));
    return start;
}

void Tfrm019::btnOkClick() {
    const int shown = TrackBar1->value();
    vaSpread2->SetMaxRows(0);
    CalcPortfolio();
    AddTotalRow();
    PageControl1->setCurrentWidget(tbNo2);
    TrackBar1->setEnabled(true);
    if (TrackBar1->value() != shown)
        ShowDynamicValues(TrackBar1->value());
}

void Tfrm019::CalcPortfolio() {
    findReferenceRange();
    for (int row = 1; row <= LegCount; ++row)
        if (ticked(row))
            LegProfitRow(row, vaSpread1->Text(CodeCol, row).trimmed(), vaSpread1->Text(DescriptionCol, row));
}

void Tfrm019::LegProfitRow(int row, const QString& code, const QString& description) {
    const double start = setupLadder();
    const double quantity = numberIn(vaSpread1, QuantityCol, row);
    const double price = numberIn(vaSpread1, PriceCol, row);
    const double premium = numberIn(vaSpread1, PremiumCol, row);
    const std::optional<LegKind> kind = kindOfCode(code);
    if (!kind)
        return;
    // The engine's per-unit values are already rounded to cents; the quantity multiplies them as they are.
    const double* perUnit = fillLegArray(Leg{*kind, quantity, price, premium});
    QStringList values;
    for (int i = 0; i < kLadderPoints; ++i)
        values << twoDecimals(perUnit[i] * quantity);
    WriteProfitRow(values, start, frm99->LadderStep, description);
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

void Tfrm019::TrackBar2Change() {
    txtRgs->setText(QString::number(TrackBar2->value()));
    btnOkClick();
    TrackBar1->setValue(TrackBar1->minimum());
}

void Tfrm019::TrackBar1Change() {
    const int price = TrackBar1->value();
    ShowDynamicValues(price);
    // The view sets the slider's range to the current ladder; a position it moved is shown at once.
    if (TrackBar1->value() != price)
        ShowDynamicValues(TrackBar1->value());
}

void Tfrm019::ShowDynamicValues(double price) {
    findReferenceRange();
    int column = 0;
    double total = 0;
    for (int row = 1; row <= LegCount; ++row)
        if (ticked(row))
            LegProfitAtPrice(row, vaSpread1->Text(CodeCol, row).trimmed(), price, ++column, total);
    txtStk->setText(numtext::formatFloat(QStringLiteral("0"), price));
    txtTPt->setText(twoDecimals(total));
}

void Tfrm019::LegProfitAtPrice(int row, const QString& code, double price, int column, double& total) {
    setupLadder();
    vaSpread3->SetMaxCols(column);
    vaSpread3->SetText(0, 1, QStringLiteral("損益"));
    vaSpread3->SetText(column, 0, QStringLiteral("交易%1").arg(column));
    const double quantity = numberIn(vaSpread1, QuantityCol, row);
    const double strike = numberIn(vaSpread1, PriceCol, row);
    const double premium = numberIn(vaSpread1, PremiumCol, row);
    const std::optional<LegKind> kind = kindOfCode(code);
    if (!kind) {
        vaSpread3->SetText(column, 1, QString());
        return;
    }
    const double profit = quantity * legProfitAt(Leg{*kind, quantity, strike, premium}, price);
    total += profit;
    vaSpread3->SetText(column, 1, twoDecimals(profit));
}

// ---- The report ----

void Tfrm019::btnRTPClick() {
    btnOkClick();
    frm99->StageGridAndText(*vaSpread2, QString());
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    rpt019->QuickRep1->Prepare();
    rpt019->QuickRep1->Preview();
    FormActivate();
}
