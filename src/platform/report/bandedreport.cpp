#include "platform/report/bandedreport.h"

#include "platform/chart/linechart.h"
#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/ui/dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {

constexpr double marginMm = 10;
constexpr double labelColumnMm = 22;         // the least width of the row label before the values of a one-line band
constexpr double widestLabelShare = 1.0 / 3; // of the page's width, the most the row label's column takes
constexpr double cellPaddingMm = 1.2;        // between neighbouring detail fields
constexpr double bandPaddingMm = 0.4;        // above and below a detail line
constexpr double titleGapMm = 3;             // between the parts of the title band
constexpr double columnBandGapMm = 3;        // between two bands of columns of a table
constexpr double chartGapMm = 4;             // between charts of one row
constexpr double screenDpi = 96;             // the charts' pixel sizes are screen pixels

bool hasPoints(const LineChart& chart) {
    for (int n = 0; n < chart.SeriesCount(); ++n)
        if (chart.Series(n).Count() > 0)
            return true;
    return false;
}

} // namespace

// Places bands on the pages of a device, starting a new page when a band does not fit.
class BandedReport::Pager {
public:
    Pager(QPainter& painter, QPagedPaintDevice& device)
        : painter(painter), device(device), dotsPerMm(device.logicalDpiY() / 25.4) {
        const QRect paint = device.pageLayout().paintRectPixels(device.logicalDpiX());
        width = paint.width();
        height = paint.height();
    }

    double mm(double millimetres) const { return millimetres * dotsPerMm; }
    double left() const { return height - y; }
    void newPage() {
        device.newPage();
        y = 0;
        ++pages;
    }
    // Starts a new page unless the band fits below what is already on this one (or the page is still empty).
    bool ensure(double bandHeight) {
        if (y > 0 && y + bandHeight > height) {
            newPage();
            return true;
        }
        return false;
    }

    QPainter& painter;
    QPagedPaintDevice& device;
    double dotsPerMm;
    double width = 0;
    double height = 0;
    double y = 0;
    int pages = 1;
};

BandedReport::BandedReport() = default;

BandedReport::~BandedReport() = default;

void BandedReport::SetupPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter));
}

void BandedReport::Prepare() {
    readDataSet();
    // Lay the pages out once on a throw-away PDF to know how many there are.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    SetupPage(writer);
    Render(writer);
}

void BandedReport::readDataSet() {
    records_.clear();
    richTextContent_.clear();
    if (DataSet) {
        DataSet->Open();
        for (; !DataSet->Eof(); DataSet->Next()) {
            QStringList record;
            for (int i = 1; i <= Detail.fieldCount; ++i)
                record << DataSet->FieldAsString(QStringLiteral("RPT%1").arg(i));
            records_.push_back(record);
        }
    }
    if (RichText && RichText->DataSet() && !RichText->DataField().isEmpty()) {
        Query& source = *RichText->DataSet();
        source.Open();
        if (!source.Eof())
            richTextContent_ = source.FieldAsString(RichText->DataField());
    }
}

void BandedReport::WritePdf(const QString& path) {
    readDataSet();
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("無法寫入報表檔案 '%1':%2").arg(path, probe.errorString()));
    probe.close();
    QPdfWriter writer(path);
    writer.setTitle(Title.Caption);
    writer.setCreator(QStringLiteral("Kestrova"));
    SetupPage(writer);
    Render(writer);
}

void BandedReport::Preview() {
    Prepare();
    QPrinter printer(QPrinter::HighResolution);
    SetupPage(printer);
    printer.setDocName(Title.Caption);
    QPrintPreviewDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("ReportPreview"));
    dialog.setWindowTitle(Title.Caption);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [this](QPrinter* target) { Render(*target); });
    ui::execModal(dialog);
    if (AfterPreview)
        AfterPreview();
}

void BandedReport::Render(QPagedPaintDevice& device) {
    QPainter painter(&device);
    Pager pager(painter, device);
    renderTitleBand(pager);
    planDetail(pager);
    renderTable(pager);
    painter.end();
    pageCount_ = pager.pages;
}

std::vector<BandedReport::ColumnBand> BandedReport::ColumnBands() const {
    std::vector<ColumnBand> bands;
    const int values = Detail.fieldCount - 1;
    const int perBand = valuesPerBand_ > 0 ? valuesPerBand_ : std::max(1, values);
    for (int first = 0; first < values; first += perBand)
        bands.push_back({first + 2, std::min(values, first + perBand) + 1});
    return bands;
}

