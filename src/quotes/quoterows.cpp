#include "quotes/quoterows.h"

#include "platform/db/query.h"
#include "platform/text/numtext.h"

#include <QVariant>
#include <cmath>
#include <cstring>
#include <sqlite3.h>

namespace {

// The option daily table's columns behind the board's texts and numbers, in grid order.
const char* const kTextFields[] = {"Dates", "Types", "Months", "Changes", "ChangesP"};
const char* const kNumberFields[] = {"EP", "OP", "HP", "LP", "CP", "CP1", "QT", "UnClose"};

const int kBlack = Spread::rgb(0, 0, 0), kDarkGrey = Spread::rgb(20, 20, 20);
const int kWhite = Spread::rgb(255, 255, 255), kRed = Spread::rgb(255, 0, 0), kGreen = Spread::rgb(0, 255, 0);

// A stored trade date as the board shows it.
QString dateText(const QVariant& stored) {
    const QString iso = stored.toString();
    if (iso.size() == 10 && iso[4] == QLatin1Char('-') && iso[7] == QLatin1Char('-')) {
        QString text = iso;
        text[4] = text[7] = QLatin1Char('/');
        return text;
    }
    return numtext::dateText(numtext::toDate(iso));
}

// A stored number as the board shows it: empty when there is none, or when it is no number a cell can show.
QString numberText(double value) {
    return numtext::cellText(QString(), value);
}

QString numberText(const QVariant& stored) {
    return stored.isNull() ? QString() : numberText(stored.toDouble());
}

bool isoDate(const unsigned char* text, int length) {
    if (length != 10 || text[4] != '-' || text[7] != '-')
        return false;
    for (int i = 0; i < 10; ++i)
        if (text[i] >= 0x80)
            return false;
    return true;
}

const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

int digitCount(double integral) {
    int digits = 1;
    while (digits < 22 && integral >= kPowersOfTen[digits])
        ++digits;
    return digits;
}

} // namespace

std::unique_ptr<QuoteRows> QuoteRows::Read(Query& query) {
    auto quotes = std::unique_ptr<QuoteRows>(new QuoteRows);
    if (query.Eof())
        return quotes;
    quotes->rows_.reserve(4096);
    int textIndex[5], numberIndex[kNumberColumns];
    for (int i = 0; i < 5; ++i)
        textIndex[i] = query.FieldIndex(QLatin1String(kTextFields[i]));
    for (int i = 0; i < kNumberColumns; ++i)
        numberIndex[i] = query.FieldIndex(QLatin1String(kNumberFields[i]));

    for (; !query.Eof(); query.Next()) {
        sqlite3_stmt* statement = query.CurrentRow();
        Row row;
        const int rowNumber = int(quotes->rows_.size());

        // The trade date: stored as YYYY-MM-DD, shown as YYYY/MM/DD; any other form goes through the date
        // conversion, which refuses what is no date. (Values are read as unprotected values: one call of the
        // statement per field, not one per question asked of it.)
        sqlite3_value* date = sqlite3_column_value(statement, textIndex[0]);
        const bool dateIsText = sqlite3_value_type(date) == SQLITE_TEXT;
        const unsigned char* dateBytes = dateIsText ? sqlite3_value_text(date) : nullptr;
        if (dateIsText && isoDate(dateBytes, sqlite3_value_bytes(date))) {
            char shown[10];
            std::memcpy(shown, dateBytes, 10);
            shown[4] = shown[7] = '/';
            quotes->appendText(row, 0, shown, 10);
        } else {
            quotes->appendText(row, 0, dateText(query.Field(QLatin1String(kTextFields[0]))));
        }

        for (int i = 1; i < 5; ++i) {
            sqlite3_value* value = sqlite3_column_value(statement, textIndex[i]);
            switch (sqlite3_value_type(value)) {
            case SQLITE_TEXT: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
                quotes->appendText(row, i, text, sqlite3_value_bytes(value));
                break;
            }
            case SQLITE_NULL:
                quotes->appendText(row, i, "", 0);
                break;
            default:
                quotes->appendText(row, i, query.FieldAsString(QLatin1String(kTextFields[i])));
            }
        }

        for (int i = 0; i < kNumberColumns; ++i) {
            sqlite3_value* value = sqlite3_column_value(statement, numberIndex[i]);
            Widest& widest = quotes->widest_[4 + i];
            switch (sqlite3_value_type(value)) {
            case SQLITE_FLOAT:
            case SQLITE_INTEGER:
                row.kind[i] = Kind::Number;
                row.number[i] = sqlite3_value_double(value);
                widest.addNumber(row.number[i]);
                break;
            case SQLITE_NULL:
                row.kind[i] = Kind::Empty;
                row.number[i] = 0;
                break;
            default: {
                // A number stored as text reads as the variant's conversion of it, as it always has.
                row.kind[i] = Kind::Text;
                row.number[i] = 0;
                const QString text = numberText(query.Field(QLatin1String(kNumberFields[i])));
                const QByteArray utf8 = text.toUtf8();
                widest.addText(utf8.constData(), int(utf8.size()));
                quotes->storedAsText_.insert(std::uint64_t(rowNumber) * 16 + i, text);
            }
            }
        }

        // Rising and falling by the first character of the change in percent.
        const char* changeP = quotes->texts_.data() + row.textAt[4];
        const bool marked = row.textLength[4] >= 3 && changeP[0] == '\xE2' && changeP[1] == '\x96';
        row.trend = marked && changeP[2] == '\xB2'   ? Trend::Rising
                    : marked && changeP[2] == '\xBC' ? Trend::Falling
                                                     : Trend::Flat;
        quotes->rows_.push_back(row);
    }
    return quotes;
}

