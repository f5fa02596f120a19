#pragma once

#include "platform/chart/linechart.h"
#include "platform/report/bandedreport.h"

#include <QString>
#include <memory>
#include <vector>

// A font of a report form as the forms name it: a Windows family (mapped to ours) and a size in points.
struct ReportFont {
    const char* family;
    double points;
};

// What tells one report form from another: its title, charts, heading and detail band.
struct ReportLayout {
    const char* title;          // the design text of the title; most printing windows replace it
    const char* heading;        // the section heading of the column-header band; empty: no column-header band
    std::vector<int> chartRows; // charts per centred row of the title band, top to bottom
    bool richText;
    int fieldCount; // RPT1 .. RPTn
    DetailBandLayout::Arrangement arrangement;
    ReportFont labelFont;
    ReportFont valueFont;
    bool centreValues; // values right-aligned otherwise
};

// The report forms of the system, one layout record each.
enum class ReportKind { Chart, Rpt004, Rpt005, Rpt008, Rpt009, Rpt012, Rpt013, Rpt015, Rpt019 };
const ReportLayout& LayoutOf(ReportKind kind);

// A report form: one banded report on the staging table tmpRPT (fmDb->ADOTable2), laid out by its record, never
// shown itself and used through its preview. The printing window sets the title and the charts' titles and points,
// binds the rich-text field to RPTContent, prepares and previews; when the preview closes the form closes and
// reopens the connection that holds tmpRPT.
class ReportForm {
public:
    explicit ReportForm(const ReportLayout& layout);
    virtual ~ReportForm();
    ReportForm(const ReportForm&) = delete;
    ReportForm& operator=(const ReportForm&) = delete;

    void QuickRep1AfterPreview();

    BandedReport* const QuickRep1;
    ReportLabel* const QRLabel1; // title
    ReportLabel* const QRLabel2; // section heading
    ReportLabel* const QRLabel3; // the rule above the heading
    ReportRichText* QRDBRichText1 = nullptr;
    // The report's charts, each with one red series; nullptr where the form has fewer.
    LineChart* QRChart1 = nullptr;
    LineChart* QRChart2 = nullptr;
    LineChart* QRChart3 = nullptr;
    LineChart* QRChart4 = nullptr;
    LineChart* QRChart5 = nullptr;

    int ChartCount() const { return static_cast<int>(charts_.size()); }
    // Chart by number from 1; nullptr outside the form's charts.
    LineChart* QRChart(int number) const;

private:
    std::unique_ptr<BandedReport> report_;
    std::unique_ptr<ReportRichText> richText_;
    std::vector<std::unique_ptr<LineChart>> charts_;
};

// The form of one kind: the class names the windows and start-up use (Trpt005 and the others) stand for these.
template <ReportKind Kind> class ReportFormOf final : public ReportForm {
public:
    ReportFormOf() : ReportForm(LayoutOf(Kind)) {}
};
