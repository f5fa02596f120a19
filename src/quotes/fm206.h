#pragma once

#include <QDialog>

class Tfm0206 : public QDialog {
    Q_OBJECT
public:
    explicit Tfm0206(QWidget* owner = nullptr);
};
