#pragma once

#include <QDialog>
#include <QPointer>
#include <QTextBrowser>

class Tfmstk310 : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstk310(QWidget* owner = nullptr);

    QTextBrowser* CppWebBrowser1;
};
extern QPointer<Tfmstk310> fmstk310;
