#include "strategies/analyser.h"

#include "app/fm98.h"
#include "db/frmDb.h"
#include "engine/fm99.h"
#include "platform/error.h"
#include "platform/text/numtext.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "reports/reportform.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace analyser {

bool isOption(LegKind kind) {
    return kind != LegKind::LongUnderlying && kind != LegKind::ShortUnderlying;
}

bool isBought(LegKind kind) {
    return kind == LegKind::LongCall || kind == LegKind::LongPut || kind == LegKind::LongUnderlying;
}

namespace {

struct KindTexts {
    const char* premiumLabel;
    const char* profitLabel;
    const char* chartCode;
    const char* sliderWord;
};

const KindTexts& textsOf(LegKind kind) {
    static const KindTexts texts[] = {
        {"買買權權利金", "買買權獲利益", "01", "買Call"},
        {"賣買權權利金", "賣買權獲利益", "02", "賣Call"},
        {"買賣權權利金", "買賣權獲利益", "03", "買Put"},
        {"賣賣權權利金", "賣賣權獲利益", "04", "賣Put"},
        {"", "現貨獲利益", "98", "現貨"},
        {"", "現貨獲利益", "99", "現貨"},
    };
    return texts[int(kind)];
}

} // namespace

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

const double* fillLegArray(const Leg& leg) {
    Tfrm99& e = *frm99;
    const double k = leg.strike, p = leg.premium;
    switch (leg.kind) {
    case LegKind::LongCall:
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
    case LegKind::LongUnderlying:
        e.CalcLongUnderlying(k);
        return std::data(e.LongUnderlyingProfits);
    case LegKind::ShortUnderlying:
        e.CalcShortUnderlying(k);
        return std::data(e.ShortUnderlyingProfits);
    }
    return nullptr;
}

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

LadderProfits computeLadder(const Position& position, int interval) {
    LadderProfits ladder;
    ladder.firstPrice = frm99->SetupPriceLadder(position.anchor, position.upper, interval);
    ladder.step = frm99->LadderStep;
    for (int i = 0; i < kLadderPoints; ++i)
        ladder.prices[i] = ladder.firstPrice + i * ladder.step;
    for (const Leg& leg : position.legs) {
        const double* perUnit = fillLegArray(leg);
        std::array<double, kLadderPoints> profits{};
        for (int i = 0; i < kLadderPoints; ++i)
            profits[i] = perUnit[i] * leg.quantity;
        ladder.legs.push_back(profits);
    }
    for (int i = 0; i < kLadderPoints; ++i) {
        double sum = 0;
        for (const auto& leg : ladder.legs)
            sum += leg[i];
        ladder.total[i] = sum;
    }
    return ladder;
}

} // namespace analyser

using namespace analyser;

