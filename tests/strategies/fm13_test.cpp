/*
 * Drives the four-leg condor window through its widgets and checks grid, charts, memo, messages,
 * slider and report against profits worked out at expiry. Many cases start from one example,
 * 100/110/120/130 at 12/6/3/1, entered by typeExample, which costs 4 and gains 6 between the inner
 * strikes. The variant is chosen before the legs, because choosing it empties the strikes and sets
 * each quantity to 1. For unequal quantities, analyse types whole rows, calculates, and compares
 * the memo and the position chart with the computed payoff.
 */
#include "legrows_window.h"
#include "reports/frpt013.h"
#include "strategies/spreads/fm13.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

using CondorWindow = LegRowsWindow<Tfrm013>;

void chooseVariant(const CondorWindow& w, int position, int type) {
    w.choose("rds1", position);
    w.choose("rds2", type);
}

// Strikes and premiums of the four legs (quantities as the variant set them).
void typeLegs(const CondorWindow& w, const QStringList& strikes, const QStringList& premiums) {
    // Both lists need at least four entries; an empty string is typed as it stands, which leaves
    // that edit blank.
    for (int n = 1; n <= 4; ++n) {
        w.type(QStringLiteral("txtStrike%1").arg(n), strikes[n - 1]);
        w.type(QStringLiteral("txtPrm%1").arg(n), premiums[n - 1]);
    }
}

// A forward call condor 100/110/120/130 at 12/6/3/1, one each, interval 5.
void typeExample(const CondorWindow& w) {
    chooseVariant(w, 0, 0);
    typeLegs(w, {"100", "110", "120", "130"}, {"12", "6", "3", "1"});
    w.type("txtRgs", "5");
}

TEST_F(CondorWindow, OpensWithTheFirstPickerAndTheMemoHidden) {
    EXPECT_EQ(window->objectName(), "frm013");
    EXPECT_EQ(window->windowTitle(), "禿形價差交易");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "禿型價差交易");
    EXPECT_TRUE(named<QPlainTextEdit>("Memo1")->isHidden());
    EXPECT_TRUE(named<QPushButton>("btnOpenMemo")->isEnabled());
    EXPECT_FALSE(named<QPushButton>("btnCloseMemo")->isEnabled());
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        // Unlike the butterfly, this window lets the first leg be picked before a variant is
        // chosen; the other three pickers are off.
        EXPECT_EQ(named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->isEnabled(), n == 1);
        EXPECT_TRUE(edit(QStringLiteral("txtStrike%1").arg(n))->isVisible());
        EXPECT_EQ(named<QComboBox>(QStringLiteral("cmbTrade%1").arg(n))->currentIndex(), -1);
    }
    // Premium and profit for each of the four legs, and the total: 2·4 + 1 = 9.
    EXPECT_EQ(named<Spread>("Grid1")->MaxRows(), 9);
    EXPECT_NE(window->findChild<LineChart*>("Chart5"), nullptr);
    EXPECT_FALSE(named<QGroupBox>("GroupBox4")->isEnabled());

    // Opening and closing swap the memo's visibility, and opening disables its own button.
    click("btnOpenMemo");
    EXPECT_FALSE(named<QPlainTextEdit>("Memo1")->isHidden());
    EXPECT_FALSE(named<QPushButton>("btnOpenMemo")->isEnabled());
    click("btnCloseMemo");
    EXPECT_TRUE(named<QPlainTextEdit>("Memo1")->isHidden());
}

