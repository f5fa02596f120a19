#pragma once

#include "reports/reportform.h"

// The report of the butterfly spreads: four charts (three legs and the position), the explanation, one line per
// grid row.
using Trpt012 = ReportFormOf<ReportKind::Rpt012>;

extern Trpt012* rpt012;
