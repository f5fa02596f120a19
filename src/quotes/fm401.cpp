/*
 * Works out a volatility from one underlying's stored prices between two dates and hands it back
 * as text through fm098. The first show fills the underlying list, which also gathers the ids
 * allowed as table names, then takes the newest stored day as the end date and derives the start
 * from it. That order matters, because both table lookups check their id against the gathered set.
 * The query objects belong to fmDb, so each method copies its results out before it reopens the
 * connection.
 */
#include "quotes/fm401.h"

#include "db/frmDb.h"
#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/radiogroup.h"
#include "quotes/quotekit.h"
#include "session/fm98.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Trading days of a year as the volatility figures of this tool have always been annualised.
const double kTradingDaysPerYear = 280;

const QString kVarianceLine = QStringLiteral("歷史價格變異性計算");
const QString kRangeLine = QStringLiteral("歷史價格最高點與最低點波動程度計算");

} // namespace

Tfm0401::Tfm0401(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fm0401"));
    setWindowTitle(QStringLiteral("fm0401"));
    resize(460, 400);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 6);
    txtTitle = ui::makeTitleStrip(QStringLiteral("現貨波動率分析"), this);
    txtTitle->setFixedHeight(28);
    page->addWidget(txtTitle);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 4, 10, 0);
    page->addLayout(body);

    rdsTimeType = new RadioGroup(QStringLiteral("期間"),
                                 {QStringLiteral("年"), QStringLiteral("月"), QStringLiteral("自訂")}, 3, this);
    rdsTimeType->setObjectName(QStringLiteral("rdsTimeType"));
    rdsTimeType->SetItemIndex(0);
    body->addWidget(rdsTimeType);

    auto* dates = new QHBoxLayout;
    dtDate1 = ui::makeDatePicker("dtDate1", QDate::currentDate(), this);
    dtDate2 = ui::makeDatePicker("dtDate2", QDate::currentDate(), this);
    dates->addWidget(dtDate1);
    dates->addWidget(new QLabel(QStringLiteral("∼"), this));
    dates->addWidget(dtDate2);
    dates->addStretch();
    body->addLayout(dates);

    rdsVarType =
        new RadioGroup(QStringLiteral("分析方法"), {QStringLiteral("變異數分析"), QStringLiteral("波段分析")}, 2, this);
    rdsVarType->setObjectName(QStringLiteral("rdsVarType"));
    // Set before the Click connections exist, so the handler cannot run while Memo1 is still
    // unassigned.
    rdsVarType->SetItemIndex(0);
    body->addWidget(rdsVarType);

    cmbStkId = new QComboBox(this);
    cmbStkId->setObjectName(QStringLiteral("cmbStkId"));
    body->addWidget(cmbStkId);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    body->addWidget(Memo1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("確定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    Button3 = new QPushButton(QStringLiteral("離開"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    for (QPushButton* button : {btnOk, Button3}) {
        // Push buttons in a dialog are auto-default, so Enter would click one; switched off, Enter
        // is left to FormKeyPress.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    body->addLayout(buttons);

    connect(btnOk, &QPushButton::clicked, this, &Tfm0401::btnOkClick);
    connect(Button3, &QPushButton::clicked, this, &Tfm0401::Button3Click);
    connect(rdsTimeType, &RadioGroup::Click, this, &Tfm0401::rdsTimeTypeClick);
    connect(rdsVarType, &RadioGroup::Click, this, &Tfm0401::rdsVarTypeClick);
    ui::installKeyPreview(this, [this](QChar& key) { FormKeyPress(key); });
}

void Tfm0401::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_) {
        // Set before the call: if FormActivate throws, a later show does not run it again.
        activated_ = true;
        FormActivate();
    }
}

