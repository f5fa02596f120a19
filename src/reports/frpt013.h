#pragma once

#include "reports/reportform.h"

// The report of the condor spreads: five charts (four legs and the position), the explanation, one line per grid
// row.
using Trpt013 = ReportFormOf<ReportKind::Rpt013>;

extern Trpt013* rpt013;