void BandedReport::renderTable(Pager& pager) {
    const int bands = static_cast<int>(ColumnBands().size());
    const double header = columnHeaderHeight(pager);
    const double bandRows = records_.size() * detailBandHeight(pager);
    // Without rows the table is its column header alone.
    for (int band = 0; band < (records_.empty() ? 1 : bands); ++band) {
        if (band > 0)
            pager.y += pager.mm(columnBandGapMm);
        // A band of columns that fits on one page is not split: its total row stays on the page of its price row.
        const double needed = (band == 0 ? header : 0) + bandRows;
        if (pager.y > 0 && header + bandRows <= pager.height && pager.y + needed > pager.height) {
            pager.newPage();
            if (band > 0 && HasColumnHeader)
                renderColumnHeader(pager);
        }
        if (band == 0 && HasColumnHeader)
            renderColumnHeader(pager);
        for (const QStringList& record : records_)
            renderDetail(pager, record, band);
    }
}

void BandedReport::renderTitleBand(Pager& pager) {
    QPainter& p = pager.painter;
    p.setFont(Title.Font);
    const QRectF titleRect(0, pager.y, pager.width, QFontMetricsF(Title.Font, &pager.device).height());
    p.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, Title.Caption);
    pager.y += titleRect.height() + pager.mm(titleGapMm);

    const double chartW = pager.mm(ChartWidth / screenDpi * 25.4);
    const double chartH = pager.mm(ChartHeight / screenDpi * 25.4);
    for (const auto& rowOfForm : ChartRows) {
        // A chart without points shows nothing of this report (an empty frame, or a title a window left on
        // it): it is not printed, and the row's other charts close up in the middle.
        std::vector<LineChart*> row;
        for (LineChart* chart : rowOfForm)
            if (chart && hasPoints(*chart))
                row.push_back(chart);
        if (row.empty())
            continue;
        pager.ensure(chartH);
        const double rowWidth = row.size() * chartW + (row.size() - 1) * pager.mm(chartGapMm);
        double x = (pager.width - rowWidth) / 2;
        for (LineChart* chart : row) {
            chart->Draw(p, QRectF(x, pager.y, chartW, chartH), QSizeF(ChartWidth, ChartHeight));
            x += chartW + pager.mm(chartGapMm);
        }
        pager.y += chartH + pager.mm(titleGapMm);
    }
    if (RichText && !richTextContent_.isEmpty())
        renderRichText(pager, richTextContent_);
}

void BandedReport::renderRichText(Pager& pager, const QString& text) {
    QTextDocument document;
    document.documentLayout()->setPaintDevice(&pager.device);
    document.setDefaultFont(RichText->Font);
    document.setDocumentMargin(0);
    document.setPlainText(text);
    document.setTextWidth(pager.width);
    const double total = document.size().height();

    // Line bottoms in document coordinates: a page break only ever falls between two lines.
    std::vector<double> lineBottoms;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        const double top = document.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lineBottoms.push_back(top + line.y() + line.height());
        }
    }
    std::sort(lineBottoms.begin(), lineBottoms.end());

    double done = 0;
    while (done < total) {
        double cut = done;
        for (double bottom : lineBottoms)
            if (bottom > done && bottom - done <= pager.left())
                cut = bottom;
        if (cut <= done) {
            if (pager.y > 0) {
                pager.newPage();
                continue;
            }
            // A line taller than a whole page: print what fits.
            cut = std::min(total, done + pager.left());
        }
        if (cut >= lineBottoms.back())
            cut = total;
        pager.painter.save();
        pager.painter.translate(0, pager.y - done);
        // Shrunk by half a dot so that the lines either side of a page break stay off this page.
        document.drawContents(&pager.painter, QRectF(0, done + 0.5, pager.width, cut - done - 1));
        pager.painter.restore();
        pager.y += cut - done;
        done = cut;
        if (done < total)
            pager.newPage();
    }
    pager.y += pager.mm(titleGapMm);
}

double BandedReport::columnHeaderHeight(Pager& pager) const {
    if (!HasColumnHeader)
        return 0;
    return QFontMetricsF(Rule.Font, &pager.device).height() + QFontMetricsF(Heading.Font, &pager.device).height();
}

void BandedReport::renderColumnHeader(Pager& pager) {
    QPainter& p = pager.painter;
    const QFontMetricsF ruleMetrics(Rule.Font, &pager.device);
    const QFontMetricsF headingMetrics(Heading.Font, &pager.device);
    pager.ensure(columnHeaderHeight(pager));
    // The rule is a line of underscores across the page.
    QString rule = Rule.Caption;
    if (rule.isEmpty()) {
        const double underscore = std::max(1.0, ruleMetrics.horizontalAdvance(QLatin1Char('_')));
        rule = QString(static_cast<int>(pager.width / underscore), QLatin1Char('_'));
    }
    p.setFont(Rule.Font);
    p.drawText(QRectF(0, pager.y, pager.width, ruleMetrics.height()), Qt::AlignLeft | Qt::AlignTop, rule);
    pager.y += ruleMetrics.height();
    p.setFont(Heading.Font);
    p.drawText(QRectF(0, pager.y, pager.width, headingMetrics.height()), Qt::AlignLeft | Qt::AlignTop, Heading.Caption);
    pager.y += headingMetrics.height();
}

