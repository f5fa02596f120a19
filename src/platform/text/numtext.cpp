/*
 * Turns doubles, whole numbers and dates into display text and reads typed text back. Formatting
 * first reduces a double to its shortest decimal digits and then rounds or lays out those digits
 * as characters, so halves are judged on the decimal a user would see rather than on the binary
 * value. Reading has two layers: parseDecimal and parseDate return an empty optional for bad
 * input, while toFloat, toInt and toDate throw ConvertError with the input quoted. roundHalfAway
 * joins both directions by formatting a value and reading the result back.
 */
#include "platform/text/numtext.h"

#include "platform/error.h"

#include <QRegularExpression>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace numtext {
namespace {

// The shortest decimal digits of a value with at most 15 significant digits: digits without dot and the
// decimal exponent of the first digit, as %.14e gives them, with trailing zeros removed.
struct Decimal {
    bool negative = false;
    std::string digits; // no leading zeros; "0" for zero
    int exponent = 0;   // value = 0.d1d2d3... * 10^(exponent+1)
};

Decimal shortestDecimal(double value) {
    Decimal d;
    // Negative zero compares equal to 0 as well, so it leaves here without a sign.
    if (value == 0) {
        d.digits = "0";
        return d;
    }
    // The shortest form that round-trips, limited to 15 significant digits: try 1..15 digits.
    char buf[64];
    for (int precision = 1; precision <= 15; ++precision) {
        // "%.*e" takes the count of digits after the point, hence precision - 1. The value 0.1
        // stops at the first try with "1e-01", which gives digits "1" and exponent -1.
        std::snprintf(buf, sizeof buf, "%.*e", precision - 1, value);
        if (precision == 15 || std::strtod(buf, nullptr) == value)
            break;
    }
    const char* p = buf;
    d.negative = *p == '-';
    if (d.negative)
        ++p;
    std::string mantissa;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.')
            mantissa.push_back(*p);
    d.exponent = *p ? std::atoi(p + 1) : 0;
    // Matters when no shorter form round-tripped: 0.1 + 0.2 reaches 15 digits as
    // 3.00000000000000e-01 and is reduced to "3".
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();
    d.digits = mantissa;
    return d;
}

// Rounds the decimal form to `decimals` places, halves away from zero; returns integer and fraction digits.
void roundDigits(const Decimal& d, int decimals, std::string& integerPart, std::string& fractionPart) {
    // Place the digits on a fixed grid: integer digits then fraction digits.
    int intDigits = d.exponent + 1; // may be <= 0
    std::string padded = d.digits;
    std::string intStr, fracStr;
    // Digits "12" with exponent 3 are padded to "1200" with no fraction. Digits "5" with exponent
    // -2 take the other branch and become "0" and "05", which is 0.05.
    if (intDigits > 0) {
        if ((int)padded.size() < intDigits)
            padded.append(intDigits - padded.size(), '0');
        intStr = padded.substr(0, intDigits);
        fracStr = padded.substr(intDigits);
    } else {
        intStr = "0";
        fracStr.assign(-intDigits, '0');
        fracStr.append(padded);
    }
    // Looking at the first dropped digit is enough for rounding halves away from zero, and the
    // sign plays no part. 1.005 to two places has fraction "005", so its third digit rounds it up
    // to 1.01, although the stored binary value lies just below 1.005. This must be read before
    // the resize drops that digit.
    bool roundUp = (int)fracStr.size() > decimals && fracStr[decimals] >= '5';
    if ((int)fracStr.size() > decimals)
        fracStr.resize(decimals);
    else
        fracStr.append(decimals - fracStr.size(), '0');
    std::string number = intStr;
    number.append(fracStr);
    // The carry runs through integer and fraction digits as one string. 9.99 to one place is cut
    // to "99", turns into "00" and gains a leading 1, so "100" splits into "10" and "0".
    if (roundUp) {
        int i = (int)number.size() - 1;
        for (; i >= 0; --i) {
            if (number[i] == '9') {
                number[i] = '0';
            } else {
                ++number[i];
                break;
            }
        }
        if (i < 0)
            number.insert(number.begin(), '1');
    }
    integerPart = number.substr(0, number.size() - decimals);
    fractionPart = number.substr(number.size() - decimals);
    // An integer part of zeros alone ends up empty, because npos is capped to the size.
    // formatFloat relies on this to choose whether a 0 stands before the point.
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size()));
}

bool isZeroDigits(const std::string& a, const std::string& b) {
    return a.find_first_not_of('0') == std::string::npos && b.find_first_not_of('0') == std::string::npos;
}

} // namespace

// Accepts "0" or "###", optionally followed by a point and zeros, one for each decimal place. With
// 0.5, "0.00" gives "0.50" and "###.00" gives ".50"; "###" prints zero as an empty text. The
// pattern is checked before the value, so an unsupported one throws even for a value that cannot
// be shown.
QString formatFloat(const QString& pattern, double value) {
    static const QRegularExpression form(QStringLiteral("^(0|###)(?:\\.(0+))?$"));
    const auto match = form.match(pattern);
    if (!match.hasMatch())
        throw AppError(QStringLiteral("不支援的數字格式 '%1'!").arg(pattern));
    if (!isShowable(value))
        throw NotComputableError();
    const bool forceIntegerDigit = match.captured(1) == QLatin1String("0");
    const int decimals = match.captured(2).size();
    const Decimal d = shortestDecimal(value);
    std::string integerPart, fractionPart;
    roundDigits(d, decimals, integerPart, fractionPart);
    // The sign is decided after rounding, so -0.004 to two places prints as "0.00", not "-0.00".
    const bool negative = d.negative && !isZeroDigits(integerPart, fractionPart);
    if (integerPart.empty() && forceIntegerDigit)
        integerPart = "0";
    std::string out = negative ? "-" : "";
    out += integerPart;
    if (decimals > 0)
        out += "." + fractionPart;
    return QString::fromStdString(out);
}

