/*
 * Drives the butterfly spread window through its own widgets: the tests choose a position and an
 * option type, type quantities, strikes and premiums, click a button, then read back the grid,
 * charts, memo, message boxes and staged report rows. The variant has to be chosen before the legs
 * are typed, because a change of variant empties them. Expected figures are profits at expiry,
 * worked out by hand or, for the drawn cases, computed by the claims helpers. The last tests
 * resize the window and check where the widgets lie and whether the quote line can be read.
 */
#include "legrows_window.h"
#include "reports/frpt012.h"
#include "strategies/spreads/fm12.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <cmath>

namespace {

using ButterflyWindow = LegRowsWindow<Tfrm012>;

// Position 0 is forward and 1 reverse, type 0 is call and 1 put. The two digits together form
// VariantCode, so (1, 0) gives "10".
void chooseVariant(const ButterflyWindow& w, int position, int type) {
    w.choose("rds1", position);
    w.choose("rds2", type);
}

// Three legs at the default quantities 1, 2, 1.
void typeLegs(const ButterflyWindow& w, const QStringList& strikes, const QStringList& premiums) {
    // Rows count from 1 in the widget names but from 0 in the lists, hence n - 1; both lists need
    // at least three entries. Quantities are not touched, so values typed earlier stay in force.
    for (int n = 1; n <= 3; ++n) {
        w.type(QStringLiteral("txtStrike%1").arg(n), strikes[n - 1]);
        w.type(QStringLiteral("txtPrm%1").arg(n), premiums[n - 1]);
    }
}

// Closing memo paragraph of variant "00". The tests compare it whole, as one memo line, so the
// literals must join without a line break and keep their mixed punctuation.
const char* const kForwardCallParagraph =
    "正向買權蝶式價差交易是由三個選擇權購成，其購成方式為買進一單位履約價格最低的Call，"
    "賣出二單位中間履約價的Call，同時再買進1單位最高履約價格Call。"
    "所以正向買權蝶式價差可視為賣式跨型(write straddle) 與買式鞍型(long strangle)的合成。"
    "我們通常稱賣出二單位中間履約價的Call為主體，而買進最高與最低履約價的部份為兩翼,"
    "當預期根本資產價格維持穩定, 介於兩平損點間考慮這個策略。";

// Choosing the same items again must not count as a new variant, or a stray click would wipe
// everything typed.
TEST_F(ButterflyWindow, ClickingTheChosenItemAgainKeepsTheLegs) {
    chooseVariant(*this, 0, 0);
    typeLegs(*this, {"5800", "5900", "6000"}, {"215.5", "150", "72.5"});
    chooseVariant(*this, 0, 0); // "正向" and "買權(Call)" again
    EXPECT_EQ(window->VariantCode, "00");
    EXPECT_EQ(text("txtNum2"), "2");
    EXPECT_EQ(text("txtStrike2"), "5900");
    EXPECT_EQ(text("txtPrm3"), "72.5");
    // Only the position changes; the type stays at 0, so the code goes from "00" to "10", and now
    // the legs are emptied.
    choose("rds1", 1);
    EXPECT_EQ(window->VariantCode, "10");
    EXPECT_TRUE(text("txtStrike2").isEmpty());
}

TEST_F(ButterflyWindow, OpensWithoutAVariant) {
    EXPECT_EQ(window->objectName(), "frm012");
    EXPECT_EQ(window->windowTitle(), "蠂式價差買進交易");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "蠂式價差買進交易");
    EXPECT_EQ(named<RadioGroup>("rds1")->ItemIndex(), -1);
    EXPECT_EQ(named<RadioGroup>("rds2")->ItemIndex(), -1);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        auto* combo = named<QComboBox>(QStringLiteral("cmbTrade%1").arg(n));
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(combo->currentIndex(), -1);
        EXPECT_FALSE(named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->isEnabled());
        // The window has four leg rows but a butterfly uses three, so the fourth strike edit stays
        // hidden.
        EXPECT_EQ(edit(QStringLiteral("txtStrike%1").arg(n))->isVisible(), n <= 3);
    }
    EXPECT_EQ(named<QPushButton>("Button4")->text(), "R");
    EXPECT_FALSE(named<QGroupBox>("GroupBox4")->isEnabled());
    // Two rows for each of the three legs, premium and profit, and one for the total: 2·3 + 1 = 7.
    // The twenty columns hold prices; the labels stand in column 0.
    EXPECT_EQ(named<Spread>("Grid1")->MaxRows(), 7);
    EXPECT_EQ(named<Spread>("Grid1")->MaxCols(), 20);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(named<LineChart>(QStringLiteral("Chart%1").arg(n))->LeftAxisTitle(), "獲利");
        EXPECT_EQ(named<LineChart>(QStringLiteral("Chart%1").arg(n))->BottomAxisTitle(), "股價");
    }
    EXPECT_EQ(text("txtRgs"), "1");
    EXPECT_TRUE(named<QPlainTextEdit>("Memo1")->isReadOnly());
}

