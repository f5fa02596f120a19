#pragma once

// The strategy analyser window shared by every analyser (single trade, protective, spreads, straddles,
// butterflies, condors, ratio spreads, composites, portfolios, suggestions).
//
// How a window plugs in
//  - Data. An AnalyserSetup names the window's furniture and says how it looks: caption and title, grid name
//    and rows (fixed, or as many as a calculation writes), leg charts and where the position chart goes
//    (chart boxes GroupBox2/GroupBox3 where the window has them), the slider box (its name and how many leg
//    rows), memo and chart buttons, number formats of the grid, the chart point labels and the slider box,
//    the report form and title, and the steps of its three flows. Windows with variants add a table of
//    analyser::Variant records (code, chart codes, report word, explanation lines, leg rows); windows with leg
//    rows derive from LegRowsAnalyser (legrows.h) and add a LegRowsSetup table of their rows.
//  - Rules. Always ValidateInputs (first blank input, focused) and CurrentPosition (legs from the edits,
//    ladder anchor, key points, chart codes, where the position chart goes). Where the strategy needs them:
//    CheckStrikeOrder, PrepareInputs, CalcKeyFigures, ShowPositionLines, ShowFigureLines (the variant's
//    figures between its lead and closing lines), GridRows (rows per leg), ShowSliderValues, PointLabel (the
//    label of a red point, by chart and by the flow drawing it), ActivationSetup.
//  - Flows. CalcStrategy (OK), PrintReport (report button) and ShowDynamicValues (price slider) run the
//    setup's step lists (calcSteps, reportSteps, sliderSteps) through RunStep; the interval slider runs
//    IntervalCalculation (the OK flow unless the window says otherwise). A window reorders a list, leaves
//    steps out, adds its own steps (Step::Own + n, run by its RunStep override) or replaces a step by handling
//    it in RunStep. The building blocks behind the steps (computeLadderStep, drawProfitLines, fillGrid,
//    clearCharts, addProfitPoint, addCursorPoint, setChartTitle, stageAndPreview, setPriceSliderRange, ...)
//    are protected, for such steps and for handlers that a window replaces (TrackBar1Change, TrackBar2Change).
//  - Activation. FormActivate runs at the first showing and, for windows set up at every activation, again
//    after every modal window, message or report preview that the window opened (RunModal, ShowMessage,
//    stageAndPreview) and at every WindowActivate; tests call FormActivate directly.
// A flow that stops (blank input, strike rule, failed preparation, conversion error) leaves the last result, and
// puts back the inputs it wrote (CalculatedInputs) and the charts' titles: it leaves no figure and no title of its
// own, before the first calculation as after one. A calculation that runs to its end shows the slider box and
// the cursor lines of the position it has just drawn (SliderView), so the box never shows figures of a position
// no longer on screen; one without legs empties the grid and the box's figures with the charts. Every drawing,
// one without legs included, is recorded with its ladder and its charts' titles. The sliders tell the user
// nothing: where the inputs as they stand give no view or no calculation (one blank, refused or no number, a
// strike rule broken, no leg ticked, a ladder out of range), the price slider's box, cursor lines and chart titles
// follow the handle on the position last drawn (FollowPriceSlider), and the interval slider leaves the interval and the
// window as they were (FollowIntervalSlider); so the handle, the titles, the box and the charts always show one price
// of one position, a drag raises no message at every step, and the next 確定 says what is wrong.

#include "engine/fm99.h"
#include "platform/chart/linechart.h"
#include "platform/grid/spread.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class ReportForm;

