#include "tools/pricingtool.h"

#include "engine/fm99.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/radiogroup.h"
#include "quotes/fm401.h"
#include "session/fm98.h"
#include "strategies/picking.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace pricing {
namespace {

std::optional<QDate> fixedToday;

} // namespace

// The model divides by these or takes their roots: zero or below is refused before it is asked.
const QString kUnderlyingNotPositive = QStringLiteral("目前現貨價格必須大於0!");
const QString kStrikeNotPositive = QStringLiteral("履約價格必須大於0!");
const QString kTimeNotPositive = QStringLiteral("到期日必須大於0!");
const QString kVolatilityNotPositive = QStringLiteral("現貨價格波動率必須大於0!");

namespace {} // namespace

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

QString ModelEdits::FirstBlank(const QString& dividendMessage) const {
    return pricing::FirstBlank({{S, QStringLiteral("目前現貨價格不得空白!")},
                                {K, QStringLiteral("執行價格不得空白!")},
                                {r, QStringLiteral("無風險利率不得空白!")},
                                {T, QStringLiteral("到期日不得空白!")},
                                {sigma, QStringLiteral("現貨價格波動率不得空白!")},
                                {q, dividendMessage}});
}

QString ModelEdits::FirstNotPositive() const {
    return pricing::FirstNotPositive(
        {{S, kUnderlyingNotPositive}, {K, kStrikeNotPositive}, {T, kTimeNotPositive}, {sigma, kVolatilityNotPositive}});
}

ModelInputs ModelEdits::Read() const {
    ModelInputs in;
    in.S = numtext::toFloat(S->text());
    in.K = numtext::toFloat(K->text());
    in.r = numtext::toFloat(r->text());
    in.T = numtext::toFloat(T->text());
    in.sigma = numtext::toFloat(sigma->text());
    in.q = numtext::toFloat(q->text());
    return in;
}

PickTargets ModelEdits::Targets() const {
    PickTargets targets;
    targets.strike = K;
    targets.underlyingPrice = S;
    targets.timeToExpiry = T;
    targets.dividend = q;
    return targets;
}

} // namespace pricing

using namespace pricing;

PricingTool::PricingTool(const QString& objectName, const QString& caption, QWidget* owner) : QDialog(owner) {
    setObjectName(objectName);
    setWindowTitle(caption);
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    page_ = new QVBoxLayout(this);
    page_->setContentsMargins(4, 0, 4, 4);
    page_->setSpacing(6);
    txtTitle = ui::makeTitleStrip(caption, this);
    page_->addWidget(txtTitle);
    txtOpMsg = new QLineEdit(this);
    txtOpMsg->setObjectName(QStringLiteral("txtOpMsg"));
    txtOpMsg->setReadOnly(true);
    txtOpMsg->setStyleSheet(QStringLiteral("background: black; color: red;"));
    page_->addWidget(txtOpMsg);
}

QLineEdit* PricingTool::AddInput(QGridLayout* grid, int row, const QString& name, const QString& label) {
    return AddInput(grid, row, name, new QLabel(label, grid->parentWidget()));
}

QLineEdit* PricingTool::AddInput(QGridLayout* grid, int row, const QString& name, QWidget* caption) {
    auto* edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(name);
    edit->setMaximumWidth(160);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    ui::onKeyUp(edit, [edit](const QKeyEvent& key) { fm098->NumericKeyFilter(key, edit, QStringLiteral("N")); });
    return edit;
}

