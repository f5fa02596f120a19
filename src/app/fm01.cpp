/*
 * Builds the main window, with its title strip, picture and menu bar, and opens every other window
 * of the program from it. Most commands go through openModal, which creates a window, runs it and
 * destroys it before the main window is refreshed; the download, conversion, help and version
 * windows are instead created on the heap, kept in globals and shown beside it. FormActivate is
 * where the paths meet: it runs on each activation and after each modal window. Through the shared
 * session form fm098 it loads the risk-free rate only while the session is not marked as loaded,
 * and closing the window takes that mark away.
 */
#include "app/fm01.h"

#include "glossary/fm301.h"
#include "glossary/fm302.h"
#include "glossary/fm303.h"
#include "glossary/fnstk310.h"
#include "glossary/fnstk311.h"
#include "marketdata/fnstk305.h"
#include "marketdata/fnstk306.h"
#include "marketdata/fnstk308.h"
#include "monitor/fm202.h"
#include "monitor/fm203.h"
#include "monitor/fm204.h"
#include "monitor/fm207.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"
#include "quotes/fm206.h"
#include "session/fm98.h"
#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/basic/fm07.h"
#include "strategies/composite/fm03.h"
#include "strategies/composite/fm10.h"
#include "strategies/composite/fm19.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm13.h"
#include "strategies/spreads/fm14.h"
#include "suggest/fm04.h"
#include "tools/fm08.h"
#include "tools/fm09.h"
#include "tools/fm15.h"
#include "tools/fm16.h"
#include "tools/fm18.h"
#include "tools/fm501.h"
#include "tools/fm502.h"
#include "tools/fm503.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

// The one main window, shared through this global. The help pictures use it to find the menu
// commands by name.
Tfrm01* frm01 = nullptr;

// The picture is compiled into the program; a resource of a static library is registered by hand.
static void registerPictures() {
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function stays out of the
    // unnamed one below.
    Q_INIT_RESOURCE(app);
}

namespace {

int screenWidth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen, 1024 is assumed, which gives the layout for wide screens.
    return screen ? screen->geometry().width() : 1024;
}

} // namespace

