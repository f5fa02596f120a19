#include "quotes/fm206.h"

#include "db/frmDb.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/radiogroup.h"
#include "quotes/quotekit.h"
#include "quotes/quoterows.h"
#include "quotes/transferrow.h"
#include "session/fm98.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>
#include <array>

namespace {

const QString kAny = QStringLiteral("不限");
const QString kCall = QStringLiteral("買權");
const QString kPut = QStringLiteral("賣權");
// The strike comparisons of the condition box, by item index; item 5 is 不限 (no strike condition).
const std::array<const char*, 5> kStrikeOperators = {"=", ">", "<", ">=", "<="};
const int kNoStrikeCondition = 5;
// The design date of the date pickers: what a new board shows until an option or a pick sets them.
const QDate kDesignDate(2003, 2, 26);

const char* const kGridTitles[] = {"日期",   "權證別", "到期日", "屨約價", "開盤價", "最高價", "最低價",
                                   "收盤價", "結算價", "成交量", "未平倉", "漲跌",   "漲跌%"};

int screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 1024;
}

QLineEdit* makeRedDisplay(const char* name, QWidget* parent, bool readOnly = true) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(readOnly);
    edit->setStyleSheet(QStringLiteral("color: red;"));
    return edit;
}

QComboBox* makeCombo(const char* name, const QStringList& items, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    combo->setCurrentIndex(-1);
    return combo;
}

} // namespace

Tfm0206::Tfm0206(QWidget* owner) : Tfm0206(owner, Mode::Board) {}

Tfm0206::Tfm0206(QWidget* owner, Mode mode) : QDialog(owner), mode_(mode) {
    setObjectName(picking() ? QStringLiteral("fm0205") : QStringLiteral("fm0206"));
    setWindowTitle(objectName());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);
    buildControls();
    ui::installKeyPreview(this, [this](QChar& key) { FormKeyPress(key); });
}

