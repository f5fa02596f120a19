#include "app/fm01.h"
#include "glossary/fnstk310.h"
#include "glossary/fnstk311.h"
#include "quote_fixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

class HelpAndAbout : public QuoteWindows {
protected:
    void TearDown() override { Tfmstk310::OpenExternal = saved; }

    std::function<bool(const QUrl&)> saved = Tfmstk310::OpenExternal;
};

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
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(help.isNull());
}

TEST_F(HelpAndAbout, BrowserIsFittedAtEveryActivation) {
    Tfmstk310 help;
    help.resize(750, 550);
    help.show();
    EXPECT_EQ(help.CppWebBrowser1->geometry(), QRect(0, 40, 720, 450));
    help.resize(900, 640);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&help, &activate);
    EXPECT_EQ(help.CppWebBrowser1->size(), QSize(870, 540));
}

TEST_F(HelpAndAbout, EachCommandOpensAnotherWindow) {
    frm01->findChild<QAction*>("N38")->trigger();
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

TEST(HelpPages, FiveChaptersWhosePicturesAndLinksAreThere) {
    const QDir folder(QStringLiteral(KESTROVA_SOURCE_DIR "/data/htm"));
    const QRegularExpression reference(QStringLiteral("(?:src|href)=\"([^\"]+)\""));
    for (int chapter = 1; chapter <= 5; ++chapter) {
        QFile page(folder.filePath(QStringLiteral("%1.htm").arg(chapter)));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << page.fileName().toStdString();
        const QString html = QString::fromUtf8(page.readAll());
        for (const QRegularExpressionMatch& m : reference.globalMatch(html)) {
            const QString target = m.captured(1);
            if (!target.startsWith(QLatin1String("http"))) {
                EXPECT_TRUE(QFile::exists(folder.filePath(target))) << chapter << ": " << target.toStdString();
            }
        }
    }
}