namespace analyser {

constexpr int kLadderPoints = Tfrm99::LadderSize;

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
// The leg kind of a leg code "LC", "WC", "LP", "WP", "LF", "WF"; nothing for any other text.
std::optional<LegKind> legKindOfCode(const QString& code);

struct Leg {
    LegKind kind = LegKind::LongCall;
    double quantity = 0;
    double strike = 0;  // the entry price of an underlying leg
    double premium = 0; // per unit; unused for an underlying leg
    // Fill the engine's second array set (a second leg of the same kind, as a butterfly's third leg).
    bool secondSet = false;
};

// Marks each leg whose kind an earlier leg already has for the engine's second array set, so that two legs
// of one kind do not overwrite each other's array.
void assignArraySets(std::vector<Leg>& legs);

// Per-unit profit over the engine's current ladder (fills and returns the engine's array of the leg's kind)
// and at one price (the engine's single-price function), both rounded to two decimals by the engine.
const double* fillLegArray(const Leg& leg);
double legProfitAt(const Leg& leg, double price);
// Quantity times per-unit profit at one price, summed over the legs (the engine's rounded values).
double positionProfitAt(const std::vector<Leg>& legs, double price);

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
    // StrategyName codes of the chart titles, one per chart (leg charts, then the position chart); an empty
    // code or a missing list leaves that title as it is. Empty: the current variant's codes.
    QStringList chartCodes;
    std::vector<KeyPoint> keyPoints;
    // Captions of the slider box's quantity labels, one per leg row; a missing one reads "數量" (a quantity that
    // is not the one typed says what it counts).
    QStringList quantityCaptions;
    // How many leg charts show legs (-1: the setup's legCharts) and which chart shows the position
    // (-1: the chart after the leg charts, when the setup has a position chart; 0: none this time).
    int legCharts = -1;
    int positionChart = -1;
};
// A position without legs is no case (nothing ticked): a flow then sets up no ladder, draws no line or cursor,
// writes no grid cell, leaves every chart without a title and the slider box with the price alone, and the
// report says there is nothing to print.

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

// One variant of an analyser: what the base shows for it without the window's help.
struct Variant {
    QString code{};              // VariantCode, as the radio groups or the combo box give it
    QStringList chartCodes{};    // StrategyName codes, one per chart (leg charts, then the position chart)
    QString reportWord{};        // put before the report title's tail
    QStringList lead{};          // explanation lines before the window's figure lines
    QStringList closing{};       // explanation lines after them (the variant's paragraphs)
    QStringList phrases{};       // the window's own words for its figure lines, by index
    std::vector<LegKind> legs{}; // leg kinds in leg order, where the variant fixes them
    std::vector<int> rows{};     // the leg rows in use, in leg order
    int markedRow = 0;           // a row shown marked (the higher strike's yellow row); 0 none
};

// The variant of the given code in the table, or nullptr.
const Variant* findVariant(const std::vector<Variant>& table, const QString& code);

// The steps of the flows, run in the order of the setup's lists.
enum class Step {
    ReadInterval,     // txtRgs into the flow's interval (a bad text raises the conversion error; below 1 refused)
    FindBlank,        // ValidateInputs; keeps the message of the first blank input
    StopOnBlank,      // shows the kept message and ends the flow
    Validate,         // FindBlank, then StopOnBlank
    CheckStrikes,     // CheckStrikeOrder; false ends the flow
    Prepare,          // PrepareInputs; false ends the flow
    ReadInputs,       // the position's inputs converted (CurrentPosition): a bad text, or no leg for a slider,
                      // stops before anything changes
    ClearCharts,      // every series of every chart (and of the report's charts when printing)
    ClearProfitLines, // the red series only (and the report's when printing)
    KeyFigures,       // CalcKeyFigures
    Ladder,           // CurrentPosition, the engine's ladder and the legs' profits (no leg ends a slider's flow)
    DrawLines,        // red lines with the key points, and the chart titles (the position as it is now): recorded
                      // as what the charts show
    FillGrid,         // GridRows into the grid
    EnableSliderBox,  // the slider box enabled, and the price slider in it
    WriteMemo,        // WriteMemo
    EnableSlider,     // TrackBar1 enabled (a window whose slider has no box)
    SliderRange,      // TrackBar1 from LadderStart to LadderTop (moving the view only in the slider's own flow)
    SliderView,       // the cursor lines and the slider box at the slider's price, from the flow's position
    RefuseEmpty,      // a position without legs: says there is nothing to print and ends the flow
    Stage,            // grid and report text staged, report title, preview
    CursorLines,      // green lines at the slider price
    SliderValues,     // ShowSliderValues at the slider price
    Own = 100         // a window's own steps: Step(int(Step::Own) + n), run by its RunStep
};
using Steps = std::vector<Step>;

Steps defaultCalcSteps();
Steps defaultReportSteps();
Steps defaultSliderSteps();

