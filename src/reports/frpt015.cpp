/*
 * Fills a design with a single row of two charts and a serif value font, and passes it to the
 * ReportForm base; CreateReportForms assigns rpt015.
 */
#include "reports/frpt015.h"

Trpt015* rpt015 = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QString();
    d.heading = QStringLiteral("數值分析");
    d.chartRows = {2};
    d.richText = true;
    d.detail.fieldCount = 20;
    d.detail.arrangement = DetailBandLayout::Arrangement::LabelThenValues;
    d.detail.labelFont = reportfonts::kai(9);
    d.detail.valueFont = reportfonts::serif(8);
    d.detail.centreValues = false;
    return d;
}

} // namespace

Trpt015::Trpt015() : ReportForm(design()) {}
