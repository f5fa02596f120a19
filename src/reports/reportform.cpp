/*
 * Turns a ReportLayout into a working report: the constructor fills the bands of one BandedReport,
 * creates the charts and the optional rich-text field, and ties the end of the preview to a
 * reopening of the database connection. The public pointers only refer to objects that the private
 * unique_ptr members own, so they are valid no longer than the form itself.
 */
#include "reports/reportform.h"

#include "db/frmDb.h"
#include "platform/ui/fonts.h"

namespace {

QFont fontOf(const ReportFont& font) {
    return ui::mappedPointFont(QString::fromUtf8(font.family), font.points);
}

const char* const kai = "標楷體";
// The rich-text field is 15 pixels high on the screen the forms were drawn on (96 dpi): 11.25 points.
constexpr double richTextPoints = 15 * 72.0 / 96;

} // namespace

ReportForm::ReportForm(const ReportLayout& layout)
    : QuickRep1(new BandedReport()), QRLabel1(&QuickRep1->Title), QRLabel2(&QuickRep1->Heading),
      QRLabel3(&QuickRep1->Rule), report_(QuickRep1) {
    // The data set is bound once, here: a form built while fmDb is null starts without one.
    QuickRep1->DataSet = fmDb ? &fmDb->ADOTable2 : nullptr;
    QuickRep1->Title.Caption = QString::fromUtf8(layout.title);
    QuickRep1->Title.Font = fontOf({kai, 20});
    QuickRep1->Heading.Caption = QString::fromUtf8(layout.heading);
    QuickRep1->HasColumnHeader = !QuickRep1->Heading.Caption.isEmpty();
    QuickRep1->Heading.Font = fontOf({kai, 14});
    QuickRep1->Rule.Font = fontOf({kai, 9});
    QuickRep1->Detail.fieldCount = layout.fieldCount;
    QuickRep1->Detail.arrangement = layout.arrangement;
    QuickRep1->Detail.labelFont = fontOf(layout.labelFont);
    QuickRep1->Detail.valueFont = fontOf(layout.valueFont);
    QuickRep1->Detail.centreValues = layout.centreValues;

    // Chart numbers run on across the rows: {2, 1} puts charts 1 and 2 in the first row and chart
    // 3 in the second. ChartRows borrows the pointers; charts_ owns the charts.
    for (int count : layout.chartRows) {
        std::vector<LineChart*> row;
        for (int i = 0; i < count; ++i) {
            auto chart = std::make_unique<LineChart>();
            const int number = static_cast<int>(charts_.size()) + 1;
            chart->setObjectName(QStringLiteral("QRChart%1").arg(number));
            // Later series count from one less than their chart: chart 3 holds FastLineSeries2.
            chart->AddSeries(number == 1 ? QStringLiteral("Series1")
                                         : QStringLiteral("FastLineSeries%1").arg(number - 1),
                             LineChart::Red);
            chart->SetBottomAxisTitle(QStringLiteral("根本資產"));
            chart->SetLeftAxisTitle(QStringLiteral("獲利"));
            chart->SetLegendVisible(false);
            chart->resize(static_cast<int>(QuickRep1->ChartWidth), static_cast<int>(QuickRep1->ChartHeight));
            row.push_back(chart.get());
            charts_.push_back(std::move(chart));
        }
        QuickRep1->ChartRows.push_back(row);
    }
    // Named members exist for five charts; a sixth would be reached through QRChart(6) only.
    LineChart** named[] = {&QRChart1, &QRChart2, &QRChart3, &QRChart4, &QRChart5};
    for (size_t i = 0; i < charts_.size() && i < std::size(named); ++i)
        *named[i] = charts_[i].get();

    if (layout.richText) {
        richText_ = std::make_unique<ReportRichText>();
        richText_->Font = fontOf({kai, richTextPoints});
        QRDBRichText1 = richText_.get();
        QuickRep1->RichText = QRDBRichText1;
    }
    QuickRep1->AfterPreview = [this] { QuickRep1AfterPreview(); };
}

ReportForm::~ReportForm() = default;

LineChart* ReportForm::QRChart(int number) const {
    if (number < 1 || number > ChartCount())
        return nullptr;
    return charts_[number - 1].get();
}

void ReportForm::QuickRep1AfterPreview() {
    // The preview held tmpRPT open on the first connection; start it afresh for the next reader.
    fmDb->ADOConnection1.Reopen();
}
