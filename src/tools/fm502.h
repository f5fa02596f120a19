#pragma once

#include <QDialog>

class Tfrm502 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm502(QWidget* owner = nullptr);
};
