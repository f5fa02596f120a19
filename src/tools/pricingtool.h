#pragma once

// The frame of the five pricing tools (theoretical price, sensitivities, sensitivity charts, warrant premium
// ratio, implied volatility).
//
// How a tool plugs in:
//  - It describes itself in a pricing::ToolLayout: its frame (names, caption, standard buttons), its inputs in
//    the order of its input box after Edit1..Edit4 (underlying price, strike, rate, years to expiry, which
//    every tool has and the frame adds), each with the message of a blank and, where the model divides by it or takes
//    its root, the message of a number at zero or below; what its pick button fills; its volatility button.
//  - The frame builds the input box GroupBox1 (the volatility button in Edit5's label place, or beside the
//    edit when Edit5 has a label of its own), the pick button and the volatility button with their commands,
//    and puts the session's risk-free rate into Edit3 at every activation.
//  - The tool places GroupBox1 and PickButton() on its page, adds its results, grids or charts, and supplies
//    its computation in btnOkClick (with Button1Click and btnRPTClick where its panel has them).
//  - AcceptInputs runs the checks of the layout: first the blank tests in the box's order, then the tests for
//    zero or below; the first failure is told with the failing edit focused.

#include "tools/toolwindow.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

class QGroupBox;

namespace pricing {

// Today as the time to expiry counts it: the system date unless a test has fixed one.
QDate Today();
// Fixes today's date; an invalid date returns to the system date.
void SetToday(const QDate& date);

// The expiry date of a contract month "YYYYMM" when no last trading day is looked up: day 28 of February,
// day 30 of any other month, as "YYYY/MM/DD".
QString FixedExpiryDate(const QString& contractMonth);
// Years from today to the expiry date "YYYY/MM/DD" with 365 days a year, as "0.00" (negative once the date
// has passed). A text that is no date throws ConvertError.
QString YearsToExpiry(const QString& expiryDate);

// One input of the input box.
struct Input {
    const char* name;                  // object and member name
    const char* label;                 // caption at its left; nullptr: the volatility button stands there
    const char* blankMessage;          // told when the trimmed text is empty
    const char* notPositive = nullptr; // told when the number is zero or below; nullptr: any number will do
};

// The volatility Edit5 of the tools that price with one.
extern const Input Volatility;       // Edit5, sigma, labelled
extern const Input VolatilityButton; // Edit5 with the volatility button as its label
// The label of every tool's dividend edit, which the model reads as a yield.
inline constexpr const char* kDividendYieldLabel = "標的證券股利率(若無則填零)";
// The dividend Edit11 of the tools that price with all six model inputs.
extern const Input Dividend;

enum class PremiumSource {
    None,
    Settlement, // always the settlement price
    ByBasis     // the close when fm098.PremiumBasis is "2", else the settlement price
};

enum class ExpirySource {
    FixedDay,      // FixedExpiryDate of the contract month
    LastTradingDay // the month's last trading day from LastTradeDate; the month also goes into the line
};

// The pick button and what a pick fills besides strike (Edit2), underlying price (Edit1), time to expiry
// (Edit4) and the dividend edit.
struct Pick {
    const char* button;
    const char* caption;
    const char* premium = nullptr; // the market premium's edit; nullptr: none
    PremiumSource premiumSource = PremiumSource::None;
    ExpirySource expirySource = ExpirySource::FixedDay;
    // The picker offers calls when the first item of the tool's type group rds1 is chosen, puts otherwise, and
    // the group follows the type of the quote picked. false: the picker keeps the type filter the last caller
    // left.
    bool typeFromGroup = false;
};

struct ToolLayout {
    ToolFrame frame;
    const char* inputBox;      // caption of GroupBox1
    std::vector<Input> inputs; // in the box's order after Edit1..Edit4, which every tool has
    const char* dividend;      // the edit of q, which a pick fills with the picked dividend as a yield
    Pick pick;
    const char* volatilityButton = nullptr; // fills Edit5 from the volatility dialog; nullptr: none
    const char* volatilityCaption = nullptr;
};

// The model's inputs as the tools read them from their edits.
struct ModelInputs {
    double S = 0, K = 0, r = 0, T = 0, sigma = 0, q = 0;
};

} // namespace pricing

class PricingTool : public ToolWindow {
    Q_OBJECT
public:
    PricingTool(const pricing::ToolLayout& layout, QWidget* owner);

    QLineEdit* Edit1; // S
    QLineEdit* Edit2; // K
    QLineEdit* Edit3; // r
    QLineEdit* Edit4; // T

    // The session's risk-free rate into Edit3 when the window opens or that rate has changed; a tool with more
    // to set up at activation adds to it.
    void FormActivate() override;
    // The pick command: filters, picker, then BuildPickMessage and the quote line.
    void PickCommand();
    // The volatility command: the volatility dialog of the current underlying, its result into Edit5.
    void VolatilityCommand();

protected:
    // The input edit of that name.
    QLineEdit* InputEdit(const char* name) const;
    QGroupBox* InputBox() const { return inputBox_; }
    QPushButton* PickButton() const { return pickButton_; }
    QPushButton* VolatilityButton() const { return volatilityButton_; }

    // The message of the first blank input in the box's order (focused), or empty.
    QString FirstBlank() const;
    // The message of the first input at zero or below that the model refuses (focused), or empty. A text that
    // is no number throws ConvertError.
    QString FirstNotPositive() const;
    // Both checks; the first failure is told and false returned.
    bool AcceptInputs();

    // The number in an input; a text that is no number throws ConvertError.
    double Number(const char* name) const;
    // S, K, r, T from Edit1..Edit4, sigma from Edit5 where the tool has it, q from the dividend edit.
    pricing::ModelInputs ReadModel() const;

    // Fills the pick's edits from the transfer row and returns the quote line; empty and nothing changed when
    // the picker closed without a pick. An expiry that is no date throws after strike, underlying price and
    // premium were filled.
    QString BuildPickMessage();

    // Shown instead of a result that no figure can show: the model gives no finite number for the inputs, or
    // one too large for the number formats to show its digits truly.
    static QString NotComputable();
    // Whether every value can be shown as a figure.
    static bool AllShowable(std::initializer_list<double> values);

    // A history grid with the titles in row 0 and no data rows.
    static void SetupHistoryGrid(Spread* grid, const QStringList& titles);
    // Writes history row `row` (the grid grows to it): the inputs in the general number format, then the
    // result texts.
    static void AddHistoryRow(Spread* grid, int row, std::initializer_list<double> inputs, const QStringList& results);

private:
    pricing::ToolLayout layout_;
    QGroupBox* inputBox_;
    QPushButton* pickButton_;
    QPushButton* volatilityButton_ = nullptr;
    // The session rate last put into Edit3; none before the first activation.
    std::optional<QString> rateShown_;
};
