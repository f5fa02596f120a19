#pragma once

// The strategy analyser window shared by every analyser (single trade, protective, spreads, straddles,
// butterflies, condors, ratio spreads, composites, suggestions).
//
// How an analyser uses it:
//  1. Derive from StrategyAnalyser and pass an AnalyserSetup (caption, title, grid rows, how many leg charts,
//     text patterns, report form, ...). The base builds the furniture with its usual names: txtTitle,
//     txtOpMsg, Memo1, GroupBox2 with the slider box (txtStk, lbOp1/txtPt1/txtDNum1/lbTOp1/txtTPt1, ...,
//     txtTPt, TrackBar1), Grid1 (or vaSpread1) with btnGrid1B/btnGrid1S, Chart1..ChartN, Panel1 with btnOk,
//     the report button, Button3, btnEnlarge/btnShrink, TrackBar2 and txtRgs.
//  2. Build the leg rows and variant controls into InputArea() in the constructor; register numeric edits
//     with AddNumericEdit so that their typed keys are filtered.
//  3. Provide the roles: ValidateInputs (first blank input, focused), CurrentPosition (legs read from the
//     edits, ladder anchor, row labels, chart title codes, key points) and ReportWord; where the strategy
//     needs them, override CheckStrikeOrder, PrepareInputs, CalcKeyFigures, ShowPositionLines,
//     ShowExplanation, ShowSliderValues and ActivationSetup.
//  4. The base runs the flows: CalcStrategy (OK), ShowDynamicValues (price slider), TrackBar2Change
//     (interval slider), PrintReport (report button), the size buttons, the key handling and the activation.
// Each flow reads the interval first, then validates, then computes; a failure leaves the last result.

#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QVBoxLayout;
class QWidget;
class ReportForm;

namespace analyser {

constexpr int kLadderPoints = 20;

enum class LegKind { LongCall, ShortCall, LongPut, ShortPut, LongUnderlying, ShortUnderlying };

bool isOption(LegKind kind);
bool isBought(LegKind kind);
// Grid row labels: "買買權權利金" / "買買權獲利益" ...; an underlying leg has the profit label "現貨獲利益".
QString premiumRowLabel(LegKind kind);
QString profitRowLabel(LegKind kind);
// Code of the leg chart's title for the engine's StrategyName: "01".."04", "98", "99".
QString legChartCode(LegKind kind);
// Word of the slider box labels: "買Call", "賣Call", "買Put", "賣Put", "現貨".
QString sliderWord(LegKind kind);

struct Leg {
    LegKind kind = LegKind::LongCall;
    double quantity = 0;
    double strike = 0;  // the entry price of an underlying leg
    double premium = 0; // per unit; unused for an underlying leg
    // Fill the engine's second array set (two legs of one kind at different strikes).
    bool secondSet = false;
};

// Per-unit profit over the engine's current ladder (fills and returns the engine's array of the leg's kind)
// and at one price (the engine's single-price function), both rounded to two decimals by the engine.
const double* fillLegArray(const Leg& leg);
double legProfitAt(const Leg& leg, double price);

// An exact point of the position chart: placed instead of the first ladder point at or above the first key
// point's price.
struct KeyPoint {
    double price = 0;
    double value = 0;
};

// What a calculation shows, read by the analyser from its inputs.
struct Position {
    std::vector<Leg> legs; // grid and chart order: leg chart i shows legs[i]
    double anchor = 0;     // the ladder's reference price (the lowest strike as a rule)
    double upper = 0;      // the ladder's second price
    // Grid row labels; empty: the labels of the leg kinds, then "總獲利益" when the grid has a total row.
    QStringList rowLabels;
    // StrategyName codes of the chart titles, one per chart (leg charts, then the position chart); empty:
    // the titles are left as they are.
    QStringList chartCodes;
    std::vector<KeyPoint> keyPoints;
};

// The profit of each leg (quantity times per unit) and of the position over the 20 ladder prices.
struct LadderProfits {
    double firstPrice = 0;
    int step = 0;
    std::array<double, kLadderPoints> prices{};
    std::vector<std::array<double, kLadderPoints>> legs;
    std::array<double, kLadderPoints> total{};
};

// Sets up the engine's ladder from the position's anchor and the interval, fills the legs' arrays and sums.
LadderProfits computeLadder(const Position& position, int interval);

} // namespace analyser

// What differs between analysers in their furniture and texts.
struct AnalyserSetup {
    QString objectName;                      // "frm07"
    QString caption;                         // window caption
    QString title;                           // txtTitle
    QString gridName = "Grid1";              // "vaSpread1" in the single-trade analyser
    int gridRows = 5;                        // data rows below the price row
    int legCharts = 2;                       // Chart1..ChartN for the legs; the position chart follows
    bool positionChart = true;               // false: no charts at all when legCharts is 0 too
    bool totalRow = true;                    // the grid's last row is the position total
    bool axisTitles = false;                 // "獲利" / "股價" on every chart at activation
    int sliderLegs = 2;                      // leg rows of the slider box; 0: no slider box (TrackBar1 alone)
    int intervalMaximum = 1000;              // TrackBar2's maximum
    double columnBase = 3.8;                 // base width of the size buttons
    bool quoteLine = true;                   // txtOpMsg
    bool memoSizeButtons = false;            // btnEnlarge / btnShrink
    bool memoReadOnly = true;                // false: the user may type in Memo1
    bool enterFromAnyControl = true;         // false: Enter moves on only from btnGrid1S
    bool activateEveryTime = false;          // activation set-up at every activation, not once per opening
    bool validateBeforeInterval = false;     // OK validates before reading the interval and reports after it;
                                             // printing reads it after the checks
    bool cursorFromLadderEnds = false;       // position cursor from the first to the last ladder total
    QString reportButtonName = "btnRPT";     // "btnPrint", "btnPRT", "btnRTP"
    std::function<ReportForm*()> reportForm; // the permanent report form printed: [] { return rpt005; }
    QString reportTitleTail = "交易策略分析報表";
    QString premiumFormat;         // pattern of the premium rows; empty: general number format
    QString profitFormat = "0.00"; // pattern of the profit and total rows
    QString reportProfitFormat;    // the same when printing; empty: as on the screen
    QString sliderValueFormat;     // pattern of the slider box's profits; empty: general
};

