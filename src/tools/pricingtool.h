#pragma once

// What the five pricing tools (theoretical price, sensitivities, sensitivity charts, warrant premium ratio,
// implied volatility) share.
//
// How a tool plugs in:
//  - Derive from PricingTool; the base makes the blue title strip txtTitle and the red quote line txtOpMsg
//    at the top of Page(); the tool adds its own input box, results and bottom panel below them.
//  - Numeric edits come from AddInput (labelled, with the key filter); buttons from MakeButton.
//  - FormActivate holds the tool's activation set-up (at least the risk-free rate into its rate edit). The
//    base runs it at every activation of the window and again when a modal window or message box opened
//    through RunModal or Tell has closed, so that it happens at the same moment on every platform.
//  - The pick button calls PickCommand with the edits it fills; the volatility button calls
//    VolatilityCommand with the volatility edit.
//  - Input checks: FirstBlank for the blank tests, then FirstNotPositive for the inputs that the model
//    divides by or takes roots of; each focuses the failing control and returns its message.

#include <QDate>
#include <QDialog>
#include <QString>
#include <initializer_list>

class QGridLayout;
class QHBoxLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class RadioGroup;
class Spread;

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

enum class PremiumSource {
    None,
    Settlement, // always the settlement price
    ByBasis     // the close when fm098.PremiumBasis is "2", else the settlement price
};

enum class ExpirySource {
    FixedDay,      // FixedExpiryDate of the contract month
    LastTradingDay // the month's last trading day from LastTradeDate; the month also goes into the line
};

// What a tool's pick button fills from the picked quote.
struct PickTargets {
    QLineEdit* strike = nullptr;
    QLineEdit* underlyingPrice = nullptr;
    QLineEdit* timeToExpiry = nullptr;
    QLineEdit* dividend = nullptr;
    QLineEdit* premium = nullptr;
    PremiumSource premiumSource = PremiumSource::None;
    ExpirySource expirySource = ExpirySource::FixedDay;
    // Set: the picker offers calls when its first item is chosen, puts otherwise. Unset: the picker keeps the
    // type filter the last caller left.
    RadioGroup* typeGroup = nullptr;
};

// One input of a check: the edit and the message shown when it fails.
struct Required {
    QLineEdit* edit;
    QString message;
};

// The model's inputs as the tools read them from their edits.
struct ModelInputs {
    double S = 0, K = 0, r = 0, T = 0, sigma = 0, q = 0;
};

// The six edits of the model's inputs: underlying price, strike, rate, years to expiry, volatility, dividend.
struct ModelEdits {
    QLineEdit* S = nullptr;
    QLineEdit* K = nullptr;
    QLineEdit* r = nullptr;
    QLineEdit* T = nullptr;
    QLineEdit* sigma = nullptr;
    QLineEdit* q = nullptr;

    // The message of the first blank edit in the order of the window (focused), or empty.
    QString FirstBlank(const QString& dividendMessage) const;
    // The message of the first of S, K, T and sigma at zero or below (focused), or empty; a text that is no
    // number throws ConvertError.
    QString FirstNotPositive() const;
    // The numbers of the edits; a text that is no number throws ConvertError.
    ModelInputs Read() const;
    // What a pick fills among them: strike, underlying price, years to expiry and dividend.
    PickTargets Targets() const;
};

extern const QString kUnderlyingNotPositive;
extern const QString kStrikeNotPositive;
extern const QString kTimeNotPositive;
extern const QString kVolatilityNotPositive;

// The message of the first edit whose trimmed text is empty, after focusing it; empty when none is.
QString FirstBlank(std::initializer_list<Required> inputs);
// The message of the first edit whose number is zero or below, after focusing it; empty when none is.
// A text that is no number throws ConvertError.
QString FirstNotPositive(std::initializer_list<Required> inputs);

} // namespace pricing

class PricingTool : public QDialog {
    Q_OBJECT
public:
    PricingTool(const QString& objectName, const QString& caption, QWidget* owner);

    QLabel* txtTitle;
    QLineEdit* txtOpMsg;

    virtual void FormActivate() = 0;

protected:
    // The window's column of blocks; title strip and quote line are already in it.
    QVBoxLayout* Page() const { return page_; }
    // A labelled numeric edit in the given row of a two-column input grid.
    QLineEdit* AddInput(QGridLayout* grid, int row, const QString& name, const QString& label);
    // The same with a control of its own in the label's place (a button beside the edit).
    QLineEdit* AddInput(QGridLayout* grid, int row, const QString& name, QWidget* caption);
    QPushButton* MakeButton(QWidget* parent, const QString& name, const QString& caption);
    // The input box of the six model inputs (Edit1..Edit5, Edit11) in a group box named GroupBox1; the
    // volatility edit's label is the volatility button when one is given.
    QGroupBox* AddModelInputs(const QString& caption, QPushButton* volatilityButton, pricing::ModelEdits& edits);
    // A read-only result box on an aqua ground.
    QLineEdit* AddResult(QGridLayout* grid, int row, const QString& name, const QString& label);
    // A grid row added to the page: the grid and its 大 and 小 buttons at its right.
    Spread* AddGridRow(const QString& gridName, QPushButton* bigger, QPushButton* smaller);
    // The bottom panel Panel1 with the buttons at its left, added to the page; returns the panel's layout.
    QHBoxLayout* AddPanel(std::initializer_list<QPushButton*> buttons);
    // Enter moves the focus to the next control and types nothing.
    void EnterMovesFocus();

    // Runs a modal window through the dialog service, then the activation it brings when it closes.
    int RunModal(QDialog& dialog);
    // A message dialog, then the activation its closing brings.
    void Tell(const QString& message);
    // The blank checks in the window's order, then the model's positive checks; the first failure is told
    // and false returned.
    bool AcceptModelInputs(const pricing::ModelEdits& edits, const QString& dividendMessage);
    // The activation of the tools with history grids: the session's rate, and the grids may be doubled.
    static void ActivateWithHistory(QLineEdit* rate);

    // The pick command: filters, picker, then BuildPickMessage and the quote line.
    void PickCommand(const pricing::PickTargets& targets);
    // Fills the targets from the transfer row and returns the quote line; empty and nothing changed when the
    // picker closed without a pick. An expiry that is no date throws after strike, underlying price and
    // premium were filled.
    QString BuildPickMessage(const pricing::PickTargets& targets);
    // The volatility command: the volatility dialog of the current underlying, its result into the edit.
    void VolatilityCommand(QLineEdit* volatility);

    // Shown instead of a result when the model gives no finite number for the inputs.
    static QString NotComputable();
    // Whether every value is a finite number.
    static bool AllFinite(std::initializer_list<double> values);

    // A history grid with the titles in row 0 and no data rows.
    static void SetupHistoryGrid(Spread* grid, const QStringList& titles);
    // Writes history row `row` (the grid grows to it): the inputs in the general number format, then the
    // result texts.
    static void AddHistoryRow(Spread* grid, int row, std::initializer_list<double> inputs, const QStringList& results);

    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QVBoxLayout* page_;
    bool activated_ = false;
};
