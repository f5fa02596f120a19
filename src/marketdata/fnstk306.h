#pragma once

#include <QDialog>
#include <QPointer>

class Tfmstk306 : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstk306(QWidget* owner = nullptr);
};
extern QPointer<Tfmstk306> fmstk306;
