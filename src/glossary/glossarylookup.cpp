/*
 * Looks up glossary terms in one of two tables, with the table picked by the radio group and the
 * columns by the layout. LoadGlossaryKeys fills the key box from the chosen table; a list choice,
 * the button or, if the layout allows it, a double-click then runs LookUpGlossEntry on the box's
 * text. Both read through the query object of fmDb, so each closes it before setting new SQL.
 * Database errors in either end as a message in the status bar.
 */
#include "glossary/glossarylookup.h"

#include "db/frmDb.h"
#include "platform/ui/controls.h"
#include "platform/ui/keys.h"
#include "platform/ui/radiogroup.h"
#include "platform/ui/statuspanels.h"
#include "session/fm98.h"
#include "session/reservedrow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

// The layout is copied because a caller may pass a temporary, while later queries still read the
// column names from it.
GlossaryLookup::GlossaryLookup(QWidget* owner, const Layout& layout)
    : ui::TitledPage(owner, QLatin1String(layout.name), layout.caption, layout.title), layout_(layout) {
    QVBoxLayout* page = Page();

    auto* body = new QGridLayout;
    body->setContentsMargins(20, 10, 20, 10);
    rdsDicType =
        new RadioGroup(QStringLiteral("詞彙資料庫"), {QStringLiteral("系統內定"), QStringLiteral("自行建立")}, 2, this);
    rdsDicType->setObjectName(QStringLiteral("rdsDicType"));
    rdsDicType->SetItemIndex(0);
    cmbKey = new QComboBox(this);
    cmbKey->setObjectName(QStringLiteral("cmbKey"));
    // Must come before lineEdit() is used below: a combo box has a line edit only while it is
    // editable.
    cmbKey->setEditable(true);
    // A typed key is looked up, never added to the list.
    cmbKey->setInsertPolicy(QComboBox::NoInsert);
    cmbKey->setMinimumContentsLength(30);
    result_ = new QLineEdit(this);
    result_->setObjectName(QLatin1String(layout.resultName));
    result_->setReadOnly(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);

    body->addWidget(rdsDicType, 0, 1);
    body->addWidget(new QLabel(layout.keyLabel, this), 1, 0);
    body->addWidget(cmbKey, 1, 1);
    body->addWidget(new QLabel(layout.resultLabel, this), 2, 0);
    body->addWidget(result_, 2, 1);
    body->addWidget(new QLabel(layout.memoLabel, this), 3, 0, Qt::AlignTop);
    body->addWidget(Memo1, 3, 1);
    body->setColumnStretch(1, 1);
    body->setRowStretch(3, 1);
    page->addLayout(body, 1);

    auto* Panel1 = new QHBoxLayout;
    Panel1->setContentsMargins(20, 0, 20, 6);
    Panel1->addStretch();
    btnBrowse = ui::namedButton(this, QStringLiteral("btnBrowse"), QStringLiteral("查詢"));
    btnExit = ui::namedButton(this, QStringLiteral("btnExit"), QStringLiteral("離開"));
    Panel1->addWidget(btnBrowse);
    Panel1->addWidget(btnExit);
    page->addLayout(Panel1);
    StatusBar1 = new StatusPanels({200, 50}, this);
    page->addWidget(StatusBar1);
    ui::disableAutoDefault(this);

    connect(cmbKey, &QComboBox::activated, this, [this] {
        if (!leavingKeyBox_)
            cmbKeyClick();
    });
    connect(btnBrowse, &QPushButton::clicked, this, &GlossaryLookup::btnBrowseClick);
    connect(btnExit, &QPushButton::clicked, this, &GlossaryLookup::btnExitClick);
    connect(rdsDicType, &RadioGroup::Click, this, &GlossaryLookup::rdsDicTypeClick);
    cmbKey->installEventFilter(this);
    // The text part of the box is a widget of its own and gets its own mouse and focus events, so
    // the filter watches both.
    cmbKey->lineEdit()->installEventFilter(this);
    ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
}

