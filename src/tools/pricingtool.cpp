#include "tools/pricingtool.h"

#include "engine/fm99.h"
#include "platform/error.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/radiogroup.h"
#include "quotes/fm401.h"
#include "session/fm98.h"
#include "strategies/picking.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <optional>

namespace pricing {
namespace {

std::optional<QDate> fixedToday;

// The inputs every tool has. The model divides by S, K, T and sigma or takes their roots: zero or below is
// refused before it is asked.
const Input UnderlyingPrice = {"Edit1", "目前現貨價格", "目前現貨價格不得空白!", "目前現貨價格必須大於0!"};
const Input Strike = {"Edit2", "執行價格", "執行價格不得空白!", "履約價格必須大於0!"};
const Input RiskFreeRate = {"Edit3", "無風險利率(0<R<1)", "無風險利率不得空白!"};
const Input TimeToExpiry = {"Edit4", "到期日(一季為0.25)", "到期日不得空白!", "到期日必須大於0!"};

std::vector<Input> withCommonInputs(const std::vector<Input>& inputs) {
    std::vector<Input> all = {UnderlyingPrice, Strike, RiskFreeRate, TimeToExpiry};
    all.insert(all.end(), inputs.begin(), inputs.end());
    return all;
}

} // namespace

const Input Volatility = {"Edit5", "現貨價格波動率", "現貨價格波動率不得空白!", "現貨價格波動率必須大於0!"};
const Input VolatilityButton = {"Edit5", nullptr, "現貨價格波動率不得空白!", "現貨價格波動率必須大於0!"};
// The model reads a continuous yield (0.016 for 1.6 %), not the NT$ a share paid: the label says so.
const Input Dividend = {"Edit11", kDividendYieldLabel, "標的證券股利率不得空白!"};

QDate Today() {
    return fixedToday ? *fixedToday : QDate::currentDate();
}

void SetToday(const QDate& date) {
    if (date.isValid())
        fixedToday = date;
    else
        fixedToday.reset();
}

QString FixedExpiryDate(const QString& contractMonth) {
    const QString year = contractMonth.left(4);
    const QString month = contractMonth.mid(4, 2);
    // Series expire in the second half of their month; day 28 keeps February a date in every year.
    const QString day = month == QLatin1String("02") ? QStringLiteral("28") : QStringLiteral("30");
    return year + QLatin1Char('/') + month + QLatin1Char('/') + day;
}

QString YearsToExpiry(const QString& expiryDate) {
    const QDate expiry = numtext::toDate(expiryDate);
    const qint64 days = Today().daysTo(expiry);
    return numtext::formatFloat(QStringLiteral("0.00"), double(days) * (1.0 / 365));
}

} // namespace pricing

using namespace pricing;

PricingTool::PricingTool(const ToolLayout& layout, QWidget* owner) : ToolWindow(layout.frame, owner), layout_(layout) {
    layout_.inputs = withCommonInputs(layout.inputs);
    inputBox_ = new QGroupBox(QString::fromUtf8(layout.inputBox), this);
    inputBox_->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(inputBox_);
    if (layout.volatilityButton) {
        volatilityButton_ = ui::namedButton(inputBox_, QLatin1String(layout.volatilityButton),
                                            QString::fromUtf8(layout.volatilityCaption));
        connect(volatilityButton_, &QPushButton::clicked, this, [this] { VolatilityCommand(); });
    }
    int row = 0;
    for (const pricing::Input& input : layout_.inputs) {
        const QString name = QLatin1String(input.name);
        if (input.label) {
            AddInput(grid, row, name, QString::fromUtf8(input.label));
            if (name == QLatin1String("Edit5") && volatilityButton_)
                grid->addWidget(volatilityButton_, row, 2);
        } else {
            AddInput(grid, row, name, volatilityButton_);
        }
        ++row;
    }
    grid->setColumnStretch(3, 1);
    Edit1 = InputEdit("Edit1");
    Edit2 = InputEdit("Edit2");
    Edit3 = InputEdit("Edit3");
    Edit4 = InputEdit("Edit4");

    pickButton_ = ui::namedButton(this, QLatin1String(layout.pick.button), QString::fromUtf8(layout.pick.caption));
    connect(pickButton_, &QPushButton::clicked, this, [this] { PickCommand(); });
}

QLineEdit* PricingTool::InputEdit(const char* name) const {
    return findChild<QLineEdit*>(QLatin1String(name));
}

void PricingTool::FormActivate() {
    // The rate edit takes the session's rate when the window opens and when that rate has changed since; the
    // window becoming active again after a picker, the volatility dialog or a message keeps a typed rate.
    if (rateShown_ && *rateShown_ == fm098->SessionRiskFreeRate)
        return;
    rateShown_ = fm098->SessionRiskFreeRate;
    Edit3->setText(fm098->SessionRiskFreeRate);
}

// ---- Checks -----------------------------------------------------------------------------------------------

