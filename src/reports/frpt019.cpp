/*
 * Fills a design with both a title and a section heading but neither charts nor rich text, and
 * passes it to the ReportForm base; CreateReportForms assigns rpt019.
 */
#include "reports/frpt019.h"

Trpt019* rpt019 = nullptr;

namespace {

ReportFormDesign design() {
    ReportFormDesign d;
    d.title = QStringLiteral("投資組合損益分析報表");
    d.heading = QStringLiteral("損益分析");
    d.chartRows = {};
    d.richText = false;
    d.detail.fieldCount = 20;
    d.detail.arrangement = DetailBandLayout::Arrangement::LabelAboveValues;
    d.detail.labelFont = reportfonts::kai(9);
    d.detail.valueFont = reportfonts::serif(8);
    d.detail.centreValues = false;
    return d;
}

} // namespace

Trpt019::Trpt019() : ReportForm(design()) {}