namespace {

const QColor kProfitColour(255, 0, 0);
const QColor kCursorColour(0, 128, 0);

QString formatted(const QString& pattern, double value) {
    return pattern.isEmpty() ? numtext::general(value) : numtext::formatFloat(pattern, value);
}

QLineEdit* makeEdit(QWidget* parent, const QString& name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

} // namespace

StrategyAnalyser::StrategyAnalyser(const AnalyserSetup& setup, QWidget* owner) : QDialog(owner), setup_(setup) {
    setObjectName(setup_.objectName);
    setWindowTitle(setup_.caption);
    resize(1024, 700);
    setWindowState(Qt::WindowMaximized);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(4, 0, 4, 4);
    root->setSpacing(4);

    txtTitle = ui::makeTitleStrip(setup_.title, this);
    root->addWidget(txtTitle);

    if (setup_.quoteLine) {
        txtOpMsg = makeEdit(this, QStringLiteral("txtOpMsg"));
        txtOpMsg->setReadOnly(true);
        txtOpMsg->setStyleSheet(QStringLiteral("background: black; color: red;"));
        root->addWidget(txtOpMsg);
    }

    // Inputs at the left, the memo and the slider box at the right.
    auto* upper = new QHBoxLayout;
    inputArea_ = new QVBoxLayout;
    upper->addLayout(inputArea_, 0);
    auto* rightColumn = new QVBoxLayout;
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(setup_.memoReadOnly);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont memoFont(ui::mappedFamily(QStringLiteral("標楷體")));
    memoFont.setPixelSize(16);
    Memo1->setFont(memoFont);
    Memo1->setMinimumHeight(60);
    rightColumn->addWidget(Memo1, 1);

    TrackBar1 = new QSlider(Qt::Horizontal);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setTickPosition(QSlider::NoTicks);
    TrackBar1->setRange(0, 10);
    TrackBar1->setValue(0);
    TrackBar1->setEnabled(false);
    if (setup_.sliderLegs > 0) {
        GroupBox2 = new QGroupBox(QStringLiteral("動態數值"), this);
        GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
        GroupBox2->setEnabled(false);
        auto* box = new QGridLayout(GroupBox2);
        box->setContentsMargins(6, 2, 6, 2);
        box->setVerticalSpacing(2);
        box->addWidget(makeLabel(GroupBox2, {}, QStringLiteral("標的物價格")), 0, 0);
        txtStk = makeEdit(GroupBox2, QStringLiteral("txtStk"));
        txtStk->setStyleSheet(QStringLiteral("background: aqua;"));
        box->addWidget(txtStk, 0, 1);
        box->addWidget(TrackBar1, 0, 2, 1, 4);
        static const char* legNames[] = {"一", "二", "三", "四"};
        for (int n = 1; n <= setup_.sliderLegs; ++n) {
            const QString word = QString::fromUtf8("交易") + QString::fromUtf8(legNames[(n - 1) % 4]);
            box->addWidget(makeLabel(GroupBox2, QStringLiteral("lbOp%1").arg(n), word), n, 0);
            box->addWidget(makeEdit(GroupBox2, QStringLiteral("txtPt%1").arg(n)), n, 1);
            box->addWidget(makeLabel(GroupBox2, {}, QStringLiteral("數量")), n, 2);
            box->addWidget(makeEdit(GroupBox2, QStringLiteral("txtDNum%1").arg(n)), n, 3);
            box->addWidget(makeLabel(GroupBox2, QStringLiteral("lbTOp%1").arg(n), word + QStringLiteral("獲利")), n, 4);
            box->addWidget(makeEdit(GroupBox2, QStringLiteral("txtTPt%1").arg(n)), n, 5);
        }
        const int totalRow = setup_.sliderLegs + 1;
        box->addWidget(makeLabel(GroupBox2, {}, QStringLiteral("總獲利")), totalRow, 4);
        txtTPt = makeEdit(GroupBox2, QStringLiteral("txtTPt"));
        txtTPt->setStyleSheet(QStringLiteral("background: aqua;"));
        box->addWidget(txtTPt, totalRow, 5);
        rightColumn->addWidget(GroupBox2, 0);
    }
    upper->addLayout(rightColumn, 1);
    root->addLayout(upper, 0);

    // Charts: one per leg, then the position chart.
    const int chartCount = setup_.legCharts + (setup_.positionChart ? 1 : 0);
    if (chartCount > 0) {
        auto* chartRow = new QHBoxLayout;
        for (int n = 1; n <= chartCount; ++n) {
            auto* chart = new LineChart(this);
            chart->AddSeries(QString(), LineChart::Red);
            chart->AddSeries(QString(), LineChart::Green);
            chart->SetTitle(QStringLiteral("TChart"));
            chart->setObjectName(QStringLiteral("Chart%1").arg(n));
            chart->setMinimumHeight(170);
            chartRow->addWidget(chart, 1);
            charts_.push_back(chart);
        }
        root->addLayout(chartRow, 1);
    }
    if (!GroupBox2)
        root->addWidget(TrackBar1);

    auto* gridRow = new QHBoxLayout;
    Grid1 = new Spread(this);
    Grid1->setObjectName(setup_.gridName);
    Grid1->setMinimumHeight(120);
    gridRow->addWidget(Grid1, 1);
    auto* sizeButtons = new QVBoxLayout;
    btnGrid1B = makeButton(this, QStringLiteral("btnGrid1B"), QStringLiteral("大"));
    btnGrid1S = makeButton(this, QStringLiteral("btnGrid1S"), QStringLiteral("小"));
    btnGrid1B->setFixedWidth(24);
    btnGrid1S->setFixedWidth(24);
    sizeButtons->addWidget(btnGrid1B);
    sizeButtons->addStretch(1);
    sizeButtons->addWidget(btnGrid1S);
    gridRow->addLayout(sizeButtons);
    root->addLayout(gridRow, 1);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* panel = new QHBoxLayout(Panel1);
    panel->setContentsMargins(2, 2, 2, 2);
    btnOk = makeButton(Panel1, QStringLiteral("btnOk"), QStringLiteral("確定"));
    ReportButton = makeButton(Panel1, setup_.reportButtonName, QStringLiteral("報表列印"));
    Button3 = makeButton(Panel1, QStringLiteral("Button3"), QStringLiteral("離開"));
    panel->addWidget(btnOk);
    panel->addWidget(ReportButton);
    panel->addWidget(Button3);
    if (setup_.memoSizeButtons) {
        btnEnlarge = makeButton(Panel1, QStringLiteral("btnEnlarge"), QStringLiteral("放大說明"));
        btnShrink = makeButton(Panel1, QStringLiteral("btnShrink"), QStringLiteral("縮小說明"));
        btnShrink->setEnabled(false);
        panel->addWidget(btnEnlarge);
        panel->addWidget(btnShrink);
    }
    panel->addStretch(1);
    panel->addWidget(makeLabel(Panel1, {}, QStringLiteral("間格單位")));
    TrackBar2 = new QSlider(Qt::Horizontal, Panel1);
    TrackBar2->setObjectName(QStringLiteral("TrackBar2"));
    TrackBar2->setRange(1, setup_.intervalMaximum);
    TrackBar2->setValue(1);
    TrackBar2->setTickPosition(QSlider::TicksBelow);
    TrackBar2->setTickInterval(1);
    TrackBar2->setMinimumWidth(200);
    panel->addWidget(TrackBar2);
    txtRgs = makeEdit(Panel1, QStringLiteral("txtRgs"));
    txtRgs->setText(QStringLiteral("1"));
    txtRgs->setFixedWidth(60);
    panel->addWidget(txtRgs);
    root->addWidget(Panel1);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(ReportButton, &QPushButton::clicked, this, [this] { PrintReport(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(btnGrid1B, &QPushButton::clicked, this, [this] { btnGrid1BClick(); });
    connect(btnGrid1S, &QPushButton::clicked, this, [this] { btnGrid1SClick(); });
    if (btnEnlarge) {
        connect(btnEnlarge, &QPushButton::clicked, this, [this] { btnEnlargeClick(); });
        connect(btnShrink, &QPushButton::clicked, this, [this] { btnShrinkClick(); });
    }
    connect(TrackBar1, &QSlider::valueChanged, this, [this] { TrackBar1Change(); });
    connect(TrackBar2, &QSlider::valueChanged, this, [this] { TrackBar2Change(); });

    ui::disableAutoDefault(this);
    if (setup_.enterFromAnyControl)
        ui::installKeyPreview(this, [this](QChar& key) { fm098->EnterToNextControl(this, key); });
    else
        btnGrid1S->installEventFilter(this); // Enter moves on from the narrow button alone
}

LineChart* StrategyAnalyser::Chart(int number) const {
    return number >= 1 && number <= int(charts_.size()) ? charts_[number - 1] : nullptr;
}

void StrategyAnalyser::AddNumericEdit(QLineEdit* edit) {
    ui::onKeyUp(edit, [edit](const QKeyEvent& key) { fm098->NumericKeyFilter(key, edit, QStringLiteral("N")); });
}

int StrategyAnalyser::RunModal(QDialog& dialog) {
    const int result = ui::execModal(dialog);
    if (setup_.activateEveryTime)
        FormActivate();
    return result;
}

// ---- Flows ----

int StrategyAnalyser::readInterval() const {
    return numtext::toInt(txtRgs->text().trimmed());
}

bool StrategyAnalyser::runChecks(Purpose purpose) {
    if (purpose != Purpose::Slider) {
        const QString message = ValidateInputs();
        if (!message.isEmpty()) {
            ui::showMessage(message);
            return false;
        }
    }
    if (!CheckStrikeOrder())
        return false;
    return purpose == Purpose::Slider || PrepareInputs();
}

void StrategyAnalyser::CalcStrategy() {
    int interval = 0;
    if (setup_.validateBeforeInterval) {
        const QString message = ValidateInputs();
        interval = readInterval();
        if (!message.isEmpty()) {
            ui::showMessage(message);
            return;
        }
        if (!CheckStrikeOrder() || !PrepareInputs())
            return;
    } else {
        interval = readInterval();
        if (!runChecks(Purpose::Screen))
            return;
    }
    clearCharts(false);
    CalcKeyFigures();
    drawPosition(Purpose::Screen, interval);
    WriteMemo();
    TrackBar1->setEnabled(true);
    setPriceSliderRange();
}

void StrategyAnalyser::PrintReport() {
    int interval = 0;
    if (setup_.validateBeforeInterval) {
        // Printing reads the interval only once the inputs are complete and the variant is taken.
        const QString message = ValidateInputs();
        if (!message.isEmpty()) {
            ui::showMessage(message);
            return;
        }
        if (!CheckStrikeOrder() || !PrepareInputs())
            return;
        interval = readInterval();
    } else {
        interval = readInterval();
        if (!runChecks(Purpose::Report))
            return;
    }
    clearCharts(true);
    CalcKeyFigures();
    drawPosition(Purpose::Report, interval);
    WriteMemo();
    setPriceSliderRange();
    stageAndPreview(ReportWord() + setup_.reportTitleTail);
    TrackBar1->setEnabled(true);
}

void StrategyAnalyser::ShowDynamicValues(double price) {
    const int interval = readInterval();
    if (!runChecks(Purpose::Slider))
        return;
    clearCharts(false);
    CalcKeyFigures();
    const Position position = drawPosition(Purpose::Slider, interval);
    const LadderProfits& ladder = lastLadder_;

    // Cursor lines: a vertical segment at the price spanning each drawn curve.
    for (int leg = 0; leg < setup_.legCharts && leg < int(ladder.legs.size()); ++leg) {
        addCursorPoint(leg + 1, price, ladder.legs[leg][0]);
        addCursorPoint(leg + 1, price, ladder.legs[leg][kLadderPoints - 1]);
    }
    if (setup_.positionChart) {
        const int chart = setup_.legCharts + 1;
        if (setup_.cursorFromLadderEnds) {
            addCursorPoint(chart, price, ladder.total[0]);
            addCursorPoint(chart, price, ladder.total[kLadderPoints - 1]);
        } else {
            double lowest = ladder.total[0], highest = ladder.total[0];
            for (double t : ladder.total) {
                if (t < lowest)
                    lowest = t;
                if (t > highest)
                    highest = t;
            }
            addCursorPoint(chart, price, lowest);
            addCursorPoint(chart, price, highest);
        }
    }
    ShowSliderValues(price, position);
}

void StrategyAnalyser::ShowSliderValues(double price, const Position& position) {
    if (!GroupBox2)
        return;
    txtStk->setText(numtext::general(price));
    double total = 0;
    for (int n = 1; n <= setup_.sliderLegs && n <= int(position.legs.size()); ++n) {
        const Leg& leg = position.legs[n - 1];
        const double perUnit = legProfitAt(leg, price);
        const double profit = leg.quantity * perUnit;
        total += profit;
        sliderEdit(QStringLiteral("txtPt%1").arg(n))->setText(formatted(setup_.sliderValueFormat, perUnit));
        sliderEdit(QStringLiteral("txtDNum%1").arg(n))->setText(numtext::general(leg.quantity));
        sliderEdit(QStringLiteral("txtTPt%1").arg(n))->setText(formatted(setup_.sliderValueFormat, profit));
        GroupBox2->findChild<QLabel*>(QStringLiteral("lbOp%1").arg(n))
            ->setText(sliderWord(leg.kind) + QStringLiteral("獲利"));
        GroupBox2->findChild<QLabel*>(QStringLiteral("lbTOp%1").arg(n))
            ->setText(sliderWord(leg.kind) + QStringLiteral("總獲利"));
    }
    txtTPt->setText(formatted(setup_.sliderValueFormat, total));
}

QLineEdit* StrategyAnalyser::sliderEdit(const QString& name) const {
    return GroupBox2->findChild<QLineEdit*>(name);
}

Position StrategyAnalyser::drawPosition(Purpose purpose, int interval) {
    const bool withReport = purpose == Purpose::Report;
    const Position position = CurrentPosition();
    lastLadder_ = computeLadder(position, interval);
    const LadderProfits& ladder = lastLadder_;

    // Red lines: each leg on its chart, the total on the position chart with the exact key points in
    // place of the first ladder point at or above the first key price.
    for (int leg = 0; leg < setup_.legCharts && leg < int(ladder.legs.size()); ++leg)
        for (int i = 0; i < kLadderPoints; ++i)
            addProfitPoint(leg + 1, ladder.prices[i], ladder.legs[leg][i], withReport);
    if (setup_.positionChart) {
        const int chart = setup_.legCharts + 1;
        bool placed = position.keyPoints.empty();
        for (int i = 0; i < kLadderPoints; ++i) {
            if (!placed && ladder.prices[i] >= position.keyPoints.front().price) {
                for (const KeyPoint& key : position.keyPoints)
                    addProfitPoint(chart, key.price, key.value, withReport);
                placed = true;
            } else {
                addProfitPoint(chart, ladder.prices[i], ladder.total[i], withReport);
            }
        }
    }
    for (int n = 0; n < position.chartCodes.size() && n < int(charts_.size()); ++n)
        setChartTitle(n + 1, frm99->StrategyName(position.chartCodes[n]), withReport);

    if (purpose == Purpose::Slider)
        return position;

    // Grid rows: per option leg its premium row and profit row, an underlying leg its profit row, the total.
    const QString profitPattern =
        withReport && !setup_.reportProfitFormat.isEmpty() ? setup_.reportProfitFormat : setup_.profitFormat;
    QStringList labels;
    std::vector<QStringList> rows;
    auto profitTexts = [&](const std::array<double, kLadderPoints>& values) {
        QStringList texts;
        for (double v : values)
            texts << formatted(profitPattern, v);
        return texts;
    };
    for (size_t l = 0; l < position.legs.size(); ++l) {
        const Leg& leg = position.legs[l];
        if (isOption(leg.kind)) {
            const double premium = leg.premium * leg.quantity;
            const QString text = formatted(setup_.premiumFormat, isBought(leg.kind) ? -premium : premium);
            labels << premiumRowLabel(leg.kind);
            QStringList same;
            for (int i = 0; i < kLadderPoints; ++i)
                same << text;
            rows.push_back(same);
        }
        labels << profitRowLabel(leg.kind);
        rows.push_back(profitTexts(ladder.legs[l]));
    }
    if (setup_.totalRow) {
        labels << QStringLiteral("總獲利益");
        rows.push_back(profitTexts(ladder.total));
    }
    if (!position.rowLabels.isEmpty())
        labels = position.rowLabels;
    SpreadShow(labels, rows, ladder.firstPrice, ladder.step);
    return position;
}

void StrategyAnalyser::SpreadShow(const QStringList& rowLabels, const std::vector<QStringList>& rowTexts,
                                  double firstPrice, int step) {
    Grid1->SetText(0, 0, QStringLiteral("股票價格"));
    for (int i = 0; i < kLadderPoints; ++i)
        Grid1->SetText(i + 1, 0, numtext::general(firstPrice + i * step));
    for (int r = 0; r < int(rowTexts.size()); ++r) {
        Grid1->SetText(0, r + 1, r < rowLabels.size() ? rowLabels[r] : QString());
        for (int i = 0; i < kLadderPoints && i < rowTexts[r].size(); ++i)
            Grid1->SetText(i + 1, r + 1, rowTexts[r][i]);
    }
    if (GroupBox2)
        GroupBox2->setEnabled(true);
}

QString StrategyAnalyser::ReportText() const {
    return Memo1->toPlainText();
}

void StrategyAnalyser::WriteMemo() {
    ShowPositionLines();
    ShowExplanation();
}

void StrategyAnalyser::setPriceSliderRange() {
    // A zero or negative interval gives a ladder that does not rise; the slider still spans it from its
    // lower to its higher end.
    const int first = frm99->LadderStart;
    const int last = frm99->LadderTop;
    TrackBar1->setRange(std::min(first, last), std::max(first, last));
}

// ---- Handlers ----

void StrategyAnalyser::btnOkClick() {
    CalcStrategy();
}

void StrategyAnalyser::TrackBar1Change() {
    ShowDynamicValues(TrackBar1->value());
}

void StrategyAnalyser::TrackBar2Change() {
    txtRgs->setText(QString::number(TrackBar2->value()));
    btnOkClick();
    TrackBar1->setValue(TrackBar1->minimum());
}

void StrategyAnalyser::btnGrid1BClick() {
    fm098->WidenColumns(Grid1, kLadderPoints, setup_.columnBase);
}

void StrategyAnalyser::btnGrid1SClick() {
    fm098->NarrowColumns(Grid1, kLadderPoints, setup_.columnBase);
}

void StrategyAnalyser::btnEnlargeClick() {
    fm098->EnlargeControl(Memo1, btnEnlarge, 3.0, btnShrink);
}

void StrategyAnalyser::btnShrinkClick() {
    fm098->RestoreControl(Memo1, btnEnlarge, btnShrink);
}

void StrategyAnalyser::Button3Click() {
    close();
}

void StrategyAnalyser::FormActivate() {
    if (activated_ && !setup_.activateEveryTime)
        return;
    activated_ = true;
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

void StrategyAnalyser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!activated_)
        FormActivate();
}

bool StrategyAnalyser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == btnGrid1S && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        QChar key = text.isEmpty() ? QChar() : text.front();
        if (!key.isNull()) {
            fm098->EnterToNextControl(this, key);
            if (key.isNull())
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Chart, report and grid connections ----

void StrategyAnalyser::clearCharts(bool withReport) {
    for (LineChart* chart : charts_)
        chart->ClearSeries();
    if (withReport)
        for (int n = 1; n <= int(charts_.size()); ++n)
            if (LineChart* printed = report()->QRChart(n))
                printed->ClearSeries();
}

void StrategyAnalyser::addProfitPoint(int chart, double x, double y, bool withReport) {
    const QString label = numtext::general(x);
    Chart(chart)->Series(0).AddXY(x, y, label, LineChart::Red);
    if (withReport)
        if (LineChart* printed = report()->QRChart(chart))
            printed->Series(0).AddXY(x, y, label, LineChart::Red);
}

void StrategyAnalyser::addCursorPoint(int chart, double x, double y) {
    Chart(chart)->Series(1).AddXY(x, y, numtext::general(x), LineChart::Green);
}

void StrategyAnalyser::setChartTitle(int chart, const QString& title, bool withReport) {
    Chart(chart)->SetTitle(title);
    if (withReport)
        if (LineChart* printed = report()->QRChart(chart))
            printed->SetTitle(title);
}

ReportForm* StrategyAnalyser::report() const {
    ReportForm* form = setup_.reportForm ? setup_.reportForm() : nullptr;
    if (!form)
        throw AppError(QStringLiteral("The report form is not available."));
    return form;
}

void StrategyAnalyser::stageAndPreview(const QString& reportTitle) {
    frm99->StageGridAndMemo(*Grid1, ReportText());
    fmDb->ADOTable2.Close();
    fmDb->ADOTable2.Open();
    ReportForm* form = report();
    form->QRLabel1->Caption = reportTitle;
    form->QuickRep1->Prepare();
    if (form->QRDBRichText1) {
        form->QRDBRichText1->SetDataSet(&fmDb->ADOTable2);
        form->QRDBRichText1->SetDataField(QStringLiteral("RPTContent"));
    }
    form->QuickRep1->Preview();
}
