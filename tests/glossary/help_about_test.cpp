/*
 * Checks the help window, the about box and the help pages. The HelpAndAbout tests open windows
 * through menu actions of frm01 or build them directly, then read the widgets. Two sets of pages
 * are used: small ones that writePage puts under the working folder, and the real ones in the
 * source tree, which page reads. kWindowPictures links the real pages to the main menu: its
 * pictures are looked for in the chapters, and the menu's commands are looked for in its rows.
 */
#include "app/fm01.h"
#include "glossary/fnstk310.h"
#include "glossary/fnstk311.h"
#include "quote_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>

namespace {

class HelpAndAbout : public QuoteWindows {
protected:
    // OpenExternal is static, and the replacement set in a test captures a local list by
    // reference; left in place, it would refer to a dead list in later tests.
    void TearDown() override { Tfmstk310::OpenExternal = saved; }

    std::function<bool(const QUrl&)> saved = Tfmstk310::OpenExternal;
};

// Writes relative to the working folder, where the help window looks for its chapters, and
// replaces a page of the same name. A failed assertion leaves only this helper, so the calling
// test goes on.
void writePage(const QString& name, const QString& body) {
    QDir().mkpath("htm");
    QFile file("htm/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<html><body><p>" + body + "</p></body></html>").toUtf8());
}

} // namespace

TEST_F(HelpAndAbout, ChapterPagesComeFromTheWorkingFolder) {
    writePage("3.htm", "第三章的內容");
    writePage("1.htm", "第一章的內容");
    QPointer<Tfmstk310> help = new Tfmstk310;
    help->show();
    EXPECT_TRUE(help->CppWebBrowser1->toPlainText().isEmpty());
    ASSERT_EQ(help->cmbList->count(), 5);
    // Items count from 0, so chapter 3 is item 2 and opens htm/3.htm.
    EXPECT_EQ(help->cmbList->itemText(2), "第三章 複式交易程式系統");
    user::choose(help->cmbList, "第三章 複式交易程式系統");
    EXPECT_EQ(help->CppWebBrowser1->source().toLocalFile(), QDir::current().absoluteFilePath("htm/3.htm"));
    EXPECT_TRUE(help->CppWebBrowser1->toPlainText().contains("第三章的內容"));
    user::choose(help->cmbList, help->cmbList->itemText(0));
    EXPECT_TRUE(help->CppWebBrowser1->toPlainText().contains("第一章的內容"));
    // A page that is not there says so in the page area.
    user::choose(help->cmbList, help->cmbList->itemText(4));
    EXPECT_TRUE(help->CppWebBrowser1->toPlainText().contains("5.htm"));
    help->close();
    // Closing only schedules the deletion; no event loop runs here to carry it out, so the
    // deferred events are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
}

TEST_F(HelpAndAbout, BrowserIsFittedAtEveryActivation) {
    Tfmstk310 help;
    help.resize(750, 550);
    help.show();
    // The browser takes the window less 30 in width and 100 in height, below a strip of 40: 750 x
    // 550 gives 720 x 450.
    EXPECT_EQ(help.CppWebBrowser1->geometry(), QRect(0, 40, 720, 450));
    help.resize(900, 640);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&help, &activate);
    // 900 - 30 = 870 and 640 - 100 = 540, worked out again from the new size.
    EXPECT_EQ(help.CppWebBrowser1->size(), QSize(870, 540));
}

TEST_F(HelpAndAbout, EachCommandOpensAnotherWindow) {
    frm01->findChild<QAction*>("N38")->trigger();
    // fmstk310 names the window opened last, so the first one is kept here before the second
    // command replaces it.
    QPointer<Tfmstk310> first = fmstk310;
    frm01->findChild<QAction*>("N38")->trigger();
    QPointer<Tfmstk310> second = fmstk310;
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(first->isVisible() && second->isVisible());
    EXPECT_TRUE(first->windowFlags() & Qt::WindowStaysOnTopHint);
    user::click(first->Button1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second && second->isVisible());
    second->close();
}