// Helpers shared by the analysers.
// Said by a report whose position has no legs.
inline const char* const kNothingToPrint = "您沒有點選任何一種交易形式,沒有可列印的報表!";
// A profit of the position in the pattern. An empty pattern: the general format with no more decimals than the
// legs can give (the engine's two of a per-unit profit, plus those of the quantities typed), so that what a sum
// of binary fractions leaves beyond them ("5.40000000000001") is not shown.
QString profitText(const QString& pattern, double value, const Position& position);
// The trimmed text as a number; a blank or non-numeric text raises the conversion error.
double trimmedValue(const QLineEdit* edit);
// "0.00" (halves away from zero).
QString twoDecimals(double value);
// The value in the pattern; an empty pattern: the general number format.
QString formatted(const QString& pattern, double value);
// The first blank edit of the list in order gets the focus and its message is returned; all filled: "".
struct BlankCheck {
    QLineEdit* edit;
    QString message;
};
QString firstBlank(const std::vector<BlankCheck>& checks);

} // namespace analyser

// What differs between analysers in their furniture, texts and flows.
struct AnalyserSetup {
    enum class MemoButtons {
        None,
        Size,    // btnEnlarge "放大說明" / btnShrink "縮小說明"
        ShowHide // btnOpenMemo "顯示說明" / btnCloseMemo "關閉說明"
    };

    QString objectName; // "frm07"
    QString caption;    // window caption
    QString title;      // txtTitle
    // Pages of a window whose inputs and results lie on two tabs (PageControl1): names and captions. The
    // inputs and the memo go on the first page, the slider box, charts and grid on the last.
    QStringList pageNames;
    QStringList pageCaptions;

    // Quote line txtOpMsg: shown or not, its look, and whether it lies over the left end of the title strip.
    bool quoteLine = true;
    QString quoteLineStyle = "background: black; color: red;";
    bool quoteLineOverTitle = false;

    // Grid.
    QString gridName = "Grid1";     // "vaSpread1", "vaSpread2"
    int gridRows = 5;               // data rows below the price row; 0: as many as each calculation writes
    bool totalRow = true;           // the grid's last row is the position total
    bool premiumRows = true;        // an option leg has its premium row above its profit row
    bool blankLeftoverRows = false; // rows below the written ones are emptied (a smaller result after a larger)
    QString gridPriceFormat;        // pattern of the price row; empty: general number format
    double columnBase = 3.8;        // base width of the size buttons

    // Charts.
    int legCharts = 2;                 // Chart1..ChartN for the legs; the position chart follows
    bool positionChart = true;         // false: no position chart
    bool axisTitles = false;           // "獲利" / "股價" on every chart at activation
    QString legChartBoxName;           // group box "交易方式" around the leg charts ("GroupBox2"); empty: none
    QString positionChartBoxName;      // group box "部位損益" around the position chart ("GroupBox3"); empty: none
    bool chartSizeButtons = false;     // Button1 "放大圖形" / Button2 "縮小圖形" in Panel1
    bool cursorFromLadderEnds = false; // position cursor from the first to the last ladder total

    // Slider box "動態數值".
    QString sliderBoxName = "GroupBox2";
    int sliderLegs = 2; // leg rows of the slider box; 0: no slider box (TrackBar1 alone)
    // With sliderLegs 0: the slider box all the same, with the price, TrackBar1 and the total alone; the window
    // adds its own view of the legs below them (SliderLayout).
    bool sliderBoxWithoutLegs = false;

    // Object names of the fixed labels where the window's design names them (empty: no name): the slider box's
    // "標的物價格" and "總獲利", its "數量" of each leg row, and the panel's "間格單位".
    QString priceLabelName;
    QString totalLabelName;
    QStringList quantityLabelNames;
    QString intervalLabelName;

    // Memo.
    MemoButtons memoButtons = MemoButtons::None;
    bool memoReadOnly = true;         // false: the user may type in Memo1
    bool memoHidden = false;          // hidden at opening
    bool memoBesideSliderBox = false; // the memo at the right of the slider box, not above it

    // Formats.
    QString premiumFormat;         // pattern of the premium rows; empty: general number format
    QString profitFormat = "0.00"; // pattern of the profit and total rows
    QString reportProfitFormat;    // the same when printing; empty: as on the screen
    QString pointLabelFormat;      // pattern of the chart points' labels; empty: general
    // The slider box shows its profits as the grid shows them (profitFormat).
    QString sliderPriceFormat;    // pattern of txtStk; empty: general
    QString sliderQuantityFormat; // pattern of the slider box's quantities; empty: general

