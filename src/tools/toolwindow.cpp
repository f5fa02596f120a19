/*
 * Builds the shared window as a vertical stack and sends a calculation down one path: the boxes
 * and grids registered with ShowsResult are blanked, then the derived window's btnOkClick fills
 * them. Labelled inputs leave a name in inputNames_, which ReadNumber and ReadInterval look up
 * when they refuse a blank. Activation set-up runs through activate(), reached from the
 * window-activate event, the first show and the end of RunModal and Tell. UsesIntervalSlider has
 * to be called before IntervalMoved or ReadInterval, which work on the slider and edit it stores.
 */
#include "tools/toolwindow.h"

#include "platform/error.h"
#include "platform/grid/spread.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keys.h"
#include "session/fm98.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

ToolWindow::ToolWindow(const ToolFrame& frame, QWidget* owner) : QDialog(owner) {
    setObjectName(QLatin1String(frame.name));
    setWindowTitle(QString::fromUtf8(frame.caption));
    // The size used once the user restores the window from its maximized state.
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    outer_ = new QVBoxLayout(this);
    outer_->setContentsMargins(4, 0, 4, 4);
    outer_->setSpacing(6);
    txtTitle = ui::makeTitleStrip(QString::fromUtf8(frame.title), this);
    outer_->addWidget(txtTitle);
    txtOpMsg = ui::namedEdit(this, QStringLiteral("txtOpMsg"));
    txtOpMsg->setReadOnly(true);
    txtOpMsg->setStyleSheet(QStringLiteral("background: black; color: red;"));
    outer_->addWidget(txtOpMsg);
    page_ = new QVBoxLayout;
    page_->setSpacing(6);
    // Stretch 1 gives the page the spare height; title, quote line and panel are added with none.
    outer_->addLayout(page_, 1);

    auto* Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    panel_ = new QHBoxLayout(Panel1);
    panel_->setContentsMargins(2, 2, 2, 2);
    btnOk = ui::namedButton(Panel1, QStringLiteral("btnOk"), QString::fromUtf8(frame.computeCaption));
    panel_->addWidget(btnOk);
    // Emptying sits here and not in btnOkClick, so an override cannot forget it; code that calls
    // btnOkClick directly has to empty the results itself, as IntervalCalculation does.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        emptyResults();
        btnOkClick();
    });
    // Without the flag the pointer stays null, so a derived window tests Button1 (and btnRPT
    // below) before using it.
    if (frame.clear) {
        Button1 = ui::namedButton(Panel1, QStringLiteral("Button1"), QStringLiteral("清除"));
        panel_->addWidget(Button1);
        connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    }
    if (frame.print) {
        btnRPT = ui::namedButton(Panel1, QStringLiteral("btnRPT"), QStringLiteral("報表列印"));
        panel_->addWidget(btnRPT);
        connect(btnRPT, &QPushButton::clicked, this, [this] { btnRPTClick(); });
    }
    Button3 = ui::namedButton(Panel1, QStringLiteral("Button3"), QStringLiteral("離開"));
    panel_->addWidget(Button3);
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    panel_->addStretch(1);
    outer_->addWidget(Panel1);

    if (frame.enterMovesFocus)
        ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
}

void ToolWindow::AddToPanel(QWidget* control) {
    control->setParent(panel_->parentWidget());
    // With btnOk, Button3 and the stretch the count is 3, so the control goes in at index 2 and
    // the stretch moves to 3.
    panel_->insertWidget(panel_->count() - 1, control); // before the closing stretch
}

void ToolWindow::Button3Click() {
    close();
}

QLineEdit* ToolWindow::NumericEdit(QWidget* parent, const QString& name) {
    QLineEdit* edit = ui::namedEdit(parent, name);
    // Room for a typed figure of a warrant's or an index's size, sign and four decimals, at any window size.
    edit->setMinimumWidth(ui::wholeTextWidth(edit, QStringLiteral("-00000.0000")));
    edit->setMaximumWidth(160);
    fm098->FilterNumericEdit(edit);
    return edit;
}

