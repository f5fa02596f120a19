#pragma once

#include <QString>
#include <vector>

class BandedReport;

// Reading back a written PDF with poppler's pdftotext.
namespace pdf {

// Writes the report into the test's folder as NAME.pdf and returns its path; with KESTROVA_REPORT_OUT set, a copy is
// kept in that folder as well, for a look at the pages.
QString write(BandedReport& report, const QString& name);

// The whole text, pages separated by form feeds.
QString text(const QString& path);

// One word and where it stands, in points from the top left of its page.
struct Word {
    QString text;
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    double xCentre() const { return (xMin + xMax) / 2; }
};
std::vector<Word> words(const QString& path);
// The words equal to the text, in reading order.
std::vector<Word> find(const std::vector<Word>& words, const QString& text);

int pageCount(const QString& path);

// A run of text printed in one font, as poppler's pdftohtml reads it: its words, page, top in points and the font's
// size in points (to a third of a point).
struct Run {
    QString text;
    int page = 0;
    double top = 0;
    double points = 0;
};
std::vector<Run> runs(const QString& path);

} // namespace pdf
