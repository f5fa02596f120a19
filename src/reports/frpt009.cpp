/*
 * Fills a design of nine evenly spread, centred fields without charts or rich text, and passes it
 * to the ReportForm base; CreateReportForms assigns rpt009.
 */
#include "reports/frpt009.h"

Trpt009* rpt009 = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QStringLiteral("選擇權理論價格分析報表");
    d.heading = QString();
    d.chartRows = {};
    d.richText = false;
    d.detail.fieldCount = 9;
    d.detail.arrangement = DetailBandLayout::Arrangement::EvenFields;
    d.detail.labelFont = reportfonts::kai(9);
    d.detail.valueFont = reportfonts::kai(9);
    d.detail.centreValues = true;
    return d;
}

} // namespace

Trpt009::Trpt009() : ReportForm(design()) {}
