#pragma once

#include "reports/reportform.h"

// The report of the sensitivity charts: two charts side by side, the description, one line per grid row.
using Trpt015 = ReportFormOf<ReportKind::Rpt015>;

extern Trpt015* rpt015;
