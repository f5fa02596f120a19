#pragma once

#include "reports/reportform.h"

// The report of the sensitivity charts: two charts side by side, the description, one line per grid row.
class Trpt015 : public ReportForm {
public:
    Trpt015();
};

extern Trpt015* rpt015;
