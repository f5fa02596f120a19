#include "app/fm01.h"
#include "db/frmDb.h"
#include "download_fixture.h"
#include "marketdata/fnstk305.h"
#include "marketdata/fnstk306.h"
#include "marketdata/fnstk309.h"
#include "platform/db/query.h"
#include "platform/grid/spread.h"
#include "platform/net/ftpclient.h"
#include "session/fm98.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* const kNoHost = "代理伺服器的IP必須是主機名稱或IP位址,最多255字,不得含空白!";
// A host name of labels of 63 letters, the longest a label may have: 255 characters, the longest a proxy may have.
const std::string kName255 =
    std::string(63, 'a') + "." + std::string(63, 'b') + "." + std::string(63, 'c') + "." + std::string(63, 'd');
// One character more, in labels short enough that only the name's length refuses it.
const std::string kName256 = [] {
    std::string name;
    for (int label = 0; label < 63; ++label)
        name += "abc.";
    return name + "abcd";
}();
const char* const k255 = kName255.c_str();
const char* const k256 = kName256.c_str();

class ConnectionSettings : public ::testing::Test {
protected:
    void open() {
        window = std::make_unique<Tfmstk309>(frm01);
        window->show();
    }
    void type(QLineEdit* edit, const QString& text) {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void tick() { QTest::mouseClick(window->chkProxy, Qt::LeftButton, {}, QPoint(4, window->chkProxy->height() / 2)); }
    // Presses "關閉"; returns whether the window closed.
    bool close() {
        QTest::mouseClick(window->Button4, Qt::LeftButton);
        return !window->isVisible();
    }
    QStringList row() {
        Query q(fmDb->ADOConnection1);
        q.SetSql(QStringLiteral("SELECT IP, PORT, LinkType FROM Tavistrel"));
        q.Open();
        QStringList values{q.FieldAsString("IP"), q.FieldAsString("PORT"), q.FieldAsString("LinkType")};
        q.Close();
        return values;
    }
    QStringList session() const { return {fm098->SessionProxyIp, fm098->SessionProxyPort, fm098->SessionLinkType}; }

    ScriptedDialogs dialogs;
    PermanentForms forms;
    std::unique_ptr<Tfmstk309> window;
};

TEST_F(ConnectionSettings, ClosingUntouchedSavesADirectConnection) {
    open();
    EXPECT_EQ(window->windowTitle(), "連線進階設定");
    EXPECT_FALSE(window->chkProxy->isChecked());
    EXPECT_FALSE(window->txtProxyIp->isEnabled());
    EXPECT_FALSE(window->txtProxyPort->isEnabled());
    EXPECT_TRUE(close());
    EXPECT_EQ(row(), (QStringList{"", "", "1"}));
    EXPECT_EQ(session(), (QStringList{"", "", "1"}));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(ConnectionSettings, AProxyIsSavedTrimmed) {
    open();
    tick();
    ASSERT_TRUE(window->txtProxyIp->isEnabled());
    ASSERT_TRUE(window->txtProxyPort->isEnabled());
    type(window->txtProxyIp, "  10.1.2.3 ");
    type(window->txtProxyPort, " 8021 ");
    EXPECT_TRUE(close());
    EXPECT_EQ(row(), (QStringList{"10.1.2.3", "8021", "2"}));
    EXPECT_EQ(session(), (QStringList{"10.1.2.3", "8021", "2"}));
}

TEST_F(ConnectionSettings, ABlankOrBadInputKeepsTheWindowOpenAndWritesNothing) {
    struct Case {
        const char* ip;
        const char* port;
        const char* message;
        const char* focused;
    };
    const Case cases[] = {
        {"   ", "8021", "代理伺服器的IP不得為空白!", "txtProxyIp"},
        {"10.1.2.3", "  ", "代理伺服器的Port不得為空白!", "txtProxyPort"},
        {"10.1.2.3", "0", "代理伺服器的Port必須是1到65535的數字!", "txtProxyPort"},
        {"10.1.2.3", "65536", "代理伺服器的Port必須是1到65535的數字!", "txtProxyPort"},
        {"10.1.2.3", "80a", "代理伺服器的Port必須是1到65535的數字!", "txtProxyPort"},
        {"10.1.2.3", "-21", "代理伺服器的Port必須是1到65535的數字!", "txtProxyPort"},
        {"10.1.2.3", "21.5", "代理伺服器的Port必須是1到65535的數字!", "txtProxyPort"},
        // Only a host name or address of up to 255 characters, without blanks, is a proxy.
        {"proxy host", "8021", kNoHost, "txtProxyIp"},
        {"x';DROP TABLE Tavistrel;--", "8021", kNoHost, "txtProxyIp"},
        {"http://10.1.2.3/", "8021", kNoHost, "txtProxyIp"},
        {k256, "8021", kNoHost, "txtProxyIp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ip).substr(0, 30) + " " + c.port);
        open();
        tick();
        type(window->txtProxyIp, QString::fromLatin1(c.ip));
        type(window->txtProxyPort, QString::fromLatin1(c.port));
        window->Button4->setFocus();
        EXPECT_FALSE(close());
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.message));
        EXPECT_EQ(window->focusWidget()->objectName(), c.focused);
        EXPECT_EQ(row(), (QStringList{"", "", "1"}));
        // The run's settings are the saved ones still.
        EXPECT_EQ(session(), (QStringList{"", "", "1"}));
    }
    // The ends of the range are ports; names and addresses of every form are hosts.
    const struct {
        const char* ip;
        const char* port;
    } accepted[] = {
        {"10.1.2.3", "1"}, {"10.1.2.3", "65535"}, {"proxy.example.com", "8021"}, {"::1", "8021"}, {k255, "8021"}};
    for (const auto& c : accepted) {
        SCOPED_TRACE(std::string(c.ip).substr(0, 30) + " " + c.port);
        open();
        if (!window->chkProxy->isChecked())
            tick();
        type(window->txtProxyIp, QString::fromLatin1(c.ip));
        type(window->txtProxyPort, QString::fromLatin1(c.port));
        EXPECT_TRUE(close());
        EXPECT_EQ(row(), (QStringList{c.ip, c.port, "2"}));
    }
}

TEST_F(ConnectionSettings, ClearingTheBoxIgnoresTheTypedProxy) {
    open();
    tick();
    type(window->txtProxyIp, "10.1.2.3");
    type(window->txtProxyPort, "8021");
    tick();
    EXPECT_FALSE(window->chkProxy->isChecked());
    EXPECT_TRUE(window->txtProxyIp->isEnabled()); // clearing changes nothing
    EXPECT_TRUE(close());
    EXPECT_EQ(row(), (QStringList{"", "", "1"}));
    EXPECT_EQ(session(), (QStringList{"", "", "1"}));
}

TEST_F(ConnectionSettings, TheWindowShowsTheSettingsInForce) {
    // From the saved row while this run has saved nothing...
    Query q(fmDb->ADOConnection1);
    q.SetSql(QStringLiteral("UPDATE Tavistrel SET IP = '10.9.9.9', PORT = '2121', LinkType = '2'"));
    q.ExecSQL();
    open();
    EXPECT_TRUE(window->chkProxy->isChecked());
    EXPECT_TRUE(window->txtProxyIp->isEnabled());
    EXPECT_EQ(window->txtProxyIp->text(), "10.9.9.9");
    EXPECT_EQ(window->txtProxyPort->text(), "2121");
    // ...so that opening and closing keeps the proxy.
    EXPECT_TRUE(close());
    EXPECT_EQ(row(), (QStringList{"10.9.9.9", "2121", "2"}));
    EXPECT_EQ(session(), (QStringList{"10.9.9.9", "2121", "2"}));
    // Then from the run's own settings.
    fm098->SessionLinkType = "1";
    open();
    EXPECT_FALSE(window->chkProxy->isChecked());
    EXPECT_TRUE(window->txtProxyIp->text().isEmpty());
}

TEST_F(ConnectionSettings, ADatabaseErrorIsShownAndTheSessionKeepsItsSettings) {
    fm098->SessionLinkType = "1";
    open();
    Query q(fmDb->ADOConnection1);
    q.SetSql(QStringLiteral("DROP TABLE Tavistrel"));
    q.ExecSQL();
    tick();
    type(window->txtProxyIp, "10.1.2.3");
    type(window->txtProxyPort, "8021");
    EXPECT_TRUE(close());
    EXPECT_TRUE(dialogs.lastMessage().contains("Tavistrel")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(session(), (QStringList{"", "", "1"}));
}

// Both download windows open the settings from their button and give the saved proxy to their FTP client; a
// download window that the user comes back to applies settings saved meanwhile in another one.
TEST_F(ConnectionSettings, TheSavedProxyReachesTheDownloadWindowsFtpClient) {
    // The window manager activates the window the user turns to.
    auto activate = [](QWidget* window) {
        QApplication::setActiveWindow(window);
        return QApplication::activeWindow() == window;
    };
    auto open = [&](DownloadWindow* window) {
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        return activate(window);
    };
    std::unique_ptr<DownloadWindow> download = std::make_unique<Tfmstk305>(frm01);
    std::unique_ptr<DownloadWindow> update = std::make_unique<Tfmstk306>(frm01);
    ASSERT_TRUE(open(update.get()));
    ASSERT_TRUE(open(download.get()));
    for (DownloadWindow* window : {download.get(), update.get()})
        EXPECT_TRUE(window->NMFTP1->ProxyHost.isEmpty());

    dialogs.queueModal([](QDialog& dialog) {
        auto& settings = static_cast<Tfmstk309&>(dialog);
        settings.chkProxy->click();
        settings.txtProxyIp->setText("10.1.2.3");
        settings.txtProxyPort->setText(" 8021");
        settings.Button4->click();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(download->btnSettings->text(), "連線進階設定");
    QTest::mouseClick(download->btnSettings, Qt::LeftButton);
    EXPECT_EQ(dialogs.modals().last(), "fmstk309");
    EXPECT_EQ(download->NMFTP1->ProxyHost, "10.1.2.3");
    EXPECT_EQ(download->NMFTP1->ProxyPort, 8021);

    // The user turns to the automatic update window.
    ASSERT_TRUE(activate(update.get()));
    EXPECT_EQ(update->NMFTP1->ProxyHost, "10.1.2.3");
    EXPECT_EQ(update->NMFTP1->ProxyPort, 8021);

    // Back to a direct connection, from the automatic update window this time.
    dialogs.queueModal([](QDialog& dialog) {
        auto& settings = static_cast<Tfmstk309&>(dialog);
        settings.chkProxy->click();
        settings.Button4->click();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(update->btnSettings, Qt::LeftButton);
    EXPECT_TRUE(update->NMFTP1->ProxyHost.isEmpty());
    ASSERT_TRUE(activate(download.get()));
    EXPECT_TRUE(download->NMFTP1->ProxyHost.isEmpty());
    EXPECT_EQ(download->NMFTP1->ProxyPort, 0);
}

// The proxy saved in an earlier run is the one the transfers of this run go through, from the first.
class SavedProxy : public ::testing::Test, protected DownloadWorld {};

TEST_F(SavedProxy, TheFirstDownloadOfARunGoesThroughTheSavedProxy) {
    // The proxy knows the account as "kestrova@127.0.0.1"; the host itself would list another day.
    FtpServer proxy(QStringLiteral("kestrova@127.0.0.1"), QStringLiteral("s3cret"));
    proxy.put("stkdata/200305/20030512.txt", "via the proxy");
    ftp.put("stkdata/200305/20030513.txt", "direct");
    Query q(fmDb->ADOConnection1);
    q.SetSql(QStringLiteral("UPDATE Tavistrel SET IP = '127.0.0.1', PORT = ?, LinkType = '2'"));
    q.SetParams({QString::number(proxy.port())});
    q.ExecSQL();

    Tfmstk305 window(frm01, QDate(2003, 5, 20));
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::mouseClick(window.btnConnect, Qt::LeftButton);
    ASSERT_EQ(window.vaSpread2->MaxRows(), 1);
    EXPECT_EQ(window.vaSpread2->Text(2, 1), "20030512.txt");
}

} // namespace