    // Keys, interval and activation.
    int intervalMaximum = 1000;      // TrackBar2's maximum
    bool enterFromAnyControl = true; // false: Enter moves on only from btnGrid1S
    bool activateEveryTime = false;  // activation set-up at every activation, not once per opening

    // Report.
    QString reportButtonName = "btnRPT";     // "btnPrint", "btnPRT", "btnRTP"
    std::function<ReportForm*()> reportForm; // the permanent report form printed: [] { return rpt005; }
    QString reportTitleTail = "交易策略分析報表";
    bool reportKeepsTitle = false; // the report form prints its own title, left as it is

    // Flows.
    analyser::Steps calcSteps = analyser::defaultCalcSteps();
    analyser::Steps reportSteps = analyser::defaultReportSteps();
    analyser::Steps sliderSteps = analyser::defaultSliderSteps();

    // The window's variants; empty when it has none.
    std::vector<analyser::Variant> variants;
};

class StrategyAnalyser : public QDialog {
    Q_OBJECT
public:
    StrategyAnalyser(const AnalyserSetup& setup, QWidget* owner);

    // Furniture (objectName = member name).
    QLabel* txtTitle;
    QLineEdit* txtOpMsg = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QPlainTextEdit* Memo1;
    QGroupBox* SliderBox = nullptr; // objectName from the setup ("GroupBox2", "GroupBox4")
    QLineEdit* txtStk = nullptr;
    QLineEdit* txtTPt = nullptr;
    QSlider* TrackBar1;
    QGroupBox* LegChartBox = nullptr;      // objectName from the setup
    QGroupBox* PositionChartBox = nullptr; // objectName from the setup
    Spread* Grid1;                         // objectName from the setup ("Grid1", "vaSpread1", "vaSpread2")
    QPushButton* btnGrid1B;
    QPushButton* btnGrid1S;
    QWidget* Panel1;
    QPushButton* btnOk;
    QPushButton* ReportButton; // objectName from the setup
    QPushButton* Button3;
    QPushButton* btnEnlarge = nullptr;
    QPushButton* btnShrink = nullptr;
    QPushButton* btnOpenMemo = nullptr;
    QPushButton* btnCloseMemo = nullptr;
    QPushButton* Button1 = nullptr; // enlarge charts
    QPushButton* Button2 = nullptr; // restore charts
    QSlider* TrackBar2;
    QLineEdit* txtRgs;

    // The chosen variant's code; empty before a variant is set up.
    QString VariantCode;
    // The setup's variant of VariantCode, or nullptr.
    const analyser::Variant* CurrentVariant() const;

    // Chart1..ChartN: leg charts first, the position chart last.
    LineChart* Chart(int number) const;
    int ChartCount() const { return int(charts_.size()); }
    // Page n (1..) of PageControl1; nullptr without pages.
    QWidget* Page(int number) const;

    // The grid fill: row 0 "股票價格" and the 20 ladder prices, then each row's label and 20 texts; for a
    // grid of variable rows its row count becomes the rows written; with blankLeftoverRows the rows below are
    // emptied.
    void SpreadShow(const QStringList& rowLabels, const std::vector<QStringList>& rowTexts, double firstPrice,
                    int step);

    // The flows; true when the flow ran to its end.
    bool CalcStrategy();
    bool ShowDynamicValues(double price);
    bool PrintReport();