TEST_F(ButterflyWindow, EachVariantSetsItsLegsAndAVariantClickResetsThem) {
    struct Case {
        int position, type;
        QString code;
        int kinds[3]; // items of cmbTrade1..3: 0 買Call, 1 賣Call, 2 買Put, 3 賣Put
    };
    // Reversing a position swaps buying and selling, so {0, 1, 0} becomes {1, 0, 1}; changing
    // calls to puts adds 2 to each item.
    const Case cases[] = {
        {0, 0, "00", {0, 1, 0}}, {0, 1, "01", {2, 3, 2}}, {1, 0, "10", {1, 0, 1}}, {1, 1, "11", {3, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Typed before the variant is chosen, and with 5 where the default is 2, so that the reset
        // has something to undo in each pass.
        typeLegs(*this, {"80", "90", "100"}, {"14", "7", "3"});
        type("txtNum2", "5");
        chooseVariant(*this, c.position, c.type);
        EXPECT_EQ(window->VariantCode, c.code);
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(named<QComboBox>(QStringLiteral("cmbTrade%1").arg(n))->currentIndex(), c.kinds[n - 1]);
        EXPECT_EQ(named<QComboBox>("cmbTrade4")->currentIndex(), -1);
        // Joining the texts checks three edits at once: "1", "2" and "1" give "121", while a
        // surviving 5 would give "151". The joined text on the next line is empty only if both of
        // its edits are.
        EXPECT_EQ(text("txtNum1") + text("txtNum2") + text("txtNum3"), "121");
        EXPECT_EQ(text("txtStrike1") + text("txtPrm2"), "");
        EXPECT_TRUE(named<QPushButton>("btnOp1")->isEnabled());
        EXPECT_FALSE(named<QPushButton>("btnOp2")->isEnabled());
    }
}

// Buying 80 at 14 and 100 at 3 and selling two 90s at 7 costs 14 + 3 - 14 = 3, which is the
// largest loss. The break-evens lie that far inside the outer strikes, at 80 + 3 = 83 and 100 - 3
// = 97, and the profit at 90 is 10 - 3 = 7.
TEST_F(ButterflyWindow, AnalysesTheForwardCallExample) {
    chooseVariant(*this, 0, 0);
    typeLegs(*this, {"80", "90", "100"}, {"14", "7", "3"});
    type("txtRgs", "3");
    click("btnOk");
    // Stops the test if a message box came up, and prints its text, which says more than a row of
    // failed cells.
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();

    EXPECT_EQ(cell(0, 0), "股票價格");
    // The ladder starts ten intervals below the first strike, 80 - 10·3 = 50, and has twenty
    // prices, so it ends at 50 + 19·3 = 107. Column c stands for the price 50 + 3·(c - 1).
    EXPECT_EQ(cell(1, 0), "50");
    EXPECT_EQ(cell(20, 0), "107");
    const QStringList labels{"買call權利金", "買call獲利益", "賣call權利金", "賣call獲利益",
                             "買call權利金", "買call獲利益", "總獲利益"};
    for (int r = 1; r <= 7; ++r)
        EXPECT_EQ(cell(0, r), labels[r - 1]);
    // Premium rows carry the sign of the cash flow and the whole quantity: 14 paid for the first
    // leg, 2·7 = 14 received for the body, 3 paid for the last. A premium does not depend on the
    // price, so the column chosen does not matter.
    EXPECT_EQ(cell(1, 1), "-14");
    EXPECT_EQ(cell(20, 3), "14");
    EXPECT_EQ(cell(7, 5), "-3");
    // At 92 (column 15): 12 - 14, 2·(7 - 2), -3; total 5.
    EXPECT_EQ(cell(15, 2), "-2.00");
    EXPECT_EQ(cell(15, 4), "10.00");
    EXPECT_EQ(cell(15, 6), "-3.00");
    EXPECT_EQ(cell(15, 7), "5.00");

    // The exact point (90, 7) takes the place of the ladder point at 92.
    const auto& total = points("Chart4", 0);
    // The ladder steps from 89 to 92 and would miss the peak at 90. As a point is replaced and
    // none is added, the count stays at twenty.
    ASSERT_EQ(total.size(), 20u);
    EXPECT_EQ(total[13].x, 89);
    EXPECT_EQ(total[14].x, 90);
    EXPECT_EQ(total[14].y, 7);
    EXPECT_EQ(total[14].label, "90");
    EXPECT_EQ(total[15].x, 95);
    EXPECT_EQ(named<LineChart>("Chart2")->Title(), "賣出買權(Write Call)");
    EXPECT_EQ(named<LineChart>("Chart4")->Title(), "正向買權蝶式價差交易");
    EXPECT_EQ(named<QSlider>("TrackBar1")->minimum(), 50);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 107);
    EXPECT_TRUE(named<QGroupBox>("GroupBox4")->isEnabled());

    EXPECT_EQ(memoLines(), QStringList({"上檔平損點:97.00", "下檔平損點:83.00", "當現貨價格為90.00時,最大獲利點為:7.00",
                                        "最大損失為當初部位的權利金:3.00", kForwardCallParagraph}));
    // A second calculation must replace the memo and not append to it: four figures and the
    // paragraph make five lines again.
    click("btnOk");
    EXPECT_EQ(memoLines().size(), 5);
}

TEST_F(ButterflyWindow, ExplainsTheReversePutAndOtherQuantities) {
    chooseVariant(*this, 1, 1);
    // The puts sold at 80 and 100 bring in 3 + 14 and the two bought at 90 cost 14, a credit of 3,
    // which is the most this position can gain. At 90 the sold 100 put costs 10, so the result is
    // 3 - 10 = -7.
    typeLegs(*this, {"80", "90", "100"}, {"3", "7", "14"});
    click("btnOk");
    QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.mid(0, 4),
              QStringList({"上檔平損點:97.00", "下檔平損點:83.00", "當現貨價格為90.00時,最大損失為:-7.00",
                           "最大獲利為當初部位的權利金:3.00"}));
    EXPECT_TRUE(lines[4].startsWith("逆向賣權碟式價差交易方式"));

    // Forward call at 2, 4, 2: the break-evens are where the doubled position breaks even.
    chooseVariant(*this, 0, 0);
    typeLegs(*this, {"80", "90", "100"}, {"14", "7", "3"});
    // Doubling all three quantities doubles the money figures, 7 to 14 and 3 to 6, but the profit
    // is still zero at 83 and 97.
    type("txtNum1", "2");
    type("txtNum2", "4");
    type("txtNum3", "2");
    click("btnOk");
    EXPECT_EQ(memoLines().mid(0, 4),
              QStringList({"上檔平損點:97.00", "下檔平損點:83.00", "當現貨價格為90.00時,最大獲利點為:14.00",
                           "最大損失為當初部位的權利金:6.00"}));

    // At 1, 3, 1 the position gains below the body, so it has no lower break-even, and loses without limit
    // above 100: nothing is said of its least profit.
    type("txtNum1", "1");
    type("txtNum2", "3");
    type("txtNum3", "1");
    click("btnOk");
    EXPECT_EQ(memoLines().mid(0, 3),
              QStringList({"上檔平損點:97.00", "當現貨價格為90.00時,最大獲利點為:14.00", kForwardCallParagraph}));
}

