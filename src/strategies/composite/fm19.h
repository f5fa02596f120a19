#pragma once

#include <QDialog>

class Tfrm019 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm019(QWidget* owner = nullptr);
};