    // Handlers of the common controls.
    virtual void btnOkClick();
    virtual void TrackBar1Change();
    virtual void TrackBar2Change();
    void btnGrid1BClick();
    void btnGrid1SClick();
    void btnEnlargeClick();
    // The memo enlarged by btnEnlarge takes its height in the layout it shows in now (called again when it
    // shows after being hidden).
    void FitEnlargedMemo();
    void btnShrinkClick();
    void btnOpenMemoClick();
    void btnCloseMemoClick();
    virtual void Button1Click() {}
    virtual void Button2Click() {}
    void Button3Click();
    void FormActivate();

protected:
    enum class Purpose { Screen, Report, Slider };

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
    // The explanation: the variant's lead lines, ShowFigureLines, the variant's closing lines; the memo is
    // raised over what covers it.
    virtual void ShowExplanation();
    virtual void ShowFigureLines() {}
    // Whether the position has the shape that the variant's closing paragraphs describe (they are left out
    // where it has not, as for quantities typed the other way round).
    virtual bool HasVariantShape() { return true; }
    // The memo after a calculation: ShowPositionLines, then ShowExplanation.
    virtual void WriteMemo();
    // The report title word put before the setup's title tail (default: the variant's).
    virtual QString ReportWord();
    // The text printed with the grid (RPTContent): the memo, or what the analyser prints instead.
    virtual QString ReportText() const;
    // The grid's rows for a drawn ladder (default: per option leg its premium row when the setup has them,
    // per leg its profit row, the total row; the position's labels where it gives them).
    struct GridFill {
        QStringList labels;
        std::vector<QStringList> rows;
    };
    virtual GridFill GridRows(const analyser::Position& position, const analyser::LadderProfits& ladder,
                              bool forReport);
    // The slider box at price x (default: the legs' rows, the total and the leg labels; rows without a leg
    // empty under their design captions).
    virtual void ShowSliderValues(double price, const analyser::Position& position);
    // A profit of the position as the grid shows it: in its profit pattern, or in the general format with no
    // more decimals than the legs can give.
    QString ProfitText(double value, const analyser::Position& position) const;
    // The word of a leg in the slider box's labels (default: sliderWord of its kind).
    virtual QString SliderWord(const analyser::Leg& leg) const;
    // The label of a red chart point at the price on chart n (default: the setup's pointLabelFormat); keyPoint:
    // one of the position's exact points. CurrentFlow() tells for what the point is drawn.
    virtual QString PointLabel(int chart, double price, bool keyPoint) const;
    // The analyser's own part of the activation set-up (default variant and the like).
    virtual void ActivationSetup() {}
    // What a move of the interval slider recomputes, once txtRgs holds the new interval (default: the OK
    // flow); true when it ran to its end.
    virtual bool IntervalCalculation();
    // The view of the price slider at the price: the view flow, with no message and no move of the focus; where
    // it does not run to its end, the position last drawn at the price instead (ShowDrawnPositionAt). True when
    // the view flow ran to its end.
    bool FollowPriceSlider(double price, const std::function<bool()>& view);
    // The position last drawn (red lines with their titles, cursor lines, slider box) at the price, on the
    // ladder it was drawn on; without one, the price alone.
    virtual void ShowDrawnPositionAt(double price);
    // Edits that a calculation writes before it draws (a quantity it works out): a flow that stops puts them
    // back as they were.
    virtual std::vector<QLineEdit*> CalculatedInputs() const { return {}; }

    // Runs one step of a flow; false ends the flow. A window handles its own steps and those it replaces,
    // and leaves the others to the base.
    virtual bool RunStep(analyser::Step step);
    bool RunFlow(const analyser::Steps& steps, Purpose purpose, double price = 0);
    // The flow under way: its purpose, interval, the position of its Ladder step, the slider price.
    struct Flow {
        Purpose purpose = Purpose::Screen;
        int interval = 0;
        QString blank;
        double price = 0;
        analyser::Position position;
        // The flow took the lines off the charts.
        bool chartsCleared = false;
    };
    Flow& CurrentFlow() { return flow_; }
    const Flow& CurrentFlow() const { return flow_; }

    // Building blocks.
    // txtRgs as an interval (see ui::readInterval).
    int readInterval() const;
    // CurrentPosition, ladder and legs' profits into the flow and LastLadder.
    void computeLadderStep();
    // Red lines of the flow's ladder (legs on their charts, the total with the key points on the position
    // chart); with withReport also on the report's charts.
    void drawProfitLines(const analyser::Position& position, bool withReport);
    // The chart titles of the position (its codes, or the current variant's).
    void titleCharts(const analyser::Position& position, bool withReport);
    // Green cursor lines at the price over the drawn curves.
    void drawCursorLines(double price);
    // A chart (and, printing, its report chart) left without points has no title: none of an earlier result.
    void untitleEmptyCharts(bool withReport);
    void fillGrid(const analyser::Position& position, bool withReport);
    // TrackBar1 from LadderStart to LadderTop. Quiet: a position that the new range moves does not run the
    // slider's change handler (the window shows the moved position itself when its flow is done).
    void setPriceSliderRange(bool quiet = false);
    // The slider box and the price slider in it usable.
    void enableSliderBox();
    void clearCharts(bool withReport);
    void clearProfitLines(bool withReport);
    void addProfitPoint(int chart, double x, double y, bool withReport, bool keyPoint = false);
    void addCursorPoint(int chart, double x, double y);
    void setChartTitle(int chart, const QString& title, bool withReport);
    // Titles of the charts from the codes ("" leaves a title).
    void setChartTitles(const QStringList& codes, bool withReport);
    void stageAndPreview(const QString& reportTitle);
    ReportForm* report() const;
    // Which charts a position uses.
    int legChartsOf(const analyser::Position& position) const;
    int positionChartOf(const analyser::Position& position) const;
    // Named parts of the slider box.
    QLineEdit* SliderEdit(const QString& name) const;
    QLabel* SliderLabel(const QString& name) const;
    // The slider box's grid layout: row 0 the price, TrackBar1 and (without leg rows) the total; the window's
    // own view goes in the rows below. nullptr without a slider box.
    QGridLayout* SliderLayout() const;

