#pragma once

#include "reports/reportform.h"

// The report of the condor spreads: five charts (four legs and the position), the explanation, one line per grid
// row.
class Trpt013 : public ReportForm {
public:
    Trpt013();
};

extern Trpt013* rpt013;
