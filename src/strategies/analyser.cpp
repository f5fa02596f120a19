/*
 * Drives a strategy window from a setup record: it builds the widgets, then runs calculations,
 * reports and slider views as lists of steps. RunFlow resets flow_ and passes the steps to RunStep
 * until one refuses; they take a Position from the inputs, have the shared engine frm99 compute
 * its profit ladder, and feed charts, grid, memo and slider box. flow_ holds the running flow,
 * lastLadder_ the ladder last computed or put back, and drawn_ the last drawing, which is shown
 * again when a later flow stops half way. The order of steps matters, because drawing, grid and
 * cursor lines read what the ladder step left. A report flow repeats the profit lines on the
 * printed charts and ends in a preview.
 */
#include "strategies/analyser.h"

#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "reports/reportform.h"
#include "session/fm98.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace analyser {

// Decided by exclusion: a kind that is not one of the two underlying kinds counts as an option,
// gets a premium row in GridRows and may use the engine's second array set.
bool isOption(LegKind kind) {
    return kind != LegKind::LongUnderlying && kind != LegKind::ShortUnderlying;
}

// GridRows uses this for the sign of the premium row: a bought leg shows its premium as money
// paid, below zero, a sold one as money received.
bool isBought(LegKind kind) {
    return kind == LegKind::LongCall || kind == LegKind::LongPut || kind == LegKind::LongUnderlying;
}

namespace {

// The fixed wording of one leg kind, held as pointers to string literals; the accessors below turn
// them into QString when asked. An empty premiumLabel belongs to a kind that has no premium.
struct KindTexts {
    const char* premiumLabel;
    const char* profitLabel;
    const char* chartCode;
    const char* sliderWord;
    const char* code; // the leg code of the leg lists
};

// The enum value is the index into the table, so the rows must stand in the order of LegKind. A
// kind inserted in the enum without a row at the same place would shift the labels, chart codes
// and leg codes of the kinds after it.
const KindTexts& textsOf(LegKind kind) {
    static const KindTexts texts[] = {
        {"買買權權利金", "買買權獲利益", "01", "買Call", "LC"},
        {"賣買權權利金", "賣買權獲利益", "02", "賣Call", "WC"},
        {"買賣權權利金", "買賣權獲利益", "03", "買Put", "LP"},
        {"賣賣權權利金", "賣賣權獲利益", "04", "賣Put", "WP"},
        {"", "現貨獲利益", "98", "現貨", "LF"},
        {"", "現貨獲利益", "99", "現貨", "WF"},
    };
    return texts[int(kind)];
}

} // namespace

// Gives an empty text for the two underlying kinds; GridRows asks for it only after isOption has
// said yes.
QString premiumRowLabel(LegKind kind) {
    return QString::fromUtf8(textsOf(kind).premiumLabel);
}

QString profitRowLabel(LegKind kind) {
    return QString::fromUtf8(textsOf(kind).profitLabel);
}

QString legChartCode(LegKind kind) {
    return QString::fromUtf8(textsOf(kind).chartCode);
}

QString sliderWord(LegKind kind) {
    return QString::fromUtf8(textsOf(kind).sliderWord);
}

// Walks the kinds from LongCall to ShortUnderlying and compares the code column, so the same table
// serves both directions. The comparison is exact, case included: "WP" finds the short put, while
// "wp" or an empty text gives nullopt.
std::optional<LegKind> legKindOfCode(const QString& code) {
    for (int kind = int(LegKind::LongCall); kind <= int(LegKind::ShortUnderlying); ++kind)
        if (code == QLatin1String(textsOf(LegKind(kind)).code))
            return LegKind(kind);
    return std::nullopt;
}

// Lets the engine work out one leg's profit per unit at the ladder prices and returns a pointer
// into the engine's own array. The ladder must have been set up before, as computeLadder does, and
// the values last only until the same kind and set is calculated again, so the caller copies them
// at once. The quantity is not applied here.
const double* fillLegArray(const Leg& leg) {
    Tfrm99& e = *frm99;
    const double k = leg.strike, p = leg.premium;
    switch (leg.kind) {
    case LegKind::LongCall:
        // Two legs of the same option kind use separate arrays of the engine; assignArraySets
        // decides which leg takes the second.
        if (leg.secondSet) {
            e.CalcLongCallB(k, p);
            return std::data(e.LongCallProfitsB);
        }
        e.CalcLongCallA(k, p);
        return std::data(e.LongCallProfitsA);
    case LegKind::ShortCall:
        if (leg.secondSet) {
            e.CalcShortCallB(k, p);
            return std::data(e.ShortCallProfitsB);
        }
        e.CalcShortCallA(k, p);
        return std::data(e.ShortCallProfitsA);
    case LegKind::LongPut:
        if (leg.secondSet) {
            e.CalcLongPutB(k, p);
            return std::data(e.LongPutProfitsB);
        }
        e.CalcLongPutA(k, p);
        return std::data(e.LongPutProfitsA);
    case LegKind::ShortPut:
        if (leg.secondSet) {
            e.CalcShortPutB(k, p);
            return std::data(e.ShortPutProfitsB);
        }
        e.CalcShortPutA(k, p);
        return std::data(e.ShortPutProfitsA);
    // An underlying leg has no premium and no second set: its strike field carries the price that
    // is handed to the engine.
    case LegKind::LongUnderlying:
        e.CalcLongUnderlying(k);
        return std::data(e.LongUnderlyingProfits);
    case LegKind::ShortUnderlying:
        e.CalcShortUnderlying(k);
        return std::data(e.ShortUnderlyingProfits);
    }
    // Reached only by a value outside the kinds handled above.
    return nullptr;
}

// The profit per unit at one exact price, asked of the engine directly, so the price need not be a
// ladder point. These calls take the premium first and the strike second, the reverse of the Calc
// calls in fillLegArray; both are plain doubles, so a swap would compile unnoticed.
double legProfitAt(const Leg& leg, double price) {
    Tfrm99& e = *frm99;
    const double k = leg.strike, p = leg.premium;
    switch (leg.kind) {
    case LegKind::LongCall:
        return leg.secondSet ? e.LongCallProfitAtB(p, k, price) : e.LongCallProfitAt(p, k, price);
    case LegKind::ShortCall:
        return leg.secondSet ? e.ShortCallProfitAtB(p, k, price) : e.ShortCallProfitAt(p, k, price);
    case LegKind::LongPut:
        return leg.secondSet ? e.LongPutProfitAtB(p, k, price) : e.LongPutProfitAt(p, k, price);
    case LegKind::ShortPut:
        return leg.secondSet ? e.ShortPutProfitAtB(p, k, price) : e.ShortPutProfitAt(p, k, price);
    case LegKind::LongUnderlying:
        return e.LongUnderlyingProfitAt(k, price);
    case LegKind::ShortUnderlying:
        return e.ShortUnderlyingProfitAt(k, price);
    }
    return 0;
}

// Marks an option leg as second set when an earlier leg has the same kind. Long call, short call,
// long call gives false, false, true. Underlying legs stay false because the engine calls for them
// know one set, and a third leg of one kind shares the second set.
void assignArraySets(std::vector<Leg>& legs) {
    for (size_t i = 0; i < legs.size(); ++i) {
        // Cleared first, so that a list whose legs have changed keeps no mark from an earlier
        // call.
        legs[i].secondSet = false;
        for (size_t j = 0; j < i; ++j)
            if (legs[j].kind == legs[i].kind && isOption(legs[i].kind))
                legs[i].secondSet = true;
    }
}

// Weights the profit per unit of a leg with its quantity: 2 units at 3 and 1 unit at -1 give 5. A
// position without legs gives 0.
double positionProfitAt(const std::vector<Leg>& legs, double price) {
    double sum = 0;
    for (const Leg& leg : legs)
        sum += leg.quantity * legProfitAt(leg, price);
    return sum;
}

// Sets up the engine's ladder, takes a scaled copy of the profits of each leg, then adds them
// point by point. It throws NotComputableError when a result cannot be shown, before the caller
// has stored or drawn anything of it.
LadderProfits computeLadder(const Position& position, int interval) {
    LadderProfits ladder;
    // This comes before the step is read and before a leg array is filled, since the engine's
    // calculations are given only strike and premium and take the prices from the ladder set up
    // here.
    ladder.firstPrice = frm99->SetupPriceLadder(position.anchor, position.upper, interval);
    ladder.step = frm99->LadderStep;
    // The points lie evenly apart: a first price of 40 with a step of 2 gives 40, 42, 44 and so
    // on. SpreadShow works out the grid's header prices by the same formula.
    for (int i = 0; i < kLadderPoints; ++i)
        ladder.prices[i] = ladder.firstPrice + i * ladder.step;
    for (const Leg& leg : position.legs) {
        const double* perUnit = fillLegArray(leg);
        // Scaled into an array of its own, because the next leg may make the engine overwrite the
        // one perUnit points to.
        std::array<double, kLadderPoints> profits{};
        for (int i = 0; i < kLadderPoints; ++i)
            profits[i] = perUnit[i] * leg.quantity;
        ladder.legs.push_back(profits);
    }
    // The legs already carry their quantities here, so a plain sum is the position's profit.
    // Without legs the total is 0 at all points.
    for (int i = 0; i < kLadderPoints; ++i) {
        double sum = 0;
        for (const auto& leg : ladder.legs)
            sum += leg[i];
        ladder.total[i] = sum;
    }
    // Huge quantities, strikes or premiums give profits no grid, chart or slider box can show: the window
    // says so before it draws anything.
    for (const auto& values : ladder.legs)
        if (!std::all_of(values.begin(), values.end(), numtext::isShowable))
            throw NotComputableError();
    // The total needs its own test: legs that can each be shown may still add up to a figure that
    // cannot.
    if (!std::all_of(ladder.total.begin(), ladder.total.end(), numtext::isShowable))
        throw NotComputableError();
    return ladder;
}

