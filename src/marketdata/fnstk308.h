#pragma once

#include <QDialog>
#include <QPointer>

class Tfmstk308 : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstk308(QWidget* owner = nullptr);
};
extern QPointer<Tfmstk308> fmstk308;