// Analyses a butterfly typed as a user types it and checks the memo and the position chart against the
// profit at expiry; returns the memo.
QStringList analyse(ButterflyWindow& w, const QString& code, const std::vector<double>& q, const std::vector<double>& k,
                    const std::vector<double>& p) {
    // The two digits of the code are the two radio indexes, position first.
    chooseVariant(w, code[0].digitValue(), code[1].digitValue());
    for (int n = 1; n <= 3; ++n)
        w.typeRow(n, claims::typed(q[n - 1]), claims::typed(k[n - 1]), claims::typed(p[n - 1]));
    w.click("btnOk");
    // The expected payoff is built from the numbers passed in and not from what the window shows,
    // so a mistake in reading the inputs is caught as well.
    w.expectTrueFor(claims::wingsAndBody(code, q, k, p), "Chart4", 0);
    return w.memoLines();
}

TEST_F(ButterflyWindow, ExplanationsHoldForTheQuantitiesTyped) {
    struct Example {
        const char* what; // figures worked out by hand from the payoff lines
        const char* code;
        std::vector<double> q, k, p;
        QStringList figureLines; // the memo's lines before the paragraph
    };
    // A line appears only where its figure exists: a loss without limit drops the worst result, a
    // gain without limit drops the peak, and one side may have no break-even or two. In the
    // reverse call the credit is 18 - 4·4 + 4·1.25 = 7. It is used up at 122, the profit turns at
    // 125 and climbs by 3 a point through zero at 126, and from 27 at 135 it falls by 1 a point to
    // zero at 162, hence two upper break-evens.
    const Example examples[] = {
        {"1/3/1 at a credit of 4: +4 below 80, 14 at 90, then down by 2 and below 100 by 1 a point without limit",
         "00",
         {1, 3, 1},
         {80, 90, 100},
         {14, 7, 3},
         {"上檔平損點:97.00", "當現貨價格為90.00時,最大獲利點為:14.00"}},
        {"1/3/1 at 14/5/3: -2 below 80, 8 at 90, -12 at 100, then down without limit",
         "00",
         {1, 3, 1},
         {80, 90, 100},
         {14, 5, 3},
         {"上檔平損點:94.00", "下檔平損點:82.00", "當現貨價格為90.00時,最大獲利點為:8.00"}},
        {"1/1/1: -10 below 80, 0 from 90 to 100, rising without limit above: a gain begins at 100",
         "00",
         {1, 1, 1},
         {80, 90, 100},
         {14, 7, 3},
         {"上檔平損點:100.00", "最大損失為當初部位的權利金:10.00"}},
        {"reverse call 115/125/135 at 18/4/1.25, 1/4/4: 7 below 115, -3 at 125, 27 at 135, then down by 1",
         "10",
         {1, 4, 4},
         {115, 125, 135},
         {18, 4, 1.25},
         {"上檔平損點:126.00", "上檔平損點:162.00", "下檔平損點:122.00", "當現貨價格為135.00時,最大獲利點為:27.00"}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        const QStringList memo = analyse(*this, e.code, e.q, e.k, e.p);
        EXPECT_EQ(memo.mid(0, e.figureLines.size()), e.figureLines);
        EXPECT_EQ(memo.size(), e.figureLines.size() + 1); // and the paragraph
    }

    // One random butterfly of each variant (the sentences themselves meet hundreds in figurelines_test).
    claims::Dice dice(1212);
    for (const char* code : {"00", "01", "10", "11"}) {
        // Strikes one to four steps of 5 apart rise strictly, so the strike check cannot stop the
        // analysis. Declarators and braced lists are evaluated from left to right, which fixes the
        // order of the draws; adding or moving a draw changes the cases after it.
        const double k1 = 5 * dice.whole(12, 24), k2 = k1 + 5 * dice.whole(1, 4), k3 = k2 + 5 * dice.whole(1, 4);
        const std::vector<double> q{double(dice.whole(1, 5)), double(dice.whole(1, 5)), double(dice.whole(1, 5))};
        const std::vector<double> k{k1, k2, k3};
        const std::vector<double> p{dice.premium(0.5, 20), dice.premium(0.5, 20), dice.premium(0.5, 20)};
        // Puts the drawn numbers into the failure output, so that a failing case can be worked out
        // by hand.
        SCOPED_TRACE(QStringLiteral("%1: %2/%3/%4 at %5/%6/%7 for %8/%9/%10")
                         .arg(code)
                         .arg(q[0])
                         .arg(q[1])
                         .arg(q[2])
                         .arg(k1)
                         .arg(k2)
                         .arg(k3)
                         .arg(p[0])
                         .arg(p[1])
                         .arg(p[2])
                         .toStdString());
        analyse(*this, code, q, k, p);
    }
}

TEST_F(ButterflyWindow, ChecksBlanksAndTheStrikeOrder) {
    // The window reports one problem at a time, the position first, then the option type, then the
    // legs; each step below removes one problem to reach the next message.
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "請選擇部位類別!");
    choose("rds1", 0);
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "請選擇選擇權類別!");
    choose("rds2", 0);
    typeLegs(*this, {"80", "90", "100"}, {"14", "7", ""});
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "買買權利金不得為空白!");
    EXPECT_EQ(focused(), edit("txtPrm3"));
    // A lone space counts as blank. It is reported although the premium of leg 3 is still missing,
    // so the quantity of leg 2 is checked before that.
    type("txtNum2", " ");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "賣買權數量不得為空白!");

    type("txtNum2", "2");
    type("txtPrm3", "3");
    struct Case {
        QStringList strikes;
        QString focus;
    };
    // Each strike is compared with all later ones, not just its neighbour: 100/110/90 puts the
    // focus on the first strike, because 100 is above 90 although it is below 110.
    const Case cases[] = {
        {{"90", "80", "100"}, "txtStrike1"}, {{"100", "110", "90"}, "txtStrike1"}, {{"80", "100", "90"}, "txtStrike2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strikes.join('/').toStdString());
        for (int n = 1; n <= 3; ++n)
            type(QStringLiteral("txtStrike%1").arg(n), c.strikes[n - 1]);
        // The last message would also match the text left by the pass before; the count proves
        // that this click showed exactly one new box.
        const int shown = dialogs.messages().size();
        click("btnOk");
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.lastMessage(), "執行價輸入錯誤!請由小至大依序輸入執行價!");
        EXPECT_EQ(focused(), edit(c.focus));
        EXPECT_EQ(cell(1, 0), ""); // nothing computed
    }
    // Equal strikes pass; the exact point lies at the common strike.
    typeLegs(*this, {"90", "90", "100"}, {"7", "7", "3"});
    const int shown = dialogs.messages().size();
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), shown);
    // No interval was typed, so the opening value 1 applies: the ladder starts at 90 - 10·1 = 80,
    // and index 10 is the price 90.
    EXPECT_EQ(cell(1, 0), "80");
    EXPECT_EQ(points("Chart4", 0)[10].x, 90);
}

