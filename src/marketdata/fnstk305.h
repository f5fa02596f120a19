#pragma once

#include <QDialog>
#include <QPointer>

class Tfmstk305 : public QDialog {
    Q_OBJECT
public:
    explicit Tfmstk305(QWidget* owner = nullptr);
};
extern QPointer<Tfmstk305> fmstk305;