void Tfm0401::FormActivate() {
    FillUnderlyingCombo(cmbStkId);
    const QString latest = LatestUnderlyingDate();
    if (latest.isEmpty())
        throw AppError(QStringLiteral("現貨「%1」沒有任何價格資料!").arg(fm098->UnderlyingId));
    dtDate2->setDate(numtext::toDate(latest));
    // Needs the end date just set, and periodLine below needs both dates.
    ApplyPeriod();
    SelectUnderlyingItem();
    Memo1->clear();
    Memo1->appendPlainText(periodLine());
    Memo1->appendPlainText(kVarianceLine);
}

QString Tfm0401::periodLine() const {
    return QStringLiteral("您所選擇的現貨波動性乃根據") + numtext::dateText(dtDate1->date()) + QStringLiteral("到") +
           numtext::dateText(dtDate2->date());
}

void Tfm0401::FillUnderlyingCombo(QComboBox* combo) {
    combo->clear();
    underlyingIds_.clear();
    Query& q = fmDb->ADOQuery3;
    q.SetSql(QStringLiteral("SELECT * FROM OpId ORDER BY OpId"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString stockId = q.FieldAsString(QStringLiteral("StkId"));
        // The text starts with the stock id, and later lookups take its first four characters back
        // as the id. Options on the same stock give repeated items but one entry in the set.
        combo->addItem(stockId + QLatin1Char('-') + q.FieldAsString(QStringLiteral("OpName")));
        underlyingIds_.insert(stockId);
    }
    // A combo box selects its first item by itself; this undoes it, so that nothing is chosen
    // until an id matches.
    combo->setCurrentIndex(-1);
    q.connection().Reopen();
}

QString Tfm0401::LatestUnderlyingDate() {
    const QString table = quotes::tableNameOf(fm098->UnderlyingId, underlyingIds_);
    Query& q = fmDb->ADOQuery5;
    q.SetSql(QStringLiteral("SELECT MAX(\"日期\") AS MaxDates FROM %1").arg(table));
    q.Open();
    const QString latest = q.Eof() ? QString() : q.FieldAsString(QStringLiteral("MaxDates"));
    q.connection().Reopen();
    // MAX over an empty table still returns one row, holding NULL, so the text is tested and not
    // only Eof.
    return latest.isEmpty() ? QString() : numtext::dateText(numtext::toDate(latest));
}

// Counts calendar days back from the end date: with the month choice, an end of 31 March gives a
// start of 1 March. The custom choice begins as a single day, for the user to widen.
void Tfm0401::ApplyPeriod() {
    const QDate end = dtDate2->date();
    switch (rdsTimeType->ItemIndex()) {
    case 0:
        dtDate1->setDate(end.addDays(-365));
        break;
    case 1:
        dtDate1->setDate(end.addDays(-30));
        break;
    default:
        dtDate1->setDate(end);
        break;
    }
}

void Tfm0401::SelectUnderlyingItem() {
    int chosen = -1;
    for (int i = 0; i < cmbStkId->count() && chosen < 0; ++i)
        if (cmbStkId->itemText(i).left(4) == fm098->UnderlyingId)
            chosen = i;
    // Stays -1 when no item matches, which leaves the box without a choice.
    cmbStkId->setCurrentIndex(chosen);
}

QString Tfm0401::underlyingTable() const {
    // The box decides, not fm098->UnderlyingId. Without a choice the text is empty and tableNameOf
    // throws AppError.
    return quotes::tableNameOf(cmbStkId->currentText().left(4), underlyingIds_);
}

bool Tfm0401::VarianceVolatility(double& volatility) {
    Query& q = fmDb->ADOQuery5;
    // Each return compares neighbouring rows, so the date order is essential. Both end dates are
    // included.
    q.SetSql(QStringLiteral("SELECT \"收盤價\" FROM %1 WHERE \"日期\" BETWEEN ? AND ? ORDER BY \"日期\"")
                 .arg(underlyingTable()));
    q.AddParam(numtext::isoDate(dtDate1->date()));
    q.AddParam(numtext::isoDate(dtDate2->date()));
    q.Open();
    std::vector<double> closes;
    for (; !q.Eof(); q.Next())
        closes.push_back(q.FieldAsFloat(QStringLiteral("收盤價")));
    q.connection().Reopen();

    // One return takes two closes; with fewer, the divisor m below would be 0 or wrap around.
    if (closes.size() < 2) {
        ui::showMessage(QStringLiteral("期間內的收盤價不足兩筆,無法計算波動率!"));
        return false;
    }
    // A close of 0 is a day without a trade, not a price: on any day of the period, the first and the last
    // included, it would turn into a return of -100 % or a division by 0.
    if (std::any_of(closes.begin(), closes.end(), [](double close) { return close <= 0; })) {
        ui::showMessage(QStringLiteral("期間內有收盤價為0的資料,無法計算波動率!"));
        return false;
    }
    // Simple daily returns, not logarithmic ones.
    double sum = 0, sumOfSquares = 0;
    for (size_t i = 1; i < closes.size(); ++i) {
        const double r = (closes[i] - closes[i - 1]) / closes[i - 1];
        sum += r;
        sumOfSquares += r * r;
    }
    const double m = double(closes.size() - 1);
    // Mean of the squares minus square of the mean. Closes 100, 110, 99 give returns 0.1 and -0.1,
    // a variance of 0.01 and a volatility of 0.1 * sqrt(280), about 1.673. For nearly equal
    // returns rounding can push the difference just below 0, where sqrt would give NaN; fabs
    // prevents that.
    const double variance = std::fabs(sumOfSquares / m - (sum / m) * (sum / m));
    volatility = std::sqrt(variance) * std::sqrt(kTradingDaysPerYear);
    return true;
}

bool Tfm0401::RangeVolatility(double& volatility) {
    Query& q = fmDb->ADOQuery5;
    q.SetSql(QStringLiteral("SELECT MAX(\"最高價\") AS MaxPrice, MIN(\"最低價\") AS MinPrice FROM %1 "
                            "WHERE \"日期\" BETWEEN ? AND ?")
                 .arg(underlyingTable()));
    q.AddParam(numtext::isoDate(dtDate1->date()));
    q.AddParam(numtext::isoDate(dtDate2->date()));
    q.Open();
    // An aggregate without matching rows yields one row of NULLs, so Eof alone would not reveal an
    // empty period.
    const bool none = q.Eof() || q.Field(QStringLiteral("MinPrice")).isNull();
    const double high = none ? 0 : q.FieldAsFloat(QStringLiteral("MaxPrice"));
    const double low = none ? 0 : q.FieldAsFloat(QStringLiteral("MinPrice"));
    q.connection().Reopen();

    if (none) {
        ui::showMessage(QStringLiteral("期間內沒有價格資料,無法計算波動率!"));
        return false;
    }
    if (low == 0) {
        ui::showMessage(QStringLiteral("期間內最低價為0,無法計算波動率!"));
        return false;
    }
    // Not annualised: a high of 120 over a low of 100 gives 0.2 whatever the length of the period.
    volatility = (high - low) / low;
    return true;
}

void Tfm0401::btnOkClick() {
    double volatility = 0;
    const bool computed = rdsVarType->ItemIndex() == 1 ? RangeVolatility(volatility) : VarianceVolatility(volatility);
    // The dialog stays open with its settings, and fm098->HistVolatility is not touched.
    if (!computed)
        return;
    fm098->HistVolatility = numtext::formatFloat(QStringLiteral("0.000"), volatility);
    done(QDialog::Accepted);
}

void Tfm0401::Button3Click() {
    done(QDialog::Rejected);
}

void Tfm0401::rdsTimeTypeClick() {
    ApplyPeriod();
}

void Tfm0401::rdsVarTypeClick() {
    // Rebuilt from scratch, so the period line also picks up dates changed since it was last
    // written.
    Memo1->clear();
    Memo1->appendPlainText(periodLine());
    Memo1->appendPlainText(rdsVarType->ItemIndex() == 1 ? kRangeLine : kVarianceLine);
}

void Tfm0401::FormKeyPress(QChar& key) {
    fm098->EnterToNextControl(this, key);
}
