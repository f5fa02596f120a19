#pragma once

#include <QDialog>

class Tfrm05 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm05(QWidget* owner = nullptr);
};
