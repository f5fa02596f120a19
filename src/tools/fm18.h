#pragma once

#include <QDialog>

class Tfrm018 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm018(QWidget* owner = nullptr);
};
