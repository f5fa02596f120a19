#pragma once

#include <QDialog>

class Tfrm04 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm04(QWidget* owner = nullptr);
};
