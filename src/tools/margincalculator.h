#pragma once

// What the three exchange-margin calculators (single trade, spreads, straddles and strangles) share.
//
// MarginCalculator is the frame of all three. A window describes itself in a MarginLayout: its frame (names,
// title strip), the leg rows it has, and its variant of the quote line a pick writes. The frame builds the
// choice between the index option and a stock option with its contract multiplier, the leg box with a
// check box, a picker button "權證" and the quantity, strike and premium edits of each leg, the bottom panel
// with 確定 and 離開 and the status bar. A leg's picker button picks a quote of the leg's option type into the
// leg's strike and premium; the window says which strikes the picker offers (SetPickerCondition) and what
// follows a pick (AfterPick).
//
// MarginGridCalculator adds what the single-trade and straddle windows have: the margin parameters A and B,
// the margin grid over 20 underlying prices with its interval slider, and the slider box that shows the
// margin of one contract at any price. A window derived from it only says how to read its position
// (ReadPosition) and places its inputs; computing, filling the grid and the sliders is done here.
// The sliders tell the user nothing: where the inputs as they stand give no calculation (a blank, refused or
// broken input), the interval slider leaves the interval and the window as they were, and the price slider's
// box follows the handle on the position last drawn (or stays as it is where the grid shows none); the next
// 確定 says what is wrong.

#include "strategies/picking.h"
#include "tools/toolwindow.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QSlider;
class RadioGroup;
class StatusPanels;

// One leg row of a margin window.
struct MarginLeg {
    int leg;                // 1..4: chkN, btnOpN, txtNumN, txtStrikeN, txtPrmN
    const char* caption;    // of the check box
    const char* optionType; // "C" or "P": what its picker offers
};

struct MarginLayout {
    ToolFrame frame;
    // The window's variant of the quote line and of what a pick leaves for the next one.
    picking::TypeText typeText;
    picking::Tail tail;
    picking::NextLeg nextLeg;
    std::vector<MarginLeg> legs;
};

class MarginCalculator : public ToolWindow {
    Q_OBJECT
public:
    explicit MarginCalculator(const MarginLayout& layout, QWidget* owner);

    static constexpr int IndexMultiplier = 50;   // 台指
    static constexpr int StockMultiplier = 1000; // 個股

    RadioGroup* rdsFutureType;
    StatusPanels* StatusBar1;

    // The strike and premium of the last pick; empty when the picker closed without one.
    QString PickedStrike;
    QString PickedPremium;

    // 50 for the index option, 1000 for a stock option.
    int Multiplier() const;

    // Picks a quote for leg 1..4.
    void btnOpClick(int leg);

protected:
    // One leg row: a check box that only shows whether the leg is used, the picker button and its edits.
    struct LegRow {
        QCheckBox* chk = nullptr;
        QPushButton* btnOp = nullptr;
        QLineEdit* txtNum = nullptr;
        QLineEdit* txtStrike = nullptr;
        QLineEdit* txtPrm = nullptr;
    };

    // The row of leg 1..4; empty where the window has no such leg.
    const LegRow& Leg(int leg) const { return legs_[leg - 1]; }
    // The group box GroupBox2 "交易方式" of the leg rows; null when the window has none.
    QGroupBox* LegBox() const { return legBox_; }

    // The number of contracts of a position that the exchange's rule prices as pairs of legs (a spread, a
    // straddle or strangle): the quantities of both legs, which must be equal. Unequal ones are refused with
    // both named and the focus on the second, so that no contract is left out of a margin or counted twice.
    double PairedQuantity(int first, int second) const;

    // Writes fm098's StrikeCondition for the leg's picker.
    virtual void SetPickerCondition(int leg);
    // Runs after the leg's pick, also when it failed (completed false).
    virtual void AfterPick(int leg, bool completed);

    // Runs the picker with the window's variant of the quote line (through RunModal, so that the window's
    // activation follows it), shows the line and keeps the pick's strike and premium in PickedStrike and
    // PickedPremium, which then go into the edits unless empty.
    void PickInto(int strikeCondition, const QString& optionType, QLineEdit* strike, QLineEdit* premium);

private:
    MarginLayout layout_;
    std::array<LegRow, 4> legs_{};
    QGroupBox* legBox_ = nullptr;
};

class MarginGridCalculator : public MarginCalculator {
    Q_OBJECT
public:
    MarginGridCalculator(const MarginLayout& layout, QWidget* owner);

    QLineEdit* txtDA;
    QLineEdit* txtDB;
    QLineEdit* txtRgs;
    QSlider* TrackBar2;
    Spread* vaSpread1;
    QGroupBox* GroupBox1;
    QLineEdit* txtStk;
    QLineEdit* txtDV;
    QSlider* TrackBar1;

    void FormActivate() override;
    void btnOkClick() override;
    void TrackBar1Change();
    void TrackBar2Change();

protected:
    // The position as its window reads it from its edits.
    struct Position {
        double reference = 0;                     // the ladder's reference price
        double otherStrike = 0;                   // the second strike, handed to the ladder
        double quantity = 0;                      // read only for the grid
        std::function<double(double x)> marginAt; // margin of one contract at underlying price x
    };
    // Reads the window's inputs after the multiplier, A and B; throws on a blank or non-numeric input.
    virtual Position ReadPosition(int multiplier, double a, double b, bool withQuantity) const = 0;

    // The labelled edits of A and B in the given grid from row `row` on.
    void AddMarginParameters(QGridLayout* grid, int row);
    // The grid with its size buttons and the slider box, below what the window has placed.
    void AddGridArea();

    // The interval slider's calculation: the grid of the inputs at the new interval, or, where the inputs or the
    // interval give none, an error with the window as it was (nothing said: the frame's slider step).
    bool IntervalCalculation() override;

private:
    // Everything 確定 reads, in its order.
    struct Calculation {
        int interval = 1;
        Position position;
    };
    Calculation ReadCalculation() const;
    // The position the inputs as they stand give, read as 確定 reads it (equal quantities included).
    Position ReadTypedPosition() const;
    // Fills the grid, the price slider's range and the slider box; every figure is made before anything is
    // written, so one that cannot be shown, or a ladder refused, leaves the window as it was.
    void Draw(const Calculation& calculation);
    // The slider box at price x: the margin of the inputs as they stand, else of the position last drawn.
    void ShowDynamicValues(double x);

    std::optional<Position> drawn_; // the position the grid shows
};
