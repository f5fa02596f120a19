#pragma once

#include <QDialog>

class Tfrm06 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm06(QWidget* owner = nullptr);
};
