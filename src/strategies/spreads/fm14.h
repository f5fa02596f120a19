#pragma once

#include <QDialog>

class Tfrm014 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm014(QWidget* owner = nullptr);
};
