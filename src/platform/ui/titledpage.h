#pragma once

#include <QDialog>

class QLabel;
class QVBoxLayout;

namespace ui {

// A maximised data window: named and captioned, the blue title strip txtTitle across its top with nothing
// around it, and the window's own blocks below it in Page(). A window derived from it supplies FormActivate,
// which runs once, as the window is first shown.
class TitledPage : public QDialog {
    Q_OBJECT
public:
    QLabel* txtTitle;

    virtual void FormActivate() = 0;

protected:
    TitledPage(QWidget* owner, const QString& name, const QString& caption, const QString& title);

    QVBoxLayout* Page() const { return page_; }

    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* page_;
    bool shown_ = false;
};

} // namespace ui
