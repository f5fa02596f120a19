#pragma once

#include "reports/reportform.h"

// The report of the strategy suggestion and the custom composite: three charts, the explanation, each row's label
// above its values.
class Trpt004 : public ReportForm {
public:
    Trpt004();
};

extern Trpt004* rpt004;