void Tfm0206::buildControls() {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(4);
    txtTitle = ui::makeTitleStrip(QStringLiteral("台股選擇權行情看板"), this);
    txtTitle->setFixedHeight(28);
    page->addWidget(txtTitle);

    auto* filters = new QHBoxLayout;
    filters->setContentsMargins(6, 0, 6, 0);
    page->addLayout(filters);

    auto* optionGroup = new QGroupBox(QStringLiteral("權證名稱"), this);
    auto* optionLayout = new QHBoxLayout(optionGroup);
    cmbOpType = makeCombo("cmbOpType", {kCall, kPut, kAny}, optionGroup);
    cmbOpId = makeCombo("cmbOpId", {}, optionGroup);
    cmbOpId->setMinimumContentsLength(14);
    optionLayout->addWidget(cmbOpType);
    optionLayout->addWidget(cmbOpId);
    filters->addWidget(optionGroup);

    auto* strikeGroup = new QGroupBox(QStringLiteral("屨約價"), this);
    auto* strikeLayout = new QHBoxLayout(strikeGroup);
    cmbCondition = makeCombo("cmbCondition", {"=", ">", "<", ">=", "<=", kAny}, strikeGroup);
    txtEp = new QLineEdit(strikeGroup);
    txtEp->setObjectName(QStringLiteral("txtEp"));
    txtEp->setMaximumWidth(80);
    strikeLayout->addWidget(cmbCondition);
    strikeLayout->addWidget(txtEp);
    filters->addWidget(strikeGroup);

    // Contract years from the first year of the market's options to the year after this one.
    QStringList years;
    for (int year = 2001; year <= QDate::currentDate().year() + 1; ++year)
        years << QString::number(year);
    years << kAny;
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months << QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    months << kAny;
    auto* expiryGroup = new QGroupBox(QStringLiteral("到期時間"), this);
    auto* expiryLayout = new QHBoxLayout(expiryGroup);
    cmbYYYY = makeCombo("cmbYYYY", years, expiryGroup);
    cmbMM = makeCombo("cmbMM", months, expiryGroup);
    expiryLayout->addWidget(cmbYYYY);
    expiryLayout->addWidget(cmbMM);
    filters->addWidget(expiryGroup);

    auto* dates = new QGridLayout;
    dtDate1 = ui::makeDatePicker("dtDate1", kDesignDate, this);
    dtDate2 = ui::makeDatePicker("dtDate2", kDesignDate, this);
    dates->addWidget(new QLabel(QStringLiteral("起始日期  "), this), 0, 0);
    dates->addWidget(dtDate1, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("起迄日期"), this), 1, 0);
    dates->addWidget(dtDate2, 1, 1);
    filters->addLayout(dates);

    auto* orderLayout = new QVBoxLayout;
    orderLayout->addWidget(new QLabel(QStringLiteral("排序條件"), this));
    cmbOrder =
        makeCombo("cmbOrder", {QStringLiteral("交易日期"), QStringLiteral("到期時間"), QStringLiteral("屨約價")}, this);
    orderLayout->addWidget(cmbOrder);
    filters->addLayout(orderLayout);

    if (picking()) {
        rdsPrmType =
            new RadioGroup(QStringLiteral("權利金依據"), {QStringLiteral("結算價"), QStringLiteral("收盤價")}, 1, this);
        rdsPrmType->setObjectName(QStringLiteral("rdsPrmType"));
        rdsPrmType->SetItemIndex(0);
        filters->addWidget(rdsPrmType);
    }

    btnOk = new QPushButton(QStringLiteral("確定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    Button1 = new QPushButton(QStringLiteral("離開"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* button : {btnOk, Button1}) {
        button->setAutoDefault(false);
        filters->addWidget(button);
    }
    filters->addStretch();

    auto* underlying = new QHBoxLayout;
    underlying->setContentsMargins(6, 0, 6, 0);
    txtDate = makeRedDisplay("txtDate", this);
    txtStkId = makeRedDisplay("txtStkId", this);
    txtStkPrice = makeRedDisplay("txtStkPrice", this);
    txtD = makeRedDisplay("txtD", this, false);
    txtDate->setMaximumWidth(110);
    txtStkId->setMinimumWidth(180);
    underlying->addWidget(txtDate);
    underlying->addWidget(txtStkId);
    underlying->addWidget(new QLabel(QStringLiteral("現貨價格"), this));
    underlying->addWidget(txtStkPrice);
    underlying->addWidget(new QLabel(QStringLiteral("股  利"), this));
    underlying->addWidget(txtD);
    underlying->addStretch();
    page->addLayout(underlying);

    vaSpread1 = new Spread(this);
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vaSpread1->setSelectionMode(QAbstractItemView::NoSelection);
    vaSpread1->SetUserColumnResize(true);
    vaSpread1->setStyleSheet(QStringLiteral("QTableView { background-color: black; color: white; "
                                            "gridline-color: #505050; }"));
    if (picking()) {
        // The picker's board shows its rows without vertical lines.
        vaSpread1->SetGridShowVert(false);
        vaSpread1->setStyleSheet(vaSpread1->styleSheet() +
                                 QStringLiteral(" QTableView::item { border-bottom: 1px solid #505050; }"));
    }
    page->addWidget(vaSpread1);
    page->addStretch();

    connect(btnOk, &QPushButton::clicked, this, &Tfm0206::btnOkClick);
    connect(Button1, &QPushButton::clicked, this, &Tfm0206::Button1Click);
    connect(cmbOpId, &QComboBox::activated, this, &Tfm0206::cmbOpIdClick);
    connect(cmbCondition, &QComboBox::activated, this, &Tfm0206::cmbConditionClick);
    connect(vaSpread1, &Spread::Click, this, &Tfm0206::vaSpread1_Click);
}

int Tfm0206::QuoteGridHeight(int screenWidth) {
    if (screenWidth >= 1024)
        return 580;
    if (screenWidth >= 800)
        return 400;
    return 300;
}

void Tfm0206::SizeGrid(int screenWidth) {
    const int height = QuoteGridHeight(screenWidth);
    vaSpread1->setFixedHeight(height);
    vaSpread1->resize(vaSpread1->width(), height);
}

void Tfm0206::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window is activated once, as it opens: the filters it restores are then the user's to change, and
    // neither a message box nor a switch to another program throws them away.
    if (!activated_) {
        activated_ = true;
        FormActivate();
    }
}

void Tfm0206::reject() {}

void Tfm0206::FormActivate() {
    if (picking())
        TransferRow::Clear();
    vaSpread1->SetMaxRows(0);
    SetupQuoteGrid();
    FillOptionCombo(cmbOpId);
    RestorePickFilter();
    // Set after the query of the restore: the first query of a new window finds no order chosen.
    cmbOrder->setCurrentIndex(0);
    SizeGrid(screenWidth());
}

