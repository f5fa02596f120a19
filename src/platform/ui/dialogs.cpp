#include "platform/ui/dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>

namespace ui {
namespace {

class RealDialogs : public DialogService {
public:
    Answer message(const QString& text, const QString& caption, Buttons buttons, Icon icon) override {
        QMessageBox box(QApplication::activeWindow());
        box.setWindowTitle(caption.isEmpty() ? QApplication::applicationName() : caption);
        box.setText(text);
        switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Error:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        switch (buttons) {
        case Buttons::Ok:
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case Buttons::OkCancel:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case Buttons::YesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Cancel:
            return Answer::Cancel;
        case QMessageBox::Yes:
            return Answer::Yes;
        case QMessageBox::No:
            return Answer::No;
        default:
            return buttons == Buttons::OkCancel && box.clickedButton() == nullptr ? Answer::Cancel : Answer::Ok;
        }
    }

    int execModal(QDialog& dialog) override { return dialog.exec(); }
};

RealDialogs realDialogs;
DialogService* current = nullptr;

} // namespace

DialogService& dialogs() {
    return current ? *current : realDialogs;
}

void setDialogService(DialogService* service) {
    current = service;
}

void showMessage(const QString& text) {
    dialogs().message(text, QString(), Buttons::Ok, Icon::None);
}

Answer messageBox(const QString& text, const QString& caption, Buttons buttons, Icon icon) {
    return dialogs().message(text, caption, buttons, icon);
}

int execModal(QDialog& dialog) {
    return dialogs().execModal(dialog);
}

} // namespace ui
