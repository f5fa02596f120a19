#include "platform/ui/keys.h"

#include "platform/ui/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QWidget>
#include <algorithm>

namespace ui {
namespace {

bool takesTabFocus(const QWidget* w) {
    return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}

class KeyPreview : public QObject {
public:
    KeyPreview(QWidget* form, std::function<void(QChar&)> handler)
        : QObject(form), form_(form), handler_(std::move(handler)) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(watched);
        if (target != form_ && !form_->isAncestorOf(target))
            return false;
        // A key the focused control ignores travels on to its parents: preview it only where it starts.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : target->window();
        if (target != first)
            return false;
        const QString text = static_cast<QKeyEvent*>(event)->text();
        if (text.isEmpty())
            return false;
        QChar key = text.at(0);
        handler_(key);
        return key.isNull();
    }

private:
    QWidget* form_;
    std::function<void(QChar&)> handler_;
};

class KeyUpHook : public QObject {
public:
    KeyUpHook(QWidget* control, std::function<void(const QKeyEvent&)> handler)
        : QObject(control), handler_(std::move(handler)) {
        control->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyRelease)
            handler_(*static_cast<QKeyEvent*>(event));
        return false;
    }

private:
    std::function<void(const QKeyEvent&)> handler_;
};

// Text that arrives in one piece (a paste by the keys, the edit's menu or the middle button, a drop) goes in
// only when typing could give it: the blanks around it aside, every character is one the edit keeps as typed.
// Any other text is refused whole, never filtered into another number: the edit stays as it was and the user
// is told why.
class PasteRule : public QObject {
public:
    PasteRule(QLineEdit* edit, std::function<bool(QChar)> keep) : QObject(edit), edit_(edit), keep_(std::move(keep)) {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (edit_->isReadOnly() || !edit_->isEnabled())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
                return false;
            paste(QApplication::clipboard()->text(QClipboard::Clipboard));
            return true;
        case QEvent::ContextMenu: {
            // The edit's own menu, its paste going through the rule.
            QMenu* menu = edit_->createStandardContextMenu();
            menu->setAttribute(Qt::WA_DeleteOnClose);
            // Its paste item is the one that names the paste keys.
            const QString pasteKeys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
            for (QAction* action : menu->actions()) {
                if (!action->text().endsWith(QLatin1Char('\t') + pasteKeys))
                    continue;
                action->disconnect();
                connect(action, &QAction::triggered, this,
                        [this] { paste(QApplication::clipboard()->text(QClipboard::Clipboard)); });
            }
            menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            // The middle button pastes the text selected anywhere on the desktop (X11's primary selection).
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton || !QApplication::clipboard()->supportsSelection())
                return false;
            edit_->deselect();
            edit_->setCursorPosition(edit_->cursorPositionAt(mouse->position().toPoint()));
            paste(QApplication::clipboard()->text(QClipboard::Selection));
            return true;
        }
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // A text typing could not give is not taken: the pointer shows so while it is dragged over.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (typeable(drag->mimeData()->text()))
                return false;
            drag->ignore();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString text = drop->mimeData()->text();
            if (!typeable(text)) {
                drop->ignore();
                return true;
            }
            if (text == text.trimmed())
                return false; // the edit puts it where it was dropped, or moves its own selection there
            edit_->deselect();
            edit_->setCursorPosition(edit_->cursorPositionAt(drop->position().toPoint()));
            edit_->insert(text.trimmed());
            drop->acceptProposedAction();
            return true;
        }
        default:
            return false;
        }
    }

private:
    bool typeable(const QString& text) const {
        const QString kept = text.trimmed();
        return !kept.isEmpty() && std::all_of(kept.begin(), kept.end(), keep_);
    }

    void paste(const QString& text) {
        if (text.trimmed().isEmpty())
            return; // nothing to paste
        if (!typeable(text)) {
            showMessage(QStringLiteral("貼上的文字不是數值,未貼上!"));
            return;
        }
        edit_->insert(text.trimmed());
    }

    QLineEdit* edit_;
    std::function<bool(QChar)> keep_;
};

// Esc that reaches a window of the program itself (no control took it) is dropped.
class EscapeKeeper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow() || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        // Qt's own classes are named Q...; ours are not.
        return window->metaObject()->className()[0] != 'Q';
    }
};

} // namespace

void keepWindowsOnEscape() {
    static EscapeKeeper* keeper = nullptr;
    if (!keeper) {
        keeper = new EscapeKeeper;
        keeper->setParent(qApp);
        qApp->installEventFilter(keeper);
    }
}

void acceptPastesAsTyped(QLineEdit* edit, std::function<bool(QChar)> keep) {
    new PasteRule(edit, std::move(keep));
}

void focusNextControl(QWidget* form) {
    QWidget* start = QApplication::focusWidget();
    if (!start || (start != form && !form->isAncestorOf(start)))
        start = form;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (form->isAncestorOf(w) && takesTabFocus(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void installKeyPreview(QWidget* form, std::function<void(QChar&)> handler) {
    new KeyPreview(form, std::move(handler));
}

void onKeyUp(QWidget* control, std::function<void(const QKeyEvent&)> handler) {
    new KeyUpHook(control, std::move(handler));
}

void disableAutoDefault(QWidget* form) {
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
}

} // namespace ui