QString PricingTool::FirstBlank() const {
    for (const pricing::Input& input : layout_.inputs) {
        QLineEdit* edit = InputEdit(input.name);
        if (edit->text().trimmed().isEmpty()) {
            edit->setFocus();
            return QString::fromUtf8(input.blankMessage);
        }
    }
    return QString();
}

QString PricingTool::FirstNotPositive() const {
    for (const pricing::Input& input : layout_.inputs) {
        if (!input.notPositive)
            continue;
        QLineEdit* edit = InputEdit(input.name);
        if (numtext::toFloat(edit->text()) <= 0) {
            edit->setFocus();
            return QString::fromUtf8(input.notPositive);
        }
    }
    return QString();
}

bool PricingTool::AcceptInputs() {
    QString message = FirstBlank();
    if (message.isEmpty())
        message = FirstNotPositive();
    if (message.isEmpty())
        return true;
    Tell(message);
    return false;
}

double PricingTool::Number(const char* name) const {
    return numtext::toFloat(InputEdit(name)->text());
}

ModelInputs PricingTool::ReadModel() const {
    ModelInputs in;
    in.S = numtext::toFloat(Edit1->text());
    in.K = numtext::toFloat(Edit2->text());
    in.r = numtext::toFloat(Edit3->text());
    in.T = numtext::toFloat(Edit4->text());
    if (QLineEdit* volatility = InputEdit("Edit5"))
        in.sigma = numtext::toFloat(volatility->text());
    in.q = Number(layout_.dividend);
    return in;
}

// ---- Quote pick and volatility ----------------------------------------------------------------------------

void PricingTool::PickCommand() {
    QString optionType;
    if (layout_.pick.typeFromGroup) {
        const auto* types = findChild<RadioGroup*>(QStringLiteral("rds1"));
        optionType = types->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("P");
    }
    picking::SetPickerFilters(picking::AnyStrike, optionType);
    picking::RunPicker(this, [this](QDialog& picker) { return RunModal(picker); });
    txtOpMsg->setText(BuildPickMessage());
}

QString PricingTool::BuildPickMessage() {
    const std::optional<TransferRow> quote = TransferRow::Read();
    if (!quote)
        return QString();
    const Pick& pick = layout_.pick;
    const QString& contractMonth = (*quote)[TransferRow::Month];

    TransferRow described = *quote;
    if (pick.expirySource == ExpirySource::LastTradingDay)
        described.c[TransferRow::Strike] += QStringLiteral(" 到期:") + contractMonth; // the month follows the strike
    const QString line = picking::BuildPickMessage(described, picking::TypeText::Code, picking::Tail::Label);

    Edit2->setText(quote->strike());
    Edit1->setText(fm098->UnderlyingPrice);
    // The picker's type box can be switched: what is priced is the type of the quote picked, so the tool's
    // type group follows the pick, never a put's price taken as a call's.
    if (pick.typeFromGroup)
        findChild<RadioGroup*>(QStringLiteral("rds1"))->SetItemIndex(quote->type() == QLatin1String("P") ? 1 : 0);
    if (pick.premium) {
        InputEdit(pick.premium)
            ->setText(pick.premiumSource == PremiumSource::Settlement ? quote->settlement()
                                                                      : picking::PremiumOf(*quote));
    }
    const QString expiry = pick.expirySource == ExpirySource::LastTradingDay
                               ? frm99->LastTradeDateOf(contractMonth.left(6))
                               : FixedExpiryDate(contractMonth);
    Edit4->setText(YearsToExpiry(expiry));
    // The picker hands over a dividend in NT$ a share; the model reads a yield.
    InputEdit(layout_.dividend)->setText(picking::DividendYield());
    return line;
}

void PricingTool::VolatilityCommand() {
    if (fm098->UnderlyingId.isEmpty())
        return;
    Tfm0401 dialog(this);
    // Only a volatility confirmed with 確定 replaces what the edit holds; 離開 leaves it as it was.
    if (RunModal(dialog) == QDialog::Accepted)
        InputEdit("Edit5")->setText(fm098->HistVolatility);
}

// ---- Results ----------------------------------------------------------------------------------------------

QString PricingTool::NotComputable() {
    return NotComputableError().message();
}

bool PricingTool::AllShowable(std::initializer_list<double> values) {
    for (double value : values)
        if (!numtext::isShowable(value))
            return false;
    return true;
}

void PricingTool::SetupHistoryGrid(Spread* grid, const QStringList& titles) {
    grid->SetMaxCols(int(titles.size()));
    grid->SetMaxRows(0);
    for (int col = 1; col <= int(titles.size()); ++col) {
        grid->SetText(col, 0, titles[col - 1]);
        grid->SetColWidth(col, 11);
    }
    grid->SetColWidth(0, 4);
}

void PricingTool::AddHistoryRow(Spread* grid, int row, std::initializer_list<double> inputs,
                                const QStringList& results) {
    grid->SetMaxRows(row);
    int col = 1;
    for (double input : inputs)
        grid->SetText(col++, row, numtext::general(input));
    for (const QString& result : results)
        grid->SetText(col++, row, result);
}
