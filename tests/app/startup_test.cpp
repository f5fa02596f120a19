/*
 * Runs CreatePermanentForms against databases in different states and checks what start-up leaves
 * behind. With a usable option.mdb it creates the global forms; with a missing, damaged, foreign,
 * locked or read-only one it returns false after exactly one message. Each case prepares the file
 * in its folder first and then sets up ScriptedDialogs, which records that message. Several cases
 * also check that the refused file is left as it was, with nothing new beside it.
 */
#include "app/fm01.h"
#include "app/startup.h"
#include "db/frmDb.h"
#include "engine/fm99.h"
#include "reports/frpt004.h"
#include "reports/frpt015.h"
#include "session/fm98.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives a marker text, so it is not mistaken for an empty file.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

} // namespace

TEST(StartUp, MissingDatabaseShowsTheErrorAndCreatesNoFile) {
    // With false the folder starts without a database.
    WorkFolder folder(false);
    ScriptedDialogs dialogs;
    EXPECT_FALSE(CreatePermanentForms());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains("option.mdb")) << dialogs.lastMessage().toStdString();
    // SQLite creates a missing file when it opens one with its default flags, so a failed start
    // could otherwise leave an empty option.mdb behind.
    EXPECT_FALSE(QFileInfo::exists(folder.file("option.mdb")));
    // A failed start leaves the form pointers null, even that of the main window, which comes
    // first in the creation order.
    EXPECT_EQ(frm01, nullptr);
    EXPECT_EQ(fmDb, nullptr);
}

