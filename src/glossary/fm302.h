#pragma once

#include <QDialog>

class Tfrm302 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm302(QWidget* owner = nullptr);
};
