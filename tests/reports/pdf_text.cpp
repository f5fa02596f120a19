/*
 * Writes a report as a PDF and reads it back by running poppler's command-line tools and picking
 * their output apart with regular expressions. All reading goes through run, which throws when a
 * tool fails, so a test never compares against the output of a failed call. words and runs walk
 * the matches in output order and carry the current page along, since the tools name a page once,
 * ahead of its contents.
 */
#include "reports/pdf_text.h"

#include "platform/report/bandedreport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <map>
#include <stdexcept>

namespace pdf {
namespace {

// waitForFinished also returns false when the tool cannot be started, so a missing tool throws
// here as well as one that takes over 30 seconds or exits with an error.
QString run(const QStringList& arguments, const QString& tool = QStringLiteral("pdftotext")) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error(tool.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

// &amp; comes last: a printed "&lt;" arrives as "&amp;lt;" and has to end as "&lt;", while the
// other order would turn it into "<".
QString unescaped(QString text) {
    return text.replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace

QString write(BandedReport& report, const QString& name) {
    const QString file = name + QStringLiteral(".pdf");
    const QString path = QDir::current().filePath(file);
    report.WritePdf(path);
    const QString keep = qEnvironmentVariable("KESTROVA_REPORT_OUT");
    if (!keep.isEmpty()) {
        // QFile::copy does not overwrite, so the copy of an earlier run is removed first.
        QFile::remove(QDir(keep).filePath(file));
        QFile::copy(path, QDir(keep).filePath(file));
    }
    return path;
}

QString text(const QString& path) {
    // The final "-" sends the text to standard output, where run collects it.
    return run({QStringLiteral("-layout"), path, QStringLiteral("-")});
}

std::vector<Word> words(const QString& path) {
    const QString html = run({QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<Word> result;
    int page = 0;
    // One pattern for page starts and words keeps both in document order, which is what lets a
    // word take its page from the last page start seen.
    static const QRegularExpression token(QStringLiteral(
        "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        Word w;
        w.page = page;
        w.xMin = m.captured(1).toDouble();
        w.yMin = m.captured(2).toDouble();
        w.xMax = m.captured(3).toDouble();
        w.yMax = m.captured(4).toDouble();
        w.text = m.captured(5).replace(QLatin1String("&amp;"), QLatin1String("&"));
        result.push_back(w);
    }
    return result;
}

std::vector<Word> find(const std::vector<Word>& all, const QString& text) {
    std::vector<Word> found;
    for (const Word& w : all)
        if (w.text == text)
            found.push_back(w);
    return found;
}

std::vector<Run> runs(const QString& path) {
    // pdftohtml draws at three times the size at the most; its sizes and places are in those units.
    constexpr double zoom = 3;
    const QString xml = run({QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-q"),
                             QStringLiteral("-stdout"), QStringLiteral("-zoom"), QString::number(zoom), path},
                            QStringLiteral("pdftohtml"));
    std::vector<Run> result;
    // Texts name their font by id only. The sizes are gathered from the fontspec elements that
    // precede them and kept from page to page.
    std::map<QString, double> sizes;
    int page = 0;
    static const QRegularExpression token(
        QStringLiteral("<page number=\"(\\d+)\"|<fontspec id=\"(\\d+)\" size=\"([0-9.]+)\"|"
                       "<text top=\"(-?[0-9.]+)\"[^>]* font=\"(\\d+)\">(.*)</text>"));
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    for (auto it = token.globalMatch(xml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // A group that took no part in the match has length 0, which tells the three alternatives
        // apart.
        if (m.capturedLength(1) > 0) {
            page = m.captured(1).toInt();
        } else if (m.capturedLength(2) > 0) {
            // Back to points: a size of 30 at zoom 3 is a 10-point font.
            sizes[m.captured(2)] = m.captured(3).toDouble() / zoom;
        } else {
            Run r;
            r.page = page;
            r.top = m.captured(4).toDouble() / zoom;
            r.points = sizes[m.captured(5)];
            // Tags go before the entities are turned back, or a printed "<" would be taken for the
            // start of a tag.
            r.text = unescaped(m.captured(6).remove(markup));
            result.push_back(r);
        }
    }
    return result;
}

int pageCount(const QString& path) {
    // pdftotext ends each page with a form feed, the last one too, so their number is the number
    // of pages.
    return text(path).count(QLatin1Char('\f'));
}

} // namespace pdf
