#pragma once

// Analysers with leg rows: up to four rows in the group "交易方式", each with its leg kind control (a check
// box, or a combo box cmbTrade1..4 with "買Call", "賣Call", "買Put", "賣Put"), a picker button "權證" and the
// quantity, strike and premium edits (txtNum1.., txtStrike1.., txtPrm1..), and up to two variant groups rds1
// and rds2. A window gives its rows as data (LegRowsSetup: caption, leg kind, default quantity, shown or
// hidden, who ticks the check boxes and how many at most, the radio groups, the "R" button, how picking hands
// on to the next picker) and its rules as the roles of StrategyAnalyser plus SetupVariant and PickRequest.

#include "strategies/analyser.h"
#include "strategies/picking.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RadioGroup;

// One leg row.
struct LegRowLayout {
    QString caption; // check box caption, also the row's word in the blank messages ("買買權")
    analyser::LegKind kind = analyser::LegKind::LongCall; // the leg of a check-box row
    QString quantity;                                     // default quantity of ResetLegs; "" none
    bool shown = true;                                    // false: the row exists but stays hidden
};

// A variant radio group; an empty caption: the window has no such group.
struct RadioGroupLayout {
    QString caption;
    QStringList items;
    int columns = 2;
};

struct LegRowsSetup {
    enum class KindControl {
        CheckBox, // chk1..chk4
        Combo     // cmbTrade1..cmbTrade4, set only by the variant
    };
    // How a pick hands on to the next picker.
    enum class PickChain {
        None,     // the window's AfterPick decides
        RowOrder, // once the row's strike and premium are filled: the next shown row, the last back to the first
        Pair      // the variant's pair of rows, steered by their strike edits (EnablePairPicker)
    };

    QString caption = "交易方式"; // the group box around the rows
    QStringList columnLabelNames; // object names of the column labels "數量", "執行價格 ", "權利金"; empty: none
    std::vector<LegRowLayout> rows; // rows 1..4 in order
    KindControl kindControl = KindControl::CheckBox;
    RadioGroupLayout rds1;
    RadioGroupLayout rds2;
    bool userTicks = false;   // the user ticks the check boxes; otherwise only the variant does
    int tickLimit = 0;        // most boxes ticked at once; 0: no limit
    QString tickLimitMessage; // shown when a tick goes over the limit
    bool resetButton = false; // "R" (Button4) at the right end of row 4: the chain starts again at row 1
    PickChain chain = PickChain::None;
    int pickerAtOpening = 0;                // the picker button enabled at opening; 0: none
    bool defaultVariantAtActivation = true; // activation chooses the first item of each group
};

// The leg rows of the four kinds in their usual order: bought call, sold call, bought put, sold put.
std::vector<LegRowLayout> callPutRows();

class LegRowsAnalyser : public StrategyAnalyser {
    Q_OBJECT
public:
    LegRowsAnalyser(const AnalyserSetup& setup, const LegRowsSetup& rows, QWidget* owner);

    RadioGroup* rds1 = nullptr;
    RadioGroup* rds2 = nullptr;
    QGroupBox* GroupBox1;
    QCheckBox *chk1 = nullptr, *chk2 = nullptr, *chk3 = nullptr, *chk4 = nullptr;
    QComboBox *cmbTrade1 = nullptr, *cmbTrade2 = nullptr, *cmbTrade3 = nullptr, *cmbTrade4 = nullptr;
    QLineEdit *txtNum1, *txtNum2, *txtNum3, *txtNum4;
    QLineEdit *txtStrike1, *txtStrike2, *txtStrike3, *txtStrike4;
    QLineEdit *txtPrm1, *txtPrm2, *txtPrm3, *txtPrm4;
    QPushButton *btnOp1, *btnOp2, *btnOp3, *btnOp4;
    QPushButton* Button4 = nullptr; // "R"

    // Where the position chart gets its exact points, and the position's profit there.
    double KeyPrice1 = 0;
    double KeyPrice2 = 0;
    double KeyValue1 = 0;
    double KeyValue2 = 0;