void Tfm0206::FillOptionCombo(QComboBox* combo) {
    combo->clear();
    optionIds_.clear();
    underlyingIds_.clear();
    Query& q = fmDb->ADOQuery3;
    q.SetSql(QStringLiteral("SELECT * FROM OpId ORDER BY OpId"));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QString id = q.FieldAsString(QStringLiteral("OpId"));
        combo->addItem(id + QLatin1Char('-') + q.FieldAsString(QStringLiteral("OpName")));
        optionIds_.insert(id);
        underlyingIds_.insert(q.FieldAsString(QStringLiteral("StkId")));
    }
    combo->setCurrentIndex(-1);
    q.connection().Reopen();
}

void Tfm0206::SetupQuoteGrid() {
    vaSpread1->SetMaxCols(13);
    vaSpread1->SetColWidth(0, 3);
    for (int col = 1; col <= 13; ++col) {
        vaSpread1->SetColWidth(col, col == 1 ? 12 : col <= 11 ? 6 : 8);
        vaSpread1->SetText(col, 0, QString::fromUtf8(kGridTitles[col - 1]));
    }
    // The header row: black on grey, centred.
    vaSpread1->SetBlockMode(false);
    vaSpread1->SetCol(-1);
    vaSpread1->SetRow(0);
    vaSpread1->SetBackColor(Spread::rgb(192, 192, 192));
    vaSpread1->SetForeColor(Spread::rgb(0, 0, 0));
    vaSpread1->SetTextAlignment(Qt::AlignCenter);
}

QString Tfm0206::chosenOptionId() const {
    return cmbOpId->currentText().trimmed().left(3);
}

void Tfm0206::setBothDates(const QString& dateText) {
    const QDate date = numtext::toDate(dateText);
    dtDate1->setDate(date);
    dtDate2->setDate(date);
}

void Tfm0206::RestorePickFilter() {
    const int condition = fm098->StrikeCondition;
    cmbCondition->setCurrentIndex(condition >= 0 && condition <= kNoStrikeCondition ? condition : -1);
    cmbYYYY->setCurrentIndex(cmbYYYY->count() - 1);
    cmbMM->setCurrentIndex(cmbMM->count() - 1);

    int chosen = -1;
    const QString& wanted = fm098->PickOpId;
    if (!wanted.isEmpty()) {
        for (int i = 0; i < cmbOpId->count() && chosen < 0; ++i) {
            // The picker takes an option id or a whole list item; the board only a whole list item.
            const bool same =
                picking() ? cmbOpId->itemText(i).left(3) == wanted.left(3) : cmbOpId->itemText(i) == wanted;
            if (same)
                chosen = i;
        }
    }
    cmbOpId->setCurrentIndex(chosen);

    if (fm098->PickOptType == QLatin1String("C"))
        cmbOpType->setCurrentIndex(0);
    else if (fm098->PickOptType == QLatin1String("P"))
        cmbOpType->setCurrentIndex(1);
    else
        cmbOpType->setCurrentIndex(2);

    if (condition == kNoStrikeCondition)
        txtEp->clear();
    else if (!fm098->PickStrike.isEmpty())
        txtEp->setText(fm098->PickStrike);

    if (!fm098->PickDate.isEmpty()) {
        setBothDates(fm098->PickDate);
    } else if (picking()) {
        // Without a date the picker opens on the latest trade date of the chosen option, or of the first
        // listed one when nothing was asked for.
        QString optionId;
        if (chosen >= 0)
            optionId = cmbOpId->itemText(chosen).left(3);
        else if (wanted.isEmpty() && cmbOpId->count() > 0)
            optionId = cmbOpId->itemText(0).left(3);
        const QString latest = optionId.isEmpty() ? QString() : LatestTradeDate(optionId);
        if (latest.isEmpty())
            return; // an option without stored quotes: the dates stay and there is nothing to query
        setBothDates(latest);
    }

    if (!cmbOpId->currentText().trimmed().isEmpty() && !cmbOpType->currentText().trimmed().isEmpty())
        RunQuoteQuery();
}

