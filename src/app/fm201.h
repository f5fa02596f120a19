#pragma once

#include <QWidget>

// A form created at start-up and never shown; it has no behaviour.
class Tfm0201 : public QWidget {
    Q_OBJECT
public:
    explicit Tfm0201(QWidget* owner = nullptr);
};

extern Tfm0201* fm0201;
