#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class LineChart;
class Query;
class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// A text printed by a band.
class ReportLabel {
public:
    QString Caption;
    QFont Font;
};

// The rich-text field of a title band: shows one field of the first record of its data set, line breaks kept,
// across the whole band, growing with its text (onto the next pages when it is long). Unbound, it prints
// nothing.
class ReportRichText {
public:
    void SetDataSet(Query* dataSet) { dataSet_ = dataSet; }
    Query* DataSet() const { return dataSet_; }
    void SetDataField(const QString& field) { field_ = field; }
    const QString& DataField() const { return field_; }
    QFont Font;

private:
    Query* dataSet_ = nullptr;
    QString field_;
};

// A detail field's text as printed on its one line: never broken, made smaller down to the least readable size,
// and only then cut short with an ellipsis. Figures of a table never come to that: the table prints in bands of
// columns instead (BandedReport).
constexpr double leastReadablePoints = 7;
struct FittedText {
    QString text;
    QFont font;
    double width = 0; // in the device's units
};
FittedText FitText(const QString& text, const QFont& font, double width, QPaintDevice* device);

// How a detail band prints the fields RPT1..RPTn of one record.
struct DetailBandLayout {
    enum class Arrangement {
        LabelThenValues,  // one line: RPT1 at the left, the other fields evenly spaced after it
        LabelAboveValues, // two lines: RPT1, then the other fields evenly spaced across the band
        EvenFields,       // one line: every field evenly spaced across the band
    };
    int fieldCount = 20;
    Arrangement arrangement = Arrangement::LabelThenValues;
    QFont labelFont;
    QFont valueFont;
    bool centreValues = false; // values right-aligned otherwise
};

// A banded report on A4 portrait paper with 10 mm margins: a title band printed once (title, charts in
// centred rows, rich-text field), a column-header band at the top of the detail rows on every page, and one
// detail band per record of the data set, in the data set's order. The data set is read when the report is
// prepared, previewed or written; an empty data set still prints the title band. Each detail field prints whole on
// one line (FitText), all labels of the table in one size and all values in another. A table whose fields do not
// all fit across the page at the least readable size prints in bands of columns, one under the other, as few as
// it needs: each band repeats the first field (the row label) and holds the next columns of every record, as a
// grid scrolled to the right. A band that fits on one page starts on a fresh page rather than being split.
class BandedReport {
public:
    BandedReport();
    ~BandedReport();
    BandedReport(const BandedReport&) = delete;
    BandedReport& operator=(const BandedReport&) = delete;

    // Title band.
    ReportLabel Title;
    // Rows of charts, each row centred; a chart is laid out at ChartWidth x ChartHeight pixels and printed
    // at that size as on a 96 dpi screen.
    std::vector<std::vector<LineChart*>> ChartRows;
    ReportRichText* RichText = nullptr;
    double ChartWidth = 297;
    double ChartHeight = 169;

    // Column-header band: a rule, then the section heading.
    bool HasColumnHeader = false;
    ReportLabel Rule;
    ReportLabel Heading;

    DetailBandLayout Detail;
    Query* DataSet = nullptr;

    // Runs when the preview window has closed.
    std::function<void()> AfterPreview;

    // Reads the data set and lays out the pages. A database error reaches the caller.
    void Prepare();
    int PageCount() const { return pageCount_; }
    int RecordCount() const { return static_cast<int>(records_.size()); }
    // The bands of columns of the table as last laid out: the fields after the first of each band, numbered from
    // 1 (RPT2 is field 2), first and last. One band holds them all where they fit across the page.
    struct ColumnBand {
        int first;
        int last;
    };
    std::vector<ColumnBand> ColumnBands() const;

    // Shows the print preview (the user prints or saves a PDF there) through the dialog service, then runs
    // AfterPreview.
    void Preview();
    // Prepares the report and writes it as a PDF file. A file that cannot be written throws AppError.
    void WritePdf(const QString& path);

    // Paints the prepared report onto a paged device (a printer or PDF writer set up by SetupPage).
    void Render(QPagedPaintDevice& device);
    static void SetupPage(QPagedPaintDevice& device);

private:
    class Pager;
    void readDataSet();
    void renderTitleBand(Pager& pager);
    void renderRichText(Pager& pager, const QString& text);
    void renderColumnHeader(Pager& pager);
    double columnHeaderHeight(Pager& pager) const;
    void renderTable(Pager& pager);
    void renderDetail(Pager& pager, const QStringList& record, int band);
    double detailBandHeight(Pager& pager) const;
    void planDetail(Pager& pager);
    bool fitDetailFonts(Pager& pager);

    std::vector<QStringList> records_;
    QString richTextContent_;
    // The table's layout, planned for each rendering: the row label's column, the value columns of a band, and
    // the one size of all labels and of all values.
    double labelWidth_ = 0;
    int valuesPerBand_ = 0;
    QFont fittedLabelFont_;
    QFont fittedValueFont_;
    int pageCount_ = 0;
};
