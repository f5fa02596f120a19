#pragma once

// The analysers of one call and one put row pair (vertical spreads, straddles and strangles): four leg rows
// in the group "交易方式" (bought call, sold call, bought put, sold put), each with a check box that the
// variant ticks, quantity, strike and premium edits and a picker button "權證", and two variant groups.

#include "strategies/analyser.h"
#include "strategies/picking.h"

#include <QColor>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class RadioGroup;

class LegRowsAnalyser : public StrategyAnalyser {
    Q_OBJECT
public:
    // rds1 and rds2 carry the given captions and items.
    LegRowsAnalyser(const AnalyserSetup& setup, const QString& rds1Caption, const QStringList& rds1Items,
                    const QString& rds2Caption, const QStringList& rds2Items, QWidget* owner);

    RadioGroup* rds1;
    RadioGroup* rds2;
    QGroupBox* GroupBox1;
    QCheckBox *chk1, *chk2, *chk3, *chk4;
    QLineEdit *txtNum1, *txtNum2, *txtNum3, *txtNum4;
    QLineEdit *txtStrike1, *txtStrike2, *txtStrike3, *txtStrike4;
    QLineEdit *txtPrm1, *txtPrm2, *txtPrm3, *txtPrm4;
    QPushButton *btnOp1, *btnOp2, *btnOp3, *btnOp4;

    // The chosen variant: two digits, set by the variant set-up.
    QString VariantCode;
    // Where the position chart gets its exact points, and the position's profit there.
    double KeyPrice1 = 0;
    double KeyPrice2 = 0;
    double KeyValue1 = 0;
    double KeyValue2 = 0;

    // A change of either variant group sets up the rows of the new variant with empty legs.
    void rds1Click();
    virtual void rds2Click();
    virtual void SetupVariant() = 0;
    // Strike and premium of the last pick; empty when the last picker closed without one.
    QString PickedStrike;
    QString PickedPremium;

    static const QColor kGrey;   // disabled rows
    static const QColor kWhite;  // rows in use
    static const QColor kYellow; // the row of the higher strike

protected:
    // Both variant groups at their first item, which sets up the default variant.
    void ActivationSetup() override;

    // Row n = 1..4.
    QCheckBox* RowCheck(int row) const { return checks_[row - 1]; }
    QLineEdit* RowNum(int row) const { return nums_[row - 1]; }
    QLineEdit* RowStrike(int row) const { return strikes_[row - 1]; }
    QLineEdit* RowPremium(int row) const { return premiums_[row - 1]; }
    QPushButton* RowPicker(int row) const { return pickers_[row - 1]; }

    // Each argument "Y" or "N": disables and greys the twelve edits and four picker buttons, then enables
    // and whitens the edits and the picker button of each row marked "Y". The check boxes stay as they are.
    void EnableLegRows(const QString& row1, const QString& row2, const QString& row3, const QString& row4);
    void ClearLegInputs();
    void SetRowColour(int row, const QColor& colour);
    // Ticks the check boxes of the two rows used and unticks the others.
    void TickRows(int first, int second);

    // The first blank input: variant groups (rds2's message given), then quantity, strike and premium of
    // each ticked row in order; the failing control gets the focus.
    QString ValidateRows(const QString& rds2Message);
    // One line per ticked row, texts as typed: "買1單位買權,執行價格在100,權利金每單位為5".
    void WriteRowLines();
    // The leg of a row from its edits (conversion errors propagate).
    analyser::Leg RowLeg(int row) const;

    // Picker button of row n: filters, picker, description line, strike and premium into the row.
    void PickIntoRow(int row);
    // What the row's picker asks for (strike condition, option type, line and next-leg forms).
    virtual picking::Request PickRequest(int row) = 0;
    // Runs after every picker button, also when nothing was picked or the picker failed.
    virtual void AfterPick(int row) { Q_UNUSED(row); }

private:
    std::array<QCheckBox*, 4> checks_;
    std::array<QLineEdit*, 4> nums_;
    std::array<QLineEdit*, 4> strikes_;
    std::array<QLineEdit*, 4> premiums_;
    std::array<QPushButton*, 4> pickers_;
};

// The row's texts, trimmed, as numbers; a blank or non-numeric text throws the conversion error.
double trimmedValue(const QLineEdit* edit);

// Helpers of the variant tables and explanation texts.
QString textOf(const char* utf8);
QString twoDecimals(double value);
// The row of a variant table whose code is the given one, or nullptr.
template <class Variant, size_t N> const Variant* findVariant(const Variant (&table)[N], const QString& code) {
    for (const Variant& variant : table)
        if (code == QLatin1String(variant.code))
            return &variant;
    return nullptr;
}
