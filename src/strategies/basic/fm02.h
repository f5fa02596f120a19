#pragma once

#include <QDialog>

class Tfrm02 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm02(QWidget* owner = nullptr);
};
