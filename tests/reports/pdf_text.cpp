#include "reports/pdf_text.h"

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace pdf {
namespace {

QString run(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        throw std::runtime_error("pdftotext failed: " + process.readAllStandardError().toStdString());
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

QString text(const QString& path) {
    return run({QStringLiteral("-layout"), path, QStringLiteral("-")});
}

std::vector<Word> words(const QString& path) {
    const QString html = run({QStringLiteral("-bbox"), path, QStringLiteral("-")});
    std::vector<Word> result;
    int page = 0;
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

int pageCount(const QString& path) {
    return text(path).count(QLatin1Char('\f'));
}

} // namespace pdf
