#pragma once

#include <QDialog>

class Tfm0202 : public QDialog {
    Q_OBJECT
public:
    explicit Tfm0202(QWidget* owner = nullptr);
};
