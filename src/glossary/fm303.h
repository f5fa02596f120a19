#pragma once

#include <QDialog>

class Tfrm303 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm303(QWidget* owner = nullptr);
};
