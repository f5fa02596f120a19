#pragma once

#include <QDialog>

class Tfrm016 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm016(QWidget* owner = nullptr);
};
