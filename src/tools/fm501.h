#pragma once

#include <QDialog>

class Tfrm501 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm501(QWidget* owner = nullptr);
};
