#pragma once

#include <QChar>
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

// Key handling of the windows: key preview of a whole form, key-up handlers of single controls, and Enter
// as a move to the next control.
namespace ui {

// Moves the focus from the form's focused control to the next control in tab order (wrapping around).
void focusNextControl(QWidget* form);

// Every key press that types a character in the form or any of its controls reaches the handler first, with
// that character; a handler that sets it to 0 swallows the key. The preview lives as long as the form.
void installKeyPreview(QWidget* form, std::function<void(QChar& key)> handler);

// Runs the handler whenever a key is released in the control (after the control has taken the keystroke).
void onKeyUp(QWidget* control, std::function<void(const QKeyEvent& key)> handler);

// Text the user pastes into the edit by any route (Ctrl+V, Shift+Insert, the context menu, the middle button's
// X11 selection, a drop) goes in only when typing could give it: blanks around it are dropped and every other
// character must be one that `keep` keeps. Any other text is refused whole: the edit stays as it was and a
// message says the text was not pasted.
void acceptPastesAsTyped(QLineEdit* edit, std::function<bool(QChar)> keep);

// From now on no window of the program closes on Esc (Qt's dialogs close and throw away what was typed): Esc
// that no control of a window takes goes no further. Qt's own dialogs (message boxes, the print preview, file
// dialogs) keep Esc as their cancel.
void keepWindowsOnEscape();

// Turns autoDefault off on every push button of the form, so that Enter never clicks a button by itself.
void disableAutoDefault(QWidget* form);

} // namespace ui
