#include "platform/ui/controls.h"

#include "platform/ui/fonts.h"

#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>

namespace ui {

QLabel* makeTitleStrip(const QString& text, QWidget* parent) {
    auto* strip = new QLabel(text, parent);
    strip->setObjectName(QStringLiteral("txtTitle"));
    strip->setAlignment(Qt::AlignCenter);
    strip->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    strip->setAutoFillBackground(true);
    strip->setFont(mappedFont(QStringLiteral("標楷體"), 19, true));
    strip->setStyleSheet(QStringLiteral("background-color: blue; color: white;"));
    return strip;
}

QDateEdit* makeDatePicker(const char* name, const QDate& date, QWidget* parent) {
    auto* picker = new QDateEdit(date, parent);
    picker->setObjectName(QLatin1String(name));
    picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    picker->setCalendarPopup(true);
    return picker;
}

QLineEdit* namedEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

QPushButton* namedButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

void showAsResult(QWidget* widget) {
    widget->setEnabled(false);
    QPalette colours = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    widget->setPalette(colours);
}

bool moveInterval(QSlider* slider, QLineEdit* edit, int& accepted, const std::function<bool()>& calculate) {
    const QString intervalBefore = edit->text();
    const auto undo = [&] {
        edit->setText(intervalBefore);
        const QSignalBlocker quiet(slider);
        slider->setValue(accepted);
    };
    edit->setText(QString::number(slider->value()));
    bool done = false;
    try {
        done = calculate();
    } catch (...) {
        undo();
        throw;
    }
    if (!done) {
        undo();
        return false;
    }
    accepted = slider->value();
    return true;
}

} // namespace ui
