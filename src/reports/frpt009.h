#pragma once

#include "reports/reportform.h"

// The report of the theoretical price analysis: nine fields a line.
class Trpt009 : public ReportForm {
public:
    Trpt009();
};

extern Trpt009* rpt009;