void QuoteRows::appendText(Row& row, int textColumn, const char* utf8, int length) {
    length = std::min(length, 0xFFFF);
    row.textLength[textColumn] = std::uint16_t(length);
    // Neighbouring quotes mostly share their date, type and month: the text is kept once.
    if (!rows_.empty()) {
        const Row& before = rows_.back();
        if (before.textLength[textColumn] == length &&
            std::memcmp(texts_.data() + before.textAt[textColumn], utf8, length) == 0) {
            row.textAt[textColumn] = before.textAt[textColumn];
            return;
        }
    }
    row.textAt[textColumn] = std::uint32_t(texts_.size());
    texts_.append(utf8, length);
    widest_[kTextColumns[textColumn]].addText(utf8, length);
}

void QuoteRows::appendText(Row& row, int textColumn, const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    appendText(row, textColumn, utf8.constData(), int(utf8.size()));
}

QString QuoteRows::textOf(int textColumn, const Row& row) const {
    return QString::fromUtf8(texts_.data() + row.textAt[textColumn], row.textLength[textColumn]);
}

QString QuoteRows::Text(int col, int index) const {
    if (index < 0 || index >= Count())
        return {};
    const Row& row = rows_[index];
    switch (col) {
    case 1:
    case 2:
    case 3:
        return textOf(col - 1, row);
    case 12:
        return textOf(3, row);
    case 13:
        return textOf(4, row);
    default:
        break;
    }
    if (col < 4 || col > 11)
        return {};
    const int i = col - 4;
    switch (row.kind[i]) {
    case Kind::Number:
        return numberText(row.number[i]);
    case Kind::Empty:
        return {};
    case Kind::Text:
        return storedAsText_.value(std::uint64_t(index) * 16 + i);
    }
    return {};
}

int QuoteRows::BackColor(int index) const {
    // Grid rows 1, 3, 5 black, 2, 4 dark grey.
    return index % 2 == 0 ? kBlack : kDarkGrey;
}

int QuoteRows::ForeColor(int col, int index) const {
    if (col < 1 || col > kColumns || index < 0 || index >= Count())
        return -1;
    switch (rows_[index].trend) {
    case Trend::Rising:
        return kRed;
    case Trend::Falling:
        return kGreen;
    case Trend::Flat:
        break;
    }
    return kWhite;
}

qreal QuoteRows::WidestText(int col, const QFontMetricsF& metrics) const {
    return col >= 0 && col <= kColumns ? widest_[col].pixels(metrics) : 0;
}

