#pragma once

#include <QDialog>

class Tfrm013 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm013(QWidget* owner = nullptr);
};
