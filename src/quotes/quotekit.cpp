#include "quotes/quotekit.h"

#include "platform/db/query.h"
#include "platform/error.h"
#include "platform/ui/fonts.h"

namespace quotes {
QLabel* makeTitleStrip(const QString& text, QWidget* parent) {
    auto* strip = new QLabel(text, parent);
    strip->setObjectName(QStringLiteral("txtTitle"));
    strip->setAlignment(Qt::AlignCenter);
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setFont(ui::mappedFont(QStringLiteral("標楷體"), 19, true));
    strip->setStyleSheet(QStringLiteral("background-color: blue; color: white;"));
    strip->setFixedHeight(28);
    return strip;
}

QString tableNameOf(const QString& id, const QSet<QString>& listedIds) {
    if (id.isEmpty() || !listedIds.contains(id))
        throw AppError(QStringLiteral("代號「%1」不在選擇權資料中,查無資料表!").arg(id));
    return Query::QuoteName(id);
}

} // namespace quotes
