#pragma once

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

class Tfmstk310;

// The main window: a maximised menu of every tool of the system. It computes nothing itself.
class Tfrm01 : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm01(QWidget* owner = nullptr);

    // Runs on every activation: empties the message line, loads the risk-free rate once per run and places
    // the picture by the screen width.
    void FormActivate();
    // Places the picture for a screen W pixels wide.
    void PlacePicture(int screenWidth);
    // The help window's size for a screen W pixels wide; its browser control follows the window.
    static void SizeHelpWindow(Tfmstk310& window, int screenWidth);

    QLabel* txtTitle;
    QLabel* Image1;
    QLabel* lbMsg;

    QMenu* N29;
    QAction* N30;
    QAction* N31;
    QAction* N32;
    QMenu* N1;
    QAction* N2;
    QAction* Straddle1;
    QAction* PRotectPut1;
    QAction* Spread1;
    QAction* N10;
    QAction* N11;
    QAction* N12;
    QMenu* N3;
    QAction* N4;
    QAction* N5;
    QAction* N21;
    QAction* N28;
    QMenu* N6;
    QAction* N7;
    QAction* N8;
    QAction* N13;
    QAction* N14;
    QAction* N16;
    QMenu* N34;
    QAction* N35;
    QAction* N36;
    QAction* N37;
    QMenu* N17;
    QAction* N18;
    QAction* N19;
    QAction* N15;
    QAction* N25;
    QMenu* N26;
    QAction* N27;
    QAction* N33;
    QMenu* N20;
    QAction* N9;
    QAction* N22;
    QAction* N23;
    QMenu* AboutMenu;
    QAction* N38;
    QAction* N39;
    QAction* N24;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void N30Click();
    void N31Click();
    void N32Click();
    void N38Click();
    void N39Click();
    void N24Click();

    // A modal tool window: created with this window as owner, run modally, destroyed when its loop returns.
    template <class Window> void openModal();
    QAction* addCommand(QMenu* menu, const char* name, const QString& caption);
    void centrePicture();
};

extern Tfrm01* frm01;
