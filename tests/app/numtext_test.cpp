/*
 * Checks numtext in both directions: numbers and dates to text by pattern, and typed text to
 * numbers and dates. Most cases are rows of a value and the text expected for it. Refusals are
 * part of the contract: unreadable input throws ConvertError, an unknown pattern AppError, and a
 * figure that cannot be shown NotComputableError, for which cellText gives an empty text instead.
 */
#include "platform/error.h"
#include "platform/text/numtext.h"

#include <gtest/gtest.h>
#include <limits>

// Halves are judged by the decimal digits, not by the stored binary value: 1.005 is stored
// slightly below itself and plain rounding would give 1.00, yet 1.01 is expected. A negative value
// that rounds to zero loses its sign, so -0.001 gives 0.00. With ### a zero before the point is
// left out, so 0.5 gives .50.
TEST(NumText, FixedPatternsRoundHalvesAwayFromZero) {
    struct Case {
        const char* pattern;
        double value;
        const char* text;
    };
    // Expected texts written by hand from the rounding rule.
    const Case cases[] = {
        {"0.00", 0.125, "0.13"},
        {"0.00", -0.125, "-0.13"},
        {"0.00", 1.005, "1.01"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 0, "0.00"},
        {"0.00", -0.001, "0.00"},
        {"0.00", 99.995, "100.00"},
        {"0.00", 1234567.891, "1234567.89"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.4, "0"},
        {"0.000", 1.6725, "1.673"},
        {"0.0000", 0.00005, "0.0001"},
        {"###.00", 0, ".00"},
        {"###.00", 0.5, ".50"},
        {"###.00", 12.345, "12.35"},
        {"###.0", 0, ".0"},
        {"###.0", -0.04, ".0"},
        {"###.0", -14.25, "-14.3"},
        {"0.00", 1e-20, "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + std::to_string(c.value));
        EXPECT_EQ(numtext::formatFloat(c.pattern, c.value), QString::fromUtf8(c.text));
    }
    // A pattern with a thousands separator is refused, not approximated.
    EXPECT_THROW(numtext::formatFloat("#,##0", 1), AppError);
}

TEST(NumText, GeneralFormatIsTheShortestFormWith15Digits) {
    struct Case {
        double value;
        const char* text;
    };
    // Fifteen digits hide the binary remainder of a sum: 0.1 + 0.2 is stored as
    // 0.30000000000000004 and is written 0.3. Negative zero is written without its sign.
    const Case cases[] = {
        {100, "100"},       {100.5, "100.5"},   {-14.892, "-14.892"},
        {0.15 * 3, "0.45"}, {-0.0, "0"},        {0.1 + 0.2, "0.3"},
        {1e6, "1000000"},   {0.0001, "0.0001"}, {123456789012.5, "123456789012.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(numtext::general(c.value), QString::fromUtf8(c.text));
    }
}

TEST(NumText, StrictConversion) {
    EXPECT_DOUBLE_EQ(numtext::toFloat(" 12.5 "), 12.5);
    EXPECT_DOUBLE_EQ(numtext::toFloat("-.5"), -0.5);
    EXPECT_DOUBLE_EQ(numtext::toFloat("5."), 5.0);
    EXPECT_DOUBLE_EQ(numtext::toFloat("\t+5 "), 5.0);
    // The whole text must be one finite number. The C library's own conversion would accept nan
    // and inf and would stop quietly at the a of 12a; 1e999 is too large for a double.
    for (const char* bad : {"", " ", "abc", "12a", "1,5", "nan", "inf", "1e999", "--1", "+-1", ".", "1e"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(numtext::toFloat(bad), ConvertError);
    }
    EXPECT_EQ(numtext::toInt(" 42 "), 42);
    EXPECT_THROW(numtext::toInt("4.2"), ConvertError);
    // Well-formed, but beyond the range of a 32-bit int.
    EXPECT_THROW(numtext::toInt("99999999999"), ConvertError);
    try {
        numtext::toFloat("12a");
        // Reached only if nothing was thrown; without it the test would pass although the message
        // was never compared.
        ADD_FAILURE() << "'12a' was taken for a number";
    } catch (const ConvertError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'12a' 不是正確的數值!"));
    }
}

TEST(NumText, Dates) {
    EXPECT_EQ(numtext::toDate("2002/12/02"), QDate(2002, 12, 2));
    EXPECT_EQ(numtext::toDate("2002-1-5"), QDate(2002, 1, 5));
    EXPECT_EQ(numtext::dateText(QDate(2002, 12, 2)), QStringLiteral("2002/12/02"));
    EXPECT_EQ(numtext::isoDate(QDate(2002, 12, 2)), QStringLiteral("2002-12-02"));
    // The year needs four digits, both separators must be the same, nothing may follow the day,
    // and the day must exist: 2003 had no 29 February.
    for (const char* bad : {"2003/02/29", "2002/13/01", "20021202", "", "2002/12/02x", "2002/12-02", "02/12/02"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(numtext::toDate(bad), ConvertError);
    }
}

// A figure that is not a finite number, or too large for its digits to be true, is never written: the
// patterns refuse it with the window's message, a cell stays empty.
TEST(NumText, FiguresThatCannotBeShownAreRefused) {
    // The three non-finite values come first because a loop below picks them by index. The finite
    // ones have a magnitude of 1e15 or more.
    const double refused[] = {std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN(),
                              1e308,
                              -1e15,
                              1234567890123456.7};
    for (double value : refused) {
        SCOPED_TRACE(value);
        for (const char* pattern : {"0", "0.00", "0.0000", "###.00"}) {
            EXPECT_THROW(numtext::formatFloat(pattern, value), NotComputableError);
            EXPECT_EQ(numtext::cellText(pattern, value), QString());
        }
        EXPECT_FALSE(numtext::isShowable(value));
    }
    // The general format writes large finite values in its short scientific form, never the non-finite ones.
    EXPECT_EQ(numtext::general(1e308), QStringLiteral("1E+308"));
    EXPECT_EQ(numtext::cellText(QString(), -1e20), QStringLiteral("-1E+20"));
    for (double value : {refused[0], refused[1], refused[2]}) {
        EXPECT_THROW(numtext::general(value), NotComputableError);
        EXPECT_EQ(numtext::cellText(QString(), value), QString());
    }
    // The largest whole number below 1e15 is still written in full, so the limit lies between it
    // and the refused -1e15 in magnitude.
    EXPECT_EQ(numtext::formatFloat("0.00", 999999999999999.0), QStringLiteral("999999999999999.00"));
    EXPECT_EQ(numtext::cellText("0.00", -72.5), QStringLiteral("-72.50"));
    // The loop above has already shown that infinity throws, so only the message is compared here.
    try {
        numtext::formatFloat("0.00", std::numeric_limits<double>::infinity());
    } catch (const NotComputableError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("輸入的條件無法計算,請檢查輸入資料!"));
    }
}
