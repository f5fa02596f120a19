/*
 * Fills a design of twenty fields with a serif value font and an empty title, and passes it to the
 * ReportForm base; CreateReportForms assigns rpt005.
 */
#include "reports/frpt005.h"

Trpt005* rpt005 = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QString();
    d.heading = QStringLiteral("數值損益分析");
    d.chartRows = {2, 1};
    d.richText = true;
    d.detail.fieldCount = 20;
    d.detail.arrangement = DetailBandLayout::Arrangement::LabelThenValues;
    d.detail.labelFont = reportfonts::kai(9);
    d.detail.valueFont = reportfonts::serif(8);
    d.detail.centreValues = false;
    return d;
}

} // namespace

Trpt005::Trpt005() : ReportForm(design()) {}