TEST_F(ButterflyWindow, PriceSliderShowsEachLegAtThePrice) {
    chooseVariant(*this, 0, 0);
    typeLegs(*this, {"40", "45", "50"}, {"6", "3", "1"});
    type("txtRgs", "2");
    click("btnOk");
    auto* slider = named<QSlider>("TrackBar1");
    EXPECT_EQ(slider->minimum(), 20);
    EXPECT_EQ(slider->maximum(), 58);
    // The ladder runs 20, 22 up to 58, so 45 lies between two of its prices. There the first leg
    // has 5 - 6 = -1, each sold call keeps its 3, and the last leg loses its 1; with quantities 1,
    // 2, 1 the total is -1 + 6 - 1 = 4.
    moveSlider("TrackBar1", 45);

    const QStringList values{text("txtStk"),   text("txtPt1"),   text("txtPt2"),   text("txtPt3"),
                             text("txtDNum1"), text("txtDNum2"), text("txtDNum3"), text("txtTPt1"),
                             text("txtTPt2"),  text("txtTPt3"),  text("txtTPt")};
    // Profits as the grid shows them, quantities as typed.
    EXPECT_EQ(values, QStringList({"45", "-1.00", "3.00", "-1.00", "1", "2", "1", "-1.00", "6.00", "-1.00", "4.00"}));
    EXPECT_EQ(named<QLabel>("lbOp2")->text(), "賣Call獲利");
    EXPECT_EQ(named<QLabel>("lbTOp3")->text(), "買Call總獲利");

    // Cursors from the first to the last ladder value of each leg, the position's from its lowest to its
    // highest ladder total (the exact point's 4 is no ladder total).
    const struct {
        const char* chart;
        double from, to;
    } cursors[] = {{"Chart1", -6, 12}, {"Chart2", 6, -20}, {"Chart3", -1, 7}, {"Chart4", -1, 3}};
    // Series 1 is the cursor, two points at the slider's price. Chart2 goes from 2·3 = 6 at price
    // 20 to 2·(3 - 13) = -20 at 58, so the first value may be the higher one. On Chart4 the ladder
    // totals at 44 and 46 are both 3.
    for (const auto& c : cursors) {
        SCOPED_TRACE(c.chart);
        const auto& cursor = points(c.chart, 1);
        ASSERT_EQ(cursor.size(), 2u);
        EXPECT_EQ(cursor[0].x, 45);
        EXPECT_EQ(cursor[0].y, c.from);
        EXPECT_EQ(cursor[1].y, c.to);
    }
    EXPECT_EQ(points("Chart4", 0)[13].x, 45); // the exact point in place of 46
    EXPECT_EQ(points("Chart4", 0)[13].y, 4);
}

