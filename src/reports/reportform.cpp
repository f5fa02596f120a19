#include "reports/reportform.h"

#include "db/frmDb.h"
#include "platform/ui/fonts.h"

namespace reportfonts {
QFont kai(double points) {
    return ui::mappedPointFont(QStringLiteral("標楷體"), points);
}
QFont serif(double points) {
    return ui::mappedPointFont(QStringLiteral("MS Serif"), points);
}
} // namespace reportfonts

namespace {

// The rich-text field is 15 pixels high on the screen the forms were drawn on (96 dpi): 11.25 points.
constexpr double richTextPoints = 15 * 72.0 / 96;

} // namespace

ReportForm::ReportForm(const ReportFormDesign& design)
    : QuickRep1(new BandedReport()), QRLabel1(&QuickRep1->Title), QRLabel2(&QuickRep1->Heading),
      QRLabel3(&QuickRep1->Rule), report_(QuickRep1) {
    QuickRep1->DataSet = fmDb ? &fmDb->ADOTable2 : nullptr;
    QuickRep1->Title.Caption = design.title;
    QuickRep1->Title.Font = reportfonts::kai(20);
    QuickRep1->HasColumnHeader = !design.heading.isEmpty();
    QuickRep1->Heading.Caption = design.heading;
    QuickRep1->Heading.Font = reportfonts::kai(14);
    QuickRep1->Rule.Font = reportfonts::kai(9);
    QuickRep1->Detail = design.detail;

    for (int count : design.chartRows) {
        std::vector<LineChart*> row;
        for (int i = 0; i < count; ++i) {
            auto chart = std::make_unique<LineChart>();
            const int number = static_cast<int>(charts_.size()) + 1;
            chart->setObjectName(QStringLiteral("QRChart%1").arg(number));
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
    LineChart** named[] = {&QRChart1, &QRChart2, &QRChart3, &QRChart4, &QRChart5};
    for (size_t i = 0; i < charts_.size() && i < std::size(named); ++i)
        *named[i] = charts_[i].get();

    if (design.richText) {
        richText_ = std::make_unique<ReportRichText>();
        richText_->Font = ui::mappedPointFont(QStringLiteral("標楷體"), richTextPoints);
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
