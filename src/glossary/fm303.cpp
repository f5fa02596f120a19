/*
 * Edits the opdic1 table through three text boxes and a grid that lists its rows. A double-click
 * copies a grid row into the boxes and locks the English term, because that term is the key that
 * update and delete match on. Each of the three changes checks the boxes, runs one statement
 * through fmDb and, when it worked, reads the grid again from the database. Listing uses the query
 * object held by fmDb, so it closes whatever that query had open before.
 */
#include "glossary/fm303.h"

#include "db/frmDb.h"
#include "platform/grid/spread.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/statuspanels.h"
#include "session/fm98.h"
#include "session/reservedrow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Compared with Big5Length, not with the number of characters: 255 still passes and 256 is
// refused.
constexpr int kMaxDescriptionBytes = 255;

} // namespace

Tfrm303::Tfrm303(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frm303"));
    setWindowTitle(QStringLiteral("frm303"));
    setWindowState(Qt::WindowMaximized);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    txtTitle = ui::makeTitleStrip(QStringLiteral("自訂詞彙資料維護"), this);
    txtTitle->setFixedHeight(28);
    page->addWidget(txtTitle);

    auto* form = new QGridLayout;
    form->setContentsMargins(20, 10, 20, 6);
    txtEName = new QLineEdit(this);
    txtEName->setObjectName(QStringLiteral("txtEName"));
    txtCName = new QLineEdit(this);
    txtCName->setObjectName(QStringLiteral("txtCName"));
    txtDescription = new QPlainTextEdit(this);
    txtDescription->setObjectName(QStringLiteral("txtDescription"));
    txtDescription->setFixedHeight(90);
    form->addWidget(new QLabel(QStringLiteral("英文字義"), this), 0, 0);
    form->addWidget(txtEName, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("中文字義"), this), 1, 0);
    form->addWidget(txtCName, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("詳述"), this), 2, 0, Qt::AlignTop);
    form->addWidget(txtDescription, 2, 1);
    form->setColumnStretch(1, 1);
    page->addLayout(form);

    vaSpread1 = new Spread(this);
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->SetMaxCols(3);
    vaSpread1->SetMaxRows(0);
    const char* titles[] = {"英文字義", "中文字義", "內容"};
    const double widths[] = {24, 16, 70};
    vaSpread1->SetColWidth(0, 4);
    // Row 0 holds the titles and the data columns count from 1, so column 1 takes titles[0] and
    // widths[0].
    for (int col = 1; col <= 3; ++col) {
        vaSpread1->SetText(col, 0, QString::fromUtf8(titles[col - 1]));
        vaSpread1->SetColWidth(col, widths[col - 1]);
    }
    page->addWidget(vaSpread1, 1);

    auto* Panel1 = new QHBoxLayout;
    Panel1->setContentsMargins(20, 0, 20, 6);
    Panel1->addStretch();
    btnAdd = ui::namedButton(this, QStringLiteral("btnAdd"), QStringLiteral("新增"));
    btnUpdate = ui::namedButton(this, QStringLiteral("btnUpdate"), QStringLiteral("修改"));
    btnDelete = ui::namedButton(this, QStringLiteral("btnDelete"), QStringLiteral("刪除"));
    btnCancel = ui::namedButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    btnExit = ui::namedButton(this, QStringLiteral("btnExit"), QStringLiteral("離開"));
    for (QPushButton* button : {btnAdd, btnUpdate, btnDelete, btnCancel, btnExit})
        Panel1->addWidget(button);
    page->addLayout(Panel1);
    StatusBar1 = new StatusPanels({200, 50}, this);
    page->addWidget(StatusBar1);
    // An auto-default button in a QDialog is pressed by Enter, which here has to move from field
    // to field.
    ui::disableAutoDefault(this);

    connect(btnAdd, &QPushButton::clicked, this, &Tfrm303::btnAddClick);
    connect(btnUpdate, &QPushButton::clicked, this, &Tfrm303::btnUpdateClick);
    connect(btnDelete, &QPushButton::clicked, this, &Tfrm303::btnDeleteClick);
    connect(btnCancel, &QPushButton::clicked, this, &Tfrm303::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &Tfrm303::btnExitClick);
    // A single click just marks the row; the boxes are filled by a double-click, so browsing the
    // list keeps what was typed.
    connect(vaSpread1, &Spread::Click, this, &Tfrm303::vaSpread1_Click);
    connect(vaSpread1, &Spread::DblClick, this, &Tfrm303::vaSpread1DblClick);
    // Enter moves on in every edit, the description included: it never adds a line break.
    ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
}

