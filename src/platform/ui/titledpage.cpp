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
    page_ = new QVBoxLayout(this);
    page_->setContentsMargins(0, 0, 0, 0);
    txtTitle = makeTitleStrip(title, this);
    txtTitle->setFixedHeight(28);
    page_->addWidget(txtTitle);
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
