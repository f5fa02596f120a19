/*
 * Builds and runs a form that edits the single row of the table WatchMark. The constructor creates
 * all five edits, and the Layout handed in decides which of them show. Values travel from the row
 * into the edits in LoadWatchMark and back through btnUpdateClick, which calls SaveWatchMark only
 * once ValidateWatchMark has passed. Loading and saving share the query fmDb->ADOQuery1, so each
 * closes it before setting its own SQL. A load has to come before a save, because the save takes
 * the hidden values from their edits too.
 */
#include "monitor/watchmark.h"

#include "db/frmDb.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "platform/ui/statuspanels.h"
#include "session/fm98.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

// The layout is copied into layout_ because btnUpdateClick needs its savedNotice long after the
// constructor has returned.
WatchMarkEditor::WatchMarkEditor(QWidget* owner, const Layout& layout)
    : ui::TitledPage(owner, QLatin1String(layout.name), layout.caption, layout.title), layout_(layout) {
    QVBoxLayout* page = Page();

    auto* body = new QVBoxLayout;
    body->setContentsMargins(20, 10, 20, 10);
    page->addLayout(body);

    GroupBox1 = new QGroupBox(QStringLiteral("警示標準"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* thresholds = new QFormLayout(GroupBox1);
    // The four threshold edits live inside GroupBox1, so hiding the group hides them with it;
    // lbInt and txtInt sit directly on the window and are switched one by one.
    txtRMD = ui::namedEdit(GroupBox1, QStringLiteral("txtRMD"));
    txtRPP = ui::namedEdit(GroupBox1, QStringLiteral("txtRPP"));
    txtMPP = ui::namedEdit(GroupBox1, QStringLiteral("txtMPP"));
    txtIMV = ui::namedEdit(GroupBox1, QStringLiteral("txtIMV"));
    for (QLineEdit* edit : {txtRMD, txtRPP, txtMPP, txtIMV})
        edit->setMaximumWidth(160);
    thresholds->addRow(QStringLiteral("理論與市價差(%)"), txtRMD);
    thresholds->addRow(QStringLiteral("理論價溢價比"), txtRPP);
    thresholds->addRow(QStringLiteral("市價溢價比"), txtMPP);
    thresholds->addRow(QStringLiteral("隱涵波動率"), txtIMV);
    body->addWidget(GroupBox1);

    auto* rate = new QHBoxLayout;
    lbInt = new QLabel(QStringLiteral("無風險利率"), this);
    lbInt->setObjectName(QStringLiteral("lbInt"));
    txtInt = ui::namedEdit(this, QStringLiteral("txtInt"));
    txtInt->setMaximumWidth(160);
    rate->addWidget(lbInt);
    rate->addWidget(txtInt);
    rate->addStretch();
    body->addLayout(rate);
    body->addStretch();

    // The hidden edits still load and save: the window writes back what it does not show.
    GroupBox1->setVisible(layout.showThresholds);
    // The opposite condition to the group's: exactly one of the two parts shows.
    lbInt->setVisible(!layout.showThresholds);
    txtInt->setVisible(!layout.showThresholds);

    auto* panel = new QHBoxLayout;
    panel->setContentsMargins(20, 0, 20, 6);
    panel->addStretch();
    btnAdd = ui::namedButton(this, QStringLiteral("btnAdd"), QStringLiteral("新增"));
    btnUpdate = ui::namedButton(this, QStringLiteral("btnUpdate"), QStringLiteral("修改"));
    btnCancel = ui::namedButton(this, QStringLiteral("btnCancel"), QStringLiteral("取消"));
    btnExit = ui::namedButton(this, QStringLiteral("btnExit"), QStringLiteral("離開"));
    for (QPushButton* button : {btnAdd, btnUpdate, btnCancel, btnExit})
        panel->addWidget(button);
    page->addLayout(panel);
    btnAdd->setVisible(layout.showThresholds);
    btnAdd->setEnabled(layout.showThresholds);

    StatusBar1 = new StatusPanels({200, 50}, this);
    page->addWidget(StatusBar1);

    // 新增 saves the row like 修改: the row ships with the database and is never added.
    connect(btnAdd, &QPushButton::clicked, this, &WatchMarkEditor::btnUpdateClick);
    connect(btnUpdate, &QPushButton::clicked, this, &WatchMarkEditor::btnUpdateClick);
    connect(btnCancel, &QPushButton::clicked, this, &WatchMarkEditor::btnCancelClick);
    connect(btnExit, &QPushButton::clicked, this, &WatchMarkEditor::btnExitClick);
    // The rate edit has no key filter.
    for (QLineEdit* edit : {txtRMD, txtRPP, txtMPP, txtIMV})
        fm098->FilterNumericEdit(edit);
    if (layout.enterMovesOn)
        ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
}

void WatchMarkEditor::FormActivate() {
    LoadWatchMark();
}

// Fills all five edits from the first row of the result. On an empty table the edits keep the
// texts they had.
void WatchMarkEditor::LoadWatchMark() {
    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql(QStringLiteral("SELECT * FROM WatchMark"));
    q.Open();
    if (!q.Eof()) {
        txtRMD->setText(numtext::general(q.FieldAsFloat(QStringLiteral("rmd"))));
        txtRPP->setText(numtext::general(q.FieldAsFloat(QStringLiteral("RPP"))));
        txtMPP->setText(numtext::general(q.FieldAsFloat(QStringLiteral("MPP"))));
        txtIMV->setText(numtext::general(q.FieldAsFloat(QStringLiteral("IMV"))));
        txtInt->setText(numtext::general(q.FieldAsFloat(QStringLiteral("Ints"))));
    }
    q.connection().Reopen();
}

// Checks for blank texts only; whether a text is a number is left to the conversion in
// SaveWatchMark. The first blank edit in the order of the list ends the check: with txtRPP and
// txtInt both blank, only the message for txtRPP appears.
bool WatchMarkEditor::ValidateWatchMark() {
    const std::pair<QLineEdit*, QString> checks[] = {
        {txtRMD, QStringLiteral("理論與市價差不得為空白!")}, {txtRPP, QStringLiteral("理論價溢價比不得為空白!")},
        {txtMPP, QStringLiteral("市價溢價比不得為空白!")},   {txtIMV, QStringLiteral("隱涵波動率不得為空白!")},
        {txtInt, QStringLiteral("無風險利率不得空白!")},
    };
    for (const auto& [edit, message] : checks)
        if (edit->text().trimmed().isEmpty()) {
            ui::showMessage(message);
            edit->setFocus();
            return false;
        }
    return true;
}

void WatchMarkEditor::SaveWatchMark() {
    // Every text is converted before the statement runs: a text that is not a number writes nothing.
    std::vector<QVariant> values;
    // The order of the edits must match the order of the placeholders in the UPDATE below, since
    // values are bound by position: the third edit, txtMPP, goes to the third placeholder, MPP.
    for (QLineEdit* edit : {txtRMD, txtRPP, txtMPP, txtIMV, txtInt})
        values.emplace_back(numtext::toFloat(edit->text()));
    Query& q = fmDb->ADOQuery1;
    q.Close();
    // The table holds its one row only: the update has no condition.
    q.SetSql(QStringLiteral("UPDATE WatchMark SET rmd = ?, RPP = ?, MPP = ?, IMV = ?, Ints = ?"));
    q.SetParams(std::move(values));
    q.ExecSQL();
}

void WatchMarkEditor::btnUpdateClick() {
    // A save that fails shows its own error: no success of the save before may stand beside it.
    StatusBar1->SetPanelText(0, QString());
    if (!ValidateWatchMark()) {
        StatusBar1->SetPanelText(0, QStringLiteral("資料填寫錯誤!"));
        return;
    }
    SaveWatchMark();
    // Reached only when SaveWatchMark returns, so an exception from it leaves panel 0 blank.
    StatusBar1->SetPanelText(0, QStringLiteral("修改成功!"));
    // Without a notice there is no reload either, and the edits keep the texts as typed.
    if (!layout_.savedNotice.isEmpty()) {
        ui::showMessage(layout_.savedNotice);
        // The row is shown again as stored.
        LoadWatchMark();
    }
}

// Drops unsaved typing by reading the row again; the window stays open.
void WatchMarkEditor::btnCancelClick() {
    LoadWatchMark();
}

void WatchMarkEditor::btnExitClick() {
    close();
}
