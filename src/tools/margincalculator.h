#pragma once

// What the three exchange-margin calculators (single trade, spreads, straddles and strangles) share.
//
// MarginCalculator is the frame of all three: title strip and quote line (from PricingTool), the choice
// between the index option and a stock option with its contract multiplier, the leg rows of the multi-leg
// windows, the picker hand-over and the bottom panel with 確定 and 離開.
//
// MarginGridCalculator adds what the single-trade and straddle windows have: the margin parameters A and B,
// the margin grid over 20 underlying prices with its interval slider, and the slider box that shows the
// margin of one contract at any price. A window derived from it only says how to read its position
// (ReadPosition) and places its inputs; computing, filling the grid and the sliders is done here.

#include "strategies/picking.h"
#include "tools/pricingtool.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QGridLayout;
class QHBoxLayout;
class QSlider;
class StatusPanels;

class MarginCalculator : public PricingTool {
    Q_OBJECT
public:
    // objectName is also the window caption; title goes into the title strip.
    MarginCalculator(const QString& objectName, const QString& title, QWidget* owner);

    static constexpr int IndexMultiplier = 50;   // 台指
    static constexpr int StockMultiplier = 1000; // 個股

    RadioGroup* rdsFutureType;
    QPushButton* btnOk;
    QPushButton* Button3;
    StatusPanels* StatusBar1;

    // The strike and premium of the last pick; empty when the picker closed without one.
    QString PickedStrike;
    QString PickedPremium;

    // 50 for the index option, 1000 for a stock option.
    int Multiplier() const;

    virtual void btnOkClick() = 0;
    void Button3Click();

protected:
    // One leg row: a check box that only shows whether the leg is used, the picker button and its edits.
    struct LegRow {
        QCheckBox* chk = nullptr;
        QPushButton* btnOp = nullptr;
        QLineEdit* txtNum = nullptr;
        QLineEdit* txtStrike = nullptr;
        QLineEdit* txtPrm = nullptr;
    };

    // A numeric edit with the key filter.
    QLineEdit* NumericEdit(QWidget* parent, const QString& name);
    // The group box GroupBox2 "交易方式" with its column labels; AddLegRow fills it.
    QGroupBox* MakeLegBox(QGridLayout*& rows);
    // Leg `leg` (1..4) in grid row `row`: chkN, btnOpN "權證", txtNumN, txtStrikeN, txtPrmN.
    LegRow AddLegRow(QGridLayout* rows, int row, int leg, const QString& caption);

    // Runs the picker with the request through RunModal (so the window's activation follows it), shows the
    // quote line and keeps the pick's strike and premium in PickedStrike and PickedPremium.
    void Pick(const picking::Request& request);
    // Pick, then the picked strike and premium into the edits.
    void PickInto(const picking::Request& request, QLineEdit* strike, QLineEdit* premium);

    // The bottom panel: the given widgets, then 確定 and 離開; then the status bar.
    QHBoxLayout* AddMarginPanel(std::initializer_list<QWidget*> leading = {});
};

class MarginGridCalculator : public MarginCalculator {
    Q_OBJECT
public:
    MarginGridCalculator(const QString& objectName, const QString& title, QWidget* owner);

    QLineEdit* txtDA;
    QLineEdit* txtDB;
    QLineEdit* txtRgs;
    QSlider* TrackBar2;
    Spread* vaSpread1;
    QPushButton* btnGrid1B;
    QPushButton* btnGrid1S;
    QGroupBox* GroupBox1;
    QLineEdit* txtStk;
    QLineEdit* txtDV;
    QSlider* TrackBar1;

    void FormActivate() override;
    void btnOkClick() override;
    void TrackBar1Change();
    void TrackBar2Change();
    void btnGrid1BClick();
    void btnGrid1SClick();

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
    // The grid with its size buttons, the slider box and the bottom panel with the interval.
    void AddGridArea();

private:
    void ShowDynamicValues(double x);
};
