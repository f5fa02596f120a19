#include "strategies/model/figuretext.h"

#include "platform/text/numtext.h"

#include <algorithm>

namespace analyser {

QString twoDecimals(double value) {
    return numtext::formatFloat(QStringLiteral("0.00"), value);
}

QString formatted(const QString& pattern, double value) {
    return pattern.isEmpty() ? numtext::general(value) : numtext::formatFloat(pattern, value);
}

namespace {

// The decimals a figure worked out from the legs can have.
int figureDecimals(const std::vector<Leg>& legs) {
    int decimals = 2;
    for (const Leg& leg : legs) {
        const QString text = numtext::general(leg.quantity);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // A quantity too small for plain decimals allows every digit a double holds.
        const int own = text.contains(QLatin1Char('e')) ? 15 : (point < 0 ? 0 : int(text.size() - point - 1));
        decimals = std::max(decimals, std::min(2 + own, 15));
    }
    return decimals;
}

} // namespace

QString profitText(const QString& pattern, double value, const Position& position) {
    if (!pattern.isEmpty())
        return numtext::formatFloat(pattern, value);
    return numtext::general(numtext::roundHalfAway(value, figureDecimals(position.legs)));
}

} // namespace analyser
