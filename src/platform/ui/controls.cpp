/*
 * Builds named controls, sizes figure boxes to their text and runs the interval input that an edit
 * and a slider share. A box's width limits live on the box as dynamic properties, so fitFigure
 * finds them again at each text change. moveInterval passes the slider's value to the calculation
 * through the edit and rolls both back when that fails. sliderStep runs a caller's step with the
 * window's messages held back, and turns an AppError into a false result.
 */
#include "platform/ui/controls.h"

#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/fonts.h"

#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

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
    // QDialog makes its push buttons auto-default, so without this Enter in an edit could press
    // one.
    button->setAutoDefault(false);
    return button;
}

void showAsResult(QWidget* widget) {
    widget->setEnabled(false);
    // Only the three text roles are copied from the Active to the Disabled group; backgrounds keep
    // their disabled look.
    QPalette colours = widget->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    widget->setPalette(colours);
}

int wholeTextWidth(const QLineEdit* box, const QString& text) {
    // What the edit draws around its text: the text margins, two pixels of its own each side, the cursor, the
    // bearings of glyphs that reach beyond their advance, then its contents margins and the style's frame.
    const QFontMetricsF metrics(box->font());
    const QMargins textMargins = box->textMargins();
    // Only negative bearings reach outside the advance: -0.6 and -0.7 add 2 pixels, positive ones
    // add 0.
    const int bearings =
        int(std::ceil(std::max(0.0, -metrics.minLeftBearing()) + std::max(0.0, -metrics.minRightBearing())));
    const int content = int(std::ceil(metrics.horizontalAdvance(text))) + 2 * 2 + 1 + bearings + textMargins.left() +
                        textMargins.right();
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box) : 0;
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    frame.features = QStyleOptionFrame::None;
    const QMargins margins = box->contentsMargins();
    // The height passed in only fills the size; just the width of the result is used.
    const QSize framed = box->style()->sizeFromContents(
        QStyle::CT_LineEdit, &frame, QSize(content + margins.left() + margins.right(), box->height()), box);
    return framed.width();
}

namespace {

const char* const kLeastWidth = "figureLeastWidth";
const char* const kMostWidth = "figureMostWidth";

// With limits 30 and 80, a figure needing 50 gives the range 50 to 80, one needing 20 gives 30 to
// 80, and one needing 95 fixes the width at 95.
void fitFigure(QLineEdit* box) {
    const int needed = wholeTextWidth(box, box->text());
    const int least = box->property(kLeastWidth).toInt();
    const int most = box->property(kMostWidth).toInt();
    box->setMinimumWidth(std::max(least, needed));
    box->setMaximumWidth(std::max(most, needed));
}

} // namespace

void showFiguresWhole(QLineEdit* box, int leastWidth, int mostWidth) {
    // The property doubles as the mark that the signal is connected, so a repeated call changes
    // the limits without a second connection. It must be read before the next line sets it.
    const bool fitted = box->property(kLeastWidth).isValid();
    box->setProperty(kLeastWidth, leastWidth);
    box->setProperty(kMostWidth, std::max(leastWidth, mostWidth));
    // What the user types or pastes there is no figure of the window's: it scrolls in the box as in any edit,
    // and the box keeps the width of the last figure written (setText leaves the edit unmodified).
    if (!fitted)
        QObject::connect(box, &QLineEdit::textChanged, box, [box] {
            if (!box->isModified())
                fitFigure(box);
        });
    // The text already in the box sends no textChanged, so it is fitted here, modified or not.
    fitFigure(box);
}

// Blank is tested first, since toInt would throw its own error for it. That error, as for "abc",
// leaves here without moving the focus.
QString intervalRefusal(QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        edit->setFocus();
        return QStringLiteral("間格單位不得空白!");
    }
    // A ladder must climb: an interval of 0 gives twenty equal prices, a negative one a falling ladder.
    if (numtext::toInt(text) >= 1)
        return {};
    edit->setFocus();
    return QStringLiteral("間格單位必須大於0!");
}

int readInterval(QLineEdit* edit) {
    const QString refusal = intervalRefusal(edit);
    if (!refusal.isEmpty())
        throw AppError(refusal);
    return numtext::toInt(edit->text().trimmed());
}

bool moveInterval(QSlider* slider, QLineEdit* edit, int& accepted, const std::function<bool()>& calculate) {
    const QString intervalBefore = edit->text();
    // Restores the edit's earlier text, not the number in accepted, as the two can differ when the
    // user has typed since.
    const auto undo = [&] {
        edit->setText(intervalBefore);
        // Without the blocker, setValue would signal another move and could start the calculation
        // again.
        const QSignalBlocker quiet(slider);
        slider->setValue(accepted);
    };
    // This comes before calculate, which gets no argument and can find the new interval only in
    // the controls. With accepted at 5 and the slider moved to 8, the edit reads "8" during the
    // call; a refusal puts the slider back to 5.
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

bool sliderStep(QWidget* window, bool& quiet, const std::function<bool()>& step) {
    // A QPointer turns null if the step deletes the focused widget, and then no focus is restored.
    const QPointer<QWidget> focus = window->focusWidget();
    bool done = false;
    {
        // Puts back the value quiet had before, not plain false, also when another kind of
        // exception passes through. The block ends before the focus moves, so messages are no
        // longer held back by then.
        const QScopedValueRollback held(quiet, true);
        try {
            done = step();
        } catch (const AppError&) {
            done = false;
        }
    }
    if (focus && window->focusWidget() != focus)
        focus->setFocus();
    return done;
}

} // namespace ui
