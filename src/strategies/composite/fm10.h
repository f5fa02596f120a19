#pragma once

#include <QDialog>

class Tfrm10 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm10(QWidget* owner = nullptr);
};
