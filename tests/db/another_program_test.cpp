// option.mdb changed by another program while the program runs with its connections open: switched to the
// write-ahead log by a database browser, or a table rebuilt with its columns in another order.

#include "db/frmDb.h"
#include "monitor/fm202.h"
#include "platform/ui/statuspanels.h"
#include "quote_fixture.h"
#include "session/fm98.h"
#include "support/database_faults.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

namespace {

// Another program on option.mdb: the sqlite3 shell, a process of its own, fed one command line after another.
class OtherProgram {
public:
    OtherProgram() {
        shell_.start(QStringLiteral("sqlite3"), {QStringLiteral("option.mdb")});
        EXPECT_TRUE(shell_.waitForStarted());
    }
    ~OtherProgram() { Quit(); }
    // What the shell printed for the commands.
    QString Say(const QByteArray& commands) {
        shell_.write(commands + "\n.print done\n");
        QByteArray said;
        while (!said.contains("done\n") && shell_.waitForReadyRead(10000))
            said += shell_.readAllStandardOutput();
        EXPECT_TRUE(said.contains("done\n")) << said.toStdString();
        EXPECT_EQ(shell_.readAllStandardError(), QByteArray());
        said.chop(int(qstrlen("done\n")));
        return QString::fromUtf8(said).trimmed();
    }
    void Quit() {
        if (shell_.state() == QProcess::NotRunning)
            return;
        shell_.write(".quit\n");
        shell_.closeWriteChannel();
        EXPECT_TRUE(shell_.waitForFinished());
        EXPECT_EQ(shell_.exitCode(), 0);
    }

private:
    QProcess shell_;
};

QStringList sideFiles() {
    QStringList present;
    for (const char* name : {"option.mdb-wal", "option.mdb-shm", "option.mdb-journal"})
        if (QFile::exists(QString::fromLatin1(name)))
            present << QString::fromLatin1(name);
    return present;
}

class AnotherProgram : public QuoteWindows {
protected:
    void SetUp() override {
        fm098->SessionRiskFreeRate = "0.02";
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The program's reads on each of its connections, as the quote board, the picker and the windows make them:
    // each connection stays open on the file after its read.
    static void readOnEveryConnection() {
        for (Query* query : {&fmDb->ADOQuery1, &fmDb->ADOQuery3, &fmDb->ADOQuery4, &fmDb->ADOQuery5}) {
            query->SetSql(QStringLiteral("SELECT count(*) AS n FROM OpWatch"));
            query->Open();
            query->FieldAsString(QStringLiteral("n"));
            query->Close();
        }
    }

    // A new warrant through 基本資料維護's 新增, as a user adds it.
    void add(const QString& name) {
        window.txtOpName->setText(name);
        window.txtX->setText("50");
        window.txtP->setText("2.5");
        window.txtV->setText("0.3");
        window.txtD->setText("0");
        window.txtR->setText("0.02");
        window.txtS->setText("48");
        window.txtRatio->setText("1");
        user::click(window.btnAdd);
    }

    // The file itself holds the rows, in the rollback journal, with nothing beside it.
    static void expectTheFileAloneHolds(const QStringList& names) {
        EXPECT_EQ(ReadAsAnotherProgram("PRAGMA journal_mode").join(' '), "delete");
        EXPECT_EQ(sideFiles().join(' '), "");
        EXPECT_EQ(ReadAsAnotherProgram("SELECT OpName FROM OpWatch ORDER BY OpId").join(' '), names.join(' '));
    }

    Tfm0202 window;
};

} // namespace

// The other program switches the file to the log and quits; the program's connections, open all the while, go
// on into the log at their next reads. The next 新增 stores, in the file itself, and nothing is left beside it.
TEST_F(AnotherProgram, SwitchesTheFileToTheLogAndQuits) {
    add("CAO-台積電認購");
    ASSERT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    readOnEveryConnection();
    {
        OtherProgram browser;
        ASSERT_EQ(browser.Say("PRAGMA journal_mode = WAL;"), "wal");
    }
    readOnEveryConnection();
    ASSERT_TRUE(QFile::exists("option.mdb-wal"));

    add("CAP-台積電認售");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    expectTheFileAloneHolds({"CAO-台積電認購", "CAP-台積電認售"});
    EXPECT_EQ(user::column(window.vaSpread1, 2).join(' '), "CAO-台積電認購 CAP-台積電認售");
    readOnEveryConnection();
    expectTheFileAloneHolds({"CAO-台積電認購", "CAP-台積電認售"});
}

// While the other program holds the file in the log, the program stores there, and nothing it says blames the
// other program; once that program has quit, the next 新增 brings the file back to the rollback journal.
TEST_F(AnotherProgram, HoldsTheFileInTheLogWhileTheProgramStores) {
    OtherProgram browser;
    ASSERT_EQ(browser.Say("PRAGMA journal_mode = WAL; SELECT count(*) FROM OpWatch;"), "wal\n0");
    readOnEveryConnection();
    add("CAO-台積電認購");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    WaitForTheUser();
    add("CAP-台積電認售");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    EXPECT_EQ(browser.Say("SELECT OpName FROM OpWatch ORDER BY OpId;"), "CAO-台積電認購\nCAP-台積電認售");
    browser.Quit();

    add("CBO-鴻海認購");
    EXPECT_EQ(window.StatusBar1->PanelText(0), "新增成功!");
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    expectTheFileAloneHolds({"CAO-台積電認購", "CAP-台積電認售", "CBO-鴻海認購"});
}

// A table that another program made anew with the same columns in another order, as a database browser does when
// a column is moved: a read by "SELECT *" names each value by the column it now stands in.
TEST_F(AnotherProgram, RebuildsATableWithItsColumnsInAnotherOrder) {
    add("CAO-台積電認購");
    add("CAP-台積電認售");
    const char* const rebuild =
        "BEGIN; CREATE TABLE moved (AddWatch TEXT, Ratio REAL, AimPrice REAL, Rates REAL, Dividend REAL, "
        "Valitility REAL, Premium REAL, Strikes REAL, DueDates TEXT, OpType TEXT, OpName TEXT, "
        "OpId TEXT PRIMARY KEY COLLATE NOCASE);"
        "INSERT INTO moved SELECT AddWatch, Ratio, AimPrice, Rates, Dividend, Valitility, Premium, Strikes, "
        "DueDates, OpType, OpName, OpId FROM OpWatch;"
        "DROP TABLE OpWatch; ALTER TABLE moved RENAME TO OpWatch; COMMIT;";
    ASSERT_EQ(WriteAsAnotherProgram(rebuild), SQLITE_OK);

    // The window lists again as it becomes active.
    window.FormActivate();
    EXPECT_EQ(window.vaSpread1->MaxRows(), 2);
    EXPECT_EQ(user::column(window.vaSpread1, 1).join(' '), "000001 000002");
    EXPECT_EQ(user::column(window.vaSpread1, 2).join(' '), "CAO-台積電認購 CAP-台積電認售");
    EXPECT_EQ(user::column(window.vaSpread1, 5).join(' '), "50 50");

    // A read of the module that had let go, the table rebuilt meanwhile: the rows read are the same values in the
    // same order, so the read goes on, by the names the columns have now.
    Query& q = fmDb->ADOQuery1;
    q.SetSql("DROP TABLE IF EXISTS pair");
    q.ExecSQL();
    q.SetSql("CREATE TABLE pair (a TEXT, b TEXT)");
    q.ExecSQL();
    q.SetSql("INSERT INTO pair VALUES ('x', 'x'), ('p', 'q')");
    q.ExecSQL();
    q.SetSql("SELECT * FROM pair");
    q.Open();
    EXPECT_EQ(q.FieldNames().join(' '), "a b");
    WaitForTheUser();
    ASSERT_EQ(WriteAsAnotherProgram("BEGIN; CREATE TABLE moved (b TEXT, a TEXT); INSERT INTO moved SELECT b, a "
                                    "FROM pair; DROP TABLE pair; ALTER TABLE moved RENAME TO pair; COMMIT;"),
              SQLITE_OK);
    q.Next();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldNames().join(' '), "b a");
    EXPECT_EQ(q.FieldAsString("a") + q.FieldAsString("b"), "pq");
}