TEST_F(CondorWindow, EachVariantSetsItsFourLegs) {
    struct Case {
        int position, type;
        QString code;
        int kinds[4];
    };
    // The two inner legs are always of one kind and the two outer legs of the opposite one, so the
    // reverse position swaps them: {0, 1, 1, 0} becomes {1, 0, 0, 1}.
    const Case cases[] = {
        {0, 0, "00", {0, 1, 1, 0}}, {0, 1, "01", {2, 3, 3, 2}}, {1, 0, "10", {1, 0, 0, 1}}, {1, 1, "11", {3, 2, 2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        typeLegs(*this, {"100", "110", "120", "130"}, {"12", "6", "3", "1"});
        // A quantity other than the default shows that the variant click resets quantities as well
        // as strikes.
        type("txtNum4", "3");
        chooseVariant(*this, c.position, c.type);
        EXPECT_EQ(window->VariantCode, c.code);
        for (int n = 1; n <= 4; ++n) {
            EXPECT_EQ(named<QComboBox>(QStringLiteral("cmbTrade%1").arg(n))->currentIndex(), c.kinds[n - 1]);
            EXPECT_EQ(text(QStringLiteral("txtNum%1").arg(n)), "1");
            EXPECT_EQ(text(QStringLiteral("txtStrike%1").arg(n)), "");
        }
    }
}

TEST_F(CondorWindow, AnalysesTheForwardCallExample) {
    typeExample(*this);
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(named<QSlider>("TrackBar1")->minimum(), 50);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 145);
    EXPECT_EQ(cell(1, 0), "50");
    EXPECT_EQ(cell(20, 0), "145");
    EXPECT_EQ(cell(0, 1), "買call權利金");
    EXPECT_EQ(cell(0, 6), "賣call獲利益");
    EXPECT_EQ(cell(0, 9), "總獲利益");
    // The ladder starts at 100 - 10·5 = 50, so column c stands for 50 + 5·(c - 1) and column 11
    // for the first strike.
    for (int c = 1; c <= 20; ++c) {
        SCOPED_TRACE(c);
        // The four premium rows joined: "-12", "6", "3" and "-1". They must be the same in each
        // column, as a premium does not depend on the price.
        EXPECT_EQ(cell(c, 1) + cell(c, 3) + cell(c, 5) + cell(c, 7), "-1263-1");
        const int price = 50 + 5 * (c - 1);
        // The position costs 12 - 6 - 3 + 1 = 4, lost at or below 100 and at or above 130. At 105
        // the first call has gained 5, which leaves 1; from 110 to 120 it is 10 - 4 = 6; at 125
        // the fall has brought it back to 1.
        const QString total = price <= 100 || price >= 130 ? "-4.00" : price == 105 || price == 125 ? "1.00" : "6.00";
        EXPECT_EQ(cell(c, 9), total);
    }
    // 21 points: the two exact points in place of the ladder point 110.
    const auto& total = points("Chart5", 0);
    // The exact point at 110 replaces a ladder point, while the one at 120 is added in front of
    // the ladder's own 120, so that price appears at both index 14 and index 15: 20 - 1 + 2 = 21.
    ASSERT_EQ(total.size(), 21u);
    EXPECT_EQ(total[11].x, 105);
    EXPECT_EQ(total[12].x, 110);
    EXPECT_EQ(total[12].y, 6);
    EXPECT_EQ(total[14].x, 120);
    EXPECT_EQ(total[14].label, "120");
    EXPECT_EQ(total[15].x, 120);
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "賣出買權(Write Call)");
    EXPECT_EQ(named<LineChart>("Chart5")->Title(), "正向買權禿形價差交易");
    EXPECT_TRUE(named<QGroupBox>("GroupBox4")->isEnabled());

    // The memo is filled although it is still hidden. It holds a heading, four legs, two
    // break-evens, the best range, the worst result and the description, ten lines in all.
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines.mid(0, 9), QStringList({"您目前的操作部位為:", "買買權,數量為:1單位,執行價格在100,權利金每單位為12",
                                            "賣買權,數量為:1單位,執行價格在110,權利金每單位為6",
                                            "賣買權,數量為:1單位,執行價格在120,權利金每單位為3",
                                            "買買權,數量為:1單位,執行價格在130,權利金每單位為1", "上檔平損點:126.00",
                                            "下檔平損點:104.00", "當現貨價格從110.00到120.00時,有最大獲利:6.00",
                                            "最大損失為當初部位的權利金:4.00"}));
    EXPECT_TRUE(lines[9].startsWith("正向買權禿形價差交易是由四個選擇權購成"));
}

TEST_F(CondorWindow, ExplainsTheReverseCall) {
    // The same strikes and premiums sold instead of bought: a credit of 4 outside the outer
    // strikes and 4 - 10 = -6 between the inner ones, with the break-evens unchanged.
    chooseVariant(*this, 1, 0);
    typeLegs(*this, {"100", "110", "120", "130"}, {"12", "6", "3", "1"});
    click("btnOk");
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[1].startsWith("賣買權,"));
    EXPECT_TRUE(lines[2].startsWith("買買權,"));
    EXPECT_EQ(lines[5], "上檔平損點:126.00");
    EXPECT_EQ(lines[6], "下檔平損點:104.00");
    EXPECT_EQ(lines[7], "當現貨價格從110.00到120.00時,最大損失:-6.00");
    EXPECT_EQ(lines[8], "最大獲利為當初部位的權利金:4.00");
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "賣出買權(Write Call)");
}