    // A change of either variant group sets up the rows of the new variant.
    void rds1Click();
    virtual void rds2Click();
    virtual void SetupVariant() = 0;
    // "R": the picker chain starts again at row 1.
    void Button4Click();
    // Strike and premium of the last pick; empty when the last picker closed without one.
    QString PickedStrike;
    QString PickedPremium;

    static const QColor kGrey;   // disabled rows
    static const QColor kWhite;  // rows in use
    static const QColor kYellow; // the row of the higher strike

protected:
    // Both variant groups at their first item, which sets up the default variant (where the rows say so).
    void ActivationSetup() override;

    const LegRowsSetup& Rows() const { return rows_; }
    // Row n = 1..4.
    QCheckBox* RowCheck(int row) const { return checks_[row - 1]; }
    QComboBox* RowCombo(int row) const { return combos_[row - 1]; }
    QLineEdit* RowNum(int row) const { return nums_[row - 1]; }
    QLineEdit* RowStrike(int row) const { return strikes_[row - 1]; }
    QLineEdit* RowPremium(int row) const { return premiums_[row - 1]; }
    QPushButton* RowPicker(int row) const { return pickers_[row - 1]; }
    // The row's leg kind: its check box's kind, or its combo box's choice.
    analyser::LegKind RowKind(int row) const;
    // A row takes part in the position: its box ticked, or its combo box set.
    bool RowInUse(int row) const;
    // The row's word in the blank messages: its caption, or its combo box's text.
    virtual QString RowWord(int row) const;

    // Each argument "Y" or "N": disables and greys the twelve edits and four picker buttons, then enables
    // and whitens the edits and the picker button of each row marked "Y". The check boxes stay as they are.
    void EnableLegRows(const QString& row1, const QString& row2, const QString& row3, const QString& row4);
    // Ticks the given rows, unticks the others, and enables (white) only their edits and pickers.
    void UseRows(const std::vector<int>& rows);
    void ClearLegInputs();
    void SetRowColour(int row, const QColor& colour);
    // Ticks the check boxes of the given rows and unticks the others.
    void TickRows(const std::vector<int>& rows);
    // Sets the combo box of each row to the kind's item (-1: no choice).
    void SetRowKinds(const std::vector<int>& kindIndexes);
    // Default quantities, empty strikes and premiums, the chain at row 1, the pick fields emptied.
    void ResetLegs();
    // Only the picker of the row enabled (0: none).
    void EnableOnlyPicker(int row);
    // The pair rule: with both strikes of the pair (first, first + 1) empty the first picker; else after a
    // pick of one leg the other's.
    void EnablePairPicker(int first, int leg);

    // The first blank input: variant groups (rds2's message given), then quantity, strike and premium of
    // each row in use in order; the failing control gets the focus.
    QString ValidateRows(const QString& rds2Message);
    // One line per row in use, texts as typed: "買1單位買權,執行價格在100,權利金每單位為5".
    void WriteRowLines();
    // The leg of a row from its edits (conversion errors propagate).
    analyser::Leg RowLeg(int row) const;
    // The legs of the rows in use, in row order, a second leg of one kind on the engine's second arrays.
    std::vector<analyser::Leg> UsedLegs() const;

    // Picker button of row n: filters, picker, description line, strike and premium into the row.
    void PickIntoRow(int row);
    // The variant groups' items and the rows in order (kind control, picker, quantity, strike, premium), then "R":
    // the window's inputs for SetTabOrder.
    std::vector<QWidget*> RowsTabOrder() const;
    // What the row's picker asks for (strike condition, option type, line and next-leg forms).
    virtual picking::Request PickRequest(int row) = 0;
    // Runs after every picker button, also when nothing was picked or the picker failed (default: the
    // rows' chain rule).
    virtual void AfterPick(int row);

private:
    void buildRadioGroups();
    void buildRows();
    void rowTicked(int row);
    bool LimitLegChoice();

    LegRowsSetup rows_;
    std::array<QCheckBox*, 4> checks_{};
    std::array<QComboBox*, 4> combos_{};
    std::array<QLineEdit*, 4> nums_{};
    std::array<QLineEdit*, 4> strikes_{};
    std::array<QLineEdit*, 4> premiums_{};
    std::array<QPushButton*, 4> pickers_{};
};