void QuoteRows::Widest::addText(const char* utf8, int length) {
    // The other characters of a figure are few: a sign, a point, "▲" and "%", the slashes of a date.
    char others[24];
    int count = 0, digits = 0;
    for (int i = 0; i < length; ++i) {
        if (utf8[i] >= '0' && utf8[i] <= '9')
            ++digits;
        else if (count < int(sizeof others))
            others[count++] = utf8[i];
        else
            count = int(sizeof others) + 1;
    }
    if (count <= int(sizeof others)) {
        for (auto& shape : shapes_)
            if (int(shape.first.size()) == count && std::memcmp(shape.first.data(), others, count) == 0) {
                shape.second = std::max(shape.second, digits);
                return;
            }
        // Texts of many shapes are free text, not figures: each is kept to be measured.
        if (shapes_.size() < 64) {
            shapes_.emplace_back(std::string(others, count), digits);
            return;
        }
    }
    odd_.push_back(QString::fromUtf8(utf8, length));
}

void QuoteRows::Widest::addNumber(double value) {
    // Strikes, untraded zeros, volumes and prices come again and again: each is looked at once.
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    double& seen = seen_[(bits ^ (bits >> 29) ^ (bits >> 47)) % seen_.size()];
    if (seen == value)
        return;
    seen = value;
    const double magnitude = std::fabs(value);
    // Far outside any price the general format writes an exponent: kept as written (and what is no number
    // shows as an empty cell).
    if (!std::isfinite(value) || magnitude >= 1e14 || (value != 0 && magnitude < 1e-4)) {
        if (odd_.size() < 256)
            odd_.push_back(numberText(value));
        return;
    }
    int integerDigits = 1;
    int decimals = 0;
    if (magnitude == std::trunc(magnitude)) {
        integerDigits = digitCount(magnitude);
    } else {
        // The general format writes the shortest decimals that give back the number, at most fifteen significant
        // digits: the first k whose decimal r / 10^k divides back to exactly this number has as many or more
        // decimals than that shortest form (the division is correctly rounded, as reading the text back is).
        const bool belowOne = magnitude < 1;
        const int wholeDigits = belowOne ? 0 : digitCount(std::trunc(magnitude));
        const int most = belowOne ? 14 - int(std::floor(std::log10(magnitude))) : 15 - wholeDigits;
        // Without such a k the number shows fifteen significant digits at most: no more than this.
        decimals = most;
        integerDigits = belowOne ? 1 : wholeDigits;
        for (int k = 1; k < most; ++k) {
            const double scaled = std::nearbyint(magnitude * kPowersOfTen[k]);
            if (scaled / kPowersOfTen[k] == magnitude) {
                decimals = k;
                integerDigits = digitCount(std::trunc(scaled / kPowersOfTen[k]));
                break;
            }
        }
    }
    const bool negative = value<0, point = decimals> 0;
    int& digits = numberDigits_[int(negative) * 2 + int(point)];
    digits = std::max(digits, integerDigits + decimals);
}

qreal QuoteRows::Widest::pixels(const QFontMetricsF& metrics) const {
    qreal digit = 0;
    for (char c = '0'; c <= '9'; ++c)
        digit = std::max(digit, metrics.horizontalAdvance(QLatin1Char(c)));
    const auto advance = [&](const QString& text) {
        qreal width = 0;
        for (QChar c : text)
            width += metrics.horizontalAdvance(c);
        return width;
    };
    qreal widest = 0;
    for (int shape = 0; shape < 4; ++shape)
        if (numberDigits_[shape] > 0)
            widest = std::max(widest, numberDigits_[shape] * digit +
                                          (shape & 2 ? metrics.horizontalAdvance(QLatin1Char('-')) : 0) +
                                          (shape & 1 ? metrics.horizontalAdvance(QLatin1Char('.')) : 0));
    for (const auto& [others, digits] : shapes_)
        widest = std::max(widest, digits * digit + advance(QString::fromStdString(others)));
    for (const QString& text : odd_)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}