TEST_F(ButterflyWindow, PrintsTheAnalysisWithoutAnEarlierOk) {
    chooseVariant(*this, 0, 1);
    typeLegs(*this, {"80", "90", "100"}, {"3", "7", "14"});
    type("txtRgs", "3");
    // Printing does its own calculation from the inputs, so a report never depends on an earlier
    // click of btnOk.
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(rpt012->QRLabel1->Caption, "正向賣權蝶式價差交易策略分析報表");
    EXPECT_EQ(rpt012->QRChart(4)->Title(), "正向賣權蝶式價差交易");
    EXPECT_EQ(rpt012->QRChart(1)->Title(), "買入賣權(Long Put)");
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const auto& printed = rpt012->QRChart(n)->Series(0).Points();
        const auto& shown = points(QStringLiteral("Chart%1").arg(n), 0);
        // An assertion and not an expectation, because the loop below indexes both lists up to the
        // size of the shown one.
        ASSERT_EQ(printed.size(), shown.size());
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(printed[i].x, shown[i].x);
            EXPECT_EQ(printed[i].y, shown[i].y);
        }
    }
    const QStringList staged = stagedRows();
    // One record of prices and one for each of the seven grid rows. Field 0 is the label and
    // fields 1 to 19 are values, which leaves field 20 of the price record for the memo text.
    ASSERT_EQ(staged.size(), 8);
    const QStringList prices = staged[0].split('|');
    EXPECT_EQ(prices[0], "股票價格");
    EXPECT_EQ(prices[1], "50");
    EXPECT_EQ(prices[19], "104"); // the 20th price, 107, is only on the charts
    EXPECT_EQ(staged[1].split('|')[1], "-3");
    EXPECT_EQ(staged[7].split('|')[0], "總獲利益");
    EXPECT_EQ(prices[20], named<QPlainTextEdit>("Memo1")->toPlainText());
    EXPECT_EQ(memoLines().size(), 5);
    // The slider box stays as it was: no calculation has enabled it yet.
    EXPECT_FALSE(named<QGroupBox>("GroupBox4")->isEnabled());
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 107);

    // Printing again must replace the staged rows and the chart points; appended points would give
    // a count of 40.
    click("btnRPT");
    EXPECT_EQ(stagedRows(), staged);
    EXPECT_EQ(rpt012->QRChart(4)->Series(0).Count(), 20);

    // A blank premium: its message, and the report keeps what it had.
    type("txtPrm2", "");
    click("btnRPT");
    EXPECT_EQ(dialogs.lastMessage(), "賣賣權利金不得為空白!");
    EXPECT_EQ(stagedRows(), staged);
    // The two good prints opened one preview each; the blank premium stopped the third before a
    // preview came up.
    EXPECT_EQ(dialogs.modals().size(), 2);
}

