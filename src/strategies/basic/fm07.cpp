#include "strategies/basic/fm07.h"

#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt005.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace analyser;

namespace {

AnalyserSetup protectiveSetup() {
    AnalyserSetup setup;
    setup.intervalLabelName = QStringLiteral("Label12");
    setup.objectName = QStringLiteral("frm07");
    setup.caption = QStringLiteral("Protective Call / Put");
    setup.title = QStringLiteral("保護性買權/賣權( Protective Call / Put )");
    setup.gridRows = 4;
    setup.legCharts = 2;
    setup.sliderLegs = 2;
    setup.intervalMaximum = 2000;
    setup.quoteLine = false;
    setup.enterFromAnyControl = false;
    setup.reportButtonName = QStringLiteral("btnPrint");
    setup.reportForm = [] { return static_cast<ReportForm*>(rpt005); };
    setup.reportTitleTail = QStringLiteral("避險策略分析報表");
    setup.profitFormat = QStringLiteral("###.00");
    setup.reportProfitFormat = QStringLiteral("###.0");
    setup.quantityLabelNames = {QStringLiteral("lbDNum1"), QStringLiteral("lbDNum2")};
    return setup;
}

const char* const kUnderlyingContracts = "折合現貨口數";

// Whether the position counts its option contracts in underlying contracts (units per contract that differ).
bool inUnderlyingContracts(const Position& position) {
    return !position.quantityCaptions.isEmpty();
}

// Option contracts counted in underlying contracts: a weight such as 1 / 3 has no end, so the count shows four
// decimals at most, and the premium paid for it the cents the grid shows the option's profit in.
QString underlyingContractsText(double count) {
    return numtext::general(numtext::roundHalfAway(count, 4));
}

QString premiumText(double premium) {
    return numtext::general(numtext::roundHalfAway(premium, 2));
}

} // namespace