// Break-evens of unequal quantities: where the grid's total turns from loss to gain and back.
TEST_F(CondorWindow, BreakEvensOfUnequalQuantitiesLieWhereTheTotalChangesSign) {
    typeExample(*this);
    type("txtNum3", "2");
    type("txtNum4", "2");
    click("btnOk");
    // 1, 1, 2, 2: -2 below 100, 8 from 110 to 120, -12 from 130: zero at 102 and 124.
    EXPECT_EQ(memoLines()[5], "上檔平損點:124.00");
    EXPECT_EQ(memoLines()[6], "下檔平損點:102.00");
    // Each unit of leg 1 gains 1 a point from 100 on, so the total passes from -2 to 3 between
    // these two columns, and zero lies at 102, which is no ladder price.
    EXPECT_EQ(cell(11, 9), "-2.00"); // 100
    EXPECT_EQ(cell(12, 9), "3.00");  // 105
    EXPECT_EQ(cell(15, 9), "8.00");  // 120
    EXPECT_EQ(cell(16, 9), "-2.00"); // 125

    // 1, 2, 2, 1 at a credit: one break-even, and the exact point at the third strike is the profit there.
    // The profit peaks at 110 alone and falls without limit above 130: no word on its least profit.
    type("txtNum2", "2");
    type("txtNum3", "2");
    type("txtNum4", "1");
    click("btnOk");
    const QStringList lines = memoLines();
    EXPECT_EQ(lines[5], "上檔平損點:121.67");
    EXPECT_EQ(lines[6], "當現貨價格為110.00時,有最大獲利:15.00");
    EXPECT_TRUE(lines[7].startsWith("正向買權禿形價差交易是由四個選擇權購成"));
    const auto& total = points("Chart5", 0);
    EXPECT_EQ(total[12].y, 15);
    // The two inner strikes no longer give the same profit, so the second exact point must carry
    // its own value, 5, and not a copy of the peak's 15.
    EXPECT_EQ(total[14].x, 120);
    EXPECT_EQ(total[14].y, 5);
}

// Analyses a condor typed as a user types it and checks the explanation and the position chart against the
// profit at expiry; returns the explanation's lines after the position lines.
QStringList analyse(CondorWindow& w, const QString& code, const std::vector<double>& q, const std::vector<double>& k,
                    const std::vector<double>& p) {
    // The digits of the code are the two radio indexes. They are set first, since a variant chosen
    // later would empty the rows.
    chooseVariant(w, code[0].digitValue(), code[1].digitValue());
    for (int n = 1; n <= 4; ++n)
        w.typeRow(n, claims::typed(q[n - 1]), claims::typed(k[n - 1]), claims::typed(p[n - 1]));
    w.click("btnOk");
    // The memo opens with a heading and four leg lines. Those five lines are cut off below, so
    // callers see the figures first.
    w.expectTrueFor(claims::wingsAndBody(code, q, k, p), "Chart5", 5);
    return w.memoLines().mid(5);
}

TEST_F(CondorWindow, ExplanationsHoldForTheQuantitiesTyped) {
    // Forward call condor 100/110/120/130 at 12/6/3/1, 1/2/2/1: a credit of 5, 15 at 110 alone, 5 at 120, -25
    // at 130 and down by 2 a point: one break-even, no least profit.
    const QStringList lines = analyse(*this, "00", {1, 2, 2, 1}, {100, 110, 120, 130}, {12, 6, 3, 1});
    EXPECT_EQ(lines.mid(0, 2), QStringList({"上檔平損點:121.67", "當現貨價格為110.00時,有最大獲利:15.00"}));
    EXPECT_EQ(lines.size(), 3); // and the description

    // One random condor of each variant (the sentences themselves meet hundreds in figurelines_test).
    claims::Dice dice(1313);
    for (const char* code : {"00", "01", "10", "11"}) {
        // The list already holds the first strike, which is why the loop adds one only from the
        // second leg on. Each new strike is 5 to 20 above the last, so the order check passes.
        std::vector<double> k{5.0 * dice.whole(12, 24)}, q, p;
        for (int n = 0; n < 4; ++n) {
            if (n > 0)
                k.push_back(k.back() + 5 * dice.whole(1, 4));
            q.push_back(dice.whole(1, 5));
            p.push_back(dice.premium(0.5, 20));
        }
        SCOPED_TRACE(code);
        analyse(*this, code, q, k, p);
    }
}

