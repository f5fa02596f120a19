// The analyser window's furniture: the builder of its blocks (quote line, slider box, charts, grid row, button
// panel), the tab order, and the quote line's and the memo's sizes, which follow what they show, with the
// memo's buttons.

#include "platform/ui/controls.h"
#include "platform/ui/fonts.h"
#include "platform/ui/keys.h"
#include "session/fm98.h"
#include "strategies/analyser.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

using namespace analyser;

namespace {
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
} // namespace

// ---- Furniture ----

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
    buildQuoteLine(root);

    // Inputs at the left, the memo (and the slider box) at the right; charts and grid below. With pages, the
    // inputs and the memo are the first page and the results the last.
    QVBoxLayout* inputsColumn = root;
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
        inputsColumn = static_cast<QVBoxLayout*>(Page(1)->layout());
        resultsColumn = static_cast<QVBoxLayout*>(Page(PageControl1->count())->layout());
    }

    upperArea_ = new QWidget(this);
    auto* upper = new QHBoxLayout(upperArea_);
    upper->setContentsMargins(0, 0, 0, 0);
    inputArea_ = new QVBoxLayout;
    upper->addLayout(inputArea_, 0);
    auto* rightColumn = new QVBoxLayout;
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

    TrackBar1 = new QSlider(Qt::Horizontal);
    TrackBar1->setObjectName(QStringLiteral("TrackBar1"));
    TrackBar1->setTickPosition(QSlider::NoTicks);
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
    if (!SliderBox)
        resultsColumn->addWidget(TrackBar1);
    buildGridRow(resultsColumn);
    buildPanel(root);

    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(ReportButton, &QPushButton::clicked, this, [this] { PrintReport(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(btnGrid1B, &QPushButton::clicked, this, [this] { btnGrid1BClick(); });
    connect(btnGrid1S, &QPushButton::clicked, this, [this] { btnGrid1SClick(); });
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
        txtTitle->installEventFilter(this);
    } else {
        txtOpMsg = ui::namedEdit(this, QStringLiteral("txtOpMsg"));
        root->addWidget(txtOpMsg);
    }
    txtOpMsg->setReadOnly(true);
    txtOpMsg->setStyleSheet(setup_.quoteLineStyle);
}

QString StrategyAnalyser::sliderRowWord(int n) {
    static const char* const numbers[] = {"一", "二", "三", "四"};
    return QStringLiteral("交易") + QString::fromUtf8(numbers[(n - 1) % 4]);
}

QGroupBox* StrategyAnalyser::buildSliderBox() {
    if (setup_.sliderLegs <= 0 && !setup_.sliderBoxWithoutLegs)
        return nullptr;
    auto* box = new QGroupBox(QStringLiteral("動態數值"), this);
    box->setObjectName(setup_.sliderBoxName);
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
        quantityLabels_.push_back(ui::namedLabel(box, setup_.quantityLabelNames.value(n - 1), QStringLiteral("數量")));
        grid->addWidget(quantityLabels_.back(), n, 2);
        grid->addWidget(figureBox(box, QStringLiteral("txtDNum%1").arg(n)), n, 3);
        grid->addWidget(ui::namedLabel(box, QStringLiteral("lbTOp%1").arg(n), word + QStringLiteral("獲利")), n, 4);
        grid->addWidget(figureBox(box, QStringLiteral("txtTPt%1").arg(n)), n, 5);
    }
    // The total below the leg rows, or beside the slider when there are none.
    const bool besideSlider = setup_.sliderLegs <= 0;
    const int totalRow = besideSlider ? 0 : setup_.sliderLegs + 1;
    const int totalColumn = besideSlider ? 6 : 4;
    grid->addWidget(ui::namedLabel(box, setup_.totalLabelName, QStringLiteral("總獲利")), totalRow, totalColumn);
    txtTPt = figureBox(box, QStringLiteral("txtTPt"));
    txtTPt->setStyleSheet(QStringLiteral("background: aqua;"));
    grid->addWidget(txtTPt, totalRow, totalColumn + 1);
    return box;
}

void StrategyAnalyser::buildCharts(QVBoxLayout* resultsColumn) {
    const int chartCount = setup_.legCharts + (setup_.positionChart ? 1 : 0);
    if (chartCount == 0)
        return;
    // One row: the leg charts, then the position chart, each group in its box where the window has one.
    chartArea_ = new QGridLayout;
    int column = 0;
    auto place = [this, &column](QWidget* widget, int stretch) {
        chartArea_->addWidget(widget, 0, column);
        chartArea_->setColumnStretch(column++, stretch);
    };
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
        btnShrink->setEnabled(false);
        panel->addWidget(btnEnlarge);
        panel->addWidget(btnShrink);
        break;
    case AnalyserSetup::MemoButtons::ShowHide:
        btnOpenMemo = ui::namedButton(Panel1, QStringLiteral("btnOpenMemo"), QStringLiteral("顯示說明"));
        btnCloseMemo = ui::namedButton(Panel1, QStringLiteral("btnCloseMemo"), QStringLiteral("關閉說明"));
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

LineChart* StrategyAnalyser::Chart(int number) const {
    return number >= 1 && number <= int(charts_.size()) ? charts_[number - 1] : nullptr;
}

QWidget* StrategyAnalyser::Page(int number) const {
    return PageControl1 && number >= 1 && number <= PageControl1->count() ? PageControl1->widget(number - 1) : nullptr;
}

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
    order.erase(std::remove(order.begin(), order.end(), nullptr), order.end());
    for (size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// ---- The quote line and the memo ----

void StrategyAnalyser::fitQuoteLine() {
    const int wanted = txtOpMsg->fontMetrics().horizontalAdvance(txtOpMsg->text()) + 8;
    const int width = std::max(kQuoteLineLeastWidth, std::min(wanted, txtTitle->width() - 8));
    txtOpMsg->setGeometry(0, 2, width, 21);
    txtOpMsg->setCursorPosition(0); // the quote from its start
    QMargins margins = txtTitle->contentsMargins();
    margins.setLeft(width);
    txtTitle->setContentsMargins(margins);
}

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
    memoNormalHeight_ = Memo1->height();
    fm098->EnlargeControl(Memo1, btnEnlarge, 3.0, btnShrink);
    FitEnlargedMemo();
}

void StrategyAnalyser::FitEnlargedMemo() {
    if (!btnShrink || !btnShrink->isEnabled())
        return;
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
    const int besideMemo = sideArea_->minimumSize().height() - Memo1->minimumHeight();
    const auto tallestAt = [&](int windowHeight) {
        return upperArea_->minimumSizeHint().height() + windowHeight - least - besideMemo;
    };
    const int normal = memoNormalHeight_;
    const int wanted =
        std::max(normal, std::min({int(std::trunc(normal * 3.0)), memoTextHeight(), tallestAt(height())}));
    Memo1->setMinimumHeight(std::clamp(tallestAt(kScreenRoomHeight), kMemoLeastHeight, wanted));
    Memo1->setMaximumHeight(wanted);
}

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
