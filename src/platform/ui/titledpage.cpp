#include "platform/ui/titledpage.h"

#include "platform/ui/controls.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ui {

TitledPage::TitledPage(QWidget* owner, const QString& name, const QString& caption, const QString& title)
    : QDialog(owner) {
    setObjectName(name);
    setWindowTitle(caption);
    setWindowState(Qt::WindowMaximized);
    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(0, 0, 0, 0);
    txtTitle = makeTitleStrip(title, this);
    txtTitle->setFixedHeight(28);
    window->addWidget(txtTitle);
    // The blocks below the strip keep off the window's edge, where a group box's caption would lose the left
    // stroke of its first character.
    page_ = new QVBoxLayout;
    page_->setContentsMargins(4, 0, 4, 0);
    window->addLayout(page_, 1);
}

void TitledPage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Offscreen a shown window is not always activated; the set-up must still happen as it opens.
    if (!shown_) {
        shown_ = true;
        FormActivate();
    }
}

} // namespace ui
