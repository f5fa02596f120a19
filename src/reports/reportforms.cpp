/*
 * Holds the global report pointers, null until CreateReportForms fills them, and the table of
 * layouts by ReportKind. The constructor of ReportFormOf looks up its row here, so a report's look
 * is changed in the table and not in a class.
 */
#include "reports/frpt004.h"
#include "reports/frpt005.h"
#include "reports/frpt008.h"
#include "reports/frpt009.h"
#include "reports/frpt012.h"
#include "reports/frpt013.h"
#include "reports/frpt015.h"
#include "reports/frpt019.h"
#include "reports/frptChart.h"

#include <map>

TrptChart* rptChart = nullptr;
Trpt004* rpt004 = nullptr;
Trpt005* rpt005 = nullptr;
Trpt008* rpt008 = nullptr;
Trpt009* rpt009 = nullptr;
Trpt012* rpt012 = nullptr;
Trpt013* rpt013 = nullptr;
Trpt015* rpt015 = nullptr;
Trpt019* rpt019 = nullptr;

// The table is built on the first call and lives to the end of the program, so the reference may
// be kept. A ReportKind without a row makes at() throw std::out_of_range.
const ReportLayout& LayoutOf(ReportKind kind) {
    using enum DetailBandLayout::Arrangement;
    // The rows are filled by position in the order of ReportLayout's members. The label font comes
    // before the value font, and swapping the two still compiles: Rpt004 has labels of 10 points
    // and values of 8.
    constexpr ReportFont kai8{"標楷體", 8}, kai9{"標楷體", 9}, kai10{"標楷體", 10}, serif8{"MS Serif", 8};
    // Titles left empty are set by the printing window.
    static const std::map<ReportKind, ReportLayout> layouts{
        {ReportKind::Chart, {"", "數值損益分析", {1}, true, 20, LabelAboveValues, kai9, kai9, false}},
        {ReportKind::Rpt004,
         {"系統建議策略報表", "數值損益分析", {2, 1}, true, 20, LabelAboveValues, kai10, kai8, true}},
        {ReportKind::Rpt005, {"", "數值損益分析", {2, 1}, true, 20, LabelThenValues, kai9, serif8, false}},
        {ReportKind::Rpt008, {"選擇權風險係數分析報表", "", {}, false, 13, EvenFields, kai9, kai9, true}},
        {ReportKind::Rpt009, {"選擇權理論價格分析報表", "", {}, false, 9, EvenFields, kai9, kai9, true}},
        {ReportKind::Rpt012, {"", "數值損益分析", {2, 1, 1}, true, 20, LabelThenValues, kai9, kai9, false}},
        {ReportKind::Rpt013, {"", "數值損益分析", {2, 2, 1}, true, 20, LabelThenValues, kai9, kai9, false}},
        {ReportKind::Rpt015, {"", "數值分析", {2}, true, 20, LabelThenValues, kai9, serif8, false}},
        {ReportKind::Rpt019,
         {"投資組合損益分析報表", "損益分析", {}, false, 20, LabelAboveValues, kai9, serif8, false}},
    };
    return layouts.at(kind);
}
