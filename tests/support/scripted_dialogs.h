#pragma once

#include "platform/ui/dialogs.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

// Answers message boxes and modal windows from queues, and records what was shown. Installed for its
// lifetime. A message box without a queued answer is answered with OK (or Yes); a modal window without a
// queued handler is closed at once with Rejected.
class ScriptedDialogs : public ui::DialogService {
public:
    struct Message {
        QString text;
        QString caption;
        ui::Buttons buttons;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    void queueAnswer(ui::Answer answer) { answers_.push_back(answer); }
    // The handler works the window as a user would, then returns the dialog result.
    void queueModal(std::function<int(QDialog&)> handler) { modalHandlers_.push_back(std::move(handler)); }

    const std::vector<Message>& messages() const { return messages_; }
    QString lastMessage() const { return messages_.empty() ? QString() : messages_.back().text; }
    // objectName of every modal window run, in order.
    const QStringList& modals() const { return modals_; }

    ui::Answer message(const QString& text, const QString& caption, ui::Buttons buttons, ui::Icon icon) override;
    int execModal(QDialog& dialog) override;

private:
    std::deque<ui::Answer> answers_;
    std::deque<std::function<int(QDialog&)>> modalHandlers_;
    std::vector<Message> messages_;
    QStringList modals_;
};
