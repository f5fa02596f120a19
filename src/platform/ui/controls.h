#pragma once

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QString>
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QSlider;

namespace ui {

// The blue strip with the window's title on top of every window: centred white bold 19-pixel Kai on blue,
// in a sunken panel, named txtTitle.
QLabel* makeTitleStrip(const QString& text, QWidget* parent);

// A date picker named as given, showing dates as YYYY/MM/DD whatever the locale, with a calendar to pick from.
QDateEdit* makeDatePicker(const char* name, const QDate& date, QWidget* parent);

// Controls named as their members (objectName = name): an edit, a label (no name when name is empty) and a
// button that never acts as the default button.
QLineEdit* namedEdit(QWidget* parent, const QString& name);
QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption);
QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption);

// Disables a box or edit that only shows results, keeping its texts in the normal colours: a figure the user
// reads must not look like a switched-off field.
void showAsResult(QWidget* widget);

// A box or edit that shows figures: never narrower than the figure the window writes into it, sign and all, in
// its own font and frame, so that no figure is cut or scrolled off its start. Its width stays within leastWidth
// and mostWidth where the figure fits there, and grows beyond mostWidth where it does not. Text the user types
// or pastes there leaves the width as it is.
void showFiguresWhole(QLineEdit* box, int leastWidth = 0, int mostWidth = QWIDGETSIZE_MAX);
// The width the box needs to show the text whole.
int wholeTextWidth(const QLineEdit* box, const QString& text);

// The interval (間格單位) typed into its edit: a whole number of at least 1. A text that is no whole number raises
// the conversion error; a blank one is refused with "間格單位不得空白!", a number below 1 with "間格單位必須大於0!"
// (raised by readInterval, returned by intervalRefusal, "" for an interval taken), the edit focused.
int readInterval(QLineEdit* edit);
QString intervalRefusal(QLineEdit* edit);

// An interval slider (間格單位) has moved: its position goes into its edit and the window calculates. A refused
// calculation (false, after telling the user, or an error on its way to the error display) puts the edit and
// the slider back as they were, the slider without a change signal, so one key gives one message. `accepted`
// holds the slider's position of the last calculation done and moves on when this one is done.
bool moveInterval(QSlider* slider, QLineEdit* edit, int& accepted, const std::function<bool()>& calculate);

// One step of a slider the user is moving (the view at its new price, or the calculation at its new interval):
// a message at every step of a drag or a key would tell the same thing again and again, so the window's
// messages are held back while it runs (`quiet` set), an error of the inputs (a blank, refused or unreadable
// figure, a ladder out of range) ends it as not done, and the focus, which a check may have put on the input it
// found wanting, goes back to where it was: the slider. What the inputs lack is said at the next 確定. True when
// the step was done.
bool sliderStep(QWidget* window, bool& quiet, const std::function<bool()>& step);

} // namespace ui
