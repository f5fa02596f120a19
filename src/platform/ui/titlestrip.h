#pragma once

#include <QLabel>
#include <QString>

namespace ui {

// The blue strip with the window's title on top of every window: centred white bold 19-pixel Kai on blue,
// in a sunken panel, named txtTitle.
QLabel* makeTitleStrip(const QString& text, QWidget* parent);

} // namespace ui
