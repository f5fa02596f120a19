/*
 * Compares the main window's menu with two tables, then runs its commands and checks how the
 * windows open, close and are freed, how sizes follow the screen width, when the risk-free rate is
 * loaded and what exit asks. The MainMenu cases work on the global forms frm01, fmDb and fm098, so
 * a change made by SQL through fmDb is what a loading activation of frm01 puts into fm098. A modal
 * command blocks inside trigger(), so its callback or answer is queued in dialogs beforehand.
 * NextRun creates and destroys the forms by hand, because it needs two runs on one database.
 */
#include "app/fm01.h"
#include "app/startup.h"
#include "db/frmDb.h"
#include "glossary/fnstk310.h"
#include "glossary/fnstk311.h"
#include "marketdata/fnstk305.h"
#include "marketdata/fnstk306.h"
#include "marketdata/fnstk308.h"
#include "monitor/fm207.h"
#include "platform/ui/statuspanels.h"
#include "session/fm98.h"
#include "support/scripted_dialogs.h"
#include "support/work_folder.h"
#include "tools/fm09.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Serves for a bar entry and for the items below it. The captions are UTF-8 literals, so they go
// through QString::fromUtf8 before they are compared.
struct MenuItem {
    const char* name;
    const char* caption;
};

// The main menu as the users know it: bar order, item order, captions exactly.
const std::vector<std::pair<MenuItem, std::vector<MenuItem>>> kMenu = {
    {{"N29", "轉檔"}, {{"N30", "自動轉檔"}, {"N31", "手動下載"}, {"N32", "手動轉檔"}}},
    {{"N1", "交易方式"},
     {{"N2", "基本交易"},
      {"Straddle1", "Straddle/Strangle"},
      {"PRotectPut1", "避險策略"},
      {"Spread1", "價差交易"},
      {"N10", "蝶式價差交易"},
      {"N11", "禿形價差交易"},
      {"N12", "比率價差"}}},
    {{"N3", "複式交易"}, {{"N4", "自訂交易"}, {"N5", "系統建議"}, {"N21", "權證與根本資產交易"}, {"N28", "投資組合"}}},
    {{"N6", "數值分析"},
     {{"N7", "理論價格分析"},
      {"N8", "風險因子分析"},
      {"N13", "風險系數圖形"},
      {"N14", "權證溢價比率計算"},
      {"N16", "隱涵波動率計算"}}},
    {{"N34", "保證金試算"}, {{"N35", "單一交易保證金"}, {"N36", "價差交易保證金"}, {"N37", "跨型 / 鞍型交易保證金"}}},
    {{"N17", "監看作業"}, {{"N18", "基本資料維護"}, {"N19", "監看標準設定"}, {"N15", "監看權證"}, {"N25", "行情看板"}}},
    {{"N26", "設定"}, {{"N27", "監看條件設定"}, {"N33", "無風險利率設定"}}},
    {{"N20", "字典"}, {{"N9", "自訂詞彙資料維護"}, {"N22", "英文字義查詢"}, {"N23", "中文字義查詢"}}},
    {{"AboutMenu", "關於Kestrova"}, {{"N38", "使用說明"}, {"N39", "版本"}}},
    {{"N24", "離開Kestrova"}, {}},
};

// Each modal command and the window (objectName, caption) it runs.
const std::vector<std::tuple<const char*, const char*, const char*>> kModalCommands = {
    {"N2", "frm02", "單一交易形式"},
    {"Straddle1", "frm05", "跨型(Straddle)/鞍型(Strangle)交易"},
    {"PRotectPut1", "frm07", "Protective Call / Put"},
    {"Spread1", "frm06", "價差交易(Spread)"},
    {"N10", "frm012", "蠂式價差買進交易"},
    {"N11", "frm013", "禿形價差交易"},
    {"N12", "frm014", "比率價差交易"},
    {"N4", "frm03", "自訂複式交易形式"},
    {"N5", "frm04", "系統建議複式交易形式"},
    {"N21", "frm10", "根本資產與選擇選交易"},
    {"N28", "frm019", "投資組合試算"},
    {"N7", "frm09", "價格模型分析"},
    {"N8", "frm08", "敏感性系數分析"},
    {"N13", "frm015", "敏感性系數圖形分析"},
    {"N14", "frm016", "溢價比率分析"},
    {"N16", "frm018", "隱涵波動率分析"},
    {"N35", "frm501", ""},
    {"N36", "frm502", ""},
    {"N37", "frm503", ""},
    {"N18", "fm0202", "選擇權監看基本資料管理"},
    {"N19", "fm0204", "選擇權監看系統警示設定"},
    {"N15", "fm0203", "選擇權監看系統"},
    {"N25", "fm0206", "fm0206"},
    {"N27", "fm0204", "選擇權監看系統警示設定"},
    {"N33", "fm0207", "無風險利率"},
    {"N9", "frm303", ""},
    {"N22", "frm301", "選擇權英翻中字典"},
    {"N23", "frm302", "選擇權中翻英字典"},
};

