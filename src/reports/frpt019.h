#pragma once

#include "reports/reportform.h"

// The report of the portfolio: no charts, each row's label above its values.
using Trpt019 = ReportFormOf<ReportKind::Rpt019>;

extern Trpt019* rpt019;
