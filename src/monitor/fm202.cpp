/*
 * Maintains the rows of OpWatch through a grid and a single form of edits. FormActivate lists the
 * rows and empties the form; a double-click or a picked quote fills the edits, and the add, change
 * and delete buttons validate them, run one SQL statement and list the table again. Reads go
 * through the one query fmDb->ADOQuery1, so a result has to be read out before another method
 * closes it. The underlying's id, the pick and the calculated volatility pass through fields of
 * fm098.
 */
#include "monitor/fm202.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "monitor/watchlist.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statuspanels.h"
#include "quotes/fm401.h"
#include "session/fm98.h"
#include "session/reservedrow.h"
#include "strategies/picking.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <memory>

namespace {

// Titles of grid columns 1 to 12, so column n takes entry n - 1. FillWatchGrid writes the cells
// and vaSpread1DblClick reads them back in this same order, which is not the column order of
// OpWatch: a change here has to be made in all three places.
const char* const kGridTitles[] = {"權證代號", "權證名稱", "型別",   "現貨價格", "執行價格", "權證價格",
                                   "到期日",   "波動率",   "股利率", "執行比率", "利率",     "監看"};

} // namespace

Tfm0202::Tfm0202(QWidget* owner)
    : ui::TitledPage(owner, QStringLiteral("fm0202"), QStringLiteral("選擇權監看基本資料管理"),
                     QStringLiteral("選擇權監看基本資料管理")) {
    buildControls();

    connect(btnAdd, &QPushButton::clicked, this, &Tfm0202::btnAddClick);
    connect(btnUpdate, &QPushButton::clicked, this, &Tfm0202::btnUpdateClick);
    connect(btnDelete, &QPushButton::clicked, this, &Tfm0202::btnDeleteClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tfm0202::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &Tfm0202::btnExitClick);
    connect(cmbGetOpt, &QPushButton::clicked, this, &Tfm0202::cmbGetOptClick);
    connect(btnVar, &QPushButton::clicked, this, &Tfm0202::btnVarClick);
    connect(btnGrid1B, &QPushButton::clicked, this, &Tfm0202::btnGrid1BClick);
    connect(btnGrid1S, &QPushButton::clicked, this, &Tfm0202::btnGrid1SClick);
    connect(vaSpread1, &Spread::Click, this, &Tfm0202::vaSpread1_Click);
    connect(vaSpread1, &Spread::DblClick, this, &Tfm0202::vaSpread1DblClick);
    for (QLineEdit* edit : {txtS, txtX, txtR, txtV, txtD, txtRatio, txtP})
        fm098->FilterNumericEdit(edit);
    ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
}

