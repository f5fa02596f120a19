/*
 * Fills a design whose four charts stand in rows of two, one and one above twenty fields, and
 * passes it to the ReportForm base; CreateReportForms assigns rpt012.
 */
#include "reports/frpt012.h"

Trpt012* rpt012 = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QString();
    d.heading = QStringLiteral("數值損益分析");
    d.chartRows = {2, 1, 1};
    d.richText = true;
    d.detail.fieldCount = 20;
    d.detail.arrangement = DetailBandLayout::Arrangement::LabelThenValues;
    d.detail.labelFont = reportfonts::kai(9);
    d.detail.valueFont = reportfonts::kai(9);
    d.detail.centreValues = false;
    return d;
}

} // namespace

Trpt012::Trpt012() : ReportForm(design()) {}
