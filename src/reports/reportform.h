#pragma once

#include "platform/chart/linechart.h"
#include "platform/report/bandedreport.h"

#include <QString>
#include <memory>
#include <vector>

// What tells one report form from another: its title, charts, heading and detail band.
struct ReportFormDesign {
    QString title;   // the design text of the title; most printing windows replace it
    QString heading; // the section heading of the column-header band; empty: no column-header band
    // Charts per centred row of the title band, top to bottom.
    std::vector<int> chartRows;
    bool richText = false;
    DetailBandLayout detail;
};

// A report form: one banded report on the staging table tmpRPT (fmDb->ADOTable2), never shown itself and
// used through its preview. The printing window sets the title and the charts' titles and points, binds the
// rich-text field to RPTContent, prepares and previews; when the preview closes the form closes and reopens
// the connection that holds tmpRPT.
class ReportForm {
public:
    explicit ReportForm(const ReportFormDesign& design);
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

// Fonts of the report forms (the Windows names of the printed forms, mapped to ours).
namespace reportfonts {
QFont kai(double points);
QFont serif(double points);
} // namespace reportfonts