void Tfm0202::buildControls() {
    QVBoxLayout* page = Page();

    txtOpId = ui::namedEdit(this, QStringLiteral("txtOpId"));
    txtOpName = ui::namedEdit(this, QStringLiteral("txtOpName"));
    rdsOpType =
        new RadioGroup(QStringLiteral("型別"), {QStringLiteral("買權(Call)"), QStringLiteral("賣權(Put)")}, 2, this);
    rdsOpType->setObjectName(QStringLiteral("rdsOpType"));
    // The index itself is what OpType stores: 0 for a call, 1 for a put.
    rdsOpType->SetItemIndex(0);
    DtDate = ui::makeDatePicker("DtDate", QDate::currentDate(), this);
    txtS = ui::namedEdit(this, QStringLiteral("txtS"));
    txtX = ui::namedEdit(this, QStringLiteral("txtX"));
    txtR = ui::namedEdit(this, QStringLiteral("txtR"));
    txtV = ui::namedEdit(this, QStringLiteral("txtV"));
    txtD = ui::namedEdit(this, QStringLiteral("txtD"));
    txtRatio = ui::namedEdit(this, QStringLiteral("txtRatio"));
    txtP = ui::namedEdit(this, QStringLiteral("txtP"));
    rdsAddWatch = new RadioGroup(QStringLiteral("是否加入監看"), {QStringLiteral("是"), QStringLiteral("否")}, 2, this);
    rdsAddWatch->setObjectName(QStringLiteral("rdsAddWatch"));
    // Index 0 means yes, so a watched row is stored with AddWatch '0', the value the monitor
    // window selects on.
    rdsAddWatch->SetItemIndex(0);
    cmbGetOpt = ui::namedButton(this, QStringLiteral("cmbGetOpt"), QStringLiteral("權證選取"));
    btnVar = ui::namedButton(this, QStringLiteral("btnVar"), QStringLiteral("波動率計算"));

    // Three columns of labelled edits, the two choice groups and the two helper buttons beside them.
    auto* form = new QGridLayout;
    form->setContentsMargins(10, 6, 10, 6);
    const std::pair<const char*, QWidget*> fields[] = {
        {"權證代號", txtOpId},
        {"權證名稱", txtOpName},
        {"到期日(一季為0.25)", DtDate},
        {"現貨價格", txtS},
        {"執行價格", txtX},
        {"無風險利率(0<R<1)", txtR},
        {"現貨價格波動率", txtV},
        // Stored as the monitor's q, a yield (0.016 for 1.6 %), not the NT$ a share paid.
        {"標的證券股利率(若無則填零)", txtD},
        {"執行比率", txtRatio},
        {"權證價格", txtP},
    };
    int index = 0;
    for (const auto& [label, field] : fields) {
        // Three label and edit pairs to a row, two grid columns to a pair: the fifth field (index
        // 4) lands in row 1, column 2. The tenth and last (index 9) takes row 3, columns 0 and 1,
        // which leaves columns 2 to 5 of that row for the two choice groups.
        const int row = index / 3, col = (index % 3) * 2;
        form->addWidget(new QLabel(QString::fromUtf8(label), this), row, col);
        form->addWidget(field, row, col + 1);
        ++index;
    }
    form->addWidget(rdsOpType, 3, 2, 1, 2);
    form->addWidget(rdsAddWatch, 3, 4, 1, 2);
    auto* helpers = new QHBoxLayout;
    helpers->addWidget(cmbGetOpt);
    helpers->addWidget(btnVar);
    helpers->addStretch();
    form->addLayout(helpers, 4, 0, 1, 6);
    page->addLayout(form);

    vaSpread1 = new Spread(this);
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->SetMaxCols(12);
    vaSpread1->SetMaxRows(0);
    for (int col = 1; col <= 12; ++col) {
        vaSpread1->SetText(col, 0, QString::fromUtf8(kGridTitles[col - 1]));
        vaSpread1->SetColWidth(col, 9);
    }
    vaSpread1->SetColWidth(0, 4);
    // The warrant's id tells the rows apart: it stays in view while the other columns scroll.
    vaSpread1->SetColsFrozen(1);
    page->addWidget(vaSpread1, 1);

    auto* panel = new QHBoxLayout;
    panel->setContentsMargins(10, 0, 10, 4);
    btnGrid1B = ui::namedButton(this, QStringLiteral("btnGrid1B"), QStringLiteral("大"));
    btnGrid1S = ui::namedButton(this, QStringLiteral("btnGrid1S"), QStringLiteral("小"));
    btnAdd = ui::namedButton(this, QStringLiteral("btnAdd"), QStringLiteral("新增"));
    btnUpdate = ui::namedButton(this, QStringLiteral("btnUpdate"), QStringLiteral("修改"));
    btnDelete = ui::namedButton(this, QStringLiteral("btnDelete"), QStringLiteral("刪除"));
    btnCancel = ui::namedButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    btnExit = ui::namedButton(this, QStringLiteral("btnExit"), QStringLiteral("離開"));
    panel->addWidget(btnGrid1B);
    panel->addWidget(btnGrid1S);
    panel->addStretch();
    for (QPushButton* button : {btnAdd, btnUpdate, btnDelete, btnCancel, btnExit})
        panel->addWidget(button);
    page->addLayout(panel);

    StatusBar1 = new StatusPanels({200, 50}, this);
    page->addWidget(StatusBar1);
}

