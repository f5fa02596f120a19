/*
 * Checks an id against the caller's set of listed ids before quoting it for SQL text.
 */
#include "quotes/quotekit.h"

#include "platform/db/query.h"
#include "platform/error.h"

namespace quotes {
QString tableNameOf(const QString& id, const QSet<QString>& listedIds) {
    if (id.isEmpty() || !listedIds.contains(id))
        throw AppError(QStringLiteral("代號「%1」不在選擇權資料中,查無資料表!").arg(id));
    return Query::QuoteName(id);
}

} // namespace quotes
