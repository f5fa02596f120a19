/*
 * Replaces Windows font family names through one fixed table that both font builders use, so an
 * entry added there takes effect for pixel and point sizes alike.
 */
#include "platform/ui/fonts.h"

#include <QHash>

namespace ui {

QString mappedFamily(const QString& windowsFamily) {
    static const QHash<QString, QString> table{
        {QStringLiteral("標楷體"), QStringLiteral("AR PL UKai TW")},
        {QStringLiteral("新細明體"), QStringLiteral("Noto Sans CJK TC")},
        {QStringLiteral("細明體"), QStringLiteral("Noto Sans CJK TC")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Noto Sans CJK TC")},
        {QStringLiteral("MS Serif"), QStringLiteral("Noto Serif CJK TC")},
    };
    // A family missing from the table comes back unchanged; the match is exact, so "ms serif" is
    // not found.
    return table.value(windowsFamily, windowsFamily);
}

QFont mappedFont(const QString& windowsFamily, int pixelSize, bool bold) {
    QFont font(mappedFamily(windowsFamily));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont mappedPointFont(const QString& windowsFamily, double pointSize, bool bold) {
    QFont font(mappedFamily(windowsFamily));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

} // namespace ui
