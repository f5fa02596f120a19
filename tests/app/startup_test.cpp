#include "app/fm01.h"
#include "app/fm98.h"
#include "app/startup.h"
#include "db/frmDb.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(StartUp, MissingDatabaseShowsTheErrorAndCreatesNoFile) {
    WorkFolder folder(false);
    ScriptedDialogs dialogs;
    EXPECT_FALSE(CreatePermanentForms());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains("option.mdb")) << dialogs.lastMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder.file("option.mdb")));
    EXPECT_EQ(frm01, nullptr);
    EXPECT_EQ(fmDb, nullptr);
}

TEST(StartUp, DamagedDatabaseEndsStartUpWithItsError) {
    WorkFolder folder(false);
    QFile bad(folder.file("option.mdb"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4096, 'x'));
    bad.close();
    ScriptedDialogs dialogs;
    EXPECT_FALSE(CreatePermanentForms());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains("not a database")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(fm098, nullptr);
}

TEST(StartUp, CreatesThePermanentFormsOnAReadyDatabase) {
    ScriptedDialogs dialogs;
    PermanentForms forms;
    ASSERT_NE(frm01, nullptr);
    ASSERT_NE(fmDb, nullptr);
    ASSERT_NE(fm098, nullptr);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(frm01->windowTitle(), QStringLiteral("主選單"));
    EXPECT_EQ(fm098->vaSpread1->MaxRows(), 0);
    EXPECT_TRUE(fm098->SessionRiskFreeRate.isEmpty());
}