void Tfm0206::RunQuoteQuery() {
    const QString table = quotes::tableNameOf(chosenOptionId(), optionIds_);
    QString sql = QStringLiteral("SELECT * FROM %1 WHERE Dates BETWEEN ? AND ?").arg(table);
    std::vector<QVariant> params{numtext::isoDate(dtDate1->date()), numtext::isoDate(dtDate2->date())};

    const QString type = cmbOpType->currentText();
    if (type == kCall || type == kPut) {
        sql += QStringLiteral(" AND Types = ?");
        params.emplace_back(type == kCall ? QStringLiteral("C") : QStringLiteral("P"));
    }
    const QString year = cmbYYYY->currentText().trimmed();
    const QString month = cmbMM->currentText().trimmed();
    if (!year.isEmpty() && !month.isEmpty() && year != kAny && month != kAny) {
        sql += QStringLiteral(" AND Months = ?");
        params.emplace_back(year + month);
    }
    const int condition = cmbCondition->currentIndex();
    const QString strike = txtEp->text().trimmed();
    if (condition >= 0 && condition < kNoStrikeCondition && !strike.isEmpty()) {
        sql += QStringLiteral(" AND EP %1 ?").arg(QLatin1String(kStrikeOperators[condition]));
        params.emplace_back(numtext::toFloat(strike));
    }
    switch (cmbOrder->currentIndex()) {
    case 0:
        sql += QStringLiteral(" ORDER BY Types, Dates");
        break;
    case 1:
        sql += QStringLiteral(" ORDER BY Types, Months");
        break;
    default:
        sql += QStringLiteral(" ORDER BY Types, EP");
        break;
    }

    Query& q = fmDb->ADOQuery3;
    q.SetSql(sql);
    q.SetParams(std::move(params));
    std::unique_ptr<QuoteRows> rows;
    try {
        q.Open();
        rows = QuoteRows::Read(q);
    } catch (...) {
        // A failed statement or a row that cannot be read leaves an empty board, never the previous quotes.
        vaSpread1->SetMaxRows(0);
        q.connection().Reopen();
        throw;
    }
    vaSpread1->SetDataRows(std::move(rows));
    q.connection().Reopen();
}

QString Tfm0206::LatestTradeDate(const QString& optionId) {
    Query& q = fmDb->ADOQuery3;
    q.SetSql(QStringLiteral("SELECT MAX(Dates) AS MaxDates FROM %1").arg(quotes::tableNameOf(optionId, optionIds_)));
    q.Open();
    const QString latest = q.Eof() ? QString() : q.FieldAsString(QStringLiteral("MaxDates"));
    q.connection().Reopen();
    return latest.isEmpty() ? QString() : numtext::dateText(numtext::toDate(latest));
}

QString Tfm0206::UnderlyingName() {
    Query& q = fmDb->ADOQuery3;
    q.SetSql(QStringLiteral("SELECT * FROM OpId WHERE OpId = ?"));
    q.AddParam(chosenOptionId());
    q.Open();
    QString line = QStringLiteral("-");
    if (!q.Eof())
        line = q.FieldAsString(QStringLiteral("StkId")) + QLatin1Char('-') + q.FieldAsString(QStringLiteral("OpName"));
    q.connection().Reopen();
    return line;
}

QString Tfm0206::UnderlyingClose(const QString& date) {
    const QString underlyingId = txtStkId->text().trimmed().left(4);
    const QString table = quotes::tableNameOf(underlyingId, underlyingIds_);
    Query& q = fmDb->ADOQuery5;
    q.SetSql(QStringLiteral("SELECT \"收盤價\" FROM %1 WHERE \"日期\" = ?").arg(table));
    q.AddParam(numtext::isoDate(numtext::toDate(date)));
    q.Open();
    const double close = q.Eof() ? 0.0 : q.FieldAsFloat(QStringLiteral("收盤價"));
    q.connection().Reopen();
    // Shared only once the look-up succeeded: an underlying without a daily table keeps the last one.
    fm098->UnderlyingId = underlyingId;
    return numtext::formatFloat(QStringLiteral("0.00"), close);
}

QString Tfm0206::DividendOf(const QString& optionId) {
    // The dividends paid in the year before the quotes' end date: what the pricing tools take with a pick, and
    // what the board shows beside the same quotes.
    Query& q = fmDb->ADOQuery4;
    q.SetSql(QStringLiteral("SELECT * FROM StkD WHERE OpId = ? AND Years = ?"));
    q.AddParam(optionId);
    q.AddParam(QStringLiteral("%1").arg(dtDate2->date().year() - 1, 4, 10, QLatin1Char('0')));
    q.Open();
    double dividend = 0;
    if (!q.Eof())
        dividend = q.FieldAsFloat(QStringLiteral("D1")) + q.FieldAsFloat(QStringLiteral("D2")) +
                   q.FieldAsFloat(QStringLiteral("D3"));
    q.connection().Reopen();
    return numtext::formatFloat(QStringLiteral("0.00"), dividend);
}

