#pragma once

#include "reports/reportform.h"

// The report of the strategy suggestion and the custom composite: three charts, the explanation, each row's label
// above its values.
using Trpt004 = ReportFormOf<ReportKind::Rpt004>;

extern Trpt004* rpt004;