namespace {

struct Cell {
    QRectF rect; // only its left and right count: a detail line is as high as its fonts
    QString text;
    bool label;
    Qt::Alignment alignment;
};
using DetailLine = std::vector<Cell>;

// Fields from `left` on in columns of one width.
DetailLine columnCells(const QStringList& texts, double left, double columnWidth, Qt::Alignment alignment) {
    DetailLine cells;
    for (int i = 0; i < texts.size(); ++i)
        cells.push_back({QRectF(left + i * columnWidth, 0, columnWidth, 0), texts[i].trimmed(), false, alignment});
    return cells;
}

// Where the fields of a record stand: the row label's column, and the value columns of each band.
struct DetailGeometry {
    double width;      // of the band
    double labelWidth; // of the row label before the values of a one-line band
    int valuesPerBand;
};

// The lines of one record in one band of columns: its first field, then the band's values placed across the
// width. Every band lays out as many columns as the first, so the columns of the bands stand one under another.
std::vector<DetailLine> detailLines(const DetailBandLayout& layout, const QStringList& record,
                                    const DetailGeometry& geometry, int band) {
    const Qt::Alignment valueAlignment = layout.centreValues ? Qt::AlignHCenter : Qt::AlignRight;
    QStringList fields = record;
    while (fields.size() < layout.fieldCount)
        fields << QString();
    const QString label = fields.value(0).trimmed();
    const int perBand = std::max(1, geometry.valuesPerBand);
    const QStringList values = fields.mid(1, layout.fieldCount - 1).mid(band * perBand, perBand);
    const double width = geometry.width;
    switch (layout.arrangement) {
    case DetailBandLayout::Arrangement::LabelThenValues: {
        const double labelWidth = geometry.labelWidth;
        DetailLine line{{QRectF(0, 0, labelWidth, 0), label, true, Qt::AlignLeft}};
        for (const Cell& c : columnCells(values, labelWidth, (width - labelWidth) / perBand, valueAlignment))
            line.push_back(c);
        return {line};
    }
    case DetailBandLayout::Arrangement::LabelAboveValues:
        return {{{QRectF(0, 0, width, 0), label, true, Qt::AlignLeft}},
                columnCells(values, 0, width / perBand, valueAlignment)};
    case DetailBandLayout::Arrangement::EvenFields:
        break;
    }
    return {columnCells(QStringList{label} + values, 0, width / (perBand + 1), valueAlignment)};
}

double textWidth(const QFont& font, const QString& text, QPaintDevice* device) {
    return QFontMetricsF(font, device).horizontalAdvance(text);
}

// The only text of a line (the title of a block of rows) runs on over the empty fields after it when it is wider
// than its field; a value among others keeps to its column.
void widenLoneText(DetailLine& line, const QFont& labelFont, const QFont& valueFont, double padding,
                   QPaintDevice* device) {
    const auto isText = [](const Cell& cell) { return !cell.text.isEmpty(); };
    if (std::count_if(line.begin(), line.end(), isText) != 1)
        return;
    const auto cell = std::find_if(line.begin(), line.end(), isText);
    const double needed = textWidth(cell->label ? labelFont : valueFont, cell->text, device) + padding;
    for (auto next = cell + 1; next != line.end() && cell->rect.width() < needed; ++next)
        cell->rect.setRight(next->rect.right());
}

} // namespace

FittedText FitText(const QString& text, const QFont& font, double width, QPaintDevice* device) {
    FittedText fitted{text, font, textWidth(font, text, device)};
    if (fitted.width <= width || text.isEmpty())
        return fitted;
    // Smaller, down to the least readable size; the width is near proportional to the size, so a step or two
    // of rescaling reaches it.
    for (int step = 0; step < 4 && fitted.width > width; ++step) {
        const double current = fitted.font.pointSizeF();
        const double scaled = std::max(leastReadablePoints, current * width / fitted.width * 0.995);
        if (scaled >= current)
            break;
        fitted.font.setPointSizeF(scaled);
        fitted.width = textWidth(fitted.font, text, device);
    }
    // Only a text that still does not fit loses its end.
    if (fitted.width > width) {
        fitted.text = QFontMetricsF(fitted.font, device).elidedText(text, Qt::ElideRight, width);
        fitted.width = textWidth(fitted.font, fitted.text, device);
    }
    return fitted;
}

