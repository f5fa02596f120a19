#pragma once

// Sliders moved as a user moves them: by keys (Home, End, Page Up/Down, the arrows) or by dragging the handle,
// every event through the application, so that a disabled slider stays where it is and an error of the change
// handler reaches the error display. Each position passed on the way runs the slider's change handler, as it
// does for a user.

#include <QPoint>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <cstdlib>

namespace slider_keys {

inline void dragTo(QSlider* slider, int value);

// To the value as a user gets there: the ends by Home and End; a far value by dragging the handle near it first;
// the rest by Page Up/Down while a page fits, then the arrows. A value outside the range stops at the nearer end.
inline void slideTo(QSlider* slider, int value) {
    slider->setFocus(Qt::OtherFocusReason);
    if (value <= slider->minimum()) {
        QTest::keyClick(slider, Qt::Key_Home);
        return;
    }
    if (value >= slider->maximum()) {
        QTest::keyClick(slider, Qt::Key_End);
        return;
    }
    if (std::abs(value - slider->value()) > 2 * slider->pageStep())
        dragTo(slider, value);
    for (int guard = 0; guard < 100000 && slider->value() != value; ++guard) {
        const int before = slider->value();
        const int distance = value - before;
        if (std::abs(distance) >= slider->pageStep())
            QTest::keyClick(slider, distance > 0 ? Qt::Key_PageUp : Qt::Key_PageDown);
        else
            QTest::keyClick(slider, distance > 0 ? Qt::Key_Right : Qt::Key_Left);
        if (slider->value() == before)
            return; // the slider takes no keys (disabled)
    }
}

// The centre of the handle's place for a value.
inline QPoint handleCentre(QSlider* slider, int value) {
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = value;
    option.sliderValue = value;
    option.upsideDown = slider->invertedAppearance();
    option.subControls = QStyle::SC_SliderHandle;
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider).center();
}

// Presses the mouse on the handle, drags it to the place of the value and lets go. The position reached is the
// one of the pixel under the mouse, so it is exact only where a pixel stands for one position.
inline void dragTo(QSlider* slider, int value) {
    const QPoint from = handleCentre(slider, slider->value());
    const QPoint to = handleCentre(slider, value);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(slider, to);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
}

} // namespace slider_keys
