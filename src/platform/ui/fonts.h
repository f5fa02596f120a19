#pragma once

#include <QFont>
#include <QString>

namespace ui {

// The Windows font families the windows and reports name, mapped to fonts that carry the same glyphs here:
// "標楷體" to a Kai face, "新細明體", "細明體", "MS Sans Serif" and "MS Serif" to Noto CJK TC.
QString mappedFamily(const QString& windowsFamily);

// A font of the mapped family with a size in pixels.
QFont mappedFont(const QString& windowsFamily, int pixelSize, bool bold = false);

// A font of the mapped family with a size in points, as printed reports give their fonts.
QFont mappedPointFont(const QString& windowsFamily, double pointSize, bool bold = false);

} // namespace ui
