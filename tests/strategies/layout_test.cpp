// Every analyser on a 1366x768 screen (1366x738 for the window), worked as a user works it: after 確定, and
// after each enlarge button and its reverse, every row of the result grid is in sight without scrolling, the
// total row last, with nothing over it; a grid beside charts has no empty rows; every price axis shows 4 to
// 11 prices and every profit axis spans its profits at a round step, on the screen and in print. An enlarged memo keeps
// the slider box in sight and takes no more height than its text; enlarged charts are larger in both directions.

#include "reports/frpt004.h"
#include "reports/frpt005.h"
#include "reports/frpt012.h"
#include "reports/frpt013.h"
#include "reports/frpt019.h"
#include "reports/frptChart.h"
#include "strategies/basic/fm02.h"
#include "strategies/basic/fm05.h"
#include "strategies/basic/fm06.h"
#include "strategies/basic/fm07.h"
#include "strategies/composite/fm03.h"
#include "strategies/composite/fm10.h"
#include "strategies/composite/fm19.h"
#include "strategies/spreads/fm12.h"
#include "strategies/spreads/fm13.h"
#include "strategies/spreads/fm14.h"
#include "suggest/fm04.h"
#include "support/chart_labels.h"
#include "support/figure_boxes.h"
#include "support/grid_sight.h"
#include "support/sample_positions.h"
#include "support/scripted_dialogs.h"
#include "support/user_hands.h"
#include "support/work_folder.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>

