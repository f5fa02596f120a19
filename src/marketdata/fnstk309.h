#pragma once

#include <QDialog>
#include <QPointer>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Connection settings of the download windows: whether their FTP transfers go through a proxy server, and
// which. Saved into the Tavistrel row and into the running program's session fields, which the download
// windows apply at their next activation.
class Tfmstk309 : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstk309(QWidget* owner = nullptr);

    void chkProxyClick();
    void Button4Click();
    // Saves the settings; false when an input was refused (its message shown, its edit focused) and the
    // window stays open.
    bool SaveProxySettings();

    QFrame* PlProxy;
    QCheckBox* chkProxy;
    QLabel* Label4;
    QLineEdit* txtProxyIp;
    QLabel* Label5;
    QLineEdit* txtProxyPort;
    QPushButton* Button4;

private:
    void fillFromSavedSettings();
};
extern QPointer<Tfmstk309> fmstk309;

// Opens the connection settings modally over a download window and destroys them when they close.
void OpenConnectionSettings(QWidget* owner);