// Gives a pointer into the table itself, valid as long as the table stays unchanged. The first
// entry wins when a code occurs twice, and an unknown code gives null.
const Variant* findVariant(const std::vector<Variant>& table, const QString& code) {
    for (const Variant& variant : table)
        if (variant.code == code)
            return &variant;
    return nullptr;
}

// The refusing steps stand before ClearCharts, so a refused input leaves the drawing untouched.
// Ladder precedes DrawLines and FillGrid, which read its result, and SliderRange precedes
// SliderView, which reads the slider's value after the new range has limited it.
Steps defaultCalcSteps() {
    return {Step::ReadInterval, Step::Validate,     Step::CheckStrikes, Step::Prepare,   Step::ClearCharts,
            Step::KeyFigures,   Step::Ladder,       Step::DrawLines,    Step::FillGrid,  Step::EnableSliderBox,
            Step::WriteMemo,    Step::EnableSlider, Step::SliderRange,  Step::SliderView};
}

// The calculation's order with two additions: RefuseEmpty stops before the charts are cleared when
// there is no leg to print, and Stage comes after grid and memo are filled because it prints both.
// EnableSlider stands last, so it is reached only after the preview.
Steps defaultReportSteps() {
    return {Step::ReadInterval, Step::Validate,    Step::CheckStrikes,    Step::Prepare,
            Step::RefuseEmpty,  Step::ClearCharts, Step::KeyFigures,      Step::Ladder,
            Step::DrawLines,    Step::FillGrid,    Step::EnableSliderBox, Step::WriteMemo,
            Step::SliderRange,  Step::SliderView,  Step::Stage,           Step::EnableSlider};
}

// A slider step recalculates and redraws but leaves grid, memo and slider range alone. ReadInputs
// stops it before ClearCharts when there is no leg, and CursorLines follows Ladder because the
// cursor spans the computed values.
Steps defaultSliderSteps() {
    return {Step::ReadInterval, Step::CheckStrikes, Step::ReadInputs,  Step::ClearCharts, Step::KeyFigures,
            Step::Ladder,       Step::DrawLines,    Step::CursorLines, Step::SliderValues};
}

double trimmedValue(const QLineEdit* edit) {
    return numtext::toFloat(edit->text().trimmed());
}

QString twoDecimals(double value) {
    return numtext::formatFloat(QStringLiteral("0.00"), value);
}

// An empty pattern in the setup means the general number form; the format fields of AnalyserSetup
// passed here all follow this rule.
QString formatted(const QString& pattern, double value) {
    return pattern.isEmpty() ? numtext::general(value) : numtext::formatFloat(pattern, value);
}

namespace {

// The decimals a figure worked out from the legs can have.
int figureDecimals(const std::vector<Leg>& legs) {
    // Two decimals are the base, and the decimals of the quantity are added, since multiplying
    // adds them up. Quantity 3 keeps 2 decimals; quantity 0.25 has 2 of its own and gives 4; a
    // quantity written with an exponent goes to the limit of 15.
    int decimals = 2;
    for (const Leg& leg : legs) {
        const QString text = numtext::general(leg.quantity);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        // A quantity too small for plain decimals allows every digit a double holds.
        const int own = text.contains(QLatin1Char('e')) ? 15 : (point < 0 ? 0 : int(text.size() - point - 1));
        // The leg with the most decimals decides for the whole position, so the total is not
        // rounded more coarsely than its parts.
        decimals = std::max(decimals, std::min(2 + own, 15));
    }
    return decimals;
}

} // namespace

// Without a pattern the value is rounded to the decimals the legs can produce before it becomes
// text, which removes the noise of binary fractions: 0.1 + 0.2, held as 0.30000000000000004, is
// shown as 0.3. With a pattern, the pattern alone decides and the position plays no part.
QString profitText(const QString& pattern, double value, const Position& position) {
    if (!pattern.isEmpty())
        return numtext::formatFloat(pattern, value);
    return numtext::general(numtext::roundHalfAway(value, figureDecimals(position.legs)));
}

// The order of the checks decides which blank input is reported. The focus moves to that edit as a
// side effect, and an empty result means that all of them are filled; blanks alone count as empty.
QString firstBlank(const std::vector<BlankCheck>& checks) {
    for (const BlankCheck& check : checks) {
        if (check.edit->text().trimmed().isEmpty()) {
            check.edit->setFocus();
            return check.message;
        }
    }
    return {};
}

} // namespace analyser

using namespace analyser;

namespace {
// The floor of the memo in its normal state and also the lower limit FitEnlargedMemo clamps to.
const int kMemoLeastHeight = 60;
// The height a window has on the smallest screen it is made for (1024x768), below its title bar: no state of
// its buttons may ask for more.
const int kScreenRoomHeight = 768 - 30;
const int kQuoteLineLeastWidth = 273; // the quote line over the title strip, as designed

// A box of the slider box: as wide as the figure it shows, however narrow the window.
QLineEdit* figureBox(QWidget* parent, const QString& name) {
    QLineEdit* box = ui::namedEdit(parent, name);
    ui::showFiguresWhole(box);
    return box;
}

// The design caption of the slider box's row n: "交易一" .. "交易四".
QString sliderRowWord(int n) {
    static const char* const numbers[] = {"一", "二", "三", "四"};
    // Rows count from 1, and the words repeat after four: row 5 would read "交易一" again.
    return QStringLiteral("交易") + QString::fromUtf8(numbers[(n - 1) % 4]);
}
} // namespace

// ---- Furniture ----

