#pragma once

#include "reports/reportform.h"

// The report of the sensitivity calculator: the call block and the put block, thirteen fields a line.
class Trpt008 : public ReportForm {
public:
    Trpt008();
};

extern Trpt008* rpt008;
