/*
 * Creates the report forms into their global pointers and destroys them in exactly the reverse
 * order. Since each form takes its data set from fmDb while it is built, fmDb has to be set before
 * CreateReportForms.
 */
#include "reports/reports.h"

#include "reports/frpt004.h"
#include "reports/frpt005.h"
#include "reports/frpt008.h"
#include "reports/frpt009.h"
#include "reports/frpt012.h"
#include "reports/frpt013.h"
#include "reports/frpt015.h"
#include "reports/frpt019.h"
#include "reports/frptChart.h"

namespace {

// Takes the pointer by reference so that the global itself becomes null; destroying again then
// does nothing.
template <typename Form> void destroy(Form*& form) {
    delete form;
    form = nullptr;
}

} // namespace

void CreateReportForms() {
    rpt013 = new Trpt013();
    rpt009 = new Trpt009();
    rpt019 = new Trpt019();
    rpt012 = new Trpt012();
    rptChart = new TrptChart();
    rpt008 = new Trpt008();
    rpt004 = new Trpt004();
    rpt005 = new Trpt005();
    rpt015 = new Trpt015();
}

void DestroyReportForms() {
    destroy(rpt015);
    destroy(rpt005);
    destroy(rpt004);
    destroy(rpt008);
    destroy(rptChart);
    destroy(rpt012);
    destroy(rpt019);
    destroy(rpt009);
    destroy(rpt013);
}