void Tfm0206::fillUnderlyingLine() {
    txtStkId->setText(UnderlyingName());
}

void Tfm0206::btnOkClick() {
    if (cmbOpId->currentText().trimmed().isEmpty()) {
        ui::showMessage(QStringLiteral("請選擇權證名稱"));
        cmbOpId->setFocus();
        return;
    }
    if (dtDate1->date() > dtDate2->date()) {
        // No trade date lies in a reversed range: say so rather than show an empty board as if nothing traded.
        vaSpread1->SetMaxRows(0);
        ui::showMessage(QStringLiteral("起始日期不得晚於起迄日期!"));
        dtDate1->setFocus();
        return;
    }
    if (!picking()) {
        const QString start = numtext::dateText(dtDate1->date());
        txtDate->setText(start);
        // The underlying line follows the chosen option, also when the option was preselected on opening.
        fillUnderlyingLine();
        txtStkPrice->setText(UnderlyingClose(start));
    }
    RunQuoteQuery();
    // The end date may have moved into another year since the option was chosen.
    showDividend();
}

void Tfm0206::Button1Click() {
    if (!picking()) {
        done(QDialog::Rejected);
        return;
    }
    const ui::Answer answer = ui::messageBox(QStringLiteral("您還未選取任何選擇權,確定要離開嗎?"),
                                             QStringLiteral("確認框"), ui::Buttons::YesNo, ui::Icon::Question);
    if (answer == ui::Answer::Yes)
        done(QDialog::Rejected);
    else
        ui::showMessage(QStringLiteral("請選擇權證名稱,再按確定!"));
}

void Tfm0206::cmbOpIdClick() {
    if (!picking()) {
        // The board moves both dates to the option's latest trade date; an option without stored quotes
        // keeps the dates.
        const QString latest = LatestTradeDate(chosenOptionId());
        if (!latest.isEmpty())
            setBothDates(latest);
    }
    const QString start = numtext::dateText(dtDate1->date());
    fillUnderlyingLine();
    txtStkPrice->setText(UnderlyingClose(start));
    fm098->UnderlyingPrice = txtStkPrice->text().trimmed();
    showDividend();
    txtDate->setText(start);
}

void Tfm0206::showDividend() {
    txtD->setText(DividendOf(chosenOptionId()));
    fm098->DividendText = txtD->text().trimmed();
}

void Tfm0206::cmbConditionClick() {
    if (cmbCondition->currentIndex() == kNoStrikeCondition)
        txtEp->clear();
}

void Tfm0206::vaSpread1_Click(int /*col*/, int row) {
    if (row < 1 || row > vaSpread1->MaxRows())
        return;
    const QString tradeDate = vaSpread1->Text(1, row);
    // Every look-up comes first: a quote whose underlying cannot be read is no pick, and the transfer row and
    // the shared fields keep what they held.
    fillUnderlyingLine();
    txtStkPrice->setText(UnderlyingClose(tradeDate));
    if (picking()) {
        // The board's columns 1..13 are the transfer row's columns 2..14 after the option entry.
        TransferRow transfer;
        transfer.c[TransferRow::OptionEntry] = cmbOpId->currentText().trimmed();
        for (int col = 1; col < TransferRow::kColumns; ++col)
            transfer.c[col + 1] = vaSpread1->Text(col, row);
        transfer.Write();
    }
    fm098->UnderlyingPrice = txtStkPrice->text().trimmed();
    txtDate->setText(tradeDate);
    if (picking()) {
        // The picked quote's own dividend: a picker opened on a preset option saw no option change, and what an
        // earlier board or picker left would be priced against this quote's underlying.
        showDividend();
        fm098->PremiumBasis = rdsPrmType->ItemIndex() == 1 ? QStringLiteral("2") : QStringLiteral("1");
        done(QDialog::Accepted);
    }
}

void Tfm0206::FormKeyPress(QChar& key) {
    fm098->EnterToNextControl(this, key);
}
