#include "platform/ui/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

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

} // namespace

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