// Extremes come from the exact profit at expiry: a middle between strikes of odd decimals, where each leg
// rounded on its own would be a cent off, and a reverse condor whose least profit is zero.
TEST_F(CondorWindow, ExtremesAreTheExactProfitRoundedOnce) {
    // 1 each of 100/105.01/110/115 at 6/3/1/0.5: a debit of 2.5, 105.01 - 100 - 2.5 = 2.51 between the inner
    // strikes (each leg rounded at the middle 107.505 would give 1.51 + 0.51 + 1 - 0.5 = 2.52).
    QStringList lines = analyse(*this, "00", {1, 1, 1, 1}, {100, 105.01, 110, 115}, {6, 3, 1, 0.5});
    EXPECT_TRUE(lines.contains("當現貨價格從105.01到110.00時,有最大獲利:2.51")) << lines.join('\n').toStdString();
    // The reverse position turns the figure round: the 2.5 received less 5.01 gives -2.51.
    lines = analyse(*this, "10", {1, 1, 1, 1}, {100, 105.01, 110, 115}, {6, 3, 1, 0.5});
    EXPECT_TRUE(lines.contains("當現貨價格從105.01到110.00時,最大損失:-2.51")) << lines.join('\n').toStdString();

    // Reverse put condor 1/5/2/2 of 308/320/330.21/350 at 775.49/5.47/354.5/0.22: 39.58 above 350, 0 from 320 to
    // 330.21, 60 at 308 and more below: it never loses.
    lines = analyse(*this, "11", {1, 5, 2, 2}, {308, 320, 330.21, 350}, {775.49, 5.47, 354.5, 0.22});
    // A least profit of zero is no loss, so the memo has to say that the position cannot lose, in
    // place of naming a largest loss.
    EXPECT_TRUE(lines.contains("您所建立的部位沒有損失的可能性!不是標準的蝶式價差交易!"))
        << lines.join('\n').toStdString();
    for (const QString& line : lines)
        EXPECT_FALSE(line.contains("最大損失")) << line.toStdString();
}

TEST_F(CondorWindow, ChecksTheStrikeOrderLegByLeg) {
    chooseVariant(*this, 0, 1);
    // The fourth strike is left blank while the others are in order, so the blank is reported,
    // with the focus on its edit.
    typeLegs(*this, {"100", "110", "120", ""}, {"12", "6", "3", "1"});
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "買賣權執行價格不得為空白!");
    EXPECT_EQ(focused(), edit("txtStrike4"));
    struct Case {
        QStringList strikes;
        QString focus;
    };
    // The focus goes to the first strike that is above any later one. In 100/110/130/90 that is
    // the first, as 100 is above 90; in 100/130/120/140 it is the second.
    const Case cases[] = {{{"110", "100", "120", "130"}, "txtStrike1"},
                          {{"100", "110", "130", "90"}, "txtStrike1"},
                          {{"100", "130", "120", "140"}, "txtStrike2"},
                          {{"100", "110", "130", "120"}, "txtStrike3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus.toStdString());
        typeLegs(*this, c.strikes, {"12", "6", "3", "1"});
        click("btnOk");
        EXPECT_EQ(dialogs.lastMessage(), "執行價輸入錯誤!請由小至大依序輸入執行價!");
        EXPECT_EQ(focused(), edit(c.focus));
    }
    // Two pairs of equal strikes are in order, so no new message may appear. The interval was not
    // typed, and the ladder starts at 100 - 10·1 = 90.
    typeLegs(*this, {"100", "100", "120", "120"}, {"12", "6", "3", "1"});
    const int shown = dialogs.messages().size();
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), shown);
    EXPECT_EQ(cell(1, 0), "90");
}

