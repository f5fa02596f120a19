#pragma once

#include "reports/reportform.h"

// The report of the single-trade analyser: one chart, the explanation, each row's label above its values.
using TrptChart = ReportFormOf<ReportKind::Chart>;

extern TrptChart* rptChart;