namespace {

using figure_boxes::figureFaults;
using figure_boxes::inSightAt;
using figure_boxes::placeOn;

const QSize kScreenRoom(1366, 738);

struct Analyser {
    std::function<StrategyAnalyser*()> open;
    std::function<ReportForm*()> report;
};

template <class Form> std::function<StrategyAnalyser*()> opens() {
    return [] { return new Form; };
}

const Analyser kAnalysers[] = {
    {opens<Tfrm02>(), [] { return static_cast<ReportForm*>(rptChart); }},
    {opens<Tfrm05>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {opens<Tfrm06>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {opens<Tfrm07>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {opens<Tfrm012>(), [] { return static_cast<ReportForm*>(rpt012); }},
    {opens<Tfrm013>(), [] { return static_cast<ReportForm*>(rpt013); }},
    {opens<Tfrm014>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {opens<Tfrm03>(), [] { return static_cast<ReportForm*>(rpt004); }},
    {opens<Tfrm10>(), [] { return static_cast<ReportForm*>(rpt005); }},
    {opens<Tfrm019>(), [] { return static_cast<ReportForm*>(rpt019); }},
    {opens<Tfrm04>(), [] { return static_cast<ReportForm*>(rpt004); }},
};

// Nested boxes are laid out one after the other, and charts follow their points once the loop runs.
void settle() {
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
}

// Faults of the result grid: a row out of sight or under another control, empty rows below the last one.
QStringList gridFaults(StrategyAnalyser& window) {
    QStringList faults;
    Spread* grid = window.Grid1;
    if (!grid->isVisible())
        return {QStringLiteral("the grid is hidden")};
    if (!window.rect().contains(placeOn(window, grid)))
        faults << QStringLiteral("the grid leaves the window");
    if (grid->verticalScrollBar()->maximum() > 0)
        faults << QStringLiteral("the rows need scrolling");
    const int last = grid->MaxRows();
    for (int col : {0, 1, 20}) {
        const QRect cell = grid->visualRect(grid->model()->index(last, col));
        if (!grid->viewport()->rect().contains(cell))
            faults
                << QStringLiteral("column %1 of row %2 (%3) out of sight").arg(col).arg(last).arg(grid->Text(0, last));
        else if (!inSightAt(window, grid, grid->viewport()->mapTo(grid, cell.center())) ||
                 sight::cellAt(grid, cell.center()) != std::make_pair(col, last))
            faults << QStringLiteral("column %1 of row %2 lies under another control").arg(col).arg(last);
    }
    // Beside charts the grid takes no more height than its rows.
    const int rowHeight = grid->verticalHeader()->defaultSectionSize();
    if (window.ChartCount() > 0 && grid->viewport()->height() - (last + 1) * rowHeight >= rowHeight)
        faults << QStringLiteral("room for empty rows below row %1").arg(last);
    return faults;
}

// Faults of the price and profit axes of the charts that show a line.
QStringList chartFaults(const std::vector<LineChart*>& charts) {
    QStringList faults;
    for (LineChart* chart : charts) {
        const std::vector<ChartPoint>& points = chart->Series(0).Points();
        if (points.empty())
            continue;
        for (const QString& fault : chart_labels::priceLabelFaults(*chart, points.front().x, points.back().x) +
                                        chart_labels::profitLabelFaults(*chart))
            faults << chart->objectName() + QStringLiteral(": ") + fault;
    }
    return faults;
}

// Each visible enlarge button of the pairs (of the captions given, or any) and then its reverse, a memo shown at
// opening first closed and then shown again; after every click the check, told the button's caption.
void clickEnlargeAndShrink(std::initializer_list<std::pair<QPushButton*, QPushButton*>> pairs,
                           const QStringList& captions, const std::function<void(const QString&)>& check) {
    for (const auto& [enlarge, shrink] : pairs) {
        if (!enlarge || !enlarge->isVisible() || (!captions.isEmpty() && !captions.contains(enlarge->text())))
            continue;
        for (QPushButton* button : enlarge->isEnabled() ? std::vector{enlarge, shrink} : std::vector{shrink, enlarge}) {
            QTest::mouseClick(button, Qt::LeftButton);
            check(button->text());
        }
    }
}

// The charts of a report, each drawn as the report lays it out on its page.
std::vector<LineChart*> printedCharts(ReportForm& report) {
    std::vector<LineChart*> printed;
    QImage page(600, 400, QImage::Format_RGB32);
    QPainter painter(&page);
    for (int n = 1; n <= report.ChartCount(); ++n) {
        LineChart* chart = report.QRChart(n);
        chart->Draw(painter, QRectF(0, 0, 297, 169),
                    QSizeF(report.QuickRep1->ChartWidth, report.QuickRep1->ChartHeight));
        printed.push_back(chart);
    }
    return printed;
}

std::vector<LineChart*> chartsOf(const StrategyAnalyser& window) {
    std::vector<LineChart*> charts;
    for (int n = 1; n <= window.ChartCount(); ++n)
        charts.push_back(window.Chart(n));
    return charts;
}

void expectReadable(StrategyAnalyser& window, const char* state) {
    settle();
    // A window of pages shows its results on the last page.
    if (window.PageControl1 && window.PageControl1->currentIndex() != window.PageControl1->count() - 1) {
        window.PageControl1->setCurrentIndex(window.PageControl1->count() - 1);
        settle();
    }
    SCOPED_TRACE(state);
    EXPECT_EQ(window.size(), kScreenRoom);
    const QStringList grid = gridFaults(window);
    EXPECT_TRUE(grid.isEmpty()) << grid.join("; ").toStdString();
    const QStringList charts = chartFaults(chartsOf(window));
    EXPECT_TRUE(charts.isEmpty()) << charts.join("; ").toStdString();
}

// The memo enlarged: the slider box in sight beside it, nothing over the memo, and no blank room below its
// text; where the text is longer than the memo was, it grew.
void expectEnlargedMemo(StrategyAnalyser& window, int normalHeight, bool textWasLonger) {
    settle();
    auto* memo = window.Memo1;
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(inSightAt(window, memo->viewport(), memo->viewport()->rect().center()));
    if (window.SliderBox) {
        EXPECT_TRUE(window.SliderBox->isVisible());
        EXPECT_TRUE(inSightAt(window, window.txtTPt, window.txtTPt->rect().center()));
    }
    if (memo->verticalScrollBar()->maximum() == 0) {
        QTextCursor end(memo->document());
        end.movePosition(QTextCursor::End);
        const int blank = memo->viewport()->height() - memo->cursorRect(end).bottom();
        EXPECT_LE(blank, memo->fontMetrics().lineSpacing() + 2 * int(memo->document()->documentMargin()));
    }
    if (textWasLonger) {
        EXPECT_GT(memo->height(), normalHeight);
    }
}

struct Sizes {
    std::vector<QSize> charts;
    int memo = 0;
};

Sizes sizesOf(const StrategyAnalyser& window) {
    Sizes sizes;
    for (LineChart* chart : chartsOf(window))
        sizes.charts.push_back(chart->size());
    sizes.memo = window.Memo1->height();
    return sizes;
}

class AnalyserLayout : public ::testing::Test {
protected:
    PermanentForms forms;
    ScriptedDialogs dialogs;
};

TEST_F(AnalyserLayout, EveryRowAndEveryPriceAxisReadsOnA1366By768Screen) {
    for (const Analyser& analyser : kAnalysers) {
        std::unique_ptr<StrategyAnalyser> window(analyser.open());
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->resize(kScreenRoom);
        ASSERT_TRUE(positions::calculate(*window));
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        expectReadable(*window, "確定");
        const Sizes normal = sizesOf(*window);

        if (window->btnEnlarge) {
            const bool longer = window->Memo1->verticalScrollBar()->maximum() > 0;
            QTest::mouseClick(window->btnEnlarge, Qt::LeftButton);
            expectReadable(*window, "放大說明");
            expectEnlargedMemo(*window, normal.memo, longer);
            QTest::mouseClick(window->btnShrink, Qt::LeftButton);
            expectReadable(*window, "縮小說明");
            EXPECT_EQ(window->Memo1->height(), normal.memo);
        }
        if (window->btnOpenMemo && window->btnOpenMemo->isEnabled()) {
            QTest::mouseClick(window->btnOpenMemo, Qt::LeftButton);
            expectReadable(*window, "顯示說明");
            expectEnlargedMemo(*window, 0, false);
            QTest::mouseClick(window->btnCloseMemo, Qt::LeftButton);
            expectReadable(*window, "關閉說明");
        }
        if (window->Button1 && window->Button1->text() == QStringLiteral("放大圖形")) {
            QTest::mouseClick(window->Button1, Qt::LeftButton);
            expectReadable(*window, "放大圖形");
            const Sizes enlarged = sizesOf(*window);
            for (size_t n = 0; n < normal.charts.size(); ++n) {
                EXPECT_GT(enlarged.charts[n].width(), normal.charts[n].width()) << "Chart" << n + 1;
                EXPECT_GT(enlarged.charts[n].height(), normal.charts[n].height()) << "Chart" << n + 1;
            }
            QTest::mouseClick(window->Button2, Qt::LeftButton);
            expectReadable(*window, "縮小圖形");
            EXPECT_EQ(sizesOf(*window).charts, normal.charts);
        }

        // The printed charts, each laid out as the report lays it out on its page.
        const qsizetype previews = dialogs.modals().count(QStringLiteral("ReportPreview"));
        QTest::mouseClick(window->ReportButton, Qt::LeftButton);
        ASSERT_EQ(dialogs.modals().count(QStringLiteral("ReportPreview")), previews + 1)
            << dialogs.lastMessage().toStdString();
        const QStringList faults = chartFaults(printedCharts(*analyser.report()));
        EXPECT_TRUE(faults.isEmpty()) << "printed: " << faults.join("; ").toStdString();
    }
}

} // namespace

namespace {

// Every figure of every analyser reads whole, sign and all, at 1024x768 and at 1366x738, after 確定 and after
// each enlarge button and its reverse, with the price slider at the three-lot price and at both ends.
TEST_F(AnalyserLayout, EveryFigureReadsWholeAtEverySizeAndState) {
    for (const QSize room : {QSize(1024, 768), kScreenRoom}) {
        for (const Analyser& analyser : kAnalysers) {
            std::unique_ptr<StrategyAnalyser> window(analyser.open());
            SCOPED_TRACE(window->objectName().toStdString() +
                         QStringLiteral(" at %1x%2").arg(room.width()).arg(room.height()).toStdString());
            window->show();
            window->setWindowState(Qt::WindowNoState);
            window->resize(room);
            ASSERT_TRUE(positions::calculateThreeLots(*window));
            ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
            const auto expectWhole = [&](const QString& state) {
                for (const Qt::Key key : {Qt::Key_unknown, Qt::Key_End, Qt::Key_Home}) {
                    if (key != Qt::Key_unknown) {
                        window->TrackBar1->setFocus();
                        QTest::keyClick(window->TrackBar1, key);
                    }
                    settle();
                    if (window->PageControl1)
                        window->PageControl1->setCurrentIndex(window->PageControl1->count() - 1);
                    settle();
                    SCOPED_TRACE(
                        QStringLiteral("%1, price %2").arg(state).arg(window->TrackBar1->value()).toStdString());
                    EXPECT_EQ(window->size(), room);
                    const QStringList faults = figureFaults(*window);
                    EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
                }
                hands::slide(*window, positions::kThreeLotPrice);
            };
            expectWhole(QStringLiteral("確定"));
            clickEnlargeAndShrink({{window->btnGrid1B, window->btnGrid1S},
                                   {window->btnEnlarge, window->btnShrink},
                                   {window->btnOpenMemo, window->btnCloseMemo},
                                   {window->Button1, window->Button2}},
                                  {}, expectWhole);
            EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        }
    }
}

// Figures of a hundred thousand lots run to a billion: the boxes of designed width (the single trade's on its
// chart, the portfolio's beside its slider) and those of the slider box grow to show them whole at 1024x768.
TEST_F(AnalyserLayout, FiguresOfHugeQuantitiesReadWhole) {
    for (const auto& open : {opens<Tfrm02>(), opens<Tfrm06>(), opens<Tfrm019>()}) {
        std::unique_ptr<StrategyAnalyser> window(open());
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->resize(1024, 768);
        ASSERT_TRUE(positions::typeFrom(positions::hugeQuantitiesByWindow(), *window));
        hands::type(*window, "txtRgs", "1000");
        hands::click(*window, "btnOk");
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
            window->TrackBar1->setFocus();
            QTest::keyClick(window->TrackBar1, key);
            settle();
            SCOPED_TRACE(window->TrackBar1->value());
            EXPECT_EQ(window->size(), QSize(1024, 768));
            const QStringList faults = figureFaults(*window);
            EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
        }
    }
}

} // namespace

namespace {

// The boxes of the price slider's view as a user sees them.
std::vector<QLineEdit*> figureBoxes(QWidget& window) {
    std::vector<QLineEdit*> boxes = hands::sliderViewBoxes(window);
    std::erase_if(boxes, [](const QLineEdit* box) { return !box->isVisible(); });
    return boxes;
}

// What a user types or pastes into a box of the price slider's view never widens the window: at 1024x768, after
// 確定, a paste of 200 digits into each box and 30 digits typed by keys leave the window its size, every box
// inside it; the next 確定 writes the figures and fits them again.
TEST_F(AnalyserLayout, NothingTypedIntoAFigureBoxWidensTheWindow) {
    const QSize room(1024, 768);
    for (const Analyser& analyser : kAnalysers) {
        std::unique_ptr<StrategyAnalyser> window(analyser.open());
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->resize(room);
        ASSERT_TRUE(positions::calculate(*window));
        settle();
        if (window->PageControl1)
            window->PageControl1->setCurrentIndex(window->PageControl1->count() - 1);
        settle();
        const std::vector<QLineEdit*> boxes = figureBoxes(*window);
        ASSERT_FALSE(boxes.empty());
        QApplication::clipboard()->setText(QString(200, QLatin1Char('9')));
        for (QLineEdit* box : boxes) {
            SCOPED_TRACE(box->objectName().toStdString());
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            if (box == boxes.front())
                QTest::keyClicks(box, QString(30, QLatin1Char('8')));
            settle();
            EXPECT_EQ(window->size(), room);
            EXPECT_LE(window->minimumSizeHint().width(), room.width());
            EXPECT_TRUE(window->rect().contains(placeOn(*window, box)));
        }
        hands::click(*window, "btnOk");
        settle();
        EXPECT_EQ(window->size(), room);
        const QStringList faults = figureFaults(*window);
        EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    }
}

// The butterfly's charts enlarged at 1024x768 around positions of hundreds of lots, in its four variants, with
// the price slider at its start, its middle and its end: the window keeps its 1024 pixels, every figure whole
// (the charts give the slider box beside them the room its figures need).
TEST_F(AnalyserLayout, EnlargedButterfliesOfHundredsOfLotsFitA1024Screen) {
    const QSize room(1024, 768);
    const struct {
        const char* quantities[3];
        const char* strikes[3];
        const char* premiums[3];
        const char* interval;
    } positions[] = {
        {{"100", "200", "100"}, {"22000", "22500", "23000"}, {"800", "500", "300"}, "100"},
        {{"500", "999", "497"}, {"29000", "29500", "30000"}, {"1999.55", "1500.25", "999.75"}, "500"},
        {{"10", "20", "10"}, {"17500", "18000", "18500"}, {"700", "400", "200"}, "100"},
    };
    for (const auto& position : positions)
        for (int side : {0, 1})
            for (int type : {0, 1}) {
                SCOPED_TRACE(QStringLiteral("%1 lots, variant %2%3")
                                 .arg(position.quantities[1])
                                 .arg(side)
                                 .arg(type)
                                 .toStdString());
                Tfrm012 window;
                window.show();
                window.setWindowState(Qt::WindowNoState);
                window.resize(room);
                hands::choose(window, "rds1", side);
                hands::choose(window, "rds2", type);
                for (int row = 0; row < 3; ++row)
                    hands::typeRow(window, row + 1, position.quantities[row], position.strikes[row],
                                   position.premiums[row]);
                hands::type(window, "txtRgs", position.interval);
                hands::click(window, "btnOk");
                hands::click(window, "Button1");
                QSlider* price = window.TrackBar1;
                for (const int at : {price->minimum(), price->maximum(), (price->minimum() + price->maximum()) / 2}) {
                    slider_keys::slideTo(price, at);
                    settle();
                    SCOPED_TRACE(window.TrackBar1->value());
                    EXPECT_EQ(window.size(), room);
                    EXPECT_LE(window.minimumSizeHint().width(), room.width());
                    const QStringList faults = figureFaults(window);
                    EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
                }
                ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
            }
}

} // namespace

namespace {

// The charts a user sees, with a line on them.
std::vector<LineChart*> shownCharts(const StrategyAnalyser& window) {
    std::vector<LineChart*> charts;
    for (LineChart* chart : chartsOf(window))
        if (chart->isVisible() && chart->Series(0).Count() > 0)
            charts.push_back(chart);
    return charts;
}

// The results of a window of pages are on its last page.
void showResults(StrategyAnalyser& window) {
    if (window.PageControl1)
        window.PageControl1->setCurrentIndex(window.PageControl1->count() - 1);
    settle();
}

// At 1024x768 and shrunk as far as it goes, after 確定 and after each enlarge button and its reverse, every
// chart's profit labels span the profits it draws at one round step, none over another, as many as its plot
// has room for: a low plot (the charts beside an enlarged memo) shows fewer labels, never a profit beyond them,
// and a plot made higher again shows more.
TEST_F(AnalyserLayout, ProfitLabelsSpanTheProfitsAtEveryHeightAWindowTakes) {
    const QSize room(1024, 768);
    for (const Analyser& analyser : kAnalysers) {
        std::unique_ptr<StrategyAnalyser> window(analyser.open());
        if (window->ChartCount() == 0)
            continue;
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->resize(room);
        ASSERT_TRUE(positions::calculate(*window));
        ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        const auto expectSpanned = [&](const QString& state) {
            // The window as shrunk as it goes, then back at 1024x768.
            for (const QSize size : {QSize(1, 1), room}) {
                window->resize(size);
                showResults(*window);
                SCOPED_TRACE(
                    QStringLiteral("%1 at %2x%3").arg(state).arg(window->width()).arg(window->height()).toStdString());
                const QStringList faults = chartFaults(shownCharts(*window));
                EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
            }
        };
        expectSpanned(QStringLiteral("確定"));
        clickEnlargeAndShrink({{window->btnEnlarge, window->btnShrink},
                               {window->btnOpenMemo, window->btnCloseMemo},
                               {window->Button1, window->Button2}},
                              {"放大說明", "顯示說明", "放大圖形"}, expectSpanned);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    }
}

// Price axes of prices to a million (the interval 60000 from index strikes) and of five-digit prices a point
// apart (the interval 1 around 29500) read as plain numbers ("1000000", never "1e+06"), no label touching the
// next, on a 1366x768 screen, at 1024x700 and at the window's least size, and in print.
TEST_F(AnalyserLayout, PriceLabelsStandApartAtEveryIntervalAndSize) {
    const std::pair<const std::map<QString, std::function<void(QWidget&)>>*, const char*> positionTables[] = {
        {&positions::positionsByWindow(), "60000"}, {&positions::hundredsOfLotsByWindow(), "1"}};
    for (const Analyser& analyser : kAnalysers)
        for (const auto& [table, interval] : positionTables) {
            std::unique_ptr<StrategyAnalyser> window(analyser.open());
            if (window->ChartCount() == 0)
                continue;
            SCOPED_TRACE(window->objectName().toStdString() + ", interval " + interval);
            window->show();
            window->setWindowState(Qt::WindowNoState);
            window->resize(1024, 700);
            ASSERT_TRUE(positions::typeFrom(*table, *window));
            hands::type(*window, "txtRgs", interval);
            hands::click(*window, "btnOk");
            ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
            for (const QSize size : {kScreenRoom, QSize(1024, 700), QSize(1, 1)}) { // 1x1: as small as it goes
                window->resize(size);
                showResults(*window);
                SCOPED_TRACE(QStringLiteral("at %1x%2").arg(window->width()).arg(window->height()).toStdString());
                ASSERT_FALSE(shownCharts(*window).empty());
                const QStringList faults = chartFaults(shownCharts(*window));
                EXPECT_TRUE(faults.isEmpty()) << faults.join("; ").toStdString();
            }
            QTest::mouseClick(window->ReportButton, Qt::LeftButton);
            ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
            const QStringList printedFaults = chartFaults(printedCharts(*analyser.report()));
            EXPECT_TRUE(printedFaults.isEmpty()) << "printed: " << printedFaults.join("; ").toStdString();
        }
}

} // namespace

namespace {

// A window maximised on a 1024x768 screen: the screen less a title bar.
const QSize kSmallScreenRoom(1024, 768 - 30);

// The enlarge buttons of the window that it shows, each with its reverse.
std::vector<std::pair<QPushButton*, QPushButton*>> enlargeButtons(StrategyAnalyser& window) {
    std::vector<std::pair<QPushButton*, QPushButton*>> buttons;
    for (const auto& [enlarge, shrink] :
         {std::pair{window.btnEnlarge, window.btnShrink}, std::pair{window.btnOpenMemo, window.btnCloseMemo},
          std::pair{window.Button1, window.Button2}})
        if (enlarge && enlarge->isVisible() && shrink && shrink->isVisible())
            buttons.emplace_back(enlarge, shrink);
    return buttons;
}

// Every order of the window's enlarge buttons, each followed by every order of their reverses (the buttons of a
// pair enabled the other way round, a memo shown at opening, clicked as they are enabled): after every click the
// window's least size fits the room, and the window its size before. The first order that does not is told.
void expectEveryOrderFits(StrategyAnalyser& window, const QSize& room) {
    std::vector<std::pair<QPushButton*, QPushButton*>> pairs;
    for (const auto& [enlarge, shrink] : enlargeButtons(window))
        pairs.push_back(enlarge->isEnabled() ? std::pair{enlarge, shrink} : std::pair{shrink, enlarge});
    const QSize before = window.size();
    std::vector<int> firsts(pairs.size());
    std::iota(firsts.begin(), firsts.end(), 0);
    bool fits = true;
    do {
        std::vector<int> thens = firsts;
        std::sort(thens.begin(), thens.end());
        do {
            QStringList clicked;
            const auto click = [&](QPushButton* button) {
                if (!fits)
                    return;
                ASSERT_TRUE(button->isEnabled()) << clicked.join(" → ").toStdString();
                QTest::mouseClick(button, Qt::LeftButton);
                clicked << button->text();
                showResults(window);
                const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
                fits = least.boundedTo(room) == least && window.size().boundedTo(before) == window.size();
                EXPECT_TRUE(fits) << clicked.join(" → ").toStdString() << ": the window " << window.width() << "x"
                                  << window.height() << ", at least " << least.width() << "x" << least.height();
            };
            for (int n : firsts)
                click(pairs[n].first);
            for (int n : thens)
                click(pairs[n].second);
        } while (fits && std::next_permutation(thens.begin(), thens.end()));
    } while (fits && std::next_permutation(firsts.begin(), firsts.end()));
}

// Every analyser with enlarge buttons, maximised on a 1024x768 screen (below a title bar, or over the whole screen
// where no window manager frames it), after 確定 with index-option figures and with hundreds of lots: every
// state any order of its buttons puts it in fits the screen with the window's title bar.
TEST_F(AnalyserLayout, EveryOrderOfTheEnlargeButtonsFitsA1024By768Screen) {
    const std::pair<const std::map<QString, std::function<void(QWidget&)>>*, const char*> positionTables[] = {
        {&positions::positionsByWindow(), "50"}, {&positions::hundredsOfLotsByWindow(), "500"}};
    for (const QSize maximised : {kSmallScreenRoom, QSize(1024, 768)})
        for (const Analyser& analyser : kAnalysers)
            for (const auto& [table, interval] : positionTables) {
                std::unique_ptr<StrategyAnalyser> window(analyser.open());
                SCOPED_TRACE(QStringLiteral("%1 at %2x%3, interval %4")
                                 .arg(window->objectName())
                                 .arg(maximised.width())
                                 .arg(maximised.height())
                                 .arg(interval)
                                 .toStdString());
                window->show();
                window->setWindowState(Qt::WindowNoState);
                window->resize(maximised);
                if (enlargeButtons(*window).empty() || !positions::typeFrom(*table, *window))
                    continue;
                hands::type(*window, "txtRgs", interval);
                hands::click(*window, "btnOk");
                ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
                showResults(*window);
                expectEveryOrderFits(*window, kSmallScreenRoom);
            }
}

} // namespace
