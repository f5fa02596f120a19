/*
 * Shows local help pages in a text browser under a bar with a chapter list and two buttons. A
 * chosen chapter becomes a file name that ShowHelpPage loads from the working folder, while web
 * links and the home-page button go out through the replaceable OpenExternal. The browser is in no
 * layout: FormActivate sizes it on show and activation, and resizeEvent fits the bar to the
 * window's width.
 */
#include "glossary/fnstk310.h"

#include "app/frmDb.h"

#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>

// The window deletes itself on closing; a QPointer to it then turns null instead of dangling.
QPointer<Tfmstk310> fmstk310;

std::function<bool(const QUrl&)> Tfmstk310::OpenExternal = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

namespace {

// The bar with the chapter list and the two buttons; the page sits below it.
constexpr int kBarHeight = 40;

} // namespace

Tfmstk310::Tfmstk310(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("fmstk310"));
    setWindowTitle(QStringLiteral("使用說明"));
    // Open beside the main window, on top of it, until the user closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setModal(false);

    auto* bar = new QWidget(this);
    bar->setGeometry(0, 0, 600, kBarHeight);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(4, 4, 4, 4);
    cmbList = new QComboBox(bar);
    cmbList->setObjectName(QStringLiteral("cmbList"));
    cmbList->addItems({QStringLiteral("第一章 系統概述與資料更新"), QStringLiteral("第二章 單一交易程式系統"),
                       QStringLiteral("第三章 複式交易程式系統"), QStringLiteral("第四章 數值分析系統"),
                       QStringLiteral("第五章 電子子典與投資組合試算")});
    // Adding items to an empty combo box selects the first one, so the selection is taken back;
    // the placeholder shows only while nothing is selected.
    cmbList->setCurrentIndex(-1);
    cmbList->setPlaceholderText(QStringLiteral("請選擇章節"));
    Button3 = new QPushButton(QStringLiteral("Velmarsh首頁"), bar);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button1 = new QPushButton(QStringLiteral("關閉"), bar);
    Button1->setObjectName(QStringLiteral("Button1"));
    for (QPushButton* button : {Button3, Button1})
        button->setAutoDefault(false);
    barLayout->addWidget(cmbList);
    barLayout->addWidget(Button3);
    barLayout->addWidget(Button1);
    barLayout->addStretch();

    CppWebBrowser1 = new QTextBrowser(this);
    CppWebBrowser1->setObjectName(QStringLiteral("CppWebBrowser1"));
    CppWebBrowser1->move(0, kBarHeight);
    // Links between the help pages stay in the window; web addresses go to the desktop's browser.
    CppWebBrowser1->setOpenLinks(true);
    CppWebBrowser1->setOpenExternalLinks(false);
    connect(CppWebBrowser1, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.isLocalFile() && !url.isRelative()) {
            OpenExternal(url);
            // Calling setSource inside a slot of anchorClicked cancels the browser's own
            // navigation, so the help page stays in view instead of the web address being loaded
            // here.
            CppWebBrowser1->setSource(CppWebBrowser1->source());
        }
    });

    connect(cmbList, &QComboBox::activated, this, &Tfmstk310::cmbListChange);
    connect(Button3, &QPushButton::clicked, this, &Tfmstk310::Button3Click);
    connect(Button1, &QPushButton::clicked, this, &Tfmstk310::Button1Click);
}

// Events such as a title change arrive while the constructor is still running, before the browser
// exists. The type test must therefore come before FormActivate uses it.
bool Tfmstk310::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        FormActivate();
    return QDialog::event(event);
}

void Tfmstk310::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (QWidget* bar = cmbList->parentWidget())
        bar->resize(width(), kBarHeight);
}

// Leaves room for the bar and a margin: a window of 800 by 600 gives a page of 770 by 500.
void Tfmstk310::FormActivate() {
    CppWebBrowser1->resize(width() - 30, height() - 100);
}

// The signal activated comes from the user's choice alone, and also when the same chapter is
// picked again. Pages count from 1, so index 0 loads 1.htm and index 4 loads 5.htm.
void Tfmstk310::cmbListChange() {
    const int chapter = cmbList->currentIndex();
    if (chapter < 0)
        return;
    ShowHelpPage(QString::number(chapter + 1) + QStringLiteral(".htm"));
}

void Tfmstk310::ShowHelpPage(const QString& pageName) {
    // The pages live in the working folder, wherever the program file was started from.
    const QString path = QDir::current().filePath(QStringLiteral("htm/") + pageName);
    if (!QFileInfo::exists(path)) {
        CppWebBrowser1->setHtml(QStringLiteral("<h3>找不到說明頁</h3><p>%1</p>").arg(path.toHtmlEscaped()));
        return;
    }
    // Loading by address rather than as plain HTML gives the browser a base for the page's
    // relative links.
    CppWebBrowser1->setSource(QUrl::fromLocalFile(path));
}

QString Tfmstk310::HomePageAddress() {
    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql(QStringLiteral("SELECT Value FROM Settings WHERE Name = 'HomePage'"));
    q.Open();
    const QString address = q.Eof() ? QString() : q.FieldAsString(QStringLiteral("Value")).trimmed();
    // The value is copied out first, since the reopening concerns the connection this query runs
    // on.
    q.connection().Reopen();
    return address;
}

// Lets through just an http or https address. An empty setting, a malformed address or one without
// a scheme shows a message in the page area, escaped so that its characters are not read as
// markup.
void Tfmstk310::Button3Click() {
    const QString address = HomePageAddress();
    const QUrl url(address, QUrl::StrictMode);
    if (address.isEmpty() || !url.isValid() ||
        (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        CppWebBrowser1->setHtml(
            QStringLiteral("<h3>首頁網址未設定或不正確</h3><p>%1</p>").arg(address.toHtmlEscaped()));
        return;
    }
    OpenExternal(url);
}

void Tfmstk310::Button1Click() {
    close();
}