// Searches all of frm01's descendants by objectName. An unknown name gives null and the callers
// use the result unchecked, so frm01 must exist and the name must be one of its actions.
QAction* action(const char* name) {
    return frm01->findChild<QAction*>(QLatin1String(name));
}

class MainMenu : public ::testing::Test {
protected:
    // Declared before forms, so it is in place while they are created and is destroyed after them.
    ScriptedDialogs dialogs;
    PermanentForms forms;
};

} // namespace

TEST_F(MainMenu, BarItemsAndCaptionsInOrder) {
    const QList<QAction*> bar = frm01->menuBar()->actions();
    // The sizes are asserted, not just expected, because the loops below index both lists with the
    // table's positions.
    ASSERT_EQ(bar.size(), (int)kMenu.size());
    for (size_t i = 0; i < kMenu.size(); ++i) {
        const auto& [menu, items] = kMenu[i];
        SCOPED_TRACE(menu.name);
        EXPECT_EQ(bar[i]->objectName(), QString::fromUtf8(menu.name));
        EXPECT_EQ(bar[i]->text(), QString::fromUtf8(menu.caption));
        // The last bar entry, N24, is a plain command without a menu. It counts as having no
        // items, which matches its empty list in kMenu.
        const QList<QAction*> entries = bar[i]->menu() ? bar[i]->menu()->actions() : QList<QAction*>();
        ASSERT_EQ(entries.size(), (int)items.size());
        for (size_t j = 0; j < items.size(); ++j) {
            EXPECT_EQ(entries[j]->objectName(), QString::fromUtf8(items[j].name));
            EXPECT_EQ(entries[j]->text(), QString::fromUtf8(items[j].caption));
        }
    }
    // N27 keeps its place and caption among the items checked above, since a menu's action list
    // includes hidden actions, but the user does not see it.
    EXPECT_FALSE(action("N27")->isVisible());
}

TEST_F(MainMenu, EachModalCommandRunsItsWindowOnceAndFreesIt) {
    // The rows run one after another on the same forms, so a window left open by one command would
    // still be there for the next.
    for (const auto& [command, window, caption] : kModalCommands) {
        SCOPED_TRACE(command);
        QString seenCaption;
        bool maximised = false;
        // A QPointer turns null when its object is destroyed, which is how the last check of the
        // loop sees that the window was freed.
        QPointer<QDialog> opened;
        // Runs while the window is open. The caption and the state are copied out here because the
        // window no longer exists when trigger() returns.
        dialogs.queueModal([&](QDialog& d) {
            opened = &d;
            seenCaption = d.windowTitle();
            maximised = d.windowState().testFlag(Qt::WindowMaximized);
            EXPECT_EQ(d.parentWidget(), frm01);
            return int(QDialog::Accepted);
        });
        // The list of modal windows keeps growing through the loop, so exactly one more entry
        // means that this command ran one window, not two and not none.
        const int before = dialogs.modals().size();
        action(command)->trigger();
        ASSERT_EQ(dialogs.modals().size(), before + 1);
        EXPECT_EQ(dialogs.modals().last(), QString::fromUtf8(window));
        // An empty caption in the table, as for frm501 or frm303, leaves the title unchecked.
        if (*caption) {
            EXPECT_EQ(seenCaption, QString::fromUtf8(caption));
        }
        EXPECT_TRUE(maximised);
        EXPECT_TRUE(opened.isNull()); // freed once its modal loop returned
    }
}

TEST_F(MainMenu, ModelessCommandUsedTwiceGivesTwoWindowsThatFreeThemselves) {
    action("N32")->trigger();
    // The second command makes the global fmstk308 point to the second window, so the first has to
    // be remembered here before N32 is triggered again.
    QPointer<Tfmstk308> first = fmstk308;
    action("N32")->trigger();
    QPointer<Tfmstk308> second = fmstk308;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->size(), QSize(800, 600));
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(first->windowTitle(), QStringLiteral("收盤資料手動更新"));
    first->close();
    // Closing only posts the deletion, and no event loop runs here to carry it out, so the pending
    // deletions are sent by hand. Without this line first would still be set at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    // Closing one window must not take the other with it, although both came from the same
    // command.
    EXPECT_FALSE(second.isNull());
    second->close();
}

