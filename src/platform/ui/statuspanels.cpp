/*
 * Keeps a row of labels in a status bar, numbered by their order in the widths list; a panel
 * number out of range reads as empty text and is ignored on writing.
 */
#include "platform/ui/statuspanels.h"

#include <QLabel>

StatusPanels::StatusPanels(const std::vector<int>& widths, QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    setSizeGripEnabled(false);
    for (int width : widths) {
        // The status bar owns the label as its Qt parent; panels_ only points to it.
        auto* panel = new QLabel(this);
        panel->setMinimumWidth(width);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        addWidget(panel);
        panels_.push_back(panel);
    }
}

QString StatusPanels::PanelText(int panel) const {
    return panel >= 0 && panel < int(panels_.size()) ? panels_[panel]->text() : QString();
}

void StatusPanels::SetPanelText(int panel, const QString& text) {
    if (panel >= 0 && panel < int(panels_.size()))
        panels_[panel]->setText(text);
}

void StatusPanels::ClearPanels() {
    for (QLabel* panel : panels_)
        panel->clear();
}
