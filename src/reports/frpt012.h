#pragma once

#include "reports/reportform.h"

// The report of the butterfly spreads: four charts (three legs and the position), the explanation, one line per
// grid row.
class Trpt012 : public ReportForm {
public:
    Trpt012();
};

extern Trpt012* rpt012;
