#pragma once

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

// The usage help: one chapter page of the working folder's htm/ (1.htm .. 5.htm) at a time, and a button
// that opens the maker's home page (the setting HomePage) in the desktop's web browser. Modeless, on top,
// freed when closed; every use of the menu command opens one more.
class Tfmstk310 : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstk310(QWidget* owner = nullptr);

    QComboBox* cmbList;
    QPushButton* Button3;
    QPushButton* Button1;
    QTextBrowser* CppWebBrowser1;

    void FormActivate();
    void cmbListChange();
    void ShowHelpPage(const QString& pageName);
    void Button3Click();
    void Button1Click();

    // The home-page address of the settings table; empty when it is not set.
    static QString HomePageAddress();
    // Opens a web address outside the program (the desktop's browser); tests put their own in its place.
    static std::function<bool(const QUrl&)> OpenExternal;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};
extern QPointer<Tfmstk310> fmstk310;
