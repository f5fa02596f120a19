#pragma once

#include <QSet>
#include <QString>

// Small window services of the quote board, the picker and the volatility dialog.
namespace quotes {

// A table named by an option or stock id: the id must be one that the option list holds (read from OpId),
// and it is quoted as an identifier. An id that is not listed names no table: AppError.
QString tableNameOf(const QString& id, const QSet<QString>& listedIds);

} // namespace quotes