TEST_F(MainMenu, ModelessCommandsOpenWindowsOnTopThatFreeThemselves) {
    const int screenWidth = QGuiApplication::primaryScreen()->geometry().width();
    // The help window's size depends on the screen the test runs on. A window sized here by the
    // same function gives the expected value, and HelpWindowSizeFollowsTheScreenWidth checks that
    // function's own figures.
    Tfmstk310 sized(frm01);
    Tfrm01::SizeHelpWindow(sized, screenWidth);
    struct Case {
        const char* command;
        // A function, not a pointer: the global is read after the command has run, when it points
        // to the new window. A value stored in the table would be the one from before the command.
        std::function<QWidget*()> window;
        QSize size;
    };
    const Case cases[] = {
        {"N30", [] { return fmstk306.data(); }, {700, 540}},
        {"N31", [] { return fmstk305.data(); }, {450, 400}},
        {"N38", [] { return fmstk310.data(); }, sized.size()},
        {"N39", [] { return fmstk311.data(); }, {500, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        action(c.command)->trigger();
        QPointer<QWidget> window = c.window();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        // trigger() has already returned while the window is still visible, and no modal callback
        // was queued for it.
        EXPECT_FALSE(window->isModal());
        EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_EQ(window->size(), c.size);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull());
    }
    // Covers all four commands at once: none of them may have put up a message while opening or
    // closing.
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
}

// The widths sit on both sides of each step: 799 and 800, 1023 and 1024, 1279 and 1280. In every
// row the browser is 30 pixels narrower and 100 lower than its window, for example 750 x 550 with
// 720 x 450.
TEST_F(MainMenu, HelpWindowSizeFollowsTheScreenWidth) {
    struct Case {
        int screen;
        QSize window;
        QSize browser;
    };
    for (const Case& c :
         {Case{640, {600, 450}, {570, 350}}, Case{799, {600, 450}, {570, 350}}, Case{800, {750, 550}, {720, 450}},
          Case{1023, {750, 550}, {720, 450}}, Case{1024, {1000, 700}, {970, 600}}, Case{1279, {1000, 700}, {970, 600}},
          Case{1280, {1100, 700}, {1070, 600}}, Case{1920, {1100, 700}, {1070, 600}}}) {
        SCOPED_TRACE(c.screen);
        // A new window for each width, so a size left by the previous row cannot pass for this
        // one's.
        Tfmstk310 help(frm01);
        Tfrm01::SizeHelpWindow(help, c.screen);
        EXPECT_EQ(help.size(), c.window);
        EXPECT_EQ(help.CppWebBrowser1->size(), c.browser);
    }
}

TEST_F(MainMenu, PicturePlacedByScreenWidth) {
    struct Case {
        int screen;
        QPoint place;
    };
    // A place that no width in the table below leads to, so the next check can tell a picture left
    // alone from one that was placed.
    frm01->Image1->move(1, 2);
    frm01->PlacePicture(640);
    EXPECT_EQ(frm01->Image1->pos(), QPoint(1, 2)); // below 800 pixels it stays where it is
    for (const Case& c :
         {Case{800, {175, 45}}, Case{1023, {175, 45}}, Case{1024, {270, 110}}, Case{1600, {270, 110}}}) {
        SCOPED_TRACE(c.screen);
        frm01->PlacePicture(c.screen);
        EXPECT_EQ(frm01->Image1->pos(), c.place);
    }
    // Placing moves the picture and must not resize it: after all the moves it still has its full
    // size.
    EXPECT_EQ(frm01->Image1->size(), QSize(466, 452));
    EXPECT_EQ(frm01->Image1->pixmap().size(), QSize(466, 452)); // the picture itself is there
}

TEST_F(MainMenu, RiskFreeRateIsReadOnceARun) {
    // Written straight into the table before the first activation, so the session can have 0.035
    // only by reading the database.
    fmDb->ADOQuery1.SetSql("UPDATE WatchMark SET Ints = 0.035");
    fmDb->ADOQuery1.ExecSQL();
    // A leftover text, so that the empty label checked below shows that the activation cleared it.
    frm01->lbMsg->setText("old");
    // The first activation of a run: the main window shown.
    frm01->show();
    frm01->activateWindow();
    // Activation arrives as an event. This wait runs the event loop until the window is active,
    // and before that the rate need not have been loaded.
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm01));
    EXPECT_EQ(fm098->SessionRiskFreeRate, QStringLiteral("0.035")); // as saved, never rounded
    EXPECT_EQ(fm098->SessionLoaded, QStringLiteral("Y"));
    EXPECT_TRUE(frm01->lbMsg->text().isEmpty());
    EXPECT_EQ(frm01->lbMsg->x(), 10);

    // From here the table and the session differ on purpose: a second load would show 0.05, while
    // keeping the first one shows 0.035.
    fmDb->ADOQuery1.SetSql("UPDATE WatchMark SET Ints = 0.05");
    fmDb->ADOQuery1.ExecSQL();
    // Closes the settings window at once without saving, so the table keeps the 0.05 set above.
    dialogs.queueModal([](QDialog&) { return int(QDialog::Rejected); });
    action("N33")->trigger(); // back from a tool window: an activation that does not reload
    EXPECT_EQ(fm098->SessionRiskFreeRate, QStringLiteral("0.035"));
}

