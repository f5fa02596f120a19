#pragma once

#include "reports/reportform.h"

// The report of the theoretical price analysis: nine fields a line.
using Trpt009 = ReportFormOf<ReportKind::Rpt009>;

extern Trpt009* rpt009;
