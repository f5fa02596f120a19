/*
 * Moves one quote between a TransferRow and row 1 of the grid on fm098, which must exist before
 * any of these calls; the grid's row count alone tells whether there is a pick.
 */
#include "quotes/transferrow.h"

#include "session/fm98.h"

std::optional<TransferRow> TransferRow::Read() {
    const Spread* grid = fm098->vaSpread1;
    if (grid->MaxRows() < 1)
        return std::nullopt;
    TransferRow row;
    for (int col = 1; col <= kColumns; ++col)
        row.c[col] = grid->Text(col, 1);
    return row;
}

void TransferRow::Write() const {
    Spread* grid = fm098->vaSpread1;
    grid->SetMaxCols(kColumns);
    grid->SetMaxRows(1);
    for (int col = 1; col <= kColumns; ++col)
        grid->SetText(col, 1, c[col]);
}

void TransferRow::Clear() {
    fm098->vaSpread1->SetMaxRows(0);
}
