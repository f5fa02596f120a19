#pragma once

// How the figures of a position are written in the grids, slider boxes, charts and explanations.

#include "strategies/model/position.h"

#include <QString>

namespace analyser {

// "0.00" (halves away from zero).
QString twoDecimals(double value);
// The value in the pattern; an empty pattern: the general number format.
QString formatted(const QString& pattern, double value);
// A profit of the position in the pattern. An empty pattern: the general format with no more decimals than the
// legs can give (the engine's two of a per-unit profit, plus those of the quantities typed), so that what a sum
// of binary fractions leaves beyond them ("5.40000000000001") is not shown.
QString profitText(const QString& pattern, double value, const Position& position);

} // namespace analyser
