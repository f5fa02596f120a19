/*
 * Lets the user choose whether connections go through a proxy, and keeps that choice in the
 * database and in fm098's session fields. OpenConnectionSettings runs the dialog modally, and the
 * constructor fills the widgets from the session. Button4 hands the edits to SaveProxySettings,
 * which checks them, updates the table and then the session, and the dialog closes when that
 * returns true. Link type "2" stands for a proxy and "1" for none, both when loading and when
 * saving.
 */
#include "marketdata/fnstk309.h"

#include "db/frmDb.h"
#include "platform/error.h"
#include "platform/net/transfer.h"
#include "platform/ui/dialogs.h"
#include "session/fm98.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

QPointer<Tfmstk309> fmstk309;

namespace {

// Hands the widget back with its own type, so that creating, naming and assigning fit in one
// statement.
template <class W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A proxy is a host name or an address: at most 255 characters, no blank or control character, and a host
// that an address can name.
bool isProxyHost(const QString& ip) {
    if (ip.size() > 255)
        return false;
    // The format category catches invisible characters such as the zero-width space U+200B, which
    // isSpace does not report and trimmed() leaves in place.
    for (QChar c : ip)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return !net::hostInAddress(ip).isEmpty();
}

// At most five digits reach toInt, so it cannot overflow. "70000" matches the pattern but fails
// the range, as does "0"; "00080" passes as 80 and is stored as typed.
bool isPortNumber(const QString& port) {
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    return digits.match(port).hasMatch() && port.toInt() >= 1 && port.toInt() <= 65535;
}

} // namespace

Tfmstk309::Tfmstk309(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk309"));
    setWindowTitle(QStringLiteral("連線進階設定"));

    PlProxy = named(new QFrame(this), "PlProxy");
    PlProxy->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    chkProxy = named(new QCheckBox(QStringLiteral("代理伺服器"), PlProxy), "chkProxy");
    Label4 = named(new QLabel(QStringLiteral("伺服器IP :    "), PlProxy), "Label4");
    txtProxyIp = named(new QLineEdit(PlProxy), "txtProxyIp");
    Label5 = named(new QLabel(QStringLiteral("Port :   "), PlProxy), "Label5");
    txtProxyPort = named(new QLineEdit(PlProxy), "txtProxyPort");
    Button4 = named(new QPushButton(QStringLiteral("關閉"), this), "Button4");
    // Otherwise Enter in one of the edits could press this button, and so save and close while the
    // user is still typing.
    Button4->setAutoDefault(false);

    auto* panel = new QGridLayout(PlProxy);
    panel->addWidget(chkProxy, 0, 0, 1, 2);
    panel->addWidget(Label4, 1, 0);
    panel->addWidget(txtProxyIp, 1, 1);
    panel->addWidget(Label5, 2, 0);
    panel->addWidget(txtProxyPort, 2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PlProxy);
    layout->addWidget(Button4, 0, Qt::AlignRight);

    // clicked fires on user action but not on setChecked, so filling the window does not run this
    // handler.
    connect(chkProxy, &QCheckBox::clicked, this, &Tfmstk309::chkProxyClick);
    connect(Button4, &QPushButton::clicked, this, &Tfmstk309::Button4Click);

    fillFromSavedSettings();
}

// The window shows the settings in force: those of this run, which start as the saved row. Opening it and
// closing it again thus keeps a proxy that was set up before.
void Tfmstk309::fillFromSavedSettings() {
    fm098->LoadConnectionSettings();
    const bool viaProxy = fm098->SessionLinkType == QLatin1String("2");
    chkProxy->setChecked(viaProxy);
    // Without a proxy both edits start blank and disabled, whatever the session fields hold.
    txtProxyIp->setText(viaProxy ? fm098->SessionProxyIp : QString());
    txtProxyPort->setText(viaProxy ? fm098->SessionProxyPort : QString());
    txtProxyIp->setEnabled(viaProxy);
    txtProxyPort->setEnabled(viaProxy);
}

void Tfmstk309::chkProxyClick() {
    if (chkProxy->isChecked()) {
        txtProxyIp->setEnabled(true);
        txtProxyPort->setEnabled(true);
    }
}

// Saving hangs on this button: Escape or the title bar's close box ends the dialog without storing
// the edits.
void Tfmstk309::Button4Click() {
    if (SaveProxySettings())
        close();
}

bool Tfmstk309::SaveProxySettings() {
    // Trimmed first, so an edit holding blanks alone counts as empty and the text checked is the
    // text stored.
    QString ip = txtProxyIp->text().trimmed();
    QString port = txtProxyPort->text().trimmed();
    QString link;
    if (chkProxy->isChecked()) {
        link = QStringLiteral("2");
        if (ip.isEmpty()) {
            ui::showMessage(QStringLiteral("代理伺服器的IP不得為空白!"));
            txtProxyIp->setFocus();
            return false;
        }
        if (port.isEmpty()) {
            ui::showMessage(QStringLiteral("代理伺服器的Port不得為空白!"));
            txtProxyPort->setFocus();
            return false;
        }
        // Only a host goes into the settings row and the FTP address.
        if (!isProxyHost(ip)) {
            ui::showMessage(QStringLiteral("代理伺服器的IP必須是主機名稱或IP位址,最多255字,不得含空白!"));
            txtProxyIp->setFocus();
            return false;
        }
        // A port the download windows could not use is refused here, where the user can still mend it.
        if (!isPortNumber(port)) {
            ui::showMessage(QStringLiteral("代理伺服器的Port必須是1到65535的數字!"));
            txtProxyPort->setFocus();
            return false;
        }
    } else {
        // The edits may still hold text after the box is unticked; blanks are stored in its place.
        ip.clear();
        port.clear();
        link = QStringLiteral("1");
    }
    try {
        Query& q = fmDb->ADOQuery3;
        q.Close();
        q.SetSql(QStringLiteral("UPDATE Tavistrel SET IP = ?, PORT = ?, LinkType = ?"));
        // Bound by position: the order must match the question marks in the statement.
        q.SetParams({ip, port, link});
        q.ExecSQL();
    } catch (const std::exception& error) {
        ui::showMessage(QString::fromUtf8(error.what()));
        return true;
    }
    // Reached once the UPDATE has run without throwing, so the session does not take on values
    // that the database refused.
    fm098->SessionLinkType = link;
    fm098->SessionProxyIp = ip;
    fm098->SessionProxyPort = port;
    return true;
}

void OpenConnectionSettings(QWidget* owner) {
    // Lives on the stack, so it must not be given WA_DeleteOnClose, which would delete it a second
    // time.
    Tfmstk309 window(owner);
    fmstk309 = &window;
    ui::execModal(window);
    fmstk309 = nullptr;
}
