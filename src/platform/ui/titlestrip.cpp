/*
 * Builds the title label and hands it back for the caller to place in a layout and size; the given
 * parent owns it.
 */
#include "platform/ui/titlestrip.h"

#include "platform/ui/fonts.h"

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

} // namespace ui