// A rate saved in the settings window is the rate of the next run as it was saved: 0.025 stays 0.025 in the
// session and in the pricing tools' rate edit, as the settings window shows it.
TEST(NextRun, TakesTheSavedRiskFreeRateAsSaved) {
    // The folder outlives both runs below, so the second start opens the database that the first
    // one wrote to.
    WorkFolder folder;
    ScriptedDialogs dialogs;
    ASSERT_TRUE(CreatePermanentForms());
    {
        // The block destroys the settings window before the permanent forms go.
        Tfm0207 settings;
        settings.show();
        settings.txtInt->setFocus();
        // The edit may already hold a rate. With everything selected, the typed text replaces it
        // instead of being added to it.
        settings.txtInt->selectAll();
        QTest::keyClicks(settings.txtInt, "0.025");
        QTest::mouseClick(settings.btnUpdate, Qt::LeftButton);
        EXPECT_EQ(settings.StatusBar1->PanelText(0), "修改成功!");
    }
    // Ends the first run. The session's values go with the forms, so the rate found after the next
    // start can come only from the file.
    DestroyPermanentForms();

    ASSERT_TRUE(CreatePermanentForms()); // the next start, on the same option.mdb
    frm01->show();
    frm01->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frm01));
    EXPECT_EQ(fm098->SessionRiskFreeRate, "0.025");
    {
        Tfrm09 tool;
        tool.show();
        EXPECT_EQ(tool.Edit3->text(), "0.025");
        Tfm0207 settings;
        settings.show();
        EXPECT_EQ(settings.txtInt->text(), "0.025");
    }
    DestroyPermanentForms();
}

TEST_F(MainMenu, MissingSettingsRowLeavesTheRateEmpty) {
    fmDb->ADOQuery1.SetSql("DELETE FROM WatchMark");
    fmDb->ADOQuery1.ExecSQL();
    // Called directly, without an event. A missing row is not an error: the rate stays empty and
    // the session still counts as loaded, unlike the failed query in the next test.
    frm01->FormActivate();
    EXPECT_TRUE(fm098->SessionRiskFreeRate.isEmpty());
    EXPECT_EQ(fm098->SessionLoaded, QStringLiteral("Y"));
}

TEST_F(MainMenu, FailedRateLoadIsShownAndTriedAgainAtTheNextActivation) {
    // Renaming the table makes the query fail and can be undone below with the row intact.
    fmDb->ADOQuery1.SetSql("ALTER TABLE WatchMark RENAME TO WatchMarkOld");
    fmDb->ADOQuery1.ExecSQL();
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(frm01, &activate); // the error reaches the exception display
    // One message for one failed activation, and it names the table that could not be read.
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_TRUE(dialogs.lastMessage().contains("WatchMark"));
    // The flag must not become Y after a failure, because the second activation below has to load
    // again.
    EXPECT_NE(fm098->SessionLoaded, QStringLiteral("Y"));

    fmDb->ADOQuery1.SetSql("ALTER TABLE WatchMarkOld RENAME TO WatchMark");
    fmDb->ADOQuery1.ExecSQL();
    QApplication::sendEvent(frm01, &activate);
    // The rate the row held all along, since this test renamed the table and did not touch its
    // contents.
    EXPECT_EQ(fm098->SessionRiskFreeRate, QStringLiteral("0.02"));
}

TEST_F(MainMenu, ExitAsksAndCancelKeepsTheProgramRunning) {
    frm01->show();
    // The question blocks until it is answered, so Cancel is queued before the command is
    // triggered.
    dialogs.queueAnswer(ui::Answer::Cancel);
    action("N24")->trigger();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("您確定要離開本系統嗎?"));
    EXPECT_EQ(dialogs.messages()[0].caption, QStringLiteral("Kestrova"));
    EXPECT_EQ(dialogs.messages()[0].buttons, ui::Buttons::OkCancel);
    EXPECT_TRUE(frm01->isVisible());

    dialogs.queueAnswer(ui::Answer::Ok);
    action("N24")->trigger();
    // With Ok the same command hides the main window, which Cancel left visible.
    EXPECT_FALSE(frm01->isVisible());
    // Leaving also sets the loaded flag back to N.
    EXPECT_EQ(fm098->SessionLoaded, QStringLiteral("N"));
}
