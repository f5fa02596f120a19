#pragma once

#include "monitor/watchmark.h"

// The alert thresholds of the warrant monitor.
class Tfm0204 : public WatchMarkEditor {
    Q_OBJECT
public:
    explicit Tfm0204(QWidget* owner = nullptr);
};
