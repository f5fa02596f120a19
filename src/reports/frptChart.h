#pragma once

#include "reports/reportform.h"

// The report of the single-trade analyser: one chart, the explanation, each row's label above its values.
class TrptChart : public ReportForm {
public:
    TrptChart();
};

extern TrptChart* rptChart;