TEST_F(HelpAndAbout, HomePageOpensTheSetAddressOutside) {
    QList<QUrl> opened;
    Tfmstk310::OpenExternal = [&](const QUrl& url) {
        opened << url;
        return true;
    };
    fixture::exec("UPDATE Settings SET Value = 'https://example.kestrova.test/home' WHERE Name = 'HomePage'");
    Tfmstk310 help;
    help.show();
    user::click(help.Button3);
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://example.kestrova.test/home")}));

    // Nothing but a web address is opened.
    fixture::exec("UPDATE Settings SET Value = 'file:///etc/passwd' WHERE Name = 'HomePage'");
    // The address is read at each click: one kept from before would be opened a second time and
    // make the count 2.
    user::click(help.Button3);
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(HelpAndAbout, AboutBoxShowsPictureNameAndVersion) {
    frm01->findChild<QAction*>("N39")->trigger();
    QPointer<Tfmstk311> about = fmstk311;
    ASSERT_TRUE(about);
    EXPECT_EQ(about->windowTitle(), "關於Orvanel");
    EXPECT_EQ(about->size(), QSize(500, 300));
    EXPECT_EQ(about->Image6->pixmap().size(), QSize(185, 49));
    EXPECT_TRUE(about->lbName1->text().contains(KESTROVA_VERSION_TEXT));
    EXPECT_TRUE(about->Label3->font().bold() && about->Label3->font().italic());
    EXPECT_EQ(about->Button1->text(), " 關閉");
    user::click(about->Button1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

namespace {

const QString kPages = QStringLiteral(KESTROVA_SOURCE_DIR "/data/htm");

QString page(int chapter) {
    QFile file(QDir(kPages).filePath(QStringLiteral("%1.htm").arg(chapter)));
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; after a
    // failed open the returned text is empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

// Each window of the program and the chapter that describes it with its picture. Windows that the main menu
// opens carry their command.
struct WindowPicture {
    const char* command;
    int chapter;
    const char* picture;
};
// A picture may serve several rows: thresholds.png stands for N19 and N27, and portfolio.png has
// to appear in chapters 3 and 5. A new menu command needs a row here, or
// EveryWindowAppearsInItsChapter fails.
const WindowPicture kWindowPictures[] = {
    {"", 1, "main.png"},
    {"N30", 1, "autoupdate.png"},
    {"N31", 1, "download.png"},
    {"", 1, "connection.png"}, // 連線進階設定 of both download windows
    {"N32", 1, "conversion.png"},
    {"N25", 1, "quoteboard.png"},
    {"N18", 1, "watchlist.png"},
    {"N19", 1, "thresholds.png"},
    {"N27", 1, "thresholds.png"},
    {"N15", 1, "monitor.png"},
    {"N33", 1, "rate.png"},
    {"N2", 2, "single.png"},
    {"Straddle1", 2, "straddle.png"},
    {"PRotectPut1", 2, "protective.png"},
    {"Spread1", 2, "vertical.png"},
    {"N10", 3, "butterfly.png"},
    {"N11", 3, "condor.png"},
    {"N12", 3, "ratio.png"},
    {"N4", 3, "composite.png"},
    {"N21", 3, "underlying.png"},
    {"N28", 3, "portfolio.png"},
    {"N5", 3, "suggestion.png"},
    {"N7", 4, "theoretical.png"},
    {"", 4, "volatility.png"}, // 現貨價格波動率 of the pricing tools
    {"N8", 4, "sensitivity.png"},
    {"N13", 4, "sensitivitychart.png"},
    {"N14", 4, "premiumratio.png"},
    {"N16", 4, "impliedvol.png"},
    {"N35", 4, "singlemargin.png"},
    {"N36", 4, "spreadmargin.png"},
    {"N37", 4, "strangemargin.png"},
    {"N22", 5, "english.png"},
    {"N23", 5, "chinese.png"},
    {"N9", 5, "userterms.png"},
    {"", 5, "portfolio.png"},
    {"N38", 5, "help.png"},
    {"N39", 5, "about.png"},
};

} // namespace

TEST(HelpPages, FiveChaptersWhosePicturesAndLinksAreThereAtTheirOwnSize) {
    const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"]+)\""));
    const QRegularExpression image(QStringLiteral("<img[^>]*>"));
    for (int chapter = 1; chapter <= 5; ++chapter) {
        SCOPED_TRACE(chapter);
        const QString html = page(chapter);
        for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
            const QString target = m.captured(1);
            // Web addresses are left out, https included, so no network is needed. Every other
            // target is taken as a file name relative to the pages, so a link with a fragment,
            // such as 3.htm#top, would fail.
            if (!target.startsWith(QLatin1String("http"))) {
                EXPECT_TRUE(QFile::exists(QDir(kPages).filePath(target))) << target.toStdString();
            }
        }
        // A picture scaled down loses the one-pixel minus signs of its figures.
        for (const QRegularExpressionMatch& m : image.globalMatch(html))
            EXPECT_FALSE(m.captured().contains(QLatin1String("width")) ||
                         m.captured().contains(QLatin1String("height")))
                << m.captured().toStdString();
    }
}

TEST_F(HelpAndAbout, EveryWindowAppearsInItsChapter) {
    QStringList listed;
    for (const WindowPicture& w : kWindowPictures) {
        SCOPED_TRACE(w.picture);
        listed << QLatin1String(w.command);
        EXPECT_TRUE(page(w.chapter).contains(QStringLiteral("src=\"img/%1\"").arg(QLatin1String(w.picture))))
            << "chapter " << w.chapter;
    }
    // Every command of the main menu that opens a window is in the table.
    for (QMenu* menu : frm01->menuBar()->findChildren<QMenu*>())
        for (QAction* command : menu->actions())
            EXPECT_TRUE(listed.contains(command->objectName())) << command->text().toStdString();
}

TEST_F(HelpAndAbout, PagesFitTheHelpWindowOfALargeScreen) {
    // Shows the real pages through a link named htm; creating it fails if that name is taken.
    // Calling writePage in this test would write through the link into the source tree.
    ASSERT_TRUE(QFile::link(kPages, QStringLiteral("htm")));
    Tfmstk310 help(frm01);
    Tfrm01::SizeHelpWindow(help, 1366);
    EXPECT_LE(help.width(), 1366);
    EXPECT_LE(help.height(), 768 - 40); // the title bar and a panel of the desktop
    help.show();
    for (int chapter = 0; chapter < 5; ++chapter) {
        SCOPED_TRACE(chapter + 1);
        user::choose(help.cmbList, help.cmbList->itemText(chapter));
        // Lets pending layout work finish before the scroll range is read; a maximum of 0 means
        // the page fits the width.
        QApplication::processEvents();
        EXPECT_EQ(help.CppWebBrowser1->horizontalScrollBar()->maximum(), 0);
    }
}