StrategyAnalyser::StrategyAnalyser(const AnalyserSetup& setup, QWidget* owner) : QDialog(owner), setup_(setup) {
    // The order of building matters. The title strip exists before the quote line that may lie on
    // it, TrackBar1 before the slider box that takes it in, and the charts before the grid row
    // that asks whether there are any. Signals are connected after the widgets have their first
    // values, so building runs none of the handlers.
    setObjectName(setup_.objectName);
    setWindowTitle(setup_.caption);
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 0, 4, 4);
    root->setSpacing(4);
    txtTitle = ui::makeTitleStrip(setup_.title, this);
    root->addWidget(txtTitle);
    buildQuoteLine(root);

    // Inputs at the left, the memo (and the slider box) at the right; charts and grid below. With pages, the
    // inputs and the memo are the first page and the results the last.
    QVBoxLayout* inputsColumn = root;
    // Without pages both columns are the window's own layout, and inputs and results simply follow
    // one another in it.
    QVBoxLayout* resultsColumn = root;
    if (!setup_.pageNames.isEmpty()) {
        PageControl1 = new QTabWidget(this);
        PageControl1->setObjectName(QStringLiteral("PageControl1"));
        for (int n = 0; n < setup_.pageNames.size(); ++n) {
            auto* page = new QWidget(PageControl1);
            page->setObjectName(setup_.pageNames[n]);
            auto* layout = new QVBoxLayout(page);
            layout->setContentsMargins(2, 2, 2, 2);
            PageControl1->addTab(page, n < setup_.pageCaptions.size() ? setup_.pageCaptions[n] : QString());
        }
        root->addWidget(PageControl1, 1);
        // The casts hold because the loop above gives each page a QVBoxLayout. With a single page,
        // first and last are the same page and share one column.
        inputsColumn = static_cast<QVBoxLayout*>(Page(1)->layout());
        resultsColumn = static_cast<QVBoxLayout*>(Page(PageControl1->count())->layout());
    }

    upperArea_ = new QWidget(this);
    auto* upper = new QHBoxLayout(upperArea_);
    upper->setContentsMargins(0, 0, 0, 0);
    inputArea_ = new QVBoxLayout;
    upper->addLayout(inputArea_, 0);
    auto* rightColumn = new QVBoxLayout;
    // Kept because FitEnlargedMemo measures how much of this column's least height is not the
    // memo's.
    sideArea_ = rightColumn;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(setup_.memoReadOnly);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(ui::mappedFamily(QStringLiteral("標楷體")));
    memoFont.setPixelSize(16);
    Memo1->setFont(memoFont);
    Memo1->setMinimumHeight(kMemoLeastHeight);
    // The memo takes the height its column has beside the inputs; the charts below take the rest.
    Memo1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    Memo1->setVisible(!setup_.memoHidden);

    // Made without a parent: it goes either into the slider box or straight under the charts, and
    // the layout that takes it gives it its parent.
    TrackBar1 = new QSlider(Qt::Horizontal);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setTickPosition(QSlider::NoTicks);
    // A provisional range; the first SliderRange step replaces it with the limits of the computed
    // ladder.
    TrackBar1->setRange(0, 10);
    TrackBar1->setValue(0);
    TrackBar1->setEnabled(false);
    SliderBox = buildSliderBox();
    if (SliderBox && !PageControl1 && setup_.memoBesideSliderBox) {
        // The memo shown beside the slider box, as high as it: the charts and the grid below keep their room.
        auto* row = new QHBoxLayout;
        row->addWidget(SliderBox, 1);
        row->addWidget(Memo1, 1);
        rightColumn->addLayout(row, 1);
    } else {
        rightColumn->addWidget(Memo1, 1);
        if (SliderBox) {
            if (PageControl1)
                resultsColumn->addWidget(SliderBox, 0);
            else
                rightColumn->addWidget(SliderBox, 0);
        }
    }
    upper->addLayout(rightColumn, 1);
    inputsColumn->addWidget(upperArea_, 0);

    buildCharts(resultsColumn);
    // A window without slider box still has the price slider, on its own between charts and grid.
    if (!SliderBox)
        resultsColumn->addWidget(TrackBar1);
    buildGridRow(resultsColumn);
    // The button panel goes to the window's own layout, not to a page, so it stays in sight
    // whichever page is open.
    buildPanel(root);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(ReportButton, &QPushButton::clicked, this, [this] { PrintReport(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(btnGrid1B, &QPushButton::clicked, this, [this] { btnGrid1BClick(); });
    connect(btnGrid1S, &QPushButton::clicked, this, [this] { btnGrid1SClick(); });
    // The optional buttons are created in pairs by buildPanel, so testing the first of a pair is
    // enough for both.
    if (btnEnlarge) {
        connect(btnEnlarge, &QPushButton::clicked, this, [this] { btnEnlargeClick(); });
        connect(btnShrink, &QPushButton::clicked, this, [this] { btnShrinkClick(); });
    }
    if (btnOpenMemo) {
        connect(btnOpenMemo, &QPushButton::clicked, this, [this] { btnOpenMemoClick(); });
        connect(btnCloseMemo, &QPushButton::clicked, this, [this] { btnCloseMemoClick(); });
    }
    if (Button1) {
        connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
        connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    }
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });

    ui::disableAutoDefault(this);
    if (setup_.enterFromAnyControl)
        ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
    else
        btnGrid1S->installEventFilter(this); // Enter moves on from the narrow button alone
}

// Leaves txtOpMsg unset when the setup wants no quote line; SetTabOrder and eventFilter allow for
// that. On the title strip the edit has no layout, so fitQuoteLine places it by hand whenever its
// text or the strip's size changes.
void StrategyAnalyser::buildQuoteLine(QVBoxLayout* root) {
    if (!setup_.quoteLine)
        return;
    if (setup_.quoteLineOverTitle) {
        // Over the left end of the title strip, without a border, in the window's plain font (not the strip's
        // large Kai), as wide as the quote it shows; the title centres in the rest of the strip.
        txtOpMsg = ui::namedEdit(txtTitle, QStringLiteral("txtOpMsg"));
        txtOpMsg->setFrame(false);
        txtOpMsg->setFont(font());
        txtOpMsg->setGeometry(0, 2, kQuoteLineLeastWidth, 21);
        connect(txtOpMsg, &QLineEdit::textChanged, this, [this] { fitQuoteLine(); });
        // eventFilter watches the strip for a new size, because the widest the quote may become
        // depends on the strip's width.
        txtTitle->installEventFilter(this);
    } else {
        txtOpMsg = ui::namedEdit(this, QStringLiteral("txtOpMsg"));
        root->addWidget(txtOpMsg);
    }
    txtOpMsg->setReadOnly(true);
    txtOpMsg->setStyleSheet(setup_.quoteLineStyle);
}

// Lays out price and slider in row 0 and one row per leg below it, with label and box side by side
// in three pairs. ShowSliderValues finds the leg boxes and labels again by the object names given
// here, so the names must be changed in both places together. Without legs, and unless the setup
// asks for the box anyway, there is none and SliderBox is null.
QGroupBox* StrategyAnalyser::buildSliderBox() {
    if (setup_.sliderLegs <= 0 && !setup_.sliderBoxWithoutLegs)
        return nullptr;
    auto* box = new QGroupBox(QStringLiteral("動態數值"), this);
    box->setObjectName(setup_.sliderBoxName);
    // Disabled until a calculation reaches the EnableSliderBox step, so no figure can be asked for
    // before there is a position.
    box->setEnabled(false);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setVerticalSpacing(2);
    grid->addWidget(ui::namedLabel(box, setup_.priceLabelName, QStringLiteral("標的物價格")), 0, 0);
    txtStk = figureBox(box, QStringLiteral("txtStk"));
    txtStk->setStyleSheet(QStringLiteral("background: aqua;"));
    grid->addWidget(txtStk, 0, 1);
    grid->addWidget(TrackBar1, 0, 2, 1, 4);
    for (int n = 1; n <= setup_.sliderLegs; ++n) {
        const QString word = sliderRowWord(n);
        grid->addWidget(ui::namedLabel(box, QStringLiteral("lbOp%1").arg(n), word), n, 0);
        grid->addWidget(figureBox(box, QStringLiteral("txtPt%1").arg(n)), n, 1);
        // Pushed in row order, so entry n - 1 belongs to row n, as ShowSliderValues expects. A
        // list of names that is too short gives an empty object name.
        quantityLabels_.push_back(ui::namedLabel(box, setup_.quantityLabelNames.value(n - 1), QStringLiteral("數量")));
        grid->addWidget(quantityLabels_.back(), n, 2);
        grid->addWidget(figureBox(box, QStringLiteral("txtDNum%1").arg(n)), n, 3);
        grid->addWidget(ui::namedLabel(box, QStringLiteral("lbTOp%1").arg(n), word + QStringLiteral("獲利")), n, 4);
        grid->addWidget(figureBox(box, QStringLiteral("txtTPt%1").arg(n)), n, 5);
    }
    // The total below the leg rows, or beside the slider when there are none.
    const bool besideSlider = setup_.sliderLegs <= 0;
    // With 2 leg rows the total stands in row 3, columns 4 and 5, under the leg profits. Without
    // leg rows it stands in row 0, columns 6 and 7, just right of the slider, which fills columns
    // 2 to 5.
    const int totalRow = besideSlider ? 0 : setup_.sliderLegs + 1;
    const int totalColumn = besideSlider ? 6 : 4;
    grid->addWidget(ui::namedLabel(box, setup_.totalLabelName, QStringLiteral("總獲利")), totalRow, totalColumn);
    txtTPt = figureBox(box, QStringLiteral("txtTPt"));
    txtTPt->setStyleSheet(QStringLiteral("background: aqua;"));
    grid->addWidget(txtTPt, totalRow, totalColumn + 1);
    return box;
}

// Numbers the charts from 1: first the leg charts, then the position chart, so 2 leg charts and a
// position chart make it Chart3. The order in charts_ is the numbering that Chart(), the titles
// and the printed charts go by. Without charts chartArea_ stays null, which tells buildGridRow to
// give the grid the room.
void StrategyAnalyser::buildCharts(QVBoxLayout* resultsColumn) {
    const int chartCount = setup_.legCharts + (setup_.positionChart ? 1 : 0);
    if (chartCount == 0)
        return;
    // One row: the leg charts, then the position chart, each group in its box where the window has one.
    chartArea_ = new QGridLayout;
    int column = 0;
    // Appends to the single row; the column counter is shared by reference, so boxes and unboxed
    // charts line up in the order they are made.
    auto place = [this, &column](QWidget* widget, int stretch) {
        chartArea_->addWidget(widget, 0, column);
        chartArea_->setColumnStretch(column++, stretch);
    };
    // Gives null for an empty name, and the charts of that group then go straight into the row.
    // The leg box gets a stretch equal to its number of charts against 1 for the position box, so
    // the charts share the width about equally.
    auto makeBox = [this, &place](const QString& name, const QString& caption, int stretch) -> QGroupBox* {
        if (name.isEmpty())
            return nullptr;
        auto* box = new QGroupBox(caption, this);
        box->setObjectName(name);
        new QGridLayout(box); // one row of charts; a window may wrap them
        box->layout()->setContentsMargins(2, 2, 2, 2);
        place(box, stretch);
        return box;
    };
    for (int n = 1; n <= chartCount; ++n) {
        if (n == 1 && setup_.legCharts > 0)
            LegChartBox = makeBox(setup_.legChartBoxName, QStringLiteral("交易方式"), setup_.legCharts);
        const bool legChart = n <= setup_.legCharts;
        if (!legChart)
            PositionChartBox = makeBox(setup_.positionChartBoxName, QStringLiteral("部位損益"), 1);
        QGroupBox* box = legChart ? LegChartBox : PositionChartBox;
        auto* chart = new LineChart(box ? static_cast<QWidget*>(box) : this);
        // Series 0 is the profit line and series 1 the cursor line. Both are addressed by index
        // from here on, so the order of these two calls counts.
        chart->AddSeries(QString(), LineChart::Red);
        chart->AddSeries(QString(), LineChart::Green);
        chart->SetTitle(QStringLiteral("TChart"));
        chart->setObjectName(QStringLiteral("Chart%1").arg(n));
        chart->setFocusPolicy(Qt::NoFocus); // a picture: Tab and Enter pass it by
        if (box)
            static_cast<QGridLayout*>(box->layout())->addWidget(chart, 0, legChart ? n - 1 : 0);
        else
            place(chart, 1);
        charts_.push_back(chart);
    }
    resultsColumn->addLayout(chartArea_, 1);
}

