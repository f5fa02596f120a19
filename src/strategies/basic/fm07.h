#pragma once

#include <QDialog>

class Tfrm07 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm07(QWidget* owner = nullptr);
};
