#pragma once

// The frame of every pricing tool and margin calculator.
//
// How a window plugs in:
//  - It describes its frame in a ToolFrame: names, caption, title strip and the standard buttons of its
//    bottom panel. The frame makes the blue title strip txtTitle and the red quote line txtOpMsg on top, the
//    bottom panel Panel1 with btnOk, Button1 "清除", btnRPT "報表列印" and Button3 "離開" as asked, and
//    connects them to btnOkClick, Button1Click, btnRPTClick and Button3Click (which closes the window).
//  - The window adds its own blocks between the two with Page(), and extra panel controls with AddToPanel.
//  - Grids come with their 大 and 小 buttons from AddGridRow; the frame connects the buttons as the grid's
//    sizing says, and a window with a doubling grid may double again at every activation.
//  - Boxes and grids that show a result of the inputs (AddResult, or ShowsResult for those the window makes
//    itself) are emptied as each calculation starts, by btnOk or the interval slider: a calculation refused by a
//    check or an error leaves no figure of earlier inputs.
//  - A window with an interval slider (間格單位) names it and its edit txtRgs with UsesIntervalSlider and calls
//    IntervalMoved from its change handler: the position goes into txtRgs and the window calculates; a
//    refused calculation puts txtRgs and the slider back as they were, and says nothing, whatever refused it
//    (the next 確定 says it). A price slider's view runs through SliderStep alike.
//  - FormActivate holds the window's activation set-up. The frame runs it at every activation of the window
//    and again when a modal window or message box opened through RunModal or Tell has closed, so that it
//    happens at the same moment on every platform.

#include <QDialog>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;
class Spread;

// The names, captions and standard buttons of a tool window.
struct ToolFrame {
    const char* name;           // object name
    const char* caption;        // window caption
    const char* title;          // title strip
    const char* computeCaption; // btnOk
    bool clear = false;         // Button1 "清除"
    bool print = false;         // btnRPT "報表列印"
    bool enterMovesFocus = true;
};

// What a grid's 大 and 小 buttons do.
enum class GridSizing {
    Double, // DoubleColumns / HalveColumns: once each way, as the session's flags allow
    Widen   // WidenColumns / NarrowColumns from the grid's base width
};

// A grid with its size buttons at its right.
struct GridRow {
    const char* grid;
    const char* bigger;
    const char* smaller;
    GridSizing sizing;
    double baseWidth = 0; // Widen only
};

class ToolWindow : public QDialog {
    Q_OBJECT
public:
    ToolWindow(const ToolFrame& frame, QWidget* owner);

    QLabel* txtTitle;
    QLineEdit* txtOpMsg;
    QPushButton* btnOk;
    QPushButton* Button1 = nullptr; // clear, where the panel has it
    QPushButton* btnRPT = nullptr;  // print, where the panel has it
    QPushButton* Button3;           // exit

    virtual void FormActivate() = 0;
    virtual void btnOkClick() = 0;
    virtual void Button1Click() {}
    virtual void btnRPTClick() {}
    void Button3Click();

protected:
    // The window's column of blocks between the quote line and the bottom panel.
    QVBoxLayout* Page() const { return page_; }
    // Adds a control to the bottom panel, after the standard buttons and what was added before.
    void AddToPanel(QWidget* control);
    // The window's outer column: title strip, quote line, page, panel; what follows the panel goes here.
    QVBoxLayout* Outer() const { return outer_; }

    // A numeric edit: the key filter runs on every released key.
    static QLineEdit* NumericEdit(QWidget* parent, const QString& name);
    // A labelled numeric edit in the given row of a two-column input grid; the label names it in messages.
    QLineEdit* AddInput(QGridLayout* grid, int row, const QString& name, const QString& label);
    // The same with a control of its own in the label's place (a button beside the edit).
    static QLineEdit* AddInput(QGridLayout* grid, int row, const QString& name, QWidget* caption);
    // A read-only result box on an aqua ground, emptied as each calculation starts.
    QLineEdit* AddResult(QGridLayout* grid, int row, const QString& name, const QString& label);
    // A box the window made that shows a result: emptied as each calculation starts.
    void ShowsResult(QLineEdit* box);
    // A grid whose columns 1..MaxCols show results (column 0 labels the rows): emptied as each calculation
    // starts.
    void ShowsResult(Spread* grid);
    // The name a message gives the input ("屨約價格").
    void NameInput(QLineEdit* edit, const QString& name);
    // The number typed into an input, read as a computation uses it. A blank input stops the computation with
    // its name ("屨約價格不得空白!") and the focus on it; a text that is no number throws ConvertError.
    double ReadNumber(QLineEdit* edit) const;
    // The interval typed into the interval slider's edit, read the same way: a whole number of at least 1, or
    // the computation stops with "間格單位必須大於0!" and the focus on the edit.
    int ReadInterval() const;

    // A grid row added to the page, its size buttons connected.
    Spread* AddGridRow(const GridRow& row);

    // The interval slider and the edit it writes its position into (named "間格單位" in messages).
    void UsesIntervalSlider(QSlider* slider, QLineEdit* edit);
    // What a move of the interval slider calculates once the edit holds the new interval: what btnOk does,
    // results emptied first. False or an error when the calculation is refused.
    virtual bool IntervalCalculation();
    // The interval slider has moved: its position into the edit, then IntervalCalculation as a SliderStep. A
    // refused calculation puts the edit and the slider back as the last calculation left them, without
    // calculating again. True when the calculation was done.
    bool IntervalMoved();
    // A step of a slider the user is moving (ui::sliderStep): nothing told, an error of the inputs a step not
    // done, the focus kept on the slider.
    bool SliderStep(const std::function<bool()>& step);

    // Runs a modal window through the dialog service, then the activation it brings when it closes.
    int RunModal(QDialog& dialog);
    // A message dialog, then the activation its closing brings.
    void Tell(const QString& message);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void activate();
    void emptyResults();

    QVBoxLayout* outer_;
    QVBoxLayout* page_;
    QHBoxLayout* panel_;
    bool activated_ = false;
    bool doublingGrid_ = false;
    // A slider's step is under way: Tell says nothing.
    bool quiet_ = false;
    std::vector<QLineEdit*> results_;
    std::vector<Spread*> resultGrids_;
    QSlider* intervalSlider_ = nullptr;
    QLineEdit* intervalEdit_ = nullptr;
    int intervalPosition_ = 0; // the slider's position of the last interval calculated
    QHash<const QLineEdit*, QString> inputNames_;
};
