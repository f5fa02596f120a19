/*
 * Stands in for the dialog service while the object lives, recording what is shown and taking
 * replies from the queues in order.
 */
#include "support/scripted_dialogs.h"

ScriptedDialogs::ScriptedDialogs() {
    ui::setDialogService(this);
}

ScriptedDialogs::~ScriptedDialogs() {
    ui::setDialogService(nullptr);
}

ui::Answer ScriptedDialogs::message(const QString& text, const QString& caption, ui::Buttons buttons, ui::Icon) {
    messages_.push_back({text, caption, buttons});
    if (!answers_.empty()) {
        const ui::Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    return buttons == ui::Buttons::YesNo ? ui::Answer::Yes : ui::Answer::Ok;
}

int ScriptedDialogs::execModal(QDialog& dialog) {
    modals_ << dialog.objectName();
    if (modalHandlers_.empty())
        return QDialog::Rejected;
    // Taken off the queue before it runs, so a modal window opened from within the handler gets
    // the next one.
    auto handler = std::move(modalHandlers_.front());
    modalHandlers_.pop_front();
    dialog.show();
    const int result = handler(dialog);
    dialog.hide();
    return result;
}
