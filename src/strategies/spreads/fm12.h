#pragma once

#include <QDialog>

class Tfrm012 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm012(QWidget* owner = nullptr);
};