void StrategyAnalyser::buildGridRow(QVBoxLayout* column) {
    auto* gridRow = new QHBoxLayout;
    Grid1 = new Spread(this);
    Grid1->setObjectName(setup_.gridName);
    // Beside charts the grid keeps the height of its rows, the total row in sight, and the charts take the
    // rest; a window without charts gives the grid all the room below its inputs.
    const bool besideCharts = chartArea_ != nullptr;
    if (besideCharts)
        Grid1->SetHeightToRows(true);
    else
        Grid1->setMinimumHeight(120);
    gridRow->addWidget(Grid1, 1);
    auto* sizeButtons = new QVBoxLayout;
    btnGrid1B = ui::namedButton(this, QStringLiteral("btnGrid1B"), QStringLiteral("大"));
    btnGrid1S = ui::namedButton(this, QStringLiteral("btnGrid1S"), QStringLiteral("小"));
    btnGrid1B->setFixedWidth(24);
    btnGrid1S->setFixedWidth(24);
    sizeButtons->addWidget(btnGrid1B);
    sizeButtons->addStretch(1);
    sizeButtons->addWidget(btnGrid1S);
    gridRow->addLayout(sizeButtons);
    column->addLayout(gridRow, besideCharts ? 0 : 1);
}

// Buttons the setup does not ask for are never made, and their pointers are tested before use
// elsewhere. The slider and txtRgs both start at 1, so they tell the same interval from the
// beginning.
void StrategyAnalyser::buildPanel(QVBoxLayout* root) {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(2, 2, 2, 2);
    btnOk = ui::namedButton(Panel1, QStringLiteral("btnOk"), QStringLiteral("確定"));
    ReportButton = ui::namedButton(Panel1, setup_.reportButtonName, QStringLiteral("報表列印"));
    Button3 = ui::namedButton(Panel1, QStringLiteral("Button3"), QStringLiteral("離開"));
    panel->addWidget(btnOk);
    panel->addWidget(ReportButton);
    panel->addWidget(Button3);
    switch (setup_.memoButtons) {
    case AnalyserSetup::MemoButtons::None:
        break;
    case AnalyserSetup::MemoButtons::Size:
        btnEnlarge = ui::namedButton(Panel1, QStringLiteral("btnEnlarge"), QStringLiteral("放大說明"));
        btnShrink = ui::namedButton(Panel1, QStringLiteral("btnShrink"), QStringLiteral("縮小說明"));
        // The enabled state of the shrink button also records whether the memo is enlarged:
        // FitEnlargedMemo goes by it.
        btnShrink->setEnabled(false);
        panel->addWidget(btnEnlarge);
        panel->addWidget(btnShrink);
        break;
    case AnalyserSetup::MemoButtons::ShowHide:
        btnOpenMemo = ui::namedButton(Panel1, QStringLiteral("btnOpenMemo"), QStringLiteral("顯示說明"));
        btnCloseMemo = ui::namedButton(Panel1, QStringLiteral("btnCloseMemo"), QStringLiteral("關閉說明"));
        // One of the pair is enabled at a time, starting from the memo's visibility at opening and
        // swapped by the two handlers.
        btnOpenMemo->setEnabled(setup_.memoHidden);
        btnCloseMemo->setEnabled(!setup_.memoHidden);
        panel->addWidget(btnOpenMemo);
        panel->addWidget(btnCloseMemo);
        break;
    }
    if (setup_.chartSizeButtons) {
        Button1 = ui::namedButton(Panel1, QStringLiteral("Button1"), QStringLiteral("放大圖形"));
        Button2 = ui::namedButton(Panel1, QStringLiteral("Button2"), QStringLiteral("縮小圖形"));
        panel->addWidget(Button1);
        panel->addWidget(Button2);
    }
    panel->addStretch(1);
    panel->addWidget(ui::namedLabel(Panel1, setup_.intervalLabelName, QStringLiteral("間格單位")));
    TrackBar2 = new QSlider(Qt::Horizontal, Panel1);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setRange(1, setup_.intervalMaximum);
    TrackBar2->setValue(1);
    TrackBar2->setTickPosition(QSlider::TicksBelow);
    TrackBar2->setTickInterval(1);
    TrackBar2->setMinimumWidth(200);
    panel->addWidget(TrackBar2);
    txtRgs = ui::namedEdit(Panel1, QStringLiteral("txtRgs"));
    txtRgs->setText(QStringLiteral("1"));
    txtRgs->setFixedWidth(60);
    panel->addWidget(txtRgs);
    root->addWidget(Panel1);
}

// Counts from 1 and gives null for a number outside the charts this window has.
LineChart* StrategyAnalyser::Chart(int number) const {
    return number >= 1 && number <= int(charts_.size()) ? charts_[number - 1] : nullptr;
}

// Counts from 1 like Chart(), and gives null for a window without pages too.
QWidget* StrategyAnalyser::Page(int number) const {
    return PageControl1 && number >= 1 && number <= PageControl1->count() ? PageControl1->widget(number - 1) : nullptr;
}

// Looked up anew at each call, so a changed VariantCode takes effect at once. Null when the code
// is not in the setup's table, which the callers here test for.
const Variant* StrategyAnalyser::CurrentVariant() const {
    return findVariant(setup_.variants, VariantCode);
}

void StrategyAnalyser::AddNumericEdit(QLineEdit* edit) {
    fm098->FilterNumericEdit(edit);
}

