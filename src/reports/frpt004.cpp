/*
 * Fills a design of twenty fields with centred values, labels set larger than the values, and
 * passes it to the ReportForm base; rpt004 is null until CreateReportForms runs.
 */
#include "reports/frpt004.h"

Trpt004* rpt004 = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QStringLiteral("系統建議策略報表");
    d.heading = QStringLiteral("數值損益分析");
    d.chartRows = {2, 1};
    d.richText = true;
    d.detail.fieldCount = 20;
    d.detail.arrangement = DetailBandLayout::Arrangement::LabelAboveValues;
    d.detail.labelFont = reportfonts::kai(10);
    d.detail.valueFont = reportfonts::kai(8);
    d.detail.centreValues = true;
    return d;
}

} // namespace

Trpt004::Trpt004() : ReportForm(design()) {}