QGroupBox* PricingTool::AddModelInputs(const QString& caption, QPushButton* volatilityButton, ModelEdits& edits) {
    auto* box = new QGroupBox(caption, this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    auto* grid = new QGridLayout(box);
    edits.S = AddInput(grid, 0, QStringLiteral("Edit1"), QStringLiteral("目前現貨價格"));
    edits.K = AddInput(grid, 1, QStringLiteral("Edit2"), QStringLiteral("執行價格"));
    edits.r = AddInput(grid, 2, QStringLiteral("Edit3"), QStringLiteral("無風險利率(0<R<1)"));
    edits.T = AddInput(grid, 3, QStringLiteral("Edit4"), QStringLiteral("到期日(一季為0.25)"));
    if (volatilityButton) {
        volatilityButton->setParent(box);
        edits.sigma = AddInput(grid, 4, QStringLiteral("Edit5"), volatilityButton);
    } else {
        edits.sigma = AddInput(grid, 4, QStringLiteral("Edit5"), QStringLiteral("現貨價格波動率"));
    }
    edits.q = AddInput(grid, 5, QStringLiteral("Edit11"), QStringLiteral("標的證券股利(若無則填零)"));
    grid->setColumnStretch(2, 1);
    return box;
}

QLineEdit* PricingTool::AddResult(QGridLayout* grid, int row, const QString& name, const QString& label) {
    auto* caption = new QLabel(label, grid->parentWidget());
    auto* edit = new QLineEdit(grid->parentWidget());
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setMaximumWidth(160);
    edit->setStyleSheet(QStringLiteral("background: aqua; color: black;")); // readable in a disabled box too
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QPushButton* PricingTool::MakeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

Spread* PricingTool::AddGridRow(const QString& gridName, QPushButton* bigger, QPushButton* smaller) {
    auto* row = new QHBoxLayout;
    auto* grid = new Spread(this);
    grid->setObjectName(gridName);
    grid->setMinimumHeight(100);
    row->addWidget(grid, 1);
    auto* sizeButtons = new QVBoxLayout;
    for (QPushButton* button : {bigger, smaller})
        button->setFixedWidth(24);
    sizeButtons->addWidget(bigger);
    sizeButtons->addStretch(1);
    sizeButtons->addWidget(smaller);
    row->addLayout(sizeButtons);
    page_->addLayout(row, 1);
    return grid;
}

QHBoxLayout* PricingTool::AddPanel(std::initializer_list<QPushButton*> buttons) {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(2, 2, 2, 2);
    for (QPushButton* button : buttons)
        layout->addWidget(button);
    layout->addStretch(1);
    page_->addWidget(panel);
    return layout;
}

void PricingTool::EnterMovesFocus() {
    ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
}

int PricingTool::RunModal(QDialog& dialog) {
    const int result = ui::execModal(dialog);
    FormActivate();
    return result;
}

void PricingTool::Tell(const QString& message) {
    ui::showMessage(message);
    FormActivate();
}

bool PricingTool::AcceptModelInputs(const ModelEdits& edits, const QString& dividendMessage) {
    QString message = edits.FirstBlank(dividendMessage);
    if (message.isEmpty())
        message = edits.FirstNotPositive();
    if (message.isEmpty())
        return true;
    Tell(message);
    return false;
}

void PricingTool::ActivateWithHistory(QLineEdit* rate) {
    rate->setText(fm098->SessionRiskFreeRate);
    fm098->CanDoubleColumns = true;
    fm098->CanHalveColumns = false;
}

// ---- Quote pick ----

void PricingTool::PickCommand(const PickTargets& targets) {
    picking::SetPickerFilters(picking::AnyStrike,
                              targets.typeGroup
                                  ? (targets.typeGroup->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("P"))
                                  : QString());
    picking::RunPicker(this, [this](QDialog& picker) { return RunModal(picker); });
    txtOpMsg->setText(BuildPickMessage(targets));
}

QString PricingTool::BuildPickMessage(const PickTargets& targets) {
    const std::optional<TransferRow> quote = TransferRow::Read();
    if (!quote)
        return QString();
    const QString& contractMonth = (*quote)[TransferRow::Month];

    TransferRow described = *quote;
    if (targets.expirySource == ExpirySource::LastTradingDay)
        described.c[TransferRow::Strike] += QStringLiteral(" 到期:") + contractMonth; // the month follows the strike
    const QString line = picking::BuildPickMessage(described, picking::TypeText::Code, picking::Tail::Label);

    targets.strike->setText(quote->strike());
    targets.underlyingPrice->setText(fm098->UnderlyingPrice);
    if (targets.premium) {
        targets.premium->setText(targets.premiumSource == PremiumSource::Settlement ? quote->settlement()
                                                                                    : picking::PremiumOf(*quote));
    }
    const QString expiry = targets.expirySource == ExpirySource::LastTradingDay
                               ? frm99->LastTradeDateOf(contractMonth.left(6))
                               : FixedExpiryDate(contractMonth);
    targets.timeToExpiry->setText(YearsToExpiry(expiry));
    targets.dividend->setText(fm098->DividendText);
    return line;
}

void PricingTool::VolatilityCommand(QLineEdit* volatility) {
    if (fm098->UnderlyingId.isEmpty())
        return;
    Tfm0401 dialog(this);
    RunModal(dialog);
    volatility->setText(fm098->HistVolatility);
}

// ---- Checks and results ----

QString pricing::FirstBlank(std::initializer_list<Required> inputs) {
    for (const Required& input : inputs) {
        if (input.edit->text().trimmed().isEmpty()) {
            input.edit->setFocus();
            return input.message;
        }
    }
    return QString();
}

QString pricing::FirstNotPositive(std::initializer_list<Required> inputs) {
    for (const Required& input : inputs) {
        if (numtext::toFloat(input.edit->text()) <= 0) {
            input.edit->setFocus();
            return input.message;
        }
    }
    return QString();
}

QString PricingTool::NotComputable() {
    return QStringLiteral("輸入的條件無法計算,請檢查輸入資料!");
}

bool PricingTool::AllFinite(std::initializer_list<double> values) {
    for (double value : values)
        if (!std::isfinite(value))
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

// ---- Activation ----

bool PricingTool::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        activated_ = true;
        FormActivate();
    }
    return QDialog::event(event);
}

void PricingTool::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Offscreen a shown window is not always activated; the first activation must still happen.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}