// Builds one list, the window's own inputs first, and links it pair by pair. Optional widgets may
// be null in the list until they are removed, so the fixed order can be written down once for all
// windows.
void StrategyAnalyser::SetTabOrder(const std::vector<QWidget*>& inputs) {
    std::vector<QWidget*> order = inputs;
    for (QWidget* w :
         {static_cast<QWidget*>(btnOk), static_cast<QWidget*>(ReportButton), static_cast<QWidget*>(Button3),
          static_cast<QWidget*>(btnEnlarge), static_cast<QWidget*>(btnShrink), static_cast<QWidget*>(btnOpenMemo),
          static_cast<QWidget*>(btnCloseMemo), static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
          static_cast<QWidget*>(TrackBar2), static_cast<QWidget*>(txtRgs)})
        order.push_back(w);
    if (SliderBox)
        for (QWidget* w : SliderBox->findChildren<QWidget*>())
            if (w->focusPolicy() & Qt::TabFocus)
                order.push_back(w);
    for (QWidget* w : {static_cast<QWidget*>(btnGrid1B), static_cast<QWidget*>(btnGrid1S), static_cast<QWidget*>(Grid1),
                       static_cast<QWidget*>(Memo1), static_cast<QWidget*>(txtOpMsg)})
        order.push_back(w);
    // The nulls go out before linking, so the neighbours of an absent widget are joined directly
    // to each other.
    order.erase(std::remove(order.begin(), order.end(), nullptr), order.end());
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// For a setup with activateEveryTime the activation work is done after the dialog has closed and
// before the result is returned, so the caller already finds the window refreshed.
int StrategyAnalyser::RunModal(QDialog& dialog) {
    const int result = ui::execModal(dialog);
    if (setup_.activateEveryTime)
        FormActivate();
    return result;
}

// Says nothing while quiet_ is set, the flag followSlider hands to ui::sliderStep, so a moved
// slider raises no message box at each step. The activation work is skipped then as well.
void StrategyAnalyser::ShowMessage(const QString& text) {
    if (quiet_)
        return;
    ui::showMessage(text);
    if (setup_.activateEveryTime)
        FormActivate();
}

// ---- Flows ----

int StrategyAnalyser::readInterval() const {
    return ui::readInterval(txtRgs);
}

// Runs the steps in order and stops at the first that returns false. A refusal and an exception
// are undone alike by putBack, but the exception goes on to the caller. The price matters to a
// slider flow; the other flows read it from the slider in SliderView.
bool StrategyAnalyser::RunFlow(const Steps& steps, Purpose purpose, double price) {
    flow_ = Flow{};
    flow_.purpose = purpose;
    flow_.price = price;
    // A flow that stops leaves no figure of its own in the inputs it wrote.
    std::vector<std::pair<QLineEdit*, QString>> written;
    // Texts and titles are noted before the first step, since later steps may overwrite them.
    for (QLineEdit* edit : CalculatedInputs())
        written.emplace_back(edit, edit->text());
    // Nor a title of its own over the charts.
    QStringList titles;
    for (LineChart* chart : charts_)
        titles << chart->Title();
    // Nor does it leave the charts without the lines the grid and the box still tell: the position last drawn is
    // drawn again (before the first one, the charts and the box stay empty). A slider does so itself, at the
    // slider's price.
    const auto putBack = [this, &written, &titles] {
        for (const auto& [edit, text] : written)
            edit->setText(text);
        // The inputs are put back for a slider too, but the drawing is left to followSlider, which
        // knows the price to show it at.
        if (servesSlider())
            return;
        // ShowDrawnPositionAt replaces flow_, so it comes last and returns at once. If the charts
        // were not cleared, their lines still stand and only the titles need putting back.
        if (flow_.chartsCleared && drawn_) {
            ShowDrawnPositionAt(TrackBar1->value());
            return;
        }
        for (int n = 1; n <= ChartCount() && n <= titles.size(); ++n)
            setChartTitle(n, titles[n - 1], false);
    };
    try {
        for (Step step : steps) {
            if (!RunStep(step)) {
                putBack();
                return false;
            }
        }
    } catch (...) {
        putBack();
        throw;
    }
    return true;
}

// Carries out one step and returns false when the flow must end there. What steps pass to one
// another lies in flow_ and lastLadder_, so a step relies on the earlier ones in the list having
// filled them.
bool StrategyAnalyser::RunStep(Step step) {
    const bool withReport = flow_.purpose == Purpose::Report;
    switch (step) {
    case Step::ReadInterval: {
        // An interval below 1 is refused before anything changes; a text that is no whole number raises the
        // conversion error.
        const QString refusal = ui::intervalRefusal(txtRgs);
        if (!refusal.isEmpty()) {
            ShowMessage(refusal);
            return false;
        }
        flow_.interval = readInterval();
        return true;
    }
    // FindBlank only notes the message and StopOnBlank shows it, so a step list may place other
    // steps between the two; Validate runs both in a row. ValidateInputs must therefore return its
    // text, not show it.
    case Step::FindBlank:
        flow_.blank = ValidateInputs();
        return true;
    case Step::StopOnBlank:
        if (flow_.blank.isEmpty())
            return true;
        ShowMessage(flow_.blank);
        return false;
    case Step::Validate:
        return RunStep(Step::FindBlank) && RunStep(Step::StopOnBlank);
    case Step::CheckStrikes:
        return CheckStrikeOrder();
    case Step::Prepare:
        return PrepareInputs();
    case Step::ReadInputs:
        // Inputs that give no leg (nothing ticked) give a slider nothing to show.
        return !CurrentPosition().legs.empty() || !servesSlider();
    // The mark tells RunFlow that a stop from here on must draw the old position again and not
    // just restore the titles.
    case Step::ClearCharts:
        clearCharts(withReport);
        flow_.chartsCleared = true;
        return true;
    case Step::ClearProfitLines:
        clearProfitLines(withReport);
        return true;
    case Step::KeyFigures:
        CalcKeyFigures();
        return true;
    // A slider flow ends here when there is no leg, while a calculation goes on with an empty
    // position so that the later steps can empty the grid and the titles.
    case Step::Ladder:
        computeLadderStep();
        return !flow_.position.legs.empty() || !servesSlider();
    case Step::DrawLines: {
        // The key figures may have been computed after the ladder: the key points are read again.
        Position now = CurrentPosition();
        flow_.position.keyPoints = now.keyPoints;
        flow_.position.chartCodes = now.chartCodes;
        drawProfitLines(flow_.position, withReport);
        // Titles are set for the whole window first and then taken from charts that got no line.
        // The drawing is recorded after both, so that it holds the titles as they finally stand.
        titleCharts(flow_.position, withReport);
        untitleEmptyCharts(withReport);
        recordDrawing();
        return true;
    }
    case Step::FillGrid:
        fillGrid(flow_.position, withReport);
        return true;
    case Step::EnableSliderBox:
        enableSliderBox();
        return true;
    case Step::WriteMemo:
        WriteMemo();
        // The explanation opens at its first line: the break-evens and the maximum come first.
        Memo1->moveCursor(QTextCursor::Start);
        Memo1->ensureCursorVisible();
        return true;
    case Step::EnableSlider:
        TrackBar1->setEnabled(true);
        return true;
    case Step::SliderRange:
        // A calculation shows the moved position itself (SliderView), once its position is complete.
        setPriceSliderRange(flow_.purpose != Purpose::Slider);
        return true;
    case Step::SliderView:
        // Read after SliderRange, which may have moved the slider: a value of 0 becomes 40 when
        // the new range is 40 to 60. The green series is cleared first, or the cursor of the
        // former price would stay on the chart.
        flow_.price = TrackBar1->value();
        for (LineChart* chart : charts_)
            chart->Series(1).Clear();
        return RunStep(Step::CursorLines) && RunStep(Step::SliderValues);
    case Step::RefuseEmpty:
        if (!CurrentPosition().legs.empty())
            return true;
        ShowMessage(QString::fromUtf8(kNothingToPrint));
        return false;
    case Step::Stage:
        stageAndPreview(ReportWord() + setup_.reportTitleTail);
        return true;
    case Step::CursorLines:
        drawCursorLines(flow_.price);
        return true;
    case Step::SliderValues:
        ShowSliderValues(flow_.price, flow_.position);
        return true;
    // Has no action at this level; the flow simply goes on.
    case Step::Own:
        break;
    }
    return true;
}

bool StrategyAnalyser::CalcStrategy() {
    return RunFlow(setup_.calcSteps, Purpose::Screen);
}

bool StrategyAnalyser::PrintReport() {
    return RunFlow(setup_.reportSteps, Purpose::Report);
}

// Passes the price along in flow_, where CursorLines and SliderValues find it. The Slider purpose
// also changes shared steps: ReadInputs and Ladder end the flow when there is no leg.
bool StrategyAnalyser::ShowDynamicValues(double price) {
    return RunFlow(setup_.sliderSteps, Purpose::Slider, price);
}

// Runs as an ordinary screen calculation with the Screen purpose, which is why servesSlider must
// look at intervalSlider_ as well.
bool StrategyAnalyser::IntervalCalculation() {
    return CalcStrategy();
}

// Keeps one snapshot of the position, so that the later steps work on the same legs. If
// computeLadder throws, lastLadder_ still has its former content, because the assignment comes
// after the calculation.
void StrategyAnalyser::computeLadderStep() {
    flow_.position = CurrentPosition();
    // No case: the engine keeps the ladder it has.
    lastLadder_ = flow_.position.legs.empty() ? LadderProfits{} : computeLadder(flow_.position, flow_.interval);
}

// A negative count in the position means the setup's own number. The result never exceeds the
// charts that exist: 3 wanted in a window of 2 gives 2.
int StrategyAnalyser::legChartsOf(const Position& position) const {
    const int count = position.legCharts >= 0 ? position.legCharts : setup_.legCharts;
    return std::min(count, ChartCount());
}

// Gives the chart number of the total, or 0 for no chart. The position may name a chart itself,
// where 0 means none and a number beyond the window's charts also becomes 0; a negative value
// leaves it to the setup, which puts the total after the leg charts.
int StrategyAnalyser::positionChartOf(const Position& position) const {
    if (position.positionChart >= 0)
        return position.positionChart <= ChartCount() ? position.positionChart : 0;
    return setup_.positionChart ? setup_.legCharts + 1 : 0;
}

void StrategyAnalyser::drawProfitLines(const Position& position, bool withReport) {
    if (position.legs.empty())
        return;
    const LadderProfits& ladder = lastLadder_;
    // Each leg on its chart, the total on the position chart with the exact key points in place of the first
    // ladder point at or above the first key price.
    const int legCharts = legChartsOf(position);
    for (int leg = 0; leg < legCharts && leg < int(ladder.legs.size()); ++leg)
        for (int i = 0; i < kLadderPoints; ++i)
            addProfitPoint(leg + 1, ladder.prices[i], ladder.legs[leg][i], withReport);
    if (const int chart = positionChartOf(position)) {
        // With ladder prices 40, 42, 44, 46 and one key price of 43, the line runs through 40, 42,
        // 43 and 46: the key point takes the place of 44. Several key points go in together, in
        // their list order, at that one place. Without key points the flag starts as true and the
        // plain ladder is drawn.
        bool placed = position.keyPoints.empty();
        for (int i = 0; i < kLadderPoints; ++i) {
            if (!placed && ladder.prices[i] >= position.keyPoints.front().price) {
                for (const KeyPoint& key : position.keyPoints)
                    addProfitPoint(chart, key.price, key.value, withReport, true);
                placed = true;
            } else {
                addProfitPoint(chart, ladder.prices[i], ladder.total[i], withReport);
            }
        }
    }
}

// Codes given by the position go before those of the chosen variant. With neither, the list is
// empty and the titles stay as they are.
void StrategyAnalyser::titleCharts(const Position& position, bool withReport) {
    if (position.legs.empty())
        return;
    QStringList codes = position.chartCodes;
    if (codes.isEmpty())
        if (const Variant* variant = CurrentVariant())
            codes = variant->chartCodes;
    setChartTitles(codes, withReport);
}

// Copies position, ladder and titles together, so that ShowDrawnPositionAt can rebuild the charts
// without reading the inputs, which may have changed since. Slider views pass through here too and
// renew the record.
void StrategyAnalyser::recordDrawing() {
    Drawing drawing{flow_.position, lastLadder_, {}};
    for (LineChart* chart : charts_)
        drawing.titles << chart->Title();
    drawn_ = drawing;
}

void StrategyAnalyser::drawCursorLines(double price) {
    const LadderProfits& ladder = lastLadder_;
    const Position& position = flow_.position;
    if (position.legs.empty())
        return;
    // A vertical segment at the price spanning each drawn curve.
    const int legCharts = legChartsOf(position);
    for (int leg = 0; leg < legCharts && leg < int(ladder.legs.size()); ++leg) {
        addCursorPoint(leg + 1, price, ladder.legs[leg][0]);
        addCursorPoint(leg + 1, price, ladder.legs[leg][kLadderPoints - 1]);
    }
    if (const int chart = positionChartOf(position)) {
        // The total may peak between the ends of the ladder, so by default its lowest and highest
        // points bound the cursor. Totals of -2, 3, -2 give a segment from -2 to 3, whereas the
        // ends alone would give one without length.
        if (setup_.cursorFromLadderEnds) {
            addCursorPoint(chart, price, ladder.total[0]);
            addCursorPoint(chart, price, ladder.total[kLadderPoints - 1]);
        } else {
            const auto [lowest, highest] = std::minmax_element(ladder.total.begin(), ladder.total.end());
            addCursorPoint(chart, price, *lowest);
            addCursorPoint(chart, price, *highest);
        }
    }
}

// Series 0 is the test, so a chart that has only a cursor line loses its title as well.
void StrategyAnalyser::untitleEmptyCharts(bool withReport) {
    for (int n = 1; n <= ChartCount(); ++n)
        if (Chart(n)->Series(0).Count() == 0)
            setChartTitle(n, QString(), withReport);
}

// Turns position and ladder into texts: for a leg an optional premium row and a profit row, then
// the total. Labels and rows are pushed in step, because SpreadShow pairs them by index. The
// report's own profit pattern is used only for a report and only when the setup has one.
StrategyAnalyser::GridFill StrategyAnalyser::GridRows(const Position& position, const LadderProfits& ladder,
                                                      bool forReport) {
    const QString profitPattern =
        forReport && !setup_.reportProfitFormat.isEmpty() ? setup_.reportProfitFormat : setup_.profitFormat;
    GridFill fill;
    auto profitTexts = [&](const std::array<double, kLadderPoints>& values) {
        QStringList texts;
        for (double v : values)
            texts << profitText(profitPattern, v, position);
        return texts;
    };
    for (size_t l = 0; l < position.legs.size() && l < ladder.legs.size(); ++l) {
        const Leg& leg = position.legs[l];
        if (setup_.premiumRows && isOption(leg.kind)) {
            // The premium does not depend on the price, so one text fills the whole row. A bought
            // leg with premium 2.5 and quantity 2 shows -5 in each column, a sold one 5.
            const double premium = leg.premium * leg.quantity;
            fill.labels << premiumRowLabel(leg.kind);
            fill.rows.push_back(
                QStringList(kLadderPoints, formatted(setup_.premiumFormat, isBought(leg.kind) ? -premium : premium)));
        }
        fill.labels << profitRowLabel(leg.kind);
        fill.rows.push_back(profitTexts(ladder.legs[l]));
    }
    if (setup_.totalRow) {
        fill.labels << QStringLiteral("總獲利益");
        fill.rows.push_back(profitTexts(ladder.total));
    }
    // Replaces the whole list of labels, so the position must name its rows in the order pushed
    // above; rows beyond the list get an empty label.
    if (!position.rowLabels.isEmpty())
        fill.labels = position.rowLabels;
    return fill;
}

// Takes the ladder from lastLadder_, so it must run after the Ladder step of the same flow. The
// emptying loops start at 0 and so clear the price header and the row labels too.
void StrategyAnalyser::fillGrid(const Position& position, bool withReport) {
    if (position.legs.empty()) {
        // No figure of an earlier position stays beside the emptied charts.
        for (int row = 0; row <= Grid1->MaxRows(); ++row)
            for (int col = 0; col <= kLadderPoints; ++col)
                Grid1->SetText(col, row, QString());
        return;
    }
    const GridFill fill = GridRows(position, lastLadder_, withReport);
    SpreadShow(fill.labels, fill.rows, lastLadder_.firstPrice, lastLadder_.step);
}

// Row 0 holds the prices and column 0 the labels, so ladder point i stands in column i + 1 and
// result row r in grid row r + 1. SetText takes the column before the row.
void StrategyAnalyser::SpreadShow(const QStringList& rowLabels, const std::vector<QStringList>& rowTexts,
                                  double firstPrice, int step) {
    const int written = int(rowTexts.size());
    // A setup without a fixed number of rows lets the grid follow the result; otherwise
    // FormActivate sets the number, and rows beyond the result are blanked below if the setup says
    // so.
    if (setup_.gridRows <= 0)
        Grid1->SetMaxRows(written);
    Grid1->SetText(0, 0, QStringLiteral("股票價格"));
    for (int i = 0; i < kLadderPoints; ++i)
        Grid1->SetText(i + 1, 0, formatted(setup_.gridPriceFormat, firstPrice + i * step));
    for (int r = 0; r < written; ++r) {
        Grid1->SetText(0, r + 1, r < rowLabels.size() ? rowLabels[r] : QString());
        for (int i = 0; i < kLadderPoints && i < rowTexts[r].size(); ++i)
            Grid1->SetText(i + 1, r + 1, rowTexts[r][i]);
    }
    if (setup_.blankLeftoverRows)
        for (int r = written + 1; r <= Grid1->MaxRows(); ++r)
            for (int c = 0; c <= kLadderPoints; ++c)
                Grid1->SetText(c, r, QString());
}

// Shows the position at one price, computed afresh by the engine and not read off the ladder, so
// prices between two ladder points are exact. Nothing happens in a window without slider box.
void StrategyAnalyser::ShowSliderValues(double price, const Position& position) {
    if (!SliderBox)
        return;
    txtStk->setText(formatted(setup_.sliderPriceFormat, price));
    double total = 0;
    for (int n = 1; n <= setup_.sliderLegs; ++n) {
        QLineEdit* perUnitEdit = SliderEdit(QStringLiteral("txtPt%1").arg(n));
        QLineEdit* quantityEdit = SliderEdit(QStringLiteral("txtDNum%1").arg(n));
        QLineEdit* profitEdit = SliderEdit(QStringLiteral("txtTPt%1").arg(n));
        quantityLabels_[size_t(n - 1)]->setText(position.quantityCaptions.value(n - 1, QStringLiteral("數量")));
        if (n > int(position.legs.size())) {
            // No leg in this row now: nothing of an earlier position stays.
            for (QLineEdit* edit : {perUnitEdit, quantityEdit, profitEdit})
                edit->clear();
            SliderLabel(QStringLiteral("lbOp%1").arg(n))->setText(sliderRowWord(n));
            SliderLabel(QStringLiteral("lbTOp%1").arg(n))->setText(sliderRowWord(n) + QStringLiteral("獲利"));
            continue;
        }
        const Leg& leg = position.legs[n - 1];
        // The first box shows the profit of one unit, the last the same times the quantity: 1.5
        // per unit and a quantity of 2 show 1.5 and 3.
        const double perUnit = legProfitAt(leg, price);
        const double profit = leg.quantity * perUnit;
        total += profit;
        perUnitEdit->setText(ProfitText(perUnit, position));
        quantityEdit->setText(formatted(setup_.sliderQuantityFormat, leg.quantity));
        profitEdit->setText(ProfitText(profit, position));
        SliderLabel(QStringLiteral("lbOp%1").arg(n))->setText(SliderWord(leg) + QStringLiteral("獲利"));
        SliderLabel(QStringLiteral("lbTOp%1").arg(n))->setText(SliderWord(leg) + QStringLiteral("總獲利"));
    }
    // Left blank without legs, since a 0 would read as a computed result.
    txtTPt->setText(position.legs.empty() ? QString() : ProfitText(total, position));
}

QString StrategyAnalyser::ProfitText(double value, const Position& position) const {
    return profitText(setup_.profitFormat, value, position);
}

QString StrategyAnalyser::SliderWord(const Leg& leg) const {
    return sliderWord(leg.kind);
}

// The label depends on the price alone here; chart and keyPoint are taken but have no influence.
QString StrategyAnalyser::PointLabel(int chart, double price, bool keyPoint) const {
    Q_UNUSED(chart);
    Q_UNUSED(keyPoint);
    return formatted(setup_.pointLabelFormat, price);
}

// Finds a box by the object name buildSliderBox gave it. Null without a slider box or for a name
// not in it, so callers need a name they know was built.
QLineEdit* StrategyAnalyser::SliderEdit(const QString& name) const {
    return SliderBox ? SliderBox->findChild<QLineEdit*>(name) : nullptr;
}

QLabel* StrategyAnalyser::SliderLabel(const QString& name) const {
    return SliderBox ? SliderBox->findChild<QLabel*>(name) : nullptr;
}

// The cast rests on buildSliderBox giving the box a QGridLayout.
QGridLayout* StrategyAnalyser::SliderLayout() const {
    return SliderBox ? static_cast<QGridLayout*>(SliderBox->layout()) : nullptr;
}

QString StrategyAnalyser::ReportText() const {
    return Memo1->toPlainText();
}

QString StrategyAnalyser::ReportWord() {
    const Variant* variant = CurrentVariant();
    return variant ? variant->reportWord : QString();
}

void StrategyAnalyser::WriteMemo() {
    ShowPositionLines();
    ShowExplanation();
}

// Appends the variant's opening lines, the computed figures and, when HasVariantShape agrees, its
// closing lines. Text already in the memo stays above them. Without a known variant nothing is
// appended, but the memo is still brought to the front.
void StrategyAnalyser::ShowExplanation() {
    if (const Variant* variant = CurrentVariant()) {
        for (const QString& line : variant->lead)
            Memo1->appendPlainText(line);
        ShowFigureLines();
        if (HasVariantShape())
            for (const QString& line : variant->closing)
                Memo1->appendPlainText(line);
    }
    Memo1->raise();
}

// A new range can push the slider's value to a limit and so emit valueChanged. Inside a
// calculation that would start TrackBar1Change and a second flow, which resets flow_ under the
// first one; the blocker prevents it. With a null pointer the blocker blocks nothing.
void StrategyAnalyser::setPriceSliderRange(bool quiet) {
    const QSignalBlocker blocker(quiet ? TrackBar1 : nullptr);
    TrackBar1->setRange(frm99->LadderStart, frm99->LadderTop);
}

// ---- Handlers ----

void StrategyAnalyser::btnOkClick() {
    CalcStrategy();
}

// The price is read once and captured by value, so the view and the fallback drawing speak of the
// same price.
void StrategyAnalyser::TrackBar1Change() {
    const int price = TrackBar1->value();
    FollowPriceSlider(price, [this, price] { return ShowDynamicValues(price); });
}

bool StrategyAnalyser::FollowPriceSlider(double price, const std::function<bool()>& view) {
    return followSlider(view, price, false);
}

bool StrategyAnalyser::FollowIntervalSlider() {
    const double price = TrackBar1->value(); // before the calculation sets the slider's range
    // Set for the length of the calculation and put back when the scope ends, by an exception too,
    // so that servesSlider gives the right answer throughout.
    const QScopedValueRollback interval(intervalSlider_, true);
    return followSlider([this] { return IntervalCalculation(); }, price, true);
}

// Runs the calculation as a slider step. If it does not succeed, the last drawn position is shown
// at the given price and false is returned. For the interval slider this happens only when
// something has been drawn before; the price slider otherwise gets empty charts and boxes.
bool StrategyAnalyser::followSlider(const std::function<bool()>& calculation, double price, bool intervalSlider) {
    // Whatever keeps the inputs from a view or a calculation, the slider says nothing at its steps.
    if (ui::sliderStep(this, quiet_, calculation))
        return true;
    if (!intervalSlider || drawn_)
        ShowDrawnPositionAt(price);
    return false;
}

// True for a price view by its purpose and for an interval calculation by the flag. It decides
// whether a flow without legs ends early and who redraws after a stop.
bool StrategyAnalyser::servesSlider() const {
    return flow_.purpose == Purpose::Slider || intervalSlider_;
}

// Loads the record into flow_ and lastLadder_, because the drawing helpers and slider steps read
// from there, and then draws without touching the inputs. Without a record both become empty,
// which clears lines, cursor and leg boxes. The printed charts are left alone.
void StrategyAnalyser::ShowDrawnPositionAt(double price) {
    flow_ = Flow{};
    flow_.purpose = Purpose::Slider;
    flow_.price = price;
    flow_.position = drawn_ ? drawn_->position : Position{};
    lastLadder_ = drawn_ ? drawn_->ladder : LadderProfits{};
    // A view that stopped half way may have cleared the lines, and a variant chosen since may have titled the
    // charts: lines and titles are drawn again as they were.
    clearCharts(false);
    drawProfitLines(flow_.position, false);
    if (drawn_)
        for (int n = 1; n <= ChartCount() && n <= drawn_->titles.size(); ++n)
            setChartTitle(n, drawn_->titles[n - 1], false);
    RunStep(Step::CursorLines);
    RunStep(Step::SliderValues);
}

// After an accepted interval the price slider goes to the start of the new ladder; if that changes
// its value, TrackBar1Change shows the position there.
void StrategyAnalyser::TrackBar2Change() {
    // A calculation the new interval does not get (an input missing, a ladder out of range) leaves the interval
    // as it was, so the slider, txtRgs and the grid keep telling the same ladder.
    if (ui::moveInterval(TrackBar2, txtRgs, intervalPosition_, [this] { return FollowIntervalSlider(); }))
        TrackBar1->setValue(TrackBar1->minimum());
}

void StrategyAnalyser::btnGrid1BClick() {
    fm098->WidenColumns(Grid1, kLadderPoints, setup_.columnBase);
}

void StrategyAnalyser::btnGrid1SClick() {
    fm098->NarrowColumns(Grid1, kLadderPoints, setup_.columnBase);
}

// Measured in a separate document, so the memo itself is not disturbed. The viewport's width is
// used because the always visible scroll bar takes its share of the memo, and rounding up keeps
// the last line from being cut.
int StrategyAnalyser::memoTextHeight() const {
    // The text laid out as the memo lays it out: its font, its width, its margins.
    QTextDocument text;
    text.setDefaultFont(Memo1->font());
    text.setDocumentMargin(Memo1->document()->documentMargin());
    text.setPlainText(Memo1->toPlainText());
    text.setTextWidth(Memo1->viewport()->width());
    const QMargins margins = Memo1->contentsMargins();
    return int(std::ceil(text.size().height())) + margins.top() + margins.bottom();
}

void StrategyAnalyser::btnEnlargeClick() {
    // The normal height is noted before the memo grows, as FitEnlargedMemo measures from it. That
    // method also tests the shrink button, so it follows EnlargeControl, which is handed the
    // button.
    memoNormalHeight_ = Memo1->height();
    fm098->EnlargeControl(Memo1, btnEnlarge, 3.0, btnShrink);
    FitEnlargedMemo();
}

// Replaces the plain threefold size by limits that fit the window. It does nothing while the
// shrink button is missing or disabled, that is, while the memo is not enlarged.
void StrategyAnalyser::FitEnlargedMemo() {
    if (!btnShrink || !btnShrink->isEnabled())
        return;
    // The limits of an earlier fitting are lifted first; otherwise they would enter the
    // measurements below. The nested layouts are invalidated for the same reason, since they keep
    // their size hints.
    Memo1->setMinimumHeight(kMemoLeastHeight);
    Memo1->setMaximumHeight(QWIDGETSIZE_MAX);
    // A memo hidden behind enlarged charts is fitted when it shows again, in the layout it shows in.
    if (Memo1->isHidden())
        return;
    // Three times as high at the most, no higher than its text, and no higher than the charts can give down to
    // their least height: the window keeps its size, the slider box stays in sight beside the inputs and the
    // grid keeps all its rows. However high the window stands now, it can still be made as low as the smallest
    // screen leaves it: the memo gives way down to what that height has room for.
    for (QLayout* nested : findChildren<QLayout*>())
        nested->invalidate();
    const int least = minimumSizeHint().height();
    // The least height of what shares the right column with the memo, such as a slider box below
    // it, spacing included.
    const int besideMemo = sideArea_->minimumSize().height() - Memo1->minimumHeight();
    // The window's height beyond its least height can go to the upper area; what stands beside the
    // memo in its column is taken off. With an upper area of 200, a window of 900, a least height
    // of 620 and 90 beside the memo, the memo may have 200 + 900 - 620 - 90 = 390.
    const auto tallestAt = [&](int windowHeight) {
        return upperArea_->minimumSizeHint().height() + windowHeight - least - besideMemo;
    };
    const int normal = memoNormalHeight_;
    // The smallest of three limits, but never below the normal height. With a normal height of
    // 100, a text of 260 and room for 390, the limits are 300, 260 and 390, so 260 is taken; a
    // text of 80 would leave the memo at 100.
    const int wanted =
        std::max(normal, std::min({int(std::trunc(normal * 3.0)), memoTextHeight(), tallestAt(height())}));
    // With the figures above, the smallest screen's height of 738 leaves 200 + 738 - 620 - 90 =
    // 228, so the memo may shrink to 228 and grow to 260. The clamp needs its lower bound not
    // above the upper one, which holds because the normal height is itself kept at 60 or more.
    Memo1->setMinimumHeight(std::clamp(tallestAt(kScreenRoomHeight), kMemoLeastHeight, wanted));
    Memo1->setMaximumHeight(wanted);
}

// The limits set by FitEnlargedMemo must be lifted as well, or they would go on holding the memo
// at its enlarged height.
void StrategyAnalyser::btnShrinkClick() {
    fm098->RestoreControl(Memo1, btnEnlarge, btnShrink);
    Memo1->setMinimumHeight(kMemoLeastHeight);
    Memo1->setMaximumHeight(QWIDGETSIZE_MAX);
}

void StrategyAnalyser::btnOpenMemoClick() {
    Memo1->show();
    Memo1->raise();
    btnCloseMemo->setEnabled(true);
    btnOpenMemo->setEnabled(false);
}

void StrategyAnalyser::btnCloseMemoClick() {
    Memo1->hide();
    btnCloseMemo->setEnabled(false);
    btnOpenMemo->setEnabled(true);
}

void StrategyAnalyser::Button3Click() {
    close();
}

// Prepares grid and axis titles, then lets ActivationSetup do the window's own part. It runs once
// per window unless activateEveryTime is set; then RunModal, ShowMessage and stageAndPreview call
// it too, so it has to bear repetition. The column widths go back to their starting values each
// time it runs through.
void StrategyAnalyser::FormActivate() {
    if (activated_ && !setup_.activateEveryTime)
        return;
    activated_ = true;
    // A grid of variable rows keeps the rows of its last result.
    if (setup_.gridRows > 0)
        Grid1->SetMaxRows(setup_.gridRows);
    Grid1->SetMaxCols(kLadderPoints);
    Grid1->SetColWidth(0, 15);
    for (int c = 1; c <= kLadderPoints; ++c)
        Grid1->SetColWidth(c, 3.8);
    if (setup_.axisTitles)
        for (LineChart* chart : charts_) {
            chart->SetLeftAxisTitle(frm99->StrategyName(QStringLiteral("Y1")));
            chart->SetBottomAxisTitle(frm99->StrategyName(QStringLiteral("X1")));
        }
    ActivationSetup();
}

bool StrategyAnalyser::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

// Covers a window that is shown without having been activated. When the activation came first,
// activated_ is already set and nothing is done twice.
void StrategyAnalyser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_)
        FormActivate();
}

