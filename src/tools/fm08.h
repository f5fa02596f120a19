#pragma once

#include <QDialog>

class Tfrm08 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm08(QWidget* owner = nullptr);
};
