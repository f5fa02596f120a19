#pragma once

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

// The about box: the product's picture, its name and version, and the maker's notices. Modeless, on top,
// freed when closed.
class Tfmstk311 : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstk311(QWidget* owner = nullptr);

    QLabel* Image6;
    QLabel* lbName;
    QLabel* lbName1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Button1;

    void Button1Click();
};
extern QPointer<Tfmstk311> fmstk311;
