#include "reports/reports.h"

void CreateReportForms() {}

void DestroyReportForms() {}
