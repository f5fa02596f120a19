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
constexpr double labelColumnMm = 22;  // the row label before the values of a one-line detail band
constexpr double cellPaddingMm = 0.6; // between neighbouring detail fields
constexpr double bandPaddingMm = 0.4; // above and below a detail line
constexpr double titleGapMm = 3;      // between the parts of the title band
constexpr double chartGapMm = 4;      // between charts of one row
constexpr double screenDpi = 96;      // the charts' pixel sizes are screen pixels
constexpr double smallestPoints = 5;  // the least a detail field is shrunk to fit its text

struct Cell {
    QRectF rect;
    QString text;
    QFont font;
    Qt::Alignment alignment;
};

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
    // Lay the pages out once on a throw-away PDF to know how many there are.
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    SetupPage(writer);
    Render(writer);
}

void BandedReport::WritePdf(const QString& path) {
    Prepare();
    QFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("Cannot write the report to '%1': %2").arg(path, probe.errorString()));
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
    if (HasColumnHeader)
        renderColumnHeader(pager);
    for (const QStringList& record : records_)
        renderDetail(pager, record);
    painter.end();
    pageCount_ = pager.pages;
}

void BandedReport::renderTitleBand(Pager& pager) {
    QPainter& p = pager.painter;
    p.setFont(Title.Font);
    const QRectF titleRect(0, pager.y, pager.width, QFontMetricsF(Title.Font, &pager.device).height());
    p.drawText(titleRect, Qt::AlignHCenter | Qt::AlignTop, Title.Caption);
    pager.y += titleRect.height() + pager.mm(titleGapMm);

    const double chartW = pager.mm(ChartWidth / screenDpi * 25.4);
    const double chartH = pager.mm(ChartHeight / screenDpi * 25.4);
    for (const auto& row : ChartRows) {
        if (row.empty())
            continue;
        pager.ensure(chartH);
        const double rowWidth = row.size() * chartW + (row.size() - 1) * pager.mm(chartGapMm);
        double x = (pager.width - rowWidth) / 2;
        for (LineChart* chart : row) {
            if (chart)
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

void BandedReport::renderColumnHeader(Pager& pager) {
    QPainter& p = pager.painter;
    const QFontMetricsF ruleMetrics(Rule.Font, &pager.device);
    const QFontMetricsF headingMetrics(Heading.Font, &pager.device);
    const double bandHeight = ruleMetrics.height() + headingMetrics.height();
    pager.ensure(bandHeight);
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

// Fields spaced evenly across [left, right].
std::vector<Cell> evenCells(const QStringList& texts, double left, double right, const QFont& font,
                            Qt::Alignment alignment) {
    std::vector<Cell> cells;
    if (texts.isEmpty())
        return cells;
    const double width = (right - left) / texts.size();
    for (int i = 0; i < texts.size(); ++i)
        cells.push_back({QRectF(left + i * width, 0, width, 0), texts[i].trimmed(), font, alignment});
    return cells;
}

QTextOption cellOption(Qt::Alignment alignment) {
    QTextOption option(alignment | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

} // namespace

void BandedReport::renderDetail(Pager& pager, const QStringList& record) {
    QPainter& p = pager.painter;
    const Qt::Alignment valueAlignment = Detail.centreValues ? Qt::AlignHCenter : Qt::AlignRight;
    const QString label = record.value(0).trimmed();
    const QStringList values = record.mid(1);

    std::vector<std::vector<Cell>> lines;
    switch (Detail.arrangement) {
    case DetailBandLayout::Arrangement::LabelThenValues: {
        std::vector<Cell> line{{QRectF(0, 0, pager.mm(labelColumnMm), 0), label, Detail.labelFont, Qt::AlignLeft}};
        for (Cell& c : evenCells(values, pager.mm(labelColumnMm), pager.width, Detail.valueFont, valueAlignment))
            line.push_back(c);
        lines.push_back(line);
        break;
    }
    case DetailBandLayout::Arrangement::LabelAboveValues:
        lines.push_back({{QRectF(0, 0, pager.width, 0), label, Detail.labelFont, Qt::AlignLeft}});
        lines.push_back(evenCells(values, 0, pager.width, Detail.valueFont, valueAlignment));
        break;
    case DetailBandLayout::Arrangement::EvenFields:
        lines.push_back(evenCells(record, 0, pager.width, Detail.valueFont, valueAlignment));
        break;
    }

    // A text wider than its field runs on over the empty fields after it; otherwise it wraps in its field.
    const double padding = pager.mm(cellPaddingMm);
    double bandHeight = 0;
    std::vector<double> lineHeights;
    for (auto& line : lines) {
        double lineHeight = QFontMetricsF(line.front().font, &pager.device).height();
        for (size_t i = 0; i < line.size(); ++i) {
            Cell& cell = line[i];
            if (cell.text.isEmpty())
                continue;
            const double needed = QFontMetricsF(cell.font, &pager.device).horizontalAdvance(cell.text) + padding;
            for (size_t j = i + 1; j < line.size() && cell.rect.width() < needed && line[j].text.isEmpty(); ++j)
                cell.rect.setRight(line[j].rect.right());
            // A long number in a narrow field is set a little smaller rather than broken over two lines.
            if (needed > cell.rect.width() && cell.font.pointSizeF() > 0) {
                const double scaled = cell.font.pointSizeF() * (cell.rect.width() - padding) / (needed - padding);
                cell.font.setPointSizeF(std::max(smallestPoints, scaled));
            }
            p.setFont(cell.font);
            const QRectF inner = cell.rect.adjusted(padding / 2, 0, -padding / 2, 0);
            const QRectF bounds =
                p.boundingRect(QRectF(inner.left(), 0, inner.width(), 1e6), cell.text, cellOption(cell.alignment));
            lineHeight = std::max(lineHeight, bounds.height());
        }
        lineHeights.push_back(lineHeight);
        bandHeight += lineHeight;
    }
    bandHeight += 2 * pager.mm(bandPaddingMm);

    if (pager.ensure(bandHeight) && HasColumnHeader)
        renderColumnHeader(pager);
    double y = pager.y + pager.mm(bandPaddingMm);
    for (size_t l = 0; l < lines.size(); ++l) {
        for (const Cell& cell : lines[l]) {
            if (cell.text.isEmpty())
                continue;
            p.setFont(cell.font);
            const QRectF inner(cell.rect.left() + padding / 2, y, cell.rect.width() - padding, lineHeights[l]);
            p.drawText(inner, cell.text, cellOption(cell.alignment));
        }
        y += lineHeights[l];
    }
    pager.y += bandHeight;
}
