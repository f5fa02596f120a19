#pragma once

#include "reports/reportform.h"

// The report of the two-leg analysers: three charts (two legs and the position), the explanation, one line per
// grid row.
using Trpt005 = ReportFormOf<ReportKind::Rpt005>;

extern Trpt005* rpt005;
