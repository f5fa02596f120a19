#pragma once

#include <QDialog>

class Tfm0204 : public QDialog {
    Q_OBJECT
public:
    explicit Tfm0204(QWidget* owner = nullptr);
};