TEST_F(CondorWindow, PriceSliderShowsTheLegsAtThePrice) {
    typeExample(*this);
    click("btnOk");
    // At 115 the first call has 15 - 12 = 3, the second 6 - 5 = 1, the third keeps its 3 and the
    // last loses 1, which makes 6. In this window the quantities are shown with two decimals.
    moveSlider("TrackBar1", 115);
    const QStringList values{text("txtStk"),  text("txtPt1"),   text("txtPt2"),   text("txtPt3"),
                             text("txtPt4"),  text("txtDNum1"), text("txtDNum4"), text("txtTPt1"),
                             text("txtTPt2"), text("txtTPt3"),  text("txtTPt4"),  text("txtTPt")};
    EXPECT_EQ(values, QStringList({"115", "3.00", "1.00", "3.00", "-1.00", "1.00", "1.00", "3.00", "1.00", "3.00",
                                   "-1.00", "6.00"}));
    EXPECT_EQ(named<QLabel>("lbOp3")->text(), "賣Call獲利");
    const struct {
        const char* chart;
        double from, to;
    } cursors[] = {{"Chart1", -12, 33}, {"Chart2", 6, -29}, {"Chart3", 3, -22}, {"Chart4", -1, 14}, {"Chart5", -4, 6}};
    // The leg cursors run from the value at price 50 to the value at 145: Chart1 from -12 to 45 -
    // 12 = 33, Chart2 from 6 to 6 - 35 = -29. The cursor of Chart5 spans the lowest and highest
    // totals, -4 and 6.
    for (const auto& c : cursors) {
        SCOPED_TRACE(c.chart);
        const auto& cursor = points(c.chart, 1);
        ASSERT_EQ(cursor.size(), 2u);
        EXPECT_EQ(cursor[0].x, 115);
        EXPECT_EQ(cursor[0].y, c.from);
        EXPECT_EQ(cursor[1].y, c.to);
    }

    // A strike emptied, or a text that is no number (or no interval) in any edit of the legs or the interval: the
    // slider says nothing, the five charts keep what they showed, and the box and the cursors follow the handle
    // on them.
    const struct {
        const char* edit;
        const char* text;
    } inputs[] = {{"txtStrike2", ""}, {"txtStrike2", "1..0"}, {"txtNum3", "1..0"}, {"txtPrm4", "1..0"},
                  {"txtRgs", "1..0"}, {"txtRgs", ""},         {"txtRgs", "0"}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(std::string(input.edit) + " '" + input.text + "'");
        // Strikes, premiums and interval are typed again in each round, because the round before
        // may have spoiled one of them.
        typeLegs(*this, {"100", "110", "120", "130"}, {"12", "6", "3", "1"});
        type("txtRgs", "5");
        // The handle goes from 114 to 115, where the figures are noted, and on to 116. After the
        // bad input it steps back to 115, so the figures have to be shown anew and must equal
        // those noted.
        moveSlider("TrackBar1", 114);
        sliderKey("TrackBar1", Qt::Key_Right);
        const QStringList atTheHandle{text("txtPt1"), text("txtPt4"), text("txtTPt")};
        sliderKey("TrackBar1", Qt::Key_Right);
        type(input.edit, input.text);
        sliderKey("TrackBar1", Qt::Key_Left);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        // Only the position chart holds the extra exact point, hence 21 points there and 20 on
        // each leg chart. The cursor's size is asserted before its first point is read.
        for (int n = 1; n <= 5; ++n) {
            EXPECT_EQ(points(QStringLiteral("Chart%1").arg(n), 0).size(), n == 5 ? 21u : 20u) << n;
            ASSERT_EQ(points(QStringLiteral("Chart%1").arg(n), 1).size(), 2u) << n;
            EXPECT_EQ(points(QStringLiteral("Chart%1").arg(n), 1)[0].x, 115) << n;
        }
        EXPECT_EQ(text("txtStk"), "115");
        EXPECT_EQ((QStringList{text("txtPt1"), text("txtPt4"), text("txtTPt")}), atTheHandle);
    }
}

