#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <string_view>

// Numbers and dates as the windows, grids, database and reports pass them: as text.
//
// Fixed patterns round halves away from zero on the value's shortest decimal form, so 1.005 gives "1.01"
// and 0.125 gives "0.13" (printf rounds both to even). "###.00" and "###.0" print no integer digit below 1.
namespace numtext {

// Every computed figure becomes text through these. A figure that cannot be shown is refused, never written
// as "INF", "NAN" or a run of made-up digits: formatFloat and general throw NotComputableError (the window's
// message, through the application's exception display); cellText gives an empty text (an empty cell).

// Formats with one of the patterns "0", "0.0", "0.00", "0.000", "0.0000", "###.0", "###.00" (or any "0.0…0"
// / "###.0…0" pattern). An unknown pattern throws AppError. Refused: a value that is not finite, or of
// kLargestFixed or more in size, whose digits the 15 significant digits of a double no longer hold.
QString formatFloat(const QString& pattern, double value);

// The general number format: shortest decimal text with at most 15 significant digits, no exponent for
// ordinary prices, "-0" shown as "0". Refused: a value that is not finite.
QString general(double value);

// The pattern's text (an empty pattern: the general format), or an empty text for a value refused.
QString cellText(const QString& pattern, double value);

// Whether the fixed patterns show the value.
constexpr double kLargestFixed = 1e15;
bool isShowable(double value);

// Rounds to `decimals` places the way the fixed patterns do, and returns the number that text stands for.
double roundHalfAway(double value, int decimals);

// Two-decimal rounding of the engine: format "0.00" and convert the text back.
inline double round2(double value) {
    return roundHalfAway(value, 2);
}

// Strict conversions of typed text: trimmed, C locale, a finite decimal number, else ConvertError with the
// text in its message (quotedInput).
double toFloat(const QString& text);
int toInt(const QString& text);
// Whether toFloat would accept the text.
bool isFloat(const QString& text);

// A text the user typed or pasted as a message quotes it: in single quotes, or, when it is longer than
// kQuotedInputLength characters, its start, "…" and its length ("'1234567890…' (10000 字)"), so that a paste of
// thousands of characters still gives a message one can read.
constexpr int kQuotedInputLength = 40;
QString quotedInput(const QString& text);
// The refusal of a text that is no number: "'abc' 不是正確的數值!".
QString notANumber(const QString& text);

// The same rules on raw text, for readers of bulk data: an optional number (spaces around it and a leading
// "+" allowed) and an optional date ("YYYY/MM/DD" or "YYYY-MM-DD", one-digit month or day too).
std::optional<double> parseDecimal(std::string_view text);
std::optional<QDate> parseDate(std::string_view text);

// Dates pass as "YYYY/MM/DD" in the windows and as ISO "YYYY-MM-DD" in the database.
QString dateText(const QDate& date);
QString isoDate(const QDate& date);
// Accepts what parseDate accepts (surrounding blanks trimmed); anything else throws ConvertError.
QDate toDate(const QString& text);

} // namespace numtext