// A show event comes again when the window is restored or reshown. The flag shown_ limits loading
// to the first one, so text being typed and a loaded row survive.
void Tfrm303::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

// Counts UTF-16 units without converting the text: "A", a line break and two Chinese characters
// give 1 + 2 + 4 = 7. A character stored as a surrogate pair is two units and counts 4.
int Tfrm303::Big5Length(const QString& text) {
    int bytes = 0;
    for (const QChar c : text)
        bytes += c == QLatin1Char('\n') || c.unicode() >= 0x80 ? 2 : 1;
    return bytes;
}

// Moves an index inward from each end; the test first < last stops them on text made of blanks
// alone, which gives an empty string. Blanks inside stay, so " call option " becomes "call
// option".
QString Tfrm303::TrimmedTerm(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 32)
        ++first;
    while (last > first && text[last - 1].unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

// Switches between entering a new term (false) and working on a row from the grid (true). The
// English term is locked with a loaded row because update and delete find their row by the box's
// present text: an edited name would hit another row or none.
void Tfrm303::setRowLoaded(bool loaded) {
    btnAdd->setEnabled(true);
    btnUpdate->setEnabled(loaded);
    btnDelete->setEnabled(loaded);
    txtEName->setEnabled(!loaded);
}

void Tfrm303::FormActivate() {
    ListGlossary();
    btnAdd->setEnabled(true);
    btnUpdate->setEnabled(false);
    btnDelete->setEnabled(false);
}

// Stops at the first check that fails, shows its message and puts the focus on the box concerned,
// so the order of the checks decides which message appears.
bool Tfrm303::ValidateGlossEntry(const QString& mode) {
    auto refuse = [](const QString& message, QWidget* control) {
        ui::showMessage(message);
        control->setFocus();
        return false;
    };
    // Half a character pair (a lone surrogate, as a paste can bring) is no text: the database would merge it
    // with the character after it.
    if (E().isEmpty())
        return refuse(QStringLiteral("英文字義不得空白!"), txtEName);
    if (!E().isValidUtf16())
        return refuse(QStringLiteral("英文字義含有無效的字元!"), txtEName);
    // Deleting needs nothing but the key, so a term can go even if its other boxes are empty or
    // too long.
    if (mode == QLatin1String("D"))
        return true;
    // The list never shows the reserved row: a term stored under its key could be neither changed nor deleted.
    if (E() == ReservedRowKey)
        return refuse(QStringLiteral("英文字義不得使用系統保留字!"), txtEName);
    if (C().isEmpty())
        return refuse(QStringLiteral("中文字義不得為空白!"), txtCName);
    if (!C().isValidUtf16())
        return refuse(QStringLiteral("中文字義含有無效的字元!"), txtCName);
    // 127 Chinese characters and one letter make 127 * 2 + 1 = 255 and pass; 128 Chinese
    // characters make 256 and are refused. An empty description is allowed.
    if (Big5Length(D()) > kMaxDescriptionBytes)
        return refuse(QStringLiteral("詳述字數太多,最多只能255字!"), txtDescription);
    if (!D().isValidUtf16())
        return refuse(QStringLiteral("詳述含有無效的字元!"), txtDescription);
    return true;
}

bool Tfrm303::InsertGlossEntry() {
    return fmDb->TryExecSQL(QStringLiteral("INSERT INTO opdic1 (ename, cname, description) VALUES (?, ?, ?)"),
                            {E(), C(), D()});
}

// E() is bound twice: once as the stored ename, once to pick the row. The values must keep the
// order of the placeholders.
bool Tfrm303::UpdateGlossEntry() {
    return fmDb->TryExecSQL(QStringLiteral("UPDATE opdic1 SET cname = ?, ename = ?, description = ? WHERE ename = ?"),
                            {C(), E(), D(), E()});
}

bool Tfrm303::DeleteGlossEntry() {
    return fmDb->TryExecSQL(QStringLiteral("DELETE FROM opdic1 WHERE ename = ?"), {E()});
}

// Returns false if the query cannot be opened, before the grid is touched, so the old rows stay.
// An error while reading keeps the rows listed so far and still returns true.
bool Tfrm303::ListGlossary() {
    Query& q = fmDb->ADOQuery1;
    try {
        q.Close();
        q.SetSql(QStringLiteral("SELECT * FROM opdic1 ORDER BY ename"));
        q.Open();
    } catch (const std::exception&) {
        return false;
    }
    vaSpread1->SetMaxRows(0);
    try {
        int n = 0;
        for (; !q.Eof(); q.Next()) {
            const QString ename = q.FieldAsString(QStringLiteral("ename")).trimmed();
            if (ename == ReservedRowKey)
                continue;
            // The counter grows after the reserved row is skipped, so the grid has no gap: if that
            // row is the second of three, the others land in rows 1 and 2.
            vaSpread1->SetMaxRows(++n);
            vaSpread1->SetRow(n);
            vaSpread1->SetText(1, n, ename);
            vaSpread1->SetText(2, n, q.FieldAsString(QStringLiteral("cname")).trimmed());
            vaSpread1->SetText(3, n, q.FieldAsString(QStringLiteral("description")).trimmed());
        }
    } catch (const std::exception&) {
        StatusBar1->SetPanelText(1, QStringLiteral("沒有任何自定詞義資料!"));
    }
    return true;
}

void Tfrm303::btnAddClick() {
    StatusBar1->ClearPanels();
    // The duplicate test comes first; an error of it reaches the exception display.
    if (!fmDb->IsValueAbsent(QStringLiteral("opdic1"), QStringLiteral("ename"), E())) {
        StatusBar1->SetPanelText(0, fm098->MessageText(QStringLiteral("909")));
        return;
    }
    if (!ValidateGlossEntry(QStringLiteral("A")))
        return;
    if (InsertGlossEntry()) {
        ListGlossary();
        StatusBar1->SetPanelText(0, fm098->MessageText(QStringLiteral("901")));
    } else {
        StatusBar1->SetPanelText(0, fm098->MessageText(QStringLiteral("905")));
    }
}

// A refused entry returns with the row still loaded, ready to be corrected. Once the statement has
// run, successful or not, the row is released and needs another double-click before the next
// update.
void Tfrm303::btnUpdateClick() {
    if (!ValidateGlossEntry(QStringLiteral("U")))
        return;
    if (UpdateGlossEntry()) {
        ListGlossary();
        StatusBar1->SetPanelText(0, fm098->MessageText(QStringLiteral("902")));
    } else {
        StatusBar1->SetPanelText(0, fm098->MessageText(QStringLiteral("906")));
    }
    setRowLoaded(false);
}

// The boxes keep their text and the key is unlocked again, so the add button can store the deleted
// term anew.
void Tfrm303::btnDeleteClick() {
    if (!ValidateGlossEntry(QStringLiteral("D")))
        return;
    if (DeleteGlossEntry()) {
        ListGlossary();
        StatusBar1->SetPanelText(0, fm098->MessageText(QStringLiteral("903")));
    } else {
        StatusBar1->SetPanelText(0, fm098->MessageText(QStringLiteral("907")));
    }
    setRowLoaded(false);
}

// Gives the same state as setRowLoaded(false) with the boxes emptied too; neither the database nor
// the grid changes.
void Tfrm303::btnCancelClick() {
    txtEName->clear();
    txtCName->clear();
    txtDescription->clear();
    txtEName->setEnabled(true);
    btnUpdate->setEnabled(false);
    btnDelete->setEnabled(false);
}

void Tfrm303::btnExitClick() {
    close();
}

void Tfrm303::vaSpread1_Click() {
    fm098->HighlightActiveRow(vaSpread1);
}

// Fills the boxes from the grid's text, not from a new query, so they show the row as last listed.
// The active cell keeps its column and moves to the clicked row.
void Tfrm303::vaSpread1DblClick(int, int row) {
    vaSpread1->SetActiveCell(vaSpread1->ActiveCol(), row);
    txtEName->setText(vaSpread1->Text(1, row));
    txtCName->setText(vaSpread1->Text(2, row));
    txtDescription->setPlainText(vaSpread1->Text(3, row));
    setRowLoaded(true);
}