// The list is filled before the form is cleared, so the window starts in the browsing state, with
// change and delete disabled until a row is loaded.
void Tfm0202::FormActivate() {
    fm098->CanDoubleColumns = true;
    fm098->CanHalveColumns = false;
    ListWatchedWarrants();
    ClearWatchForm();
}

void Tfm0202::tell(const QString& text) {
    ui::showMessage(text);
}

// Shows a dialog and hands its result code back to the caller, which decides whether anything is
// taken over from it.
int Tfm0202::runModal(QDialog& dialog) {
    const int result = ui::execModal(dialog);
    // Back from the picker or the volatility dialog the list is read again, but what the user typed stays:
    // the picked quote and the volatility complete the form, they do not start it afresh.
    ListWatchedWarrants();
    return result;
}

// Browsing means that no stored row is loaded in the edits, so there is nothing to change or
// delete. Adding is possible in both states because btnAddClick makes its own key.
void Tfm0202::setBrowsing(bool browsing) {
    btnAdd->setEnabled(true);
    btnUpdate->setEnabled(!browsing);
    btnDelete->setEnabled(!browsing);
}

// The due date and the two choice groups are not reset and keep their last values. The rate is set
// after the loop because the loop empties txtR too.
void Tfm0202::ClearWatchForm() {
    for (QLineEdit* edit : {txtOpId, txtOpName, txtX, txtP, txtV, txtD, txtR, txtS, txtRatio})
        edit->clear();
    setBrowsing(true);
    txtR->setText(fm098->SessionRiskFreeRate);
}

// Finds the largest numeric key and lets monitor::nextWatchKey derive the next one. The cast makes
// the comparison numeric: as text '9' would beat '10'. The GLOB test drops a key such as '12A',
// and the empty key needs its own condition because it contains no non-digit and would pass that
// test.
QString Tfm0202::NextWatchId() {
    Query& q = fmDb->ADOQuery1;
    q.Close();
    // Only all-digit keys count: a reserved or hand-made key never stops an add.
    q.SetSql(QStringLiteral("SELECT MAX(CAST(OpId AS INTEGER)) AS MaxOpId FROM OpWatch "
                            "WHERE OpId <> '' AND OpId NOT GLOB '*[^0-9]*'"));
    q.Open();
    // MAX gives one row even when no key qualifies, with NULL in it. The text is taken out before
    // Reopen ends the result.
    const QString largest = q.Eof() ? QString() : q.FieldAsString(QStringLiteral("MaxOpId"));
    q.connection().Reopen();
    return monitor::nextWatchKey(largest);
}

// Two rows count as the same warrant when name, strike, due date and type all agree; the key,
// prices, volatility and ratio play no part. A result of false makes btnAddClick refuse the add.
bool Tfm0202::IsNewWatchedWarrant() {
    // A blank strike matches no stored warrant: the validation after this names it.
    if (txtX->text().trimmed().isEmpty())
        return true;
    const double strike = numtext::toFloat(txtX->text());
    // A pick names the calls and the puts of an option alike: a call and a put of one series are two warrants.
    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql(QStringLiteral("SELECT count(*) AS counts FROM OpWatch "
                            "WHERE OpName = ? AND Strikes = ? AND DueDates = ? AND OpType = ?"));
    // The values follow the order of the question marks. The date and type go in the same form as
    // watchValues stores them, ISO text and the index as text, otherwise equal warrants would not
    // match.
    q.SetParams({txtOpName->text().trimmed(), strike, numtext::isoDate(DtDate->date()),
                 QString::number(rdsOpType->ItemIndex())});
    q.Open();
    return q.FieldAsString(QStringLiteral("counts")) == QLatin1String("0");
}

// InsertWatchedWarrant binds this list as it is and UpdateWatchedWarrant binds it rotated. A new
// column therefore needs a value here and a place in both statements at the same position.
std::vector<QVariant> Tfm0202::watchValues() {
    const QString id = txtOpId->text();
    const QString name = txtOpName->text();
    const QString type = QString::number(rdsOpType->ItemIndex());
    const QString watched = QString::number(rdsAddWatch->ItemIndex());
    const QString due = numtext::isoDate(DtDate->date());
    const double strike = numtext::toFloat(txtX->text());
    const double premium = numtext::toFloat(txtP->text());
    const double volatility = numtext::toFloat(txtV->text());
    const double dividend = numtext::toFloat(txtD->text());
    const double rate = numtext::toFloat(txtR->text());
    const double spot = numtext::toFloat(txtS->text());
    const double ratio = numtext::toFloat(txtRatio->text());
    return {id, name, type, due, strike, premium, volatility, dividend, rate, spot, ratio, watched};
}

