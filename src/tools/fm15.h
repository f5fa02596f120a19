#pragma once

#include <QDialog>

class Tfrm015 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm015(QWidget* owner = nullptr);
};