TEST_F(CondorWindow, PrintsTenRecordsAndTheFiveCharts) {
    typeExample(*this);
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(rpt013->QRLabel1->Caption, "正向買權禿形價差交易策略分析報表");
    const QStringList staged = stagedRows();
    // One record of prices, two for each of the four legs and one for the total: 1 + 8 + 1 = 10.
    ASSERT_EQ(staged.size(), 10);
    const QStringList prices = staged[0].split('|');
    EXPECT_EQ(prices[1], "50");
    // The records end at the nineteenth price, 50 + 18·5 = 140; the slider and the charts go on to
    // 145.
    EXPECT_EQ(prices[19], "140");
    const QStringList boughtCall = staged[1].split('|');
    EXPECT_EQ(boughtCall[0], "買call權利金");
    EXPECT_EQ(boughtCall[19], "-12");
    const QStringList profit = staged[2].split('|');
    EXPECT_EQ(profit[0], "買call獲利益");
    // Field numbers match the grid's columns, so field 11 is the price 100, where the bought call
    // has still lost its whole premium; at 140 it has 40 - 12 = 28.
    EXPECT_EQ(profit[11], "-12.00"); // 100
    EXPECT_EQ(profit[12], "-7.00");  // 105
    EXPECT_EQ(profit[19], "28.00");  // 140
    EXPECT_EQ(staged[9].split('|')[0], "總獲利益");
    EXPECT_EQ(staged[9].split('|')[14], "6.00"); // 115
    // Field 20 of the price record carries the whole memo, one text with its ten lines parted by
    // line feeds.
    EXPECT_EQ(prices[20].split('\n').size(), 10);
    EXPECT_EQ(rpt013->QRChart(5)->Series(0).Count(), 21);
    EXPECT_EQ(rpt013->QRChart(5)->Title(), "正向買權禿形價差交易");
    EXPECT_EQ(rpt013->QRChart(2)->Title(), "賣出買權(Write Call)");
    EXPECT_EQ(rpt013->QRChart(1)->Series(0).Count(), 20);

    // A second print has to leave the same rows and point counts, so old data must be cleared
    // before new data is staged.
    click("btnRPT");
    EXPECT_EQ(stagedRows(), staged);
    EXPECT_EQ(rpt013->QRChart(5)->Series(0).Count(), 21);
}

TEST_F(CondorWindow, EnlargedChartsStayOnTheWindowInTwoRows) {
    window->setWindowState(Qt::WindowNoState);
    window->resize(1024, 738);
    // The memo is opened first, so that the end of the test can tell whether restoring shows it
    // again.
    click("btnOpenMemo");
    // Opening the memo moves other widgets; the posted layout events must run before the normal
    // sizes are measured.
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    const auto place = [this](const char* name) {
        QWidget* w = named<QWidget>(name);
        return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
    };
    const char* charts[] = {"Chart1", "Chart2", "Chart3", "Chart4", "Chart5"};
    std::vector<QSize> normal;
    for (const char* name : charts)
        normal.push_back(place(name).size());
    click("Button1");
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1024, 738));
    EXPECT_EQ(place("Chart2").top(), place("Chart1").top());
    EXPECT_GT(place("Chart3").top(), place("Chart1").bottom());
    EXPECT_EQ(place("Chart4").top(), place("Chart3").top());
    // The leg charts form two rows of two, and the position chart stands to the right of both.
    EXPECT_GT(place("Chart5").left(), place("Chart4").right()); // beside both rows
    for (size_t n = 0; n < normal.size(); ++n) {
        EXPECT_GT(place(charts[n]).width(), normal[n].width()) << charts[n];
        EXPECT_GT(place(charts[n]).height(), normal[n].height()) << charts[n];
    }
    for (const char* name : {"Chart1", "Chart2", "Chart3", "Chart4", "Chart5", "TrackBar2", "txtRgs", "Grid1"})
        EXPECT_TRUE(window->rect().contains(place(name))) << name;

    click("Button2");
    for (int pass = 0; pass < 3; ++pass)
        QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(1024, 738));
    // In the normal layout the first and the last chart share one row again.
    EXPECT_EQ(place("Chart5").top(), place("Chart1").top());
    for (size_t n = 0; n < normal.size(); ++n)
        EXPECT_EQ(place(charts[n]).size(), normal[n]) << charts[n];
    EXPECT_TRUE(named<QWidget>("Memo1")->isVisible());
    EXPECT_TRUE(named<QWidget>("GroupBox4")->isVisible());
}

} // namespace