QString general(double value) {
    if (!std::isfinite(value))
        throw NotComputableError();
    const Decimal d = shortestDecimal(value);
    if (d.digits == "0")
        return QStringLiteral("0");
    std::string out = d.negative ? "-" : "";
    // Fixed notation covers exponents -5 to 14: 0.00001 is written out, while 0.000001 becomes
    // "1E-06".
    if (d.exponent >= 15 || d.exponent < -5) {
        // Far outside any price: scientific form like 1.5E+20.
        out += d.digits.substr(0, 1);
        if (d.digits.size() > 1)
            out += "." + d.digits.substr(1);
        char e[16];
        std::snprintf(e, sizeof e, "E%+03d", d.exponent);
        out += e;
        return QString::fromStdString(out);
    }
    if (d.exponent >= 0) {
        std::string digits = d.digits;
        if ((int)digits.size() <= d.exponent)
            digits.append(d.exponent + 1 - digits.size(), '0');
        out += digits.substr(0, d.exponent + 1);
        if ((int)digits.size() > d.exponent + 1)
            out += "." + digits.substr(d.exponent + 1);
    } else {
        out.append("0.");
        out.append(-d.exponent - 1, '0');
        out.append(d.digits);
    }
    return QString::fromStdString(out);
}

bool isShowable(double value) {
    return std::isfinite(value) && std::abs(value) < kLargestFixed;
}

// Yields a blank where the formatters would throw for the value. With an empty pattern the
// kLargestFixed limit does not apply, since general can switch to scientific form.
QString cellText(const QString& pattern, double value) {
    if (pattern.isEmpty())
        return std::isfinite(value) ? general(value) : QString();
    return isShowable(value) ? formatFloat(pattern, value) : QString();
}

// NaN, infinities and values at or beyond kLargestFixed come back unchanged. Zero or negative
// decimals round to a whole number.
double roundHalfAway(double value, int decimals) {
    // Beyond 15 significant digits there are no decimals left to round.
    if (!isShowable(value))
        return value;
    const QString pattern = decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : "0";
    return std::strtod(formatFloat(pattern, value).toLatin1().constData(), nullptr);
}

std::optional<double> parseDecimal(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    // std::from_chars does not take a leading plus, so it is removed here. The second sign check
    // is needed because "+-5" would otherwise be read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '-' || text.front() == '+'))
            return std::nullopt;
    }
    // Ending in a digit or the point also keeps out "inf" and "nan".
    if (text.empty() || !(std::isdigit((unsigned char)text.back()) || text.back() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text read only in part, such as "12x3"; an overflow such as "1e999" is
    // reported through ec.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Takes year, month and day with one kind of separator: "2024/1/5" and "2024-01-05" pass,
// "2024/1-5" does not.
std::optional<QDate> parseDate(std::string_view text) {
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    char separator = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            parts[part] = parts[part] * 10 + (c - '0');
            // Four digits a part at most, which also keeps the int from overflowing on long input.
            if (++digits[part] > 4)
                return std::nullopt;
        } else if ((c == '/' || c == '-') && part < 2 && (separator == 0 || separator == c)) {
            separator = c;
            ++part;
        } else {
            return std::nullopt;
        }
    }
    // The loop lets empty parts through, as in "2024//5", so the digit counts are checked here.
    if (part != 2 || digits[0] != 4 || digits[1] < 1 || digits[1] > 2 || digits[2] < 1 || digits[2] > 2)
        return std::nullopt;
    const QDate date(parts[0], parts[1], parts[2]);
    // Refuses days the calendar lacks, such as 2023/02/29.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Trims and parses just as toFloat does, so a text accepted here converts there without throwing.
bool isFloat(const QString& text) {
    return parseDecimal(text.trimmed().toStdString()).has_value();
}

// Up to kQuotedInputLength characters are quoted whole; a longer text is cut, and the count given
// is that of the full text.
QString quotedInput(const QString& text) {
    // Counted in characters as the user sees them, never cut inside a character pair.
    const QList<uint> characters = text.toUcs4();
    if (characters.size() <= kQuotedInputLength)
        return QStringLiteral("'%1'").arg(text);
    const QString start =
        QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()), kQuotedInputLength);
    // Both at once: a "%2" among what was typed stays as it stands.
    return QStringLiteral("'%1…' (%2 字)").arg(start, QString::number(characters.size()));
}

QString notANumber(const QString& text) {
    return QStringLiteral("%1 不是正確的數值!").arg(quotedInput(text));
}

double toFloat(const QString& text) {
    const auto value = parseDecimal(text.trimmed().toStdString());
    if (!value)
        throw ConvertError(notANumber(text));
    return *value;
}

int toInt(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^[+-]?\\d+$"));
    const QString t = text.trimmed();
    bool ok = false;
    // ok stays false when the form does not match, and toInt clears it when the number exceeds the
    // range of int, so both cases reach the same throw.
    const int value = form.match(t).hasMatch() ? t.toInt(&ok) : 0;
    if (!ok)
        throw ConvertError(QStringLiteral("%1 不是正確的整數!").arg(quotedInput(text)));
    return value;
}

// Month and day are padded to two digits, so a date typed as 2024/1/5 shows as 2024/01/05. An
// invalid date gives an empty text.
QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

QString isoDate(const QDate& date) {
    return date.toString(Qt::ISODate);
}

QDate toDate(const QString& text) {
    const auto date = parseDate(text.trimmed().toStdString());
    if (!date)
        throw ConvertError(QStringLiteral("%1 不是正確的日期!").arg(quotedInput(text)));
    return *date;
}

} // namespace numtext
