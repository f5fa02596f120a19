#pragma once

#include <QDialog>

class Tfrm09 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm09(QWidget* owner = nullptr);
};