TEST_F(ButterflyWindow, ChartButtonsEnlargeWithinTheScreenAndRestore) {
    // On a 1024-wide window 738 high, as on a small screen: the enlarged charts take the room of the inputs and the
    // memo, two leg charts a row, the slider box beside the third, the position chart beside both rows; each
    // chart is wider and higher than before, the grid keeps its rows; the window keeps its size.
    window->setWindowState(Qt::WindowNoState);
    window->resize(1024, 738);
    // Layout changes travel as posted events, and handling one can post another, so one pass may
    // not be enough. Positions read too early would be the old ones.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    // Positions are mapped to the window because the widgets may have different parents, and their
    // own coordinates could not be compared.
    const auto place = [this](const char* name) {
        QWidget* w = named<QWidget>(name);
        return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
    };
    const char* charts[] = {"Chart1", "Chart2", "Chart3", "Chart4"};
    std::vector<QSize> normal;
    for (const char* name : charts)
        normal.push_back(place(name).size());
    const QRect grid = place("Grid1");
    EXPECT_EQ(place("Chart3").top(), place("Chart1").top());

    click("Button1");
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    EXPECT_TRUE(named<QPlainTextEdit>("Memo1")->isHidden());
    EXPECT_EQ(window->size(), QSize(1024, 738));
    // A wider minimum would force the window beyond 1024 as soon as the layout is applied.
    EXPECT_LE(window->minimumSizeHint().width(), 1024);
    EXPECT_GT(place("Chart3").top(), place("Chart1").bottom()); // the second row
    EXPECT_EQ(place("Chart2").top(), place("Chart1").top());
    EXPECT_GT(place("Chart4").left(), place("Chart2").right()); // beside both rows
    EXPECT_TRUE(named<QWidget>("GroupBox4")->isVisible());
    EXPECT_EQ(place("GroupBox4").top(), place("Chart3").top());
    EXPECT_FALSE(named<QWidget>("GroupBox1")->isVisible());
    for (size_t n = 0; n < normal.size(); ++n) {
        EXPECT_GT(place(charts[n]).width(), normal[n].width()) << charts[n];
        EXPECT_GT(place(charts[n]).height(), normal[n].height()) << charts[n];
    }
    EXPECT_EQ(place("Grid1").size(), grid.size());
    for (const char* name : {"Chart1", "Chart2", "Chart3", "Chart4", "GroupBox4", "TrackBar1", "txtRgs", "Grid1"})
        EXPECT_TRUE(window->rect().contains(place(name))) << name;

    // Restoring must bring back the exact sizes measured before the first click, not merely
    // similar ones.
    click("Button2");
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    for (size_t n = 0; n < normal.size(); ++n)
        EXPECT_EQ(place(charts[n]).size(), normal[n]) << charts[n];
    EXPECT_FALSE(named<QPlainTextEdit>("Memo1")->isHidden());
    EXPECT_TRUE(named<QWidget>("GroupBox1")->isVisible());
    EXPECT_EQ(window->size(), QSize(1024, 738));
    EXPECT_EQ(place("Chart3").top(), place("Chart1").top());
    EXPECT_GT(place("GroupBox4").bottom(), 0);
    EXPECT_LT(place("GroupBox4").bottom(), place("Chart1").top()); // back above the charts
}

