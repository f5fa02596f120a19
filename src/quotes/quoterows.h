#pragma once

#include "platform/grid/spread.h"

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

class Query;

// The quotes of the board as they come from an option's daily table, handed to the grid whole: each value is
// kept as read and made text only when the grid shows or reads its cell. Five years of one contract month
// are some seventeen thousand rows of thirteen values, of which a screen shows a few hundred.
//
// Cells read as the board has always written them: the trade date as YYYY/MM/DD, numbers as plain decimal text
// (9000, 12.5), the type, contract month and changes as stored. Rows alternate black and dark grey from the
// first; the text of a rising quote is red, of a falling one green, of any other white.
class QuoteRows : public SpreadRows {
public:
    // Reads the rows of the open query, all columns of an option daily table, to its end. A trade date that is
    // not a date throws ConvertError, as a failed step throws DbError; nothing is handed over then.
    static std::unique_ptr<QuoteRows> Read(Query& query);

    int Count() const override { return int(rows_.size()); }
    QString Text(int col, int index) const override;
    int BackColor(int index) const override;
    int ForeColor(int col, int index) const override;
    qreal WidestText(int col, const QFontMetricsF& metrics) const override;

    static constexpr int kColumns = 13;

private:
    // Grid columns of the five texts and of the eight numbers.
    static constexpr int kTextColumns[] = {1, 2, 3, 12, 13};
    static constexpr int kNumberColumns = 8; // grid columns 4..11
    enum class Kind : std::uint8_t { Number, Empty, Text };
    enum class Trend : std::uint8_t { Flat, Rising, Falling };

    struct Row {
        std::array<double, kNumberColumns> number;
        std::array<std::uint32_t, 5> textAt;
        std::array<std::uint16_t, 5> textLength;
        std::array<Kind, kNumberColumns> kind;
        Trend trend;
    };

    // The widest a column's texts can be, known from each text's shape (its digits and the other characters)
    // rather than its pixels: digits are measured once, at their widest.
    class Widest {
    public:
        // A text of digits and other characters; the shapes seen are few (a date, a sign and a point, "▲...%").
        void addText(const char* utf8, int length);
        // A number as the general format writes it: sign, integer digits, point and decimals.
        void addNumber(double value);
        qreal pixels(const QFontMetricsF& metrics) const;

    private:
        // Non-digit characters of a shape, with the most digits seen beside them.
        std::vector<std::pair<std::string, int>> shapes_;
        // Numbers by sign and point: the most digits.
        std::array<int, 4> numberDigits_{};
        bool anyNumber_ = false;
        // Texts whose shape is not kept (numbers far outside any price), measured as they are.
        std::vector<QString> odd_;
        // Numbers already looked at (a NaN never equals a number, so the empty places match none).
        std::array<double, 509> seen_ = [] {
            std::array<double, 509> empty;
            empty.fill(std::numeric_limits<double>::quiet_NaN());
            return empty;
        }();
    };

    QString textOf(int textColumn, const Row& row) const;
    void appendText(Row& row, int textColumn, const char* utf8, int length);
    void appendText(Row& row, int textColumn, const QString& text);

    std::vector<Row> rows_;
    // The UTF-8 of every text, row after row.
    std::string texts_;
    // The texts of numbers that were stored as text, by row and column.
    QHash<std::uint64_t, QString> storedAsText_;
    std::array<Widest, kColumns + 1> widest_;
};
