#pragma once

#include <QDialog>
#include <QPointer>

class Tfmstk311 : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstk311(QWidget* owner = nullptr);
};
extern QPointer<Tfmstk311> fmstk311;