TEST_F(ButterflyWindow, TheQuoteLineOverTheTitleStripShowsTheWholeQuoteLegibly) {
    window->setWindowState(Qt::WindowNoState);
    window->resize(1024, 700);
    chooseVariant(*this, 0, 0);
    PickedQuote quote;
    quote.option = "0-臺指選擇權";
    quote.date = "2002/12/27";
    quote.strike = "4200";
    quote.underlyingPrice = "4220.80";
    // The pick has to be queued before the click that asks for it, and the quote must live until
    // that click returns, since its address is passed.
    queuePick(&quote);
    click("btnOp1");
    QApplication::processEvents();
    auto* line = edit("txtOpMsg");
    const QString text = line->text();
    ASSERT_TRUE(text.startsWith("0-臺指選擇權  2002/12/27  買權")) << text.toStdString();
    ASSERT_TRUE(text.endsWith("現貨價格:4220.80")) << text.toStdString();
    // Where the design puts it: over the left end of the title strip.
    auto* strip = named<QLabel>("txtTitle");
    EXPECT_EQ(line->parentWidget(), strip);
    EXPECT_EQ(line->pos(), QPoint(0, 2));
    // Whole: as wide as its text from its first character, and clear of the title's own text.
    EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(text) + 4);
    // With the cursor at the end, a line edit scrolls to show its last characters and may hide the
    // first.
    EXPECT_EQ(line->cursorPosition(), 0);
    const int titleText = strip->fontMetrics().horizontalAdvance(strip->text());
    // The title is centred, so its text starts after half of the free width. The line is a child
    // of the strip, so both positions are in the strip's coordinates.
    const int titleLeft = strip->contentsRect().left() + (strip->contentsRect().width() - titleText) / 2;
    EXPECT_LE(line->geometry().right(), titleLeft);
    // Legible: its text against its background at least 4.5 : 1, as text must be.
    const QImage picture = line->grab().toImage();
    const auto luminance = [](QColor c) {
        const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    // Luminance lies between 0 and 1, so these start values are replaced by the first pixel. The
    // two extremes then stand for text and background, whichever of them is lighter.
    double darkest = 2, lightest = -1;
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y) {
            const double l = luminance(picture.pixelColor(x, y));
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
        }
    // Pure blue has a luminance of 0.0722: white text on it reaches 1.05 / 0.1222 = 8.6, black
    // text only 0.1222 / 0.05 = 2.4.
    EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 4.5);
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, 1), QColor(0, 0, 255)); // on the strip's blue
}

} // namespace
