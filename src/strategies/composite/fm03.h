#pragma once

#include <QDialog>

class Tfrm03 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm03(QWidget* owner = nullptr);
};
