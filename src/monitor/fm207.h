#pragma once

#include <QDialog>

class Tfm0207 : public QDialog {
    Q_OBJECT
public:
    explicit Tfm0207(QWidget* owner = nullptr);
};
