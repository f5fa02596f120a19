#pragma once

#include "reports/reportform.h"

// The report of the portfolio: no charts, each row's label above its values.
class Trpt019 : public ReportForm {
public:
    Trpt019();
};

extern Trpt019* rpt019;
