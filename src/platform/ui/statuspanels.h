#pragma once

#include <QStatusBar>
#include <QString>
#include <vector>

class QLabel;

// A status bar of text panels, numbered from 0: the data windows show the outcome of an action in one panel
// and a failure of a list in another. A panel has its given width at least and grows to show its text whole.
class StatusPanels : public QStatusBar {
    Q_OBJECT
public:
    // One panel per width, in pixels.
    StatusPanels(const std::vector<int>& widths, QWidget* parent = nullptr);

    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    // Empties every panel.
    void ClearPanels();

private:
    std::vector<QLabel*> panels_;
};