Tfrm01::Tfrm01(QWidget* owner) : QMainWindow(owner) {
    setObjectName(QStringLiteral("frm01"));
    setWindowTitle(QStringLiteral("主選單"));
    // The size the window returns to when the user restores it, since it opens maximised.
    resize(798, 570);
    setWindowState(Qt::WindowMaximized);

    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    // The background takes the system's highlight colour instead of a fixed one. It is painted
    // only because autoFillBackground is on.
    pal.setColor(QPalette::Window, pal.color(QPalette::Highlight));
    client->setPalette(pal);
    setCentralWidget(client);

    txtTitle = ui::makeTitleStrip(QStringLiteral("Kestrova主選單"), client);
    // A provisional width. resizeEvent fits the strip to the real one.
    txtTitle->setGeometry(0, 0, width(), 25);

    // Must come before the pixmap is loaded, or the resource path is not found and the picture
    // stays empty.
    registerPictures();
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QStringLiteral(":/kestrova/main.jpg")));
    // The place for wide screens. PlacePicture moves it when the window is activated.
    Image1->setGeometry(270, 110, 466, 452);

    lbMsg = new QLabel(client);
    lbMsg->setObjectName(QStringLiteral("lbMsg"));
    lbMsg->setFont(ui::mappedFont(QStringLiteral("新細明體"), 16));
    lbMsg->setStyleSheet(QStringLiteral("color: white;"));
    lbMsg->move(10, 40);

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Gives the menu and its action in the bar the same name, so either can be found by it.
    auto addMenu = [&](const char* name, const QString& caption) {
        QMenu* menu = bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };

    N29 = addMenu("N29", QStringLiteral("轉檔"));
    N30 = addCommand(N29, "N30", QStringLiteral("自動轉檔"));
    N31 = addCommand(N29, "N31", QStringLiteral("手動下載"));
    N32 = addCommand(N29, "N32", QStringLiteral("手動轉檔"));
    N1 = addMenu("N1", QStringLiteral("交易方式"));
    N2 = addCommand(N1, "N2", QStringLiteral("基本交易"));
    Straddle1 = addCommand(N1, "Straddle1", QStringLiteral("Straddle/Strangle"));
    PRotectPut1 = addCommand(N1, "PRotectPut1", QStringLiteral("避險策略"));
    Spread1 = addCommand(N1, "Spread1", QStringLiteral("價差交易"));
    N10 = addCommand(N1, "N10", QStringLiteral("蝶式價差交易"));
    N11 = addCommand(N1, "N11", QStringLiteral("禿形價差交易"));
    N12 = addCommand(N1, "N12", QStringLiteral("比率價差"));
    N3 = addMenu("N3", QStringLiteral("複式交易"));
    N4 = addCommand(N3, "N4", QStringLiteral("自訂交易"));
    N5 = addCommand(N3, "N5", QStringLiteral("系統建議"));
    N21 = addCommand(N3, "N21", QStringLiteral("權證與根本資產交易"));
    N28 = addCommand(N3, "N28", QStringLiteral("投資組合"));
    N6 = addMenu("N6", QStringLiteral("數值分析"));
    N7 = addCommand(N6, "N7", QStringLiteral("理論價格分析"));
    N8 = addCommand(N6, "N8", QStringLiteral("風險因子分析"));
    N13 = addCommand(N6, "N13", QStringLiteral("風險系數圖形"));
    N14 = addCommand(N6, "N14", QStringLiteral("權證溢價比率計算"));
    N16 = addCommand(N6, "N16", QStringLiteral("隱涵波動率計算"));
    N34 = addMenu("N34", QStringLiteral("保證金試算"));
    N35 = addCommand(N34, "N35", QStringLiteral("單一交易保證金"));
    N36 = addCommand(N34, "N36", QStringLiteral("價差交易保證金"));
    N37 = addCommand(N34, "N37", QStringLiteral("跨型 / 鞍型交易保證金"));
    N17 = addMenu("N17", QStringLiteral("監看作業"));
    N18 = addCommand(N17, "N18", QStringLiteral("基本資料維護"));
    N19 = addCommand(N17, "N19", QStringLiteral("監看標準設定"));
    N15 = addCommand(N17, "N15", QStringLiteral("監看權證"));
    N25 = addCommand(N17, "N25", QStringLiteral("行情看板"));
    N26 = addMenu("N26", QStringLiteral("設定"));
    N27 = addCommand(N26, "N27", QStringLiteral("監看條件設定"));
    // Not shown in the menu. N19 opens the same window, Tfm0204.
    N27->setVisible(false);
    N33 = addCommand(N26, "N33", QStringLiteral("無風險利率設定"));
    N20 = addMenu("N20", QStringLiteral("字典"));
    N9 = addCommand(N20, "N9", QStringLiteral("自訂詞彙資料維護"));
    N22 = addCommand(N20, "N22", QStringLiteral("英文字義查詢"));
    N23 = addCommand(N20, "N23", QStringLiteral("中文字義查詢"));
    AboutMenu = addMenu("AboutMenu", QStringLiteral("關於Kestrova"));
    N38 = addCommand(AboutMenu, "N38", QStringLiteral("使用說明"));
    N39 = addCommand(AboutMenu, "N39", QStringLiteral("版本"));
    // An action directly in the bar, without a menu, so one click runs it.
    N24 = bar->addAction(QStringLiteral("離開Kestrova"));
    N24->setObjectName(QStringLiteral("N24"));

    connect(N30, &QAction::triggered, this, &Tfrm01::N30Click);
    connect(N31, &QAction::triggered, this, &Tfrm01::N31Click);
    connect(N32, &QAction::triggered, this, &Tfrm01::N32Click);
    // triggered also passes a checked flag, which is dropped because openModal takes no argument.
    // Each window type named here needs its full definition, hence the long list of includes.
    connect(N2, &QAction::triggered, this, &Tfrm01::openModal<Tfrm02>);
    connect(Straddle1, &QAction::triggered, this, &Tfrm01::openModal<Tfrm05>);
    connect(PRotectPut1, &QAction::triggered, this, &Tfrm01::openModal<Tfrm07>);
    connect(Spread1, &QAction::triggered, this, &Tfrm01::openModal<Tfrm06>);
    connect(N10, &QAction::triggered, this, &Tfrm01::openModal<Tfrm012>);
    connect(N11, &QAction::triggered, this, &Tfrm01::openModal<Tfrm013>);
    connect(N12, &QAction::triggered, this, &Tfrm01::openModal<Tfrm014>);
    connect(N4, &QAction::triggered, this, &Tfrm01::openModal<Tfrm03>);
    connect(N5, &QAction::triggered, this, &Tfrm01::openModal<Tfrm04>);
    connect(N21, &QAction::triggered, this, &Tfrm01::openModal<Tfrm10>);
    connect(N28, &QAction::triggered, this, &Tfrm01::openModal<Tfrm019>);
    connect(N7, &QAction::triggered, this, &Tfrm01::openModal<Tfrm09>);
    connect(N8, &QAction::triggered, this, &Tfrm01::openModal<Tfrm08>);
    connect(N13, &QAction::triggered, this, &Tfrm01::openModal<Tfrm015>);
    connect(N14, &QAction::triggered, this, &Tfrm01::openModal<Tfrm016>);
    connect(N16, &QAction::triggered, this, &Tfrm01::openModal<Tfrm018>);
    connect(N35, &QAction::triggered, this, &Tfrm01::openModal<Tfrm501>);
    connect(N36, &QAction::triggered, this, &Tfrm01::openModal<Tfrm502>);
    connect(N37, &QAction::triggered, this, &Tfrm01::openModal<Tfrm503>);
    connect(N18, &QAction::triggered, this, &Tfrm01::openModal<Tfm0202>);
    connect(N19, &QAction::triggered, this, &Tfrm01::openModal<Tfm0204>);
    connect(N15, &QAction::triggered, this, &Tfrm01::openModal<Tfm0203>);
    connect(N25, &QAction::triggered, this, &Tfrm01::openModal<Tfm0206>);
    connect(N27, &QAction::triggered, this, &Tfrm01::openModal<Tfm0204>);
    connect(N33, &QAction::triggered, this, &Tfrm01::openModal<Tfm0207>);
    connect(N9, &QAction::triggered, this, &Tfrm01::openModal<Tfrm303>);
    connect(N22, &QAction::triggered, this, &Tfrm01::openModal<Tfrm301>);
    connect(N23, &QAction::triggered, this, &Tfrm01::openModal<Tfrm302>);
    connect(N38, &QAction::triggered, this, &Tfrm01::N38Click);
    connect(N39, &QAction::triggered, this, &Tfrm01::N39Click);
    connect(N24, &QAction::triggered, this, &Tfrm01::N24Click);
}