// Events are only observed, then passed to the base class, so typing and selecting text work as
// usual.
bool GlossaryLookup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cmbKey || watched == cmbKey->lineEdit()) {
        // Leaving the box with a typed key that the list holds makes the box report that item as chosen:
        // only a choice in the list looks up.
        if (event->type() == QEvent::FocusOut)
            leavingKeyBox_ = true;
        else if (event->type() == QEvent::FocusIn)
            leavingKeyBox_ = false;
        else if (event->type() == QEvent::MouseButtonDblClick && layout_.lookUpOnDoubleClick)
            cmbKeyClick();
    }
    return ui::TitledPage::eventFilter(watched, event);
}

// Read anew for each query, so a change of the radio group takes effect at the next load or
// look-up.
QString GlossaryLookup::table() const {
    return rdsDicType->ItemIndex() == 1 ? QStringLiteral("opdic1") : QStringLiteral("opdic");
}

void GlossaryLookup::FormActivate() {
    LoadGlossaryKeys(cmbKey);
}

// The query is opened before the box is emptied, so a table that cannot be opened leaves the old
// keys in place.
void GlossaryLookup::LoadGlossaryKeys(QComboBox* keys) {
    try {
        Query& q = fmDb->ADOQuery1;
        q.Close();
        // Both names come from this window's layout, never from the user.
        q.SetSql(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table(), layout_.keyColumn));
        q.Open();
        keys->clear();
        keys->setEditText(QString());
        QStringList items;
        for (; !q.Eof(); q.Next()) {
            const QString key = q.FieldAsString(layout_.keyColumn).trimmed();
            // The reserved row is recognised by its ename even when the box lists cname, as its
            // Chinese column need not hold the key.
            if (q.FieldAsString(QStringLiteral("ename")).trimmed() != ReservedRowKey)
                items << key;
        }
        keys->addItems(items);
        // Filling an empty combo box selects its first item; this takes the selection back so that
        // the window starts without a term.
        keys->setCurrentIndex(-1);
        keys->setEditText(QString());
    } catch (const std::exception&) {
        StatusBar1->SetPanelText(1, fm098->MessageText(QStringLiteral("908")));
    }
}

void GlossaryLookup::LookUpGlossEntry(QPlainTextEdit* memo, const QString& key) {
    // Only the term looked up now is shown: no meaning of an earlier term stays beside it, and the status says
    // whether it was found.
    memo->clear();
    result_->clear();
    StatusBar1->SetPanelText(1, QString());
    try {
        Query& q = fmDb->ADOQuery1;
        q.Close();
        q.SetSql(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(table(), layout_.keyColumn));
        // The key is bound as a value, so quotes typed by the user stay part of the term; the
        // table and column names cannot be bound and are put into the text.
        q.AddParam(key);
        q.Open();
        if (q.Eof()) {
            StatusBar1->SetPanelText(1, fm098->MessageText(QStringLiteral("912")));
        } else {
            // Only the first matching row is read: if two English terms share one Chinese term,
            // one of them is shown.
            result_->setText(q.FieldAsString(layout_.resultColumn).trimmed());
            memo->setPlainText(q.FieldAsString(QStringLiteral("description")));
        }
    } catch (const std::exception&) {
        StatusBar1->SetPanelText(1, fm098->MessageText(QStringLiteral("908")));
    }
}

// Takes the text of the box, not the selected index, so a typed term works like a chosen one. It
// is trimmed because the listed keys are trimmed too.
void GlossaryLookup::cmbKeyClick() {
    LookUpGlossEntry(Memo1, cmbKey->currentText().trimmed());
}

void GlossaryLookup::btnBrowseClick() {
    cmbKeyClick();
}

// The result and explanation belong to the table just left, so they are cleared along with the
// reload of the keys.
void GlossaryLookup::rdsDicTypeClick() {
    LoadGlossaryKeys(cmbKey);
    result_->clear();
    Memo1->clear();
}

void GlossaryLookup::btnExitClick() {
    close();
}