class StrategyAnalyser : public QDialog {
    Q_OBJECT
public:
    StrategyAnalyser(const AnalyserSetup& setup, QWidget* owner);

    // Furniture (objectName = member name).
    QLabel* txtTitle;
    QLineEdit* txtOpMsg = nullptr;
    QPlainTextEdit* Memo1;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* txtStk = nullptr;
    QLineEdit* txtTPt = nullptr;
    QSlider* TrackBar1;
    Spread* Grid1; // objectName from the setup ("Grid1" or "vaSpread1")
    QPushButton* btnGrid1B;
    QPushButton* btnGrid1S;
    QWidget* Panel1;
    QPushButton* btnOk;
    QPushButton* ReportButton; // objectName from the setup
    QPushButton* Button3;
    QPushButton* btnEnlarge = nullptr;
    QPushButton* btnShrink = nullptr;
    QSlider* TrackBar2;
    QLineEdit* txtRgs;

    // Chart1..ChartN: leg charts first, the position chart last.
    LineChart* Chart(int number) const;
    int ChartCount() const { return int(charts_.size()); }

    // The grid fill: row 0 "股票價格" and the 20 ladder prices, then each row's label and 20 texts.
    void SpreadShow(const QStringList& rowLabels, const std::vector<QStringList>& rowTexts, double firstPrice,
                    int step);

    // The flows.
    void CalcStrategy();
    void ShowDynamicValues(double price);
    void PrintReport();

    // Handlers of the common controls.
    virtual void btnOkClick();
    virtual void TrackBar1Change();
    virtual void TrackBar2Change();
    void btnGrid1BClick();
    void btnGrid1SClick();
    void btnEnlargeClick();
    void btnShrinkClick();
    void Button3Click();
    void FormActivate();

protected:
    // Roles of the analyser.
    // The message of the first blank input after focusing its control, or an empty text.
    virtual QString ValidateInputs() = 0;
    // The variant's rule on the strikes; on a breach shows its message, focuses and returns false.
    virtual bool CheckStrikeOrder() { return true; }
    // Runs after the checks of OK and printing, before anything is cleared; false stops the flow.
    virtual bool PrepareInputs() { return true; }
    virtual void CalcKeyFigures() {}
    // The position of the current inputs (conversion errors propagate).
    virtual analyser::Position CurrentPosition() = 0;
    virtual void ShowPositionLines() {}
    virtual void ShowExplanation() {}
    // The memo after a calculation: ShowPositionLines, then ShowExplanation (an analyser whose explanation
    // writes the position lines itself overrides it).
    virtual void WriteMemo();
    // The report title word put before the setup's title tail.
    virtual QString ReportWord() = 0;
    // The text printed with the grid (RPTContent): the memo, or what the analyser prints instead.
    virtual QString ReportText() const;
    // The slider box at price x (default: the legs' rows, the total and the leg labels).
    virtual void ShowSliderValues(double price, const analyser::Position& position);
    // The analyser's own part of the activation set-up (default variant and the like).
    virtual void ActivationSetup() {}

    // The area above the charts where the analyser puts its leg rows and variant controls.
    QVBoxLayout* InputArea() const { return inputArea_; }
    // Registers a numeric edit: its typed keys other than digits and '.' are taken out again.
    void AddNumericEdit(QLineEdit* edit);
    // Runs a modal window through the dialog service and, for analysers set up at every activation,
    // runs the activation again after it closes.
    int RunModal(QDialog& dialog);

    const AnalyserSetup& Setup() const { return setup_; }
    // The last drawn ladder (prices and profits) of a calculation or slider view.
    const analyser::LadderProfits& LastLadder() const { return lastLadder_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Purpose { Screen, Report, Slider };

    int readInterval() const;
    bool runChecks(Purpose purpose);
    // Ladder, red lines and (for Screen and Report) the grid; returns the position drawn.
    analyser::Position drawPosition(Purpose purpose, int interval);
    void setPriceSliderRange();
    QLineEdit* sliderEdit(const QString& name) const;

    // Chart and report connections.
    void clearCharts(bool withReport);
    void addProfitPoint(int chart, double x, double y, bool withReport);
    void addCursorPoint(int chart, double x, double y);
    void setChartTitle(int chart, const QString& title, bool withReport);
    void stageAndPreview(const QString& reportTitle);
    ReportForm* report() const;

    AnalyserSetup setup_;
    std::vector<LineChart*> charts_;
    QVBoxLayout* inputArea_;
    analyser::LadderProfits lastLadder_;
    bool activated_ = false;
    bool reportCharts_ = false;
};