// Adds a command to a menu, which owns it. The object name is the key by which the help pictures
// find and trigger the command, so renaming one means changing their table too.
QAction* Tfrm01::addCommand(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

bool Tfrm01::event(QEvent* e) {
    // The base class handles the event first, so FormActivate runs on a window that is already
    // active.
    const bool handled = QMainWindow::event(e);
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void Tfrm01::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // The strip is in no layout and has to follow the width by hand. Qt holds back the resize
    // event of a hidden window until it is shown, so the resize in the constructor does not get
    // here before txtTitle exists.
    txtTitle->setGeometry(0, 0, centralWidget()->width(), 25);
}

// Can run any number of times: the message is cleared and the picture placed on each call, while
// the rate is loaded only under the session flag.
void Tfrm01::FormActivate() {
    lbMsg->clear();
    if (fm098->SessionLoaded != QLatin1String("Y")) {
        // The rate is read once per run: a rate saved in the settings window counts from the next start.
        fm098->LoadRiskFreeRate();
        // Set after the load, so if loading throws, the next activation tries again.
        fm098->SessionLoaded = QStringLiteral("Y");
    }
    PlacePicture(screenWidth());
    lbMsg->move(10, lbMsg->y());
}

// Places the picture by the width of the screen, not of the window: 1366 gives (270, 110) and 800
// gives (175, 45). Below 800 it stays where it is.
void Tfrm01::PlacePicture(int screenWidth) {
    if (screenWidth >= 1024)
        Image1->move(270, 110);
    else if (screenWidth >= 800)
        Image1->move(175, 45);
}

void Tfrm01::closeEvent(QCloseEvent* e) {
    // Clears the mark, so a window shown again after closing loads the rate afresh.
    fm098->SessionLoaded = QStringLiteral("N");
    QMainWindow::closeEvent(e);
}

// Runs a window of the given type as a modal child of the main window and returns when it has
// closed.
template <class Window> void Tfrm01::openModal() {
    {
        // The inner block destroys the window before FormActivate runs, so the refresh happens
        // when the tool window is completely gone.
        Window window(this);
        ui::execModal(window);
    }
    // Coming back from a tool window is an activation of the main window.
    FormActivate();
}

void Tfrm01::N30Click() {
    // Created on the heap because show returns at once and the window has to outlive this handler.
    // The main window is its parent, and the global always names the one opened last.
    fmstk306 = new Tfmstk306(this);
    fmstk306->show();
}

void Tfrm01::N31Click() {
    fmstk305 = new Tfmstk305(this);
    fmstk305->show();
}

void Tfrm01::N32Click() {
    fmstk308 = new Tfmstk308(this);
    fmstk308->resize(800, 600);
    fmstk308->show();
}

// Sets the help window's size in steps by the screen's width, kept apart from the command so that
// the help pictures can ask for another screen. A width of 1366 gives 1100 by 700, and 800 gives
// 750 by 550.
void Tfrm01::SizeHelpWindow(Tfmstk310& window, int screenWidth) {
    if (screenWidth < 800)
        window.resize(600, 450);
    else if (screenWidth < 1024)
        window.resize(750, 550);
    else if (screenWidth < 1280)
        window.resize(1000, 700);
    else // wide enough for the help pages' pictures of the windows at their own size
        window.resize(1100, 700);
    // Worked out from the new window size, so it must follow the resize: a window of 1100 by 700
    // leaves the browser 1070 by 600.
    window.CppWebBrowser1->resize(window.width() - 30, window.height() - 100);
}

void Tfrm01::N38Click() {
    fmstk310 = new Tfmstk310(this);
    // Sized before it is shown, so it does not visibly jump.
    SizeHelpWindow(*fmstk310, screenWidth());
    fmstk310->show();
}

void Tfrm01::N39Click() {
    fmstk311 = new Tfmstk311(this);
    fmstk311->resize(500, 300);
    fmstk311->show();
}

void Tfrm01::N24Click() {
    // Only this command asks. Closing the window by its frame goes straight to closeEvent, which
    // has no question. Any answer but OK leaves the program running.
    if (ui::messageBox(QStringLiteral("您確定要離開本系統嗎?"), QStringLiteral("Kestrova"), ui::Buttons::OkCancel) ==
        ui::Answer::Ok)
        close();
}
