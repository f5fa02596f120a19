#pragma once

#include "monitor/watchmark.h"

// The risk-free rate that the tools start from. It is read once per run, so a saved rate counts from the
// next start of the program.
class Tfm0207 : public WatchMarkEditor {
    Q_OBJECT
public:
    explicit Tfm0207(QWidget* owner = nullptr);
};
