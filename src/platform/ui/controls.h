#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QString>

namespace ui {

// The blue strip with the window's title on top of every window: centred white bold 19-pixel Kai on blue,
// in a sunken panel, named txtTitle.
QLabel* makeTitleStrip(const QString& text, QWidget* parent);

// A date picker named as given, showing dates as YYYY/MM/DD whatever the locale, with a calendar to pick from.
QDateEdit* makeDatePicker(const char* name, const QDate& date, QWidget* parent);

} // namespace ui
