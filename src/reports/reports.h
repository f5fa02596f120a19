#pragma once

// The nine report forms live for the whole run; start-up creates them in this order:
// rpt013, rpt009, rpt019, rpt012, rptChart, rpt008, rpt004, rpt005, rpt015.
void CreateReportForms();
void DestroyReportForms();