    // The area above the charts where the analyser puts its leg rows and variant controls.
    QVBoxLayout* InputArea() const { return inputArea_; }
    // The column beside it: the memo, then the slider box.
    QVBoxLayout* SideArea() const { return sideArea_; }
    // The inputs and the side column together, above the charts.
    QWidget* UpperArea() const { return upperArea_; }
    // The charts (or their boxes) in one row; nullptr without charts.
    QGridLayout* ChartArea() const { return chartArea_; }
    // The tab order, which Enter follows: the window's inputs in the order given, then the bottom panel, the
    // slider box, the grid's size buttons, the grid, the memo and the quote line.
    void SetTabOrder(const std::vector<QWidget*>& inputs);
    // Registers a numeric edit: its typed keys other than digits and '.' are taken out again.
    void AddNumericEdit(QLineEdit* edit);
    // Runs a modal window through the dialog service and, for analysers set up at every activation,
    // runs the activation again after it closes.
    int RunModal(QDialog& dialog);
    // A message through the dialog service, then the activation as after RunModal.
    void ShowMessage(const QString& text);

    const AnalyserSetup& Setup() const { return setup_; }
    // The last drawn ladder (prices and profits) of a calculation or slider view.
    const analyser::LadderProfits& LastLadder() const { return lastLadder_; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildQuoteLine(QVBoxLayout* root);
    // The height the memo's text needs, margins and frame included.
    int memoTextHeight() const;
    // The quote line over the title strip as wide as its text (within the strip).
    void fitQuoteLine();
    QGroupBox* buildSliderBox();
    void buildCharts(QVBoxLayout* resultsColumn);
    void buildGridRow(QVBoxLayout* column);
    void buildPanel(QVBoxLayout* root);

    AnalyserSetup setup_;
    std::vector<LineChart*> charts_;
    // The captions before the slider box's quantities, by leg row.
    std::vector<QLabel*> quantityLabels_;
    QVBoxLayout* inputArea_;
    QVBoxLayout* sideArea_;
    QWidget* upperArea_;
    QGridLayout* chartArea_ = nullptr;
    // What the charts show: the position last drawn, its ladder and the titles it was drawn under.
    struct Drawing {
        analyser::Position position;
        analyser::LadderProfits ladder;
        QStringList titles;
    };
    // The flow's position, ladder and chart titles as what the charts show.
    void recordDrawing();
    // The interval slider's calculation, as quiet as the price slider's view; true when it was done.
    bool FollowIntervalSlider();
    // A slider's calculation with no message and no move of the focus; where it does not run to its end (an input
    // blank, refused or unreadable, a figure too large, a ladder out of range: the slider says none of them), the
    // position last drawn at the price (for the interval slider only where one was drawn).
    bool followSlider(const std::function<bool()>& calculation, double price, bool intervalSlider);
    // The flow under way serves a slider: inputs that give no leg then give nothing to show.
    bool servesSlider() const;

    analyser::LadderProfits lastLadder_;
    std::optional<Drawing> drawn_;
    // Messages of a flow are not shown (the sliders' views and calculations).
    bool quiet_ = false;
    // The flow under way is the interval slider's.
    bool intervalSlider_ = false;
    Flow flow_;
    // The interval slider's position of the last interval the window calculated with (a refused one is undone).
    int intervalPosition_ = 1;
    bool activated_ = false;
    // The memo's height before btnEnlarge enlarged it.
    int memoNormalHeight_ = 0;
};
