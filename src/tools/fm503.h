#pragma once

#include <QDialog>

class Tfrm503 : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm503(QWidget* owner = nullptr);
};
