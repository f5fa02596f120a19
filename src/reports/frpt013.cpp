/*
 * Fills a design whose five charts stand in rows of two, two and one above twenty fields, and
 * passes it to the ReportForm base; CreateReportForms assigns rpt013.
 */
#include "reports/frpt013.h"

Trpt013* rpt013 = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QString();
    d.heading = QStringLiteral("數值損益分析");
    d.chartRows = {2, 2, 1};
    d.richText = true;
    d.detail.fieldCount = 20;
    d.detail.arrangement = DetailBandLayout::Arrangement::LabelThenValues;
    d.detail.labelFont = reportfonts::kai(9);
    d.detail.valueFont = reportfonts::kai(9);
    d.detail.centreValues = false;
    return d;
}

} // namespace

Trpt013::Trpt013() : ReportForm(design()) {}