double BandedReport::detailBandHeight(Pager& pager) const {
    // A field never wraps, so the band is as high as its fonts whatever the texts.
    const double label = QFontMetricsF(Detail.labelFont, &pager.device).height();
    const double value = QFontMetricsF(Detail.valueFont, &pager.device).height();
    double lines = value;
    if (Detail.arrangement == DetailBandLayout::Arrangement::LabelThenValues)
        lines = std::max(label, value);
    else if (Detail.arrangement == DetailBandLayout::Arrangement::LabelAboveValues)
        lines = label + value;
    return lines + 2 * pager.mm(bandPaddingMm);
}

void BandedReport::planDetail(Pager& pager) {
    // The row label's column is as wide as the widest label needs, up to a share of the page.
    const double padding = pager.mm(cellPaddingMm);
    double widestLabel = 0;
    for (const QStringList& record : records_)
        widestLabel = std::max(widestLabel, textWidth(Detail.labelFont, record.value(0).trimmed(), &pager.device));
    labelWidth_ = std::clamp(widestLabel + padding, pager.mm(labelColumnMm), pager.width * widestLabelShare);
    // As few bands of columns as let every value stand whole at a readable size, the columns shared out evenly;
    // one column a band at the most.
    const int values = std::max(1, Detail.fieldCount - 1);
    valuesPerBand_ = 0;
    for (int bands = 1; bands <= values; ++bands) {
        const int perBand = (values + bands - 1) / bands;
        if (perBand == valuesPerBand_)
            continue; // the same bands as the last try
        valuesPerBand_ = perBand;
        if (fitDetailFonts(pager))
            return;
    }
}

bool BandedReport::fitDetailFonts(Pager& pager) {
    // All labels of a table print in one size and all values in another: the size the widest of them needs.
    fittedLabelFont_ = Detail.labelFont;
    fittedValueFont_ = Detail.valueFont;
    const double padding = pager.mm(cellPaddingMm);
    const DetailGeometry geometry{pager.width, labelWidth_, valuesPerBand_};
    const int bands = static_cast<int>(ColumnBands().size());
    bool whole = true;
    for (const QStringList& record : records_) {
        for (int band = 0; band < bands; ++band) {
            for (DetailLine& line : detailLines(Detail, record, geometry, band)) {
                widenLoneText(line, Detail.labelFont, Detail.valueFont, padding, &pager.device);
                for (const Cell& cell : line) {
                    QFont& fitted = cell.label ? fittedLabelFont_ : fittedValueFont_;
                    const QFont& base = cell.label ? Detail.labelFont : Detail.valueFont;
                    const FittedText needed = FitText(cell.text, base, cell.rect.width() - padding, &pager.device);
                    if (needed.font.pointSizeF() < fitted.pointSizeF())
                        fitted = needed.font;
                    // A row label may lose its end where nothing else would help; a value may not.
                    whole = whole && (cell.label || needed.text == cell.text);
                }
            }
        }
    }
    return whole;
}

void BandedReport::renderDetail(Pager& pager, const QStringList& record, int band) {
    QPainter& p = pager.painter;
    const double bandHeight = detailBandHeight(pager);
    if (pager.ensure(bandHeight) && HasColumnHeader)
        renderColumnHeader(pager);

    const double padding = pager.mm(cellPaddingMm);
    const DetailGeometry geometry{pager.width, labelWidth_, valuesPerBand_};
    double y = pager.y + pager.mm(bandPaddingMm);
    for (DetailLine& line : detailLines(Detail, record, geometry, band)) {
        widenLoneText(line, Detail.labelFont, Detail.valueFont, padding, &pager.device);
        // The texts of a line share one baseline.
        double ascent = 0, height = 0;
        for (const Cell& cell : line) {
            const QFontMetricsF metrics(cell.label ? Detail.labelFont : Detail.valueFont, &pager.device);
            ascent = std::max(ascent, metrics.ascent());
            height = std::max(height, metrics.height());
        }
        for (const Cell& cell : line) {
            if (cell.text.isEmpty())
                continue;
            const double left = cell.rect.left() + padding / 2;
            const double room = cell.rect.width() - padding;
            // Only a text that does not fit even in the table's smallest size loses its end.
            const FittedText fitted =
                FitText(cell.text, cell.label ? fittedLabelFont_ : fittedValueFont_, room, &pager.device);
            double x = left;
            if (cell.alignment & Qt::AlignRight)
                x = left + room - fitted.width;
            else if (cell.alignment & Qt::AlignHCenter)
                x = left + (room - fitted.width) / 2;
            p.setFont(fitted.font);
            p.drawText(QPointF(x, y + ascent), fitted.text);
        }
        y += height;
    }
    pager.y += bandHeight;
}
