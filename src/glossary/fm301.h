#pragma once

#include <QDialog>

class Tfrm301 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm301(QWidget* owner = nullptr);
};