bool Tfm0202::InsertWatchedWarrant() {
    return fmDb->TryExecSQL(
        QStringLiteral("INSERT INTO OpWatch (OpId, OpName, OpType, DueDates, Strikes, Premium, Valitility, Dividend, "
                       "Rates, AimPrice, Ratio, AddWatch) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        watchValues());
}

// Rotating by one turns {id, name, ..., watched} into {name, ..., watched, id}: eleven values for
// the SET list, then the key for the WHERE.
bool Tfm0202::UpdateWatchedWarrant() {
    std::vector<QVariant> values = watchValues();
    // The key goes last, as the condition.
    std::rotate(values.begin(), values.begin() + 1, values.end());
    return fmDb->TryExecSQL(QStringLiteral("UPDATE OpWatch SET OpName = ?, OpType = ?, DueDates = ?, Strikes = ?, "
                                           "Premium = ?, Valitility = ?, Dividend = ?, Rates = ?, AimPrice = ?, "
                                           "Ratio = ?, AddWatch = ? WHERE OpId = ?"),
                            std::move(values));
}

// The key alone picks the row, which is why the validation for mode "D" asks for nothing else.
bool Tfm0202::DeleteWatchedWarrant() {
    return fmDb->TryExecSQL(QStringLiteral("DELETE FROM OpWatch WHERE OpId = ?"), {txtOpId->text().trimmed()});
}

// Opens the query that FillWatchGrid then walks through, so the two have to stay together on the
// same query object. Reopen waits until the last row is read. An exception from the read or the
// fill ends in false, not in the caller, and the grid keeps what had been filled by then.
bool Tfm0202::ListWatchedWarrants() {
    try {
        Query& q = fmDb->ADOQuery1;
        q.Close();
        q.SetSql(QStringLiteral("SELECT * FROM OpWatch ORDER BY OpId"));
        q.Open();
        FillWatchGrid(vaSpread1);
        q.connection().Reopen();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Expects ADOQuery1 to be open on OpWatch and to stand on its first row.
void Tfm0202::FillWatchGrid(Spread* grid) {
    Query& q = fmDb->ADOQuery1;
    grid->SetMaxRows(0);
    int row = 0;
    for (; !q.Eof(); q.Next()) {
        const QString id = q.FieldAsString(QStringLiteral("OpId")).trimmed();
        // The reserved row is skipped before the row counter moves, so it leaves no gap in the
        // grid and cannot be loaded for a change or delete by double-click.
        if (id == ReservedRowKey)
            continue;
        grid->SetMaxRows(++row);
        const monitor::WatchedWarrant w = monitor::readWatchedWarrant(q);
        // These texts are more than display: a double-click loads the form from them and not from
        // the table, so what is formatted here is what a later change writes back.
        const QString cells[] = {id,
                                 w.name.trimmed(),
                                 w.isCall ? QStringLiteral("Call") : QStringLiteral("Put"),
                                 numtext::general(w.spot),
                                 numtext::general(w.strike),
                                 numtext::general(w.premium),
                                 w.dueDate,
                                 numtext::general(w.volatility),
                                 numtext::general(w.dividend),
                                 numtext::general(w.ratio),
                                 numtext::general(w.rate),
                                 w.watched ? QStringLiteral("Y") : QStringLiteral("N")};
        for (int col = 1; col <= 12; ++col)
            grid->SetText(col, row, cells[col - 1]);
    }
}

// Mode "D" needs the key alone, while "A" and "U" go through the same full checks. The first edit
// that fails is named in a message and gets the focus, and the checks behind it are not reached.
// Strike, volatility, dividend yield and rate must be filled in but may be 0, as for a security
// without a dividend.
bool Tfm0202::ValidateWatchForm(const QString& mode) {
    const QString blank = fm098->MessageText(QStringLiteral("914"));
    std::vector<std::pair<QLineEdit*, QString>> checks = {{txtOpId, QStringLiteral("權證代號")}};
    if (mode != QLatin1String("D"))
        checks.insert(checks.end(), {{txtOpName, QStringLiteral("權證名稱")},
                                     {txtX, QStringLiteral("權證執行價格")},
                                     {txtP, QStringLiteral("權證價格")},
                                     {txtV, QStringLiteral("波動率")},
                                     {txtD, QStringLiteral("標的證券股利率")},
                                     {txtR, QStringLiteral("無風險利率")},
                                     {txtS, QStringLiteral("現貨價格")},
                                     {txtRatio, QStringLiteral("執行比率")}});
    // Blanks are dealt with first, so the number checks below convert text that is not empty.
    for (const auto& [edit, label] : checks)
        if (edit->text().trimmed().isEmpty()) {
            tell(label + blank);
            edit->setFocus();
            return false;
        }
    if (mode == QLatin1String("D"))
        return true;
    // The monitor prices a warrant on its price, its underlying's and its ratio: 0 is a price that is not there
    // (no trade, no close) and a ratio of 0 a warrant on nothing, so none is stored to be measured as one.
    const std::pair<QLineEdit*, QString> positives[] = {{txtP, QStringLiteral("權證價格必須大於0!")},
                                                        {txtS, QStringLiteral("現貨價格必須大於0!")},
                                                        {txtRatio, QStringLiteral("執行比率必須大於0!")}};
    for (const auto& [edit, message] : positives)
        if (numtext::toFloat(edit->text()) <= 0) {
            tell(message);
            edit->setFocus();
            return false;
        }
    return true;
}

// The order matters: the new key is put in the edit first so that the validation finds it filled,
// then duplicates are refused, then the edits are checked.
void Tfm0202::btnAddClick() {
    StatusBar1->ClearPanels();
    // Whatever key stood here is replaced. A row loaded by double-click and given other terms is
    // thus added beside the original and does not overwrite it.
    txtOpId->setText(NextWatchId());
    if (!IsNewWatchedWarrant()) {
        StatusBar1->SetPanelText(0, fm098->MessageText(QStringLiteral("909")));
        tell(QStringLiteral("權證代號已存在,不得再增加!"));
        return;
    }
    if (!ValidateWatchForm(QStringLiteral("A")))
        return;
    showOutcome(InsertWatchedWarrant(), QStringLiteral("901"), QStringLiteral("905"));
}

// The row changed is the one whose key stands in txtOpId; the other edits supply its new values.
void Tfm0202::btnUpdateClick() {
    StatusBar1->ClearPanels();
    if (!ValidateWatchForm(QStringLiteral("U")))
        return;
    showOutcome(UpdateWatchedWarrant(), QStringLiteral("902"), QStringLiteral("906"));
}

void Tfm0202::btnDeleteClick() {
    StatusBar1->ClearPanels();
    if (!ValidateWatchForm(QStringLiteral("D")))
        return;
    showOutcome(DeleteWatchedWarrant(), QStringLiteral("903"), QStringLiteral("907"));
}

// The edits keep their content after a success, so a similar warrant can be entered from them.
// After a failure the buttons stay as they were and the user can correct the form and try again.
void Tfm0202::showOutcome(bool done, const QString& success, const QString& failure) {
    if (done) {
        ListWatchedWarrants();
        setBrowsing(true);
    }
    StatusBar1->SetPanelText(0, fm098->MessageText(done ? success : failure));
}

void Tfm0202::btnCancelClick() {
    ClearWatchForm();
}

void Tfm0202::btnExitClick() {
    close();
}

void Tfm0202::vaSpread1_Click() {
    fm098->HighlightActiveRow(vaSpread1);
}

// Loads a grid row into the form by column number, in the order of kGridTitles.
void Tfm0202::vaSpread1DblClick(int, int row) {
    // Whatever row was hit is read, the title row too: its "到期日" is no date and stops here.
    auto cell = [&](int col) { return vaSpread1->Text(col, row); };
    txtOpId->setText(cell(1));
    txtOpName->setText(cell(2));
    // The first three characters of the warrant's name lead to its underlying. The id is kept in
    // fm098 because btnVarClick opens no dialog without it.
    fm098->UnderlyingId = fm098->UnderlyingIdOf(cell(2).trimmed().left(3));
    // Anything other than "Call" selects the put, just as anything other than "Y" selects no for
    // watching below.
    rdsOpType->SetItemIndex(cell(3) == QLatin1String("Call") ? 0 : 1);
    txtS->setText(cell(4));
    txtX->setText(cell(5));
    txtP->setText(cell(6));
    DtDate->setDate(numtext::toDate(cell(7)));
    txtV->setText(cell(8));
    txtD->setText(cell(9));
    txtRatio->setText(cell(10));
    txtR->setText(cell(11));
    rdsAddWatch->SetItemIndex(cell(12) == QLatin1String("Y") ? 0 : 1);
    // Comes last, so change and delete are enabled after every column has been taken over, not for
    // a half-filled form.
    setBrowsing(false);
}

// The picker starts from the type chosen in this window and from any strike. It is shown through
// runModal, so the list has been read again by the time BuildPickMessage fills the form.
void Tfm0202::cmbGetOptClick() {
    picking::SetPickerFilters(picking::AnyStrike,
                              rdsOpType->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("P"));
    picking::RunPicker(this, [this](QDialog& picker) { return runModal(picker); });
    BuildPickMessage();
}

// Copies the picked quote into the form, or leaves the form alone when there is none. Volatility,
// ratio, rate and the watch choice are not part of the quote and keep what they hold, so the user
// still has to complete them.
void Tfm0202::BuildPickMessage() {
    const std::optional<TransferRow> quote = TransferRow::Read();
    if (!quote)
        return;
    const TransferRow& row = *quote;
    // The pick goes into fm098 first. PickedUnderlyingPrice and DividendYield further down receive
    // no arguments, so check what they read before moving these lines behind them.
    fm098->PickOpId = row.optionId();
    fm098->PickDate = row.tradeDate();
    fm098->PickStrike = row.strike();
    // The type stored is the type picked: the picker's type box can be switched away from the window's.
    rdsOpType->SetItemIndex(row.type() == QLatin1String("P") ? 1 : 0);
    // A day without the underlying's close gives no spot: the edit stays empty for 新增 to name.
    txtS->setText(picking::PickedUnderlyingPrice());
    txtX->setText(row.strike());
    // The warrant's price is its settlement price, whichever price the picker was told to hand over.
    txtP->setText(row.settlement());
    txtOpName->setText(row.optionName());
    // A contract month without a last trading day stops here, with the date and dividend as they were.
    const QString month = row[TransferRow::Month];
    // Year and month are the first six characters; a longer month text loses its tail, so
    // "201906W2" becomes "201906".
    DtDate->setDate(numtext::toDate(frm99->LastTradeDateOf(month.left(4) + month.mid(4, 2))));
    // Stored as the monitor's q: the yield of the picked dividend, not its amount.
    txtD->setText(picking::DividendYield());
}

void Tfm0202::btnVarClick() {
    if (fm098->UnderlyingId.isEmpty())
        return;
    // The dialog has this window as parent but is destroyed on return, and Qt then removes it from
    // the parent's children, so it is not deleted twice. Its result is read from fm098, not from
    // the dialog.
    auto dialog = std::make_unique<Tfm0401>(this);
    // Only a volatility confirmed with 確定 replaces what the edit holds; 離開 leaves it as it was.
    if (runModal(*dialog) == QDialog::Accepted)
        txtV->setText(fm098->HistVolatility);
}

void Tfm0202::btnGrid1BClick() {
    fm098->DoubleColumns(vaSpread1, 20);
}

void Tfm0202::btnGrid1SClick() {
    fm098->HalveColumns(vaSpread1, 20);
}
