/*
 * Fills a design of evenly spread, centred fields without charts, rich text or section heading,
 * and passes it to the ReportForm base; CreateReportForms assigns rpt008.
 */
#include "reports/frpt008.h"

Trpt008* rpt008 = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QStringLiteral("選擇權風險係數分析報表");
    d.heading = QString();
    d.chartRows = {};
    d.richText = false;
    d.detail.fieldCount = 13;
    d.detail.arrangement = DetailBandLayout::Arrangement::EvenFields;
    d.detail.labelFont = reportfonts::kai(9);
    d.detail.valueFont = reportfonts::kai(9);
    d.detail.centreValues = true;
    return d;
}

} // namespace

Trpt008::Trpt008() : ReportForm(design()) {}