QLineEdit* ToolWindow::AddInput(QGridLayout* grid, int row, const QString& name, const QString& label) {
    // The QLabel pointer selects the overload taking a QWidget caption, so this is no recursion.
    // That overload is static and cannot record a name, hence the NameInput call here.
    QLineEdit* edit = AddInput(grid, row, name, new QLabel(label, grid->parentWidget()));
    NameInput(edit, label.trimmed());
    return edit;
}

void ToolWindow::NameInput(QLineEdit* edit, const QString& name) {
    // A second name for the same edit replaces the first, which lets UsesIntervalSlider rename an
    // edit made by AddInput.
    inputNames_.insert(edit, name);
}

namespace {

// The text of an input that is not blank; a blank one is told by its name, focused.
QString filledText(QLineEdit* edit, const QString& name) {
    // A text of spaces alone counts as blank, and " 12 " is handed on as "12".
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        edit->setFocus();
        throw AppError(name + QStringLiteral("不得空白!"));
    }
    return text;
}

} // namespace

double ToolWindow::ReadNumber(QLineEdit* edit) const {
    // An edit that was never named is told by its object name, for example "Edit5不得空白!" for one
    // whose caption is a button.
    return numtext::toFloat(filledText(edit, inputNames_.value(edit, edit->objectName())));
}

int ToolWindow::ReadInterval() const {
    // Called only for its exception on a blank; the text it returns is dropped because
    // ui::readInterval reads the edit itself.
    filledText(intervalEdit_, inputNames_.value(intervalEdit_, intervalEdit_->objectName()));
    return ui::readInterval(intervalEdit_);
}

QLineEdit* ToolWindow::AddInput(QGridLayout* grid, int row, const QString& name, QWidget* caption) {
    QLineEdit* edit = NumericEdit(grid->parentWidget(), name);
    caption->setParent(grid->parentWidget());
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    return edit;
}

QLineEdit* ToolWindow::AddResult(QGridLayout* grid, int row, const QString& name, const QString& label) {
    auto* caption = new QLabel(label, grid->parentWidget());
    QLineEdit* edit = ui::namedEdit(grid->parentWidget(), name);
    edit->setReadOnly(true);
    // Has to precede ShowsResult, which passes the box's maximum width on as the width it was
    // given.
    edit->setMaximumWidth(160);
    edit->setStyleSheet(QStringLiteral("background: aqua; color: black;")); // readable in a disabled box too
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    ShowsResult(edit);
    return edit;
}

void ToolWindow::ShowsResult(QLineEdit* box) {
    // Its figure whole at any window size: a wider figure widens the box beyond the width it was given, and the
    // window's least size with it.
    ui::showFiguresWhole(box, 0, box->maximumWidth());
    // The bare pointer is used at every calculation, so a registered box must live as long as the
    // window.
    results_.push_back(box);
}

void ToolWindow::ShowsResult(Spread* grid) {
    resultGrids_.push_back(grid);
}

// Row 0 is included, so column titles vanish too and the calculation has to write them again: 2
// data rows and 3 columns mean 9 cells cleared. A grid titled just once, as by SetupHistoryGrid,
// would lose its titles if registered.
void ToolWindow::emptyResults() {
    for (QLineEdit* box : results_)
        box->clear();
    for (Spread* grid : resultGrids_)
        for (int row = 0; row <= grid->MaxRows(); ++row)
            for (int col = 1; col <= grid->MaxCols(); ++col)
                grid->SetText(col, row, QString());
}

void ToolWindow::UsesIntervalSlider(QSlider* slider, QLineEdit* edit) {
    intervalSlider_ = slider;
    intervalEdit_ = edit;
    // The starting position counts as the last one calculated, so the slider's range and value
    // should be set before this call.
    intervalPosition_ = slider->value();
    NameInput(edit, QStringLiteral("間格單位"));
}

