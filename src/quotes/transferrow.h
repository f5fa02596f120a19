#pragma once

// The transfer row: the quote that the picker hands to the window that opened it, row 1 of the shared
// transfer grid fm098->vaSpread1. Its 14 columns, numbered as the grid's columns: 1 option id and name joined
// by a hyphen, 2 trade date, 3 type "C" or "P", 4 contract month, 5 strike, 6 open, 7 high, 8 low, 9 close,
// 10 settlement, 11 volume, 12 open interest, 13 change, 14 change in percent. A transfer grid without rows
// means that the picker closed without a pick.

#include <QString>
#include <array>
#include <optional>

struct TransferRow {
    enum Column {
        OptionEntry = 1,
        TradeDate,
        Type,
        Month,
        Strike,
        Open,
        High,
        Low,
        Close,
        Settlement,
        Volume,
        OpenInterest,
        Change,
        ChangePercent
    };
    static constexpr int kColumns = 14;

    std::array<QString, kColumns + 1> c; // c[1]..c[14]; c[0] unused

    const QString& operator[](int column) const { return c[column]; }
    const QString& optionName() const { return c[OptionEntry]; }
    // The option id: the first three characters of the option entry.
    QString optionId() const { return c[OptionEntry].left(3); }
    const QString& tradeDate() const { return c[TradeDate]; }
    const QString& type() const { return c[Type]; }
    const QString& strike() const { return c[Strike]; }
    const QString& close() const { return c[Close]; }
    const QString& settlement() const { return c[Settlement]; }

    // The row of the transfer grid, or nothing when it has no row.
    static std::optional<TransferRow> Read();
    // Writes the row as the only row of the transfer grid.
    void Write() const;
    // Empties the transfer grid (no pick).
    static void Clear();
};
