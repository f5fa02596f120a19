/*
 * Fills a design with one chart, rich text and an empty title, and passes it to the ReportForm
 * base; CreateReportForms assigns rptChart.
 */
#include "reports/frptChart.h"

TrptChart* rptChart = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QString();
    d.heading = QStringLiteral("數值損益分析");
    d.chartRows = {1};
    d.richText = true;
    d.detail.fieldCount = 20;
    d.detail.arrangement = DetailBandLayout::Arrangement::LabelAboveValues;
    d.detail.labelFont = reportfonts::kai(9);
    d.detail.valueFont = reportfonts::kai(9);
    d.detail.centreValues = false;
    return d;
}

} // namespace

TrptChart::TrptChart() : ReportForm(design()) {}
