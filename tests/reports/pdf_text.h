#pragma once

#include <QString>
#include <vector>

// Reading back a written PDF with poppler's pdftotext.
namespace pdf {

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

} // namespace pdf