Tfrm07::Tfrm07(QWidget* owner) : StrategyAnalyser(protectiveSetup(), owner) {
    auto* variants = new QHBoxLayout;
    rds1 =
        new RadioGroup(QStringLiteral("現貨部位持有方式"), {QStringLiteral("買進"), QStringLiteral("放空")}, 2, this);
    rds1->setObjectName(QStringLiteral("rds1"));
    rds2 = new RadioGroup(QStringLiteral("避險權證數量由系統自動計算"), {QStringLiteral("是"), QStringLiteral("否")}, 2,
                          this);
    rds2->setObjectName(QStringLiteral("rds2"));
    rds1->SetItemIndex(0);
    rds2->SetItemIndex(0);
    variants->addWidget(rds1);
    variants->addWidget(rds2);
    InputArea()->addLayout(variants);

    GroupBox3 = new QGroupBox(QStringLiteral("避險基本資料 "), this);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* hedge = new QGridLayout(GroupBox3);
    txtBeta = ui::namedEdit(GroupBox3, QStringLiteral("txtBeta"));
    txtUnit1 = ui::namedEdit(GroupBox3, QStringLiteral("txtUnit1"));
    txtUnit2 = ui::namedEdit(GroupBox3, QStringLiteral("txtUnit2"));
    auto* lbBeta = new QLabel(QStringLiteral("避險比率   "), GroupBox3);
    lbBeta->setObjectName(QStringLiteral("lbBeta"));
    auto* lbUnit = new QLabel(QStringLiteral("權證每口合約之單位數        "), GroupBox3);
    lbUnit->setObjectName(QStringLiteral("lbUnit"));
    auto* label11 = new QLabel(QStringLiteral("現貨每口合約之單位數         "), GroupBox3);
    label11->setObjectName(QStringLiteral("Label11"));
    hedge->addWidget(lbBeta, 0, 0);
    hedge->addWidget(txtBeta, 0, 1);
    hedge->addWidget(lbUnit, 1, 0);
    hedge->addWidget(txtUnit1, 1, 1);
    hedge->addWidget(label11, 2, 0);
    hedge->addWidget(txtUnit2, 2, 1);
    InputArea()->addWidget(GroupBox3);

    GroupBox1 = new QGroupBox(QStringLiteral("投資組合基本資料"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* legs = new QGridLayout(GroupBox1);
    legs->addWidget(new QLabel(QStringLiteral("數量(單位)"), GroupBox1), 0, 1);
    legs->addWidget(new QLabel(QStringLiteral("執行價格 "), GroupBox1), 0, 2);
    legs->addWidget(new QLabel(QStringLiteral("權利金"), GroupBox1), 0, 3);
    cmbOpType = new QComboBox(GroupBox1);
    cmbOpType->setObjectName(QStringLiteral("cmbOpType"));
    cmbOpType->addItems({QStringLiteral("買買權"), QStringLiteral("買賣權")});
    cmbOpType->setEnabled(false);
    txtNum1 = ui::namedEdit(GroupBox1, QStringLiteral("txtNum1"));
    txtNum1->setText(QStringLiteral("系統計算"));
    txtNum1->setEnabled(false);
    txtStrike1 = ui::namedEdit(GroupBox1, QStringLiteral("txtStrike1"));
    txtPrm1 = ui::namedEdit(GroupBox1, QStringLiteral("txtPrm1"));
    legs->addWidget(cmbOpType, 1, 0);
    legs->addWidget(txtNum1, 1, 1);
    legs->addWidget(txtStrike1, 1, 2);
    legs->addWidget(txtPrm1, 1, 3);
    legs->addWidget(new QLabel(QStringLiteral("數量(單位) "), GroupBox1), 2, 1);
    legs->addWidget(new QLabel(QStringLiteral("價格  "), GroupBox1), 2, 2);
    legs->addWidget(new QLabel(QStringLiteral("目前現貨"), GroupBox1), 3, 0);
    txtFNum = ui::namedEdit(GroupBox1, QStringLiteral("txtFNum"));
    txtFuture = ui::namedEdit(GroupBox1, QStringLiteral("txtFuture"));
    legs->addWidget(txtFNum, 3, 1);
    legs->addWidget(txtFuture, 3, 2);
    InputArea()->addWidget(GroupBox1);
    InputArea()->addStretch(1);

    for (QLineEdit* edit : {txtBeta, txtUnit1, txtUnit2, txtFNum, txtFuture, txtNum1, txtStrike1, txtPrm1})
        AddNumericEdit(edit);

    setTabOrder(txtBeta, txtUnit1);
    setTabOrder(txtUnit1, txtUnit2);
    setTabOrder(txtUnit2, txtNum1);
    setTabOrder(txtNum1, txtStrike1);
    setTabOrder(txtStrike1, txtPrm1);
    setTabOrder(txtPrm1, txtFNum);
    setTabOrder(txtFNum, txtFuture);

    connect(rds1, &RadioGroup::Click, this, &Tfrm07::rds1Click);
    connect(rds2, &RadioGroup::Click, this, &Tfrm07::rds2Click);
}

bool Tfrm07::protectivePut() const {
    return rds1->ItemIndex() != 1;
}

void Tfrm07::ActivationSetup() {
    cmbOpType->setCurrentIndex(1);
}

void Tfrm07::rds1Click() {
    cmbOpType->setCurrentIndex(protectivePut() ? 1 : 0);
}

void Tfrm07::rds2Click() {
    if (rds2->ItemIndex() == 1) {
        GroupBox3->setVisible(false);
        txtNum1->setEnabled(true);
        txtNum1->clear();
    } else {
        GroupBox3->setVisible(true);
        txtNum1->setEnabled(false);
        txtNum1->setText(QStringLiteral("系統計算"));
    }
}

QString Tfrm07::ValidateInputs() {
    // The hedge data only when the system computes the quantity.
    std::vector<BlankCheck> checks;
    if (rds2->ItemIndex() == 0)
        checks = {
            {txtBeta, QStringLiteral("請填寫Beta值!")},
            {txtUnit1, QStringLiteral("請填寫權證每口合約之單位數!")},
            {txtUnit2, QStringLiteral("請填寫現貨每口合約之單位數!")},
        };
    checks.push_back({txtNum1, QStringLiteral("請填寫買賣權數量!")});
    checks.push_back({txtStrike1, QStringLiteral("請填寫執行價格!")});
    checks.push_back({txtPrm1, QStringLiteral("請填寫權證權利金!")});
    checks.push_back({txtFuture, QStringLiteral("請填寫現貨價格!")});
    // The quantity held is read by every calculation: blank, it is named rather than left to the conversion.
    checks.push_back({txtFNum, QStringLiteral("現貨數量不得空白!")});
    return firstBlank(checks);
}

bool Tfrm07::PrepareInputs() {
    return rds2->ItemIndex() != 0 || CalcHedgeQuantity();
}

// q = β × (S × U2 × N) / (K × U1): the option contracts whose strike value covers β times the value of the
// underlying position. The quantity is kept with two decimals and that value is the one used.
Tfrm07::Hedge Tfrm07::hedgeQuantity() const {
    const double price = trimmedValue(txtFuture);
    const double underlyingUnits = trimmedValue(txtUnit2);
    const double beta = trimmedValue(txtBeta);
    const double quantity = trimmedValue(txtFNum);
    const double strike = trimmedValue(txtStrike1);
    const double optionUnits = trimmedValue(txtUnit1);
    // A zero strike or zero units per option contract has no hedge quantity.
    if (strike == 0)
        return {{}, txtStrike1, QStringLiteral("執行價格為0時無法計算避險權證數量!")};
    if (optionUnits == 0)
        return {{}, txtUnit1, QStringLiteral("權證每口合約之單位數為0時無法計算避險權證數量!")};
    // The profits count the option contracts in units of the underlying's contract: none of 0 units.
    if (underlyingUnits == 0)
        return {{}, txtUnit2, QStringLiteral("現貨每口合約之單位數為0時無法計算避險權證數量!")};
    const long double numerator = static_cast<long double>(price * underlyingUnits * beta * quantity);
    const double hedge = static_cast<double>(numerator / (static_cast<long double>(strike) * optionUnits));
    return {twoDecimals(hedge), nullptr, {}};
}

bool Tfrm07::CalcHedgeQuantity() {
    const Hedge hedge = hedgeQuantity();
    if (hedge.refused) {
        hedge.refused->setFocus();
        ShowMessage(hedge.refusal);
        return false;
    }
    txtNum1->setText(hedge.quantity);
    return true;
}

bool Tfrm07::unitsAsked() const {
    return rds2->ItemIndex() == 0;
}

double Tfrm07::optionContractWeight() const {
    if (!unitsAsked())
        return 1;
    return trimmedValue(txtUnit1) / trimmedValue(txtUnit2);
}

double Tfrm07::optionQuantity() const {
    if (!unitsAsked())
        return trimmedValue(txtNum1);
    // The quantity that 確定 works out from the hedge data as they stand: never the last one worked out, which
    // other units or another holding would weigh wrongly.
    const Hedge hedge = hedgeQuantity();
    if (hedge.refused)
        throw AppError(hedge.refusal);
    return numtext::toFloat(hedge.quantity);
}

Position Tfrm07::CurrentPosition() {
    const double q = optionQuantity();
    const double k = trimmedValue(txtStrike1);
    const double p = trimmedValue(txtPrm1);
    const double s = trimmedValue(txtFuture);
    const double n = trimmedValue(txtFNum);
    // An option contract of U1 units is U1 / U2 of an underlying contract of U2 units: both legs count in units
    // of the underlying's contract, so that their profits add up to the position's. Where the units are equal,
    // or not asked for, the option quantity counts as it stands.
    const double weight = optionContractWeight();
    const bool put = protectivePut();
    Position position;
    position.legs.push_back(Leg{put ? LegKind::LongPut : LegKind::LongCall, q * weight, k, p});
    if (weight != 1)
        position.quantityCaptions = {QString::fromUtf8(kUnderlyingContracts)};
    position.legs.push_back(Leg{put ? LegKind::LongUnderlying : LegKind::ShortUnderlying, n, s, 0});
    position.anchor = std::min(k, s);
    position.upper = std::max(k, s);
    position.chartCodes = put ? QStringList{QStringLiteral("03"), QStringLiteral("98"), QStringLiteral("0701")}
                              : QStringList{QStringLiteral("01"), QStringLiteral("99"), QStringLiteral("0702")};
    return position;
}

void Tfrm07::ShowExplanation() {
    Memo1->clear();
    Memo1->appendPlainText(QStringLiteral("此即所謂的避險方式!"));
    ShowPositionLines();
    if (protectivePut()) {
        Memo1->appendPlainText(QStringLiteral("當手中握有現貨,但基於某種因素不想賣掉現貨,"));
        Memo1->appendPlainText(QStringLiteral("即可買一賣權來規避現貨價格下跌的風險!"));
    } else {
        Memo1->appendPlainText(QStringLiteral("當手中放空現貨,但擔心現貨價格上漲而不想回補現貨,"));
        Memo1->appendPlainText(QStringLiteral("即可買一買權來規避現貨價格上漲的風險!"));
    }
    ShowUnitsLine();
}

void Tfrm07::ShowUnitsLine() {
    // Contracts of unequal units: the table, the charts and the slider box count the option contracts in the
    // underlying's, and say how many of those they make.
    const double weight = optionContractWeight();
    if (weight == 1)
        return;
    const QString quantity = txtNum1->text().trimmed();
    Memo1->appendPlainText(QStringLiteral("權證每口合約%1單位,現貨每口合約%2單位:%3口權證折合%4口現貨合約,"
                                          "表中的損益都以現貨合約的單位計。")
                               .arg(txtUnit1->text().trimmed(), txtUnit2->text().trimmed(), quantity,
                                    underlyingContractsText(trimmedValue(txtNum1) * weight)));
}

StrategyAnalyser::GridFill Tfrm07::GridRows(const Position& position, const LadderProfits& ladder, bool forReport) {
    GridFill fill = StrategyAnalyser::GridRows(position, ladder, forReport);
    if (inUnderlyingContracts(position) && !fill.rows.empty()) {
        const Leg& option = position.legs.front();
        fill.rows.front() = QStringList(kLadderPoints, premiumText(-option.premium * option.quantity));
    }
    return fill;
}

void Tfrm07::ShowSliderValues(double price, const Position& position) {
    StrategyAnalyser::ShowSliderValues(price, position);
    if (inUnderlyingContracts(position))
        SliderEdit(QStringLiteral("txtDNum1"))->setText(underlyingContractsText(position.legs.front().quantity));
}

void Tfrm07::ShowPositionLines() {
    Memo1->appendPlainText(QStringLiteral("買") + txtNum1->text().trimmed() +
                           (protectivePut() ? QStringLiteral("賣權") : QStringLiteral("買權")) +
                           QStringLiteral(",執行價格在") + txtStrike1->text().trimmed() + QStringLiteral("權利金為") +
                           txtPrm1->text().trimmed());
}

QString Tfrm07::ReportWord() {
    return protectivePut() ? QStringLiteral("保護性賣權") : QStringLiteral("保護性買權");
}