bool ToolWindow::IntervalCalculation() {
    emptyResults();
    btnOkClick();
    // True says only that btnOkClick returned; an exception passes straight through to the slider
    // step.
    return true;
}

bool ToolWindow::IntervalMoved() {
    return ui::moveInterval(intervalSlider_, intervalEdit_, intervalPosition_,
                            [this] { return SliderStep([this] { return IntervalCalculation(); }); });
}

bool ToolWindow::SliderStep(const std::function<bool()>& step) {
    // This class never sets quiet_ itself: it hands it over here and reads it in Tell.
    return ui::sliderStep(this, quiet_, step);
}

Spread* ToolWindow::AddGridRow(const GridRow& gridRow) {
    auto* row = new QHBoxLayout;
    auto* grid = new Spread(this);
    grid->setObjectName(QLatin1String(gridRow.grid));
    grid->setMinimumHeight(100);
    row->addWidget(grid, 1);
    auto* bigger = ui::namedButton(this, QLatin1String(gridRow.bigger), QStringLiteral("大"));
    auto* smaller = ui::namedButton(this, QLatin1String(gridRow.smaller), QStringLiteral("小"));
    auto* sizeButtons = new QVBoxLayout;
    for (QPushButton* button : {bigger, smaller})
        button->setFixedWidth(24);
    sizeButtons->addWidget(bigger);
    sizeButtons->addStretch(1);
    sizeButtons->addWidget(smaller);
    row->addLayout(sizeButtons);
    // Equal stretch makes several grid rows share the page's height evenly.
    page_->addLayout(row, 1);

    // The count 20 covers every column of the tools' grids.
    constexpr int columns = 20;
    if (gridRow.sizing == GridSizing::Double) {
        // Never reset: one doubling grid is enough for activate() to renew the session's flags for
        // the whole window.
        doublingGrid_ = true;
        connect(bigger, &QPushButton::clicked, this, [grid] { fm098->DoubleColumns(grid, columns); });
        connect(smaller, &QPushButton::clicked, this, [grid] { fm098->HalveColumns(grid, columns); });
    } else {
        // Copied because gridRow is the caller's object and may be gone by the time a button is
        // clicked.
        const double base = gridRow.baseWidth;
        connect(bigger, &QPushButton::clicked, this, [grid, base] { fm098->WidenColumns(grid, columns, base); });
        connect(smaller, &QPushButton::clicked, this, [grid, base] { fm098->NarrowColumns(grid, columns, base); });
    }
    return grid;
}

int ToolWindow::RunModal(QDialog& dialog) {
    const int result = ui::execModal(dialog);
    // Runs before the caller sees the result, whether the dialog was accepted or not. What the
    // caller then writes, such as Edit5 in VolatilityCommand, therefore lands after FormActivate
    // and is not overwritten by it.
    activate();
    return result;
}

void ToolWindow::Tell(const QString& message) {
    // No message was opened, so the activation its closing would bring is left out as well.
    if (quiet_)
        return;
    ui::showMessage(message);
    activate();
}

// One closing dialog can lead here twice, through the window event and through RunModal or Tell,
// so FormActivate must bear repetition; PricingTool compares rateShown_ for that reason.
void ToolWindow::activate() {
    if (doublingGrid_) {
        // A window with grids that double may double them again after every activation.
        fm098->CanDoubleColumns = true;
        fm098->CanHalveColumns = false;
    }
    FormActivate();
}

bool ToolWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // Set before the set-up runs, so that showEvent does not start the first activation again.
        activated_ = true;
        activate();
    }
    return QDialog::event(event);
}

void ToolWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Offscreen a shown window is not always activated; the first activation must still happen.
    if (!activated_) {
        // Stays set for the window's life: a later show relies on the window event alone. An
        // activation event arriving after this one still runs the set-up again.
        activated_ = true;
        activate();
    }
}
