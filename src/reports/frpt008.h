#pragma once

#include "reports/reportform.h"

// The report of the sensitivity calculator: the call block and the put block, thirteen fields a line.
using Trpt008 = ReportFormOf<ReportKind::Rpt008>;

extern Trpt008* rpt008;
