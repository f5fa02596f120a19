#pragma once

#include <QString>

class QDialog;

// Every message box and every modal window goes through this service, so that a test can answer them
// without a modal loop and read what was shown.
namespace ui {

enum class Buttons { Ok, OkCancel, YesNo };
enum class Icon { None, Information, Warning, Error, Question };
enum class Answer { Ok, Cancel, Yes, No };

class DialogService {
public:
    virtual ~DialogService() = default;
    // Shows a message box and returns the button pressed.
    virtual Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon) = 0;
    // Runs a window modally; returns its dialog result.
    virtual int execModal(QDialog& dialog) = 0;
};

// The service in use: the real one unless a test installed its own.
DialogService& dialogs();
// Installs a service (nullptr: back to the real one). The caller keeps ownership.
void setDialogService(DialogService* service);

// Shorthands used by the windows.
void showMessage(const QString& text);
Answer messageBox(const QString& text, const QString& caption, Buttons buttons, Icon icon = Icon::None);
int execModal(QDialog& dialog);

} // namespace ui