TEST(StartUp, DamagedDatabaseEndsStartUpWithItsError) {
    WorkFolder folder(false);
    QFile bad(folder.file("option.mdb"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // The bytes do not begin with SQLite's file header. SQLite notices that when it first reads
    // the file, not when it opens it.
    bad.write(QByteArray(4096, 'x'));
    bad.close();
    ScriptedDialogs dialogs;
    EXPECT_FALSE(CreatePermanentForms());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains("not a database")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(fm098, nullptr);
}

TEST(StartUp, CreatesThePermanentFormsOnAReadyDatabaseInTheirOrder) {
    // The order of the names is compared too, not just which forms there are.
    EXPECT_EQ(PermanentFormNames(),
              (QStringList{"frm01", "frm99", "fm0201", "fmDb", "fm098", "rpt013", "rpt009", "rpt019", "rpt012",
                           "rptChart", "rpt008", "rpt004", "rpt005", "rpt015"}));
    ScriptedDialogs dialogs;
    PermanentForms forms;
    EXPECT_NE(frm99, nullptr);
    EXPECT_NE(rpt004, nullptr);
    EXPECT_NE(rpt015, nullptr);
    ASSERT_NE(frm01, nullptr);
    ASSERT_NE(fmDb, nullptr);
    ASSERT_NE(fm098, nullptr);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(frm01->windowTitle(), QStringLiteral("主選單"));
    EXPECT_EQ(fm098->vaSpread1->MaxRows(), 0);
    // Start-up leaves the rate empty; it is loaded later, when the main window is activated.
    EXPECT_TRUE(fm098->SessionRiskFreeRate.isEmpty());
}

// What the program works on: a file that opens but lacks those tables is not its database.
TEST(StartUp, AFileWithoutTheProgramsTablesEndsStartUpAndStaysUntouched) {
    struct Case {
        const char* what;
        const char* sql; // run on the file before start-up; empty: a zero-byte file
    };
    const Case cases[] = {
        {"zero bytes", ""},
        {"another program's tables", "CREATE TABLE notes (line TEXT); INSERT INTO notes VALUES ('kept');"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkFolder folder(false);
        const QString path = folder.file("option.mdb");
        QFile file(path);
        // Opening for writing creates the file with zero bytes. SQLite accepts such a file as an
        // empty database, so opening it succeeds and only the check for the tables can refuse it.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        if (*c.sql) {
            // Needs the sqlite3 command-line program on the search path.
            ASSERT_EQ(QProcess::execute("sqlite3", {path, QString::fromUtf8(c.sql)}), 0);
        }
        const QByteArray before = readAll(path);
        ScriptedDialogs dialogs;
        EXPECT_FALSE(CreatePermanentForms());
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_TRUE(dialogs.lastMessage().contains("WatchMark")) << dialogs.lastMessage().toStdString();
        EXPECT_EQ(frm01, nullptr);
        EXPECT_EQ(fmDb, nullptr);
        // The whole content is compared, so even a table added to the foreign file would show.
        EXPECT_EQ(readAll(path), before);
    }
}

TEST(StartUp, ADatabaseLockedByAnotherProgramEndsStartUpWithItsError) {
    WorkFolder folder;
    // Another program holds the file's exclusive lock while start-up runs.
    QProcess holder;
    holder.start("sqlite3", {folder.file("option.mdb")});
    ASSERT_TRUE(holder.waitForStarted());
    // The journal mode matters: in write-ahead-log mode an exclusive transaction would not keep
    // readers out. The word is printed after the other statements, so its arrival means that the
    // lock is held.
    holder.write("PRAGMA journal_mode=DELETE;\nBEGIN EXCLUSIVE;\nDELETE FROM tmpRPT;\n.print locked\n");
    QByteArray said;
    // Output may come in pieces, so it is gathered until the word is complete or ten seconds pass
    // without any.
    while (!said.contains("locked") && holder.waitForReadyRead(10000))
        said += holder.readAllStandardOutput();
    ASSERT_TRUE(said.contains("locked")) << said.toStdString();

    ScriptedDialogs dialogs;
    EXPECT_FALSE(CreatePermanentForms());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    // What failed in the user's words, the engine's text after them.
    EXPECT_TRUE(dialogs.lastMessage().contains("資料庫正被其他程式使用,無法讀取:database is locked"))
        << dialogs.lastMessage().toStdString();
    EXPECT_EQ(frm01, nullptr);
    // The end of its input makes the sqlite3 program quit. The open transaction is dropped with
    // it, so the DELETE never takes effect.
    holder.closeWriteChannel();
    holder.waitForFinished();
}

// A file an earlier version left in the write-ahead-log mode, whose reading makes a shared-memory side file.
static void leaveInLogMode(const QString& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    // The mode is stored in the database file itself, so it remains after the connection is
    // closed.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    // Closing the last connection removes the log's side files, so any found after start-up were
    // left by start-up.
    sqlite3_close(db);
}

TEST(StartUp, ADatabaseThatCannotBeWrittenIsRefused) {
    // Runs in one of two roles. As root it prepares a folder and starts itself again as an
    // ordinary user; otherwise it makes the check directly, in the folder named by
    // KESTROVA_READONLY_FOLDER or in one of its own.
    if (geteuid() == 0) {
        // Root may write any file: the check runs again in a child as an ordinary user, in a folder of its own
        // that holds a copy of this program and a database owned by root and marked read-only.
        QTemporaryDir shared;
        ASSERT_TRUE(shared.isValid());
        const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
        // The child may create files beside the database (SQLite's journal), not write the database itself.
        ASSERT_TRUE(QFile::setPermissions(shared.path(), open | QFile::WriteGroup | QFile::WriteOther));
        const QString program = shared.filePath("app_tests");
        // The ordinary user may have no access to the folder the tests were built in, so the
        // program is copied to where it can be run.
        ASSERT_TRUE(QFile::copy(QCoreApplication::applicationFilePath(), program));
        ASSERT_TRUE(QFile::setPermissions(program, open));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KESTROVA_TEMPLATE_DB), shared.filePath("option.mdb")));
        leaveInLogMode(shared.filePath("option.mdb"));
        ASSERT_TRUE(QFile::setPermissions(shared.filePath("option.mdb"),
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Tells the child to use this prepared folder instead of making its own.
        env.insert("KESTROVA_READONLY_FOLDER", shared.path());
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(shared.path());
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The child drops root's user, group and extra groups. Its user id is then not 0, so it
        // takes the direct path below and does not start another child.
        child.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", program,
                                "--gtest_filter=StartUp.ADatabaseThatCannotBeWrittenIsRefused"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        // The exit code alone is not enough: a filter that matches no test also ends with 0.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    // Optional because the child already has its folder; when one is made here, it has to last
    // until the end of the test.
    std::optional<WorkFolder> folder;
    if (qEnvironmentVariableIsEmpty("KESTROVA_READONLY_FOLDER")) {
        folder.emplace();
        // The mode has to be changed before the file is made read-only, since the change writes to
        // the file.
        leaveInLogMode(folder->file("option.mdb"));
        ASSERT_EQ(::chmod(QFile::encodeName(folder->file("option.mdb")).constData(), 0444), 0);
    } else {
        ASSERT_TRUE(QDir::setCurrent(qEnvironmentVariable("KESTROVA_READONLY_FOLDER")));
    }
    ScriptedDialogs dialogs;
    EXPECT_FALSE(CreatePermanentForms());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains("唯讀")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(frm01, nullptr);
    // Nothing is left beside the refused file that would keep it from being written once it may be.
    const QStringList sideFiles = QDir::current().entryList({"option.mdb-*"}, QDir::Files);
    EXPECT_TRUE(sideFiles.isEmpty()) << sideFiles.join(' ').toStdString();
}
