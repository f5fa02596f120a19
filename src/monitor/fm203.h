#pragma once

#include <QDialog>

class Tfm0203 : public QDialog {
    Q_OBJECT
public:
    explicit Tfm0203(QWidget* owner = nullptr);
};