void StrategyAnalyser::fitQuoteLine() {
    // The text's width plus 8, at most the strip's width less 8, at least 273. On a strip of 1000,
    // a text 400 wide gives 408, one 100 wide gives 273, and one 1200 wide gives 992.
    const int wanted = txtOpMsg->fontMetrics().horizontalAdvance(txtOpMsg->text()) + 8;
    const int width = std::max(kQuoteLineLeastWidth, std::min(wanted, txtTitle->width() - 8));
    txtOpMsg->setGeometry(0, 2, width, 21);
    txtOpMsg->setCursorPosition(0); // the quote from its start
    // The strip's left margin follows the quote's width, so the title is centred in what remains
    // and does not run under the quote.
    QMargins margins = txtTitle->contentsMargins();
    margins.setLeft(width);
    txtTitle->setContentsMargins(margins);
}

// Serves two watched widgets: the title strip, whose resizing refits the quote line, and the
// narrow button, whose key presses go through EnterToNextControl when the setup does not preview
// keys for the whole window.
bool StrategyAnalyser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtTitle && event->type() == QEvent::Resize && txtOpMsg)
        fitQuoteLine();
    if (watched == btnGrid1S && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        QChar key = text.isEmpty() ? QChar() : text.front();
        // EnterToNextControl sets the key to null when it has moved the focus. A key without text
        // is null from the start and is left out here, so a null afterwards can only mean that the
        // key was used, and the event is then swallowed.
        if (!key.isNull()) {
            fm098->EnterToNextControl(this, key);
            if (key.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Chart, report and grid connections ----

void StrategyAnalyser::enableSliderBox() {
    if (!SliderBox)
        return;
    // Both need enabling: the constructor disabled the slider on its own account, and Qt keeps
    // such a child disabled when its parent is enabled.
    SliderBox->setEnabled(true);
    TrackBar1->setEnabled(true);
}

// Empties profit and cursor lines alike. A printed chart answers to the same number as the one on
// the screen, and a number the report has no chart for is passed over.
void StrategyAnalyser::clearCharts(bool withReport) {
    for (LineChart* chart : charts_)
        chart->ClearSeries();
    if (withReport)
        for (int n = 1; n <= int(charts_.size()); ++n)
            if (LineChart* printed = report()->QRChart(n))
                printed->ClearSeries();
}

// Removes the profit lines only; unlike clearCharts it leaves the cursor series as it is.
void StrategyAnalyser::clearProfitLines(bool withReport) {
    for (LineChart* chart : charts_)
        chart->Series(0).Clear();
    if (withReport)
        for (int n = 1; n <= int(charts_.size()); ++n)
            if (LineChart* printed = report()->QRChart(n))
                printed->Series(0).Clear();
}

// Puts the same point with the same label on screen and paper. The chart number must be one that
// exists, since Chart() is used unchecked; legChartsOf and positionChartOf keep the numbers within
// the window's charts.
void StrategyAnalyser::addProfitPoint(int chart, double x, double y, bool withReport, bool keyPoint) {
    const QString label = PointLabel(chart, x, keyPoint);
    Chart(chart)->Series(0).AddXY(x, y, label, LineChart::Red);
    if (withReport)
        if (LineChart* printed = report()->QRChart(chart))
            printed->Series(0).AddXY(x, y, label, LineChart::Red);
}

// Goes to the screen chart alone: the cursor line belongs to the slider and is not added to the
// printed chart.
void StrategyAnalyser::addCursorPoint(int chart, double x, double y) {
    Chart(chart)->Series(1).AddXY(x, y, formatted(setup_.pointLabelFormat, x), LineChart::Green);
}

void StrategyAnalyser::setChartTitle(int chart, const QString& title, bool withReport) {
    Chart(chart)->SetTitle(title);
    if (withReport)
        if (LineChart* printed = report()->QRChart(chart))
            printed->SetTitle(title);
}

// Code n belongs to chart n + 1. An empty code leaves that chart's title as it is, and codes
// beyond the last chart are ignored.
void StrategyAnalyser::setChartTitles(const QStringList& codes, bool withReport) {
    for (int n = 0; n < codes.size() && n < int(charts_.size()); ++n)
        if (!codes[n].isEmpty())
            setChartTitle(n + 1, frm99->StrategyName(codes[n]), withReport);
}

// Asks the setup for the form at each call and never returns null: a setup without a report, or
// one that yields no form, ends in an AppError for the caller.
ReportForm* StrategyAnalyser::report() const {
    ReportForm* form = setup_.reportForm ? setup_.reportForm() : nullptr;
    if (!form)
        throw AppError(QStringLiteral("無法取得報表!"));
    return form;
}

// Hands grid and memo to the engine, then closes and opens ADOTable2 so that the report reads what
// has just been staged. The caption is set before Prepare, unless the report keeps its own title.
// The rich text box is optional in a report form, hence the test.
void StrategyAnalyser::stageAndPreview(const QString& reportTitle) {
    frm99->StageGridAndMemo(*Grid1, ReportText());
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    ReportForm* form = report();
    if (!setup_.reportKeepsTitle)
        form->QRLabel1->Caption = reportTitle;
    form->QuickRep1->Prepare();
    if (form->QRDBRichText1) {
        form->QRDBRichText1->SetDataSet(&fmDb->ADOTable2);
        form->QRDBRichText1->SetDataField(QStringLiteral("RPTContent"));
    }
    form->QuickRep1->Preview();
    // The preview takes the focus like a dialog, so the activation work is done here as in
    // RunModal.
    if (setup_.activateEveryTime)
        FormActivate();
}
