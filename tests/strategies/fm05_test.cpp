#include "legrows_window.h"
#include "reports/frpt005.h"
#include "strategies/basic/fm05.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

using StraddleWindow = LegRowsWindow<Tfrm05>;

const QString kP1 = "1. 預估根本資產的價格將會有大幅度的變化，但並不知將會是大漲或大跌 "
                    "。例如股票市場傳出某兩家公司即將合併，但不知是誰吃誰？中央銀行有可能會大幅調整利率，"
                    "但不知調升或調降？某家大公司即將公佈營盈餘，但不知是比去年多還是少？"
                    "這些不確定的因素都很有可能造成股價大幅波動，雖不知其方向，但如果採用此種投資組合，"
                    "以能忍受損失權利金 (買Call及買Put的花費)的微小風險來賺取獲利無限的報酬，何樂不為！ ";

// Long straddle: call and put at 100, premiums 5 and 3, quantities 1, interval 1.
void typeLongStraddle(const StraddleWindow& w) {
    w.typeRow(1, "1", "100", "5");
    w.typeRow(3, "1", "100", "3");
}

// Short strangle: sold call 110 at 4 and sold put 90 at 3, quantities 2, interval 5.
void typeShortStrangle(StraddleWindow& w) {
    w.choose("rds1", 1);
    w.choose("rds2", 1);
    w.typeRow(2, "2", "110", "4");
    w.typeRow(4, "2", "90", "3");
    w.type("txtRgs", "5");
}

TEST_F(StraddleWindow, AnalysesTheLongStraddleExample) {
    typeLongStraddle(*this);
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(1, 0), "90");
    EXPECT_EQ(cell(20, 0), "109");
    EXPECT_EQ(cell(0, 1), "買買權權利金");
    EXPECT_EQ(cell(0, 4), "買賣權獲利益");
    EXPECT_EQ(cell(0, 5), "總獲利益");
    EXPECT_EQ(cell(7, 1), "-5");
    EXPECT_EQ(cell(7, 3), "-3");
    // At 90: call -5, put 10 - 3 = 7, total 2; at 100 both legs lose their premium.
    EXPECT_EQ(cell(1, 2), "-5.00");
    EXPECT_EQ(cell(1, 4), "7.00");
    EXPECT_EQ(cell(1, 5), "2.00");
    EXPECT_EQ(cell(11, 5), "-8.00");

    const auto& total = points("Chart3", 0);
    ASSERT_EQ(total.size(), 20u); // the exact point (100, -8) in place of the ladder point at 100
    EXPECT_EQ(total[10].x, 100);
    EXPECT_EQ(total[10].y, -8);
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "買入買權(Long Call)");
    EXPECT_EQ(named<LineChart>("Chart2")->Title(), "買入賣權(Long Put)");
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "買式跨型交易(Long Straddle)");

    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 15);
    EXPECT_EQ(
        lines.mid(0, 11),
        QStringList({"您的投資組合為", "買1單位買權,執行價格在100,權利金每單位為5",
                     "買1單位賣權,執行價格在100,權利金每單位為3", "Long Straddle at the same price", "此為買式跨型策略",
                     "下檔平損點:92.00", "上檔平損點:108.00", "當現貨價格大於108.00", "或現貨價格小於92.00部位開始獲利",
                     "當現貨價格為100.00時,最大損失為:-8.00", "在標的物行情不確定(不知上漲或下跌)"}));
    EXPECT_EQ(lines[11], "且標的物價格波動性很大情形下可用此投資策略!");
    EXPECT_EQ(lines[12], "一般投資人，採用此策略會基於二種情況：");
    EXPECT_EQ(lines[13], kP1);
    EXPECT_TRUE(lines[14].startsWith("2. 預估股票未來的波動性將會變大"));
    EXPECT_EQ(named<QSlider>("TrackBar1")->minimum(), 90);
    EXPECT_EQ(named<QSlider>("TrackBar1")->maximum(), 109);
}

// The price and the quantities as typed, the profits as the grid shows them.
TEST_F(StraddleWindow, PriceSliderWritesProfitsAsTheGrid) {
    typeLongStraddle(*this);
    click("btnOk");
    moveSlider("TrackBar1", 95);
    EXPECT_EQ(text("txtStk"), "95");
    EXPECT_EQ(text("txtPt1"), "-5.00");
    EXPECT_EQ(text("txtPt2"), "2.00");
    EXPECT_EQ(text("txtDNum2"), "1");
    EXPECT_EQ(text("txtTPt1"), "-5.00");
    EXPECT_EQ(text("txtTPt"), "-3.00");
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(named<QLabel>("lbTOp2")->text(), "買Put總獲利");
    // The position cursor spans the ladder totals from -8 (at 100) to 2 (at 90: -5 + 7; at 109 only 4 - 3).
    const auto& cursor = points("Chart3", 1);
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0].x, 95);
    EXPECT_EQ(cursor[0].y, -8);
    EXPECT_EQ(cursor[1].y, 2);
}

TEST_F(StraddleWindow, AnalysesTheShortStrangleExample) {
    typeShortStrangle(*this);
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(1, 0), "40");
    EXPECT_EQ(cell(20, 0), "135");
    EXPECT_EQ(cell(0, 1), "賣買權權利金");
    EXPECT_EQ(cell(0, 3), "賣賣權權利金");
    EXPECT_EQ(cell(1, 1), "8");
    EXPECT_EQ(cell(1, 3), "6");
    const auto& total = points("Chart3", 0);
    ASSERT_EQ(total.size(), 21u);
    // (90, 14) and (110, 14) in place of the ladder point at 110.
    int exact = 0;
    for (const auto& p : total)
        if ((p.x == 90 || p.x == 110) && p.y == 14)
            ++exact;
    EXPECT_EQ(exact, 3); // the ladder point at 90 (14 too) and the two exact points
    EXPECT_EQ(named<LineChart>("Chart1")->Title(), "賣出買權(Write Call)");
    EXPECT_EQ(named<LineChart>("Chart2")->Title(), "賣出賣權(Write Put)");
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "賣式鞍型交易(Short Strangle)");
    const QStringList lines = memoLines();
    ASSERT_EQ(lines.size(), 14);
    EXPECT_EQ(lines.mid(1, 2),
              QStringList({"賣2單位買權,執行價格在110,權利金每單位為4", "賣2單位賣權,執行價格在90,權利金每單位為3"}));
    EXPECT_EQ(lines.mid(4, 8),
              QStringList({"此為賣式鞍型策略", "下檔平損點:83.00", "上檔平損點:117.00", "當現貨價格大於117.00",
                           ",或現貨價格小於83.00部位開始損失", "當現貨價格游走110.00到90.00之間,有最大獲利:14.00",
                           "在標的物行情不確定(不知上漲或下跌)", ",且標地物價格波動性很小情形下可用此投資策略!"}));
    EXPECT_EQ(lines[12], "操作方式為同時賣出兩履約價不同的Call 與Put。");
    EXPECT_TRUE(lines[13].startsWith("當投資者認為標的物資產價格近期內將在目前水準盤整"));

    // With interval 1 the ladder 80..99 never reaches 110: the 20 ladder points only.
    type("txtRgs", "1");
    click("btnOk");
    EXPECT_EQ(cell(1, 0), "80");
    ASSERT_EQ(points("Chart3", 0).size(), 20u);
    EXPECT_EQ(points("Chart3", 0).back().x, 99);
}

TEST_F(StraddleWindow, StrikeTextsCompareAsTyped) {
    typeRow(1, "1", "100", "5");
    typeRow(3, "1", "100.0", "3");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "執行價需相同!");
    EXPECT_EQ(focused(), edit("txtStrike1"));
    EXPECT_TRUE(cell(1, 0).isEmpty());

    choose("rds2", 1); // long strangle: the same two texts are two different strikes
    typeRow(1, "1", "100", "5");
    typeRow(3, "1", "100.0", "3");
    const size_t shown = dialogs.messages().size();
    click("btnOk");
    EXPECT_EQ(dialogs.messages().size(), shown);
    EXPECT_EQ(cell(1, 0), "90");

    choose("rds1", 1); // short strangle with equal texts
    typeRow(2, "1", "100", "5");
    typeRow(4, "1", "100", "3");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "執行價需不同!");
    EXPECT_EQ(focused(), edit("txtStrike2"));

    choose("rds2", 0); // short straddle with different texts
    typeRow(2, "1", "100", "5");
    typeRow(4, "1", "101", "3");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "執行價需相同!");
    EXPECT_EQ(focused(), edit("txtStrike2"));
}

TEST_F(StraddleWindow, StrangleWithTheCallBelowThePutIsAnchoredAtTheCall) {
    choose("rds2", 1);
    typeRow(1, "1", "90", "14");
    typeRow(3, "1", "110", "13");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(1, 0), "80");
    EXPECT_EQ(cell(20, 0), "99");
    const QStringList lines = memoLines();
    EXPECT_EQ(lines[3], "Long Straddle at the different price");
    // Between the strikes the position loses 27 - 20 = 7; it breaks even 27 below the put and above the call.
    EXPECT_EQ(lines[5], "下檔平損點:83.00");
    EXPECT_EQ(lines[6], "上檔平損點:117.00");
    EXPECT_EQ(lines[8], ",或現貨價格小於83.00部位開始獲利");
    EXPECT_EQ(lines[9], "當現貨價格游走90.00到110.00之間,發生最大損失:-7.00");
    EXPECT_EQ(lines[12], "買進鞍形為同時買進履約價不同的買權與賣權");
}

TEST_F(StraddleWindow, UnequalQuantitiesBreakEvenWhereTheGridTotalCrossesZero) {
    // 2 calls and 1 put at 100, premiums 5 and 3: -13 at 100, falling 1 a point below and rising 2 above, so
    // zero at 87 and at 106.5 (not 92 and 108 as for one of each).
    typeRow(1, "2", "100", "5");
    typeRow(3, "1", "100", "3");
    type("txtRgs", "2");
    click("btnOk");
    const QStringList lines = memoLines();
    EXPECT_EQ(lines[5], "下檔平損點:87.00");
    EXPECT_EQ(lines[6], "上檔平損點:106.50");
    EXPECT_EQ(lines[9], "當現貨價格為100.00時,最大損失為:-13.00");
    EXPECT_EQ(cell(1, 0), "80");
    EXPECT_EQ(cell(1, 1), "-10");
    // The grid's total turns sign between 86 and 88 and between 106 and 108.
    std::vector<QString> around;
    for (int c = 1; c < 20; ++c)
        if ((cell(c, 5).toDouble() < 0) != (cell(c + 1, 5).toDouble() < 0))
            around.push_back(cell(c, 0) + "-" + cell(c + 1, 0));
    EXPECT_EQ(around, (std::vector<QString>{"86-88", "106-108"}));
    const auto& total = points("Chart3", 0);
    EXPECT_EQ(total[10].x, 100);
    EXPECT_EQ(total[10].y, -13);
}

// Analyses a straddle or strangle (bought or written) typed as a user types it and checks the explanation and
// the position chart against the profit at expiry; returns the explanation's lines after the position lines.
// call and put: quantity, strike and premium.
QStringList analyse(StraddleWindow& w, bool bought, const double (&call)[3], const double (&put)[3]) {
    using analyser::LegKind;
    w.choose("rds1", bought ? 0 : 1);
    w.choose("rds2", call[1] == put[1] ? 0 : 1);
    const int row = bought ? 1 : 2;
    w.typeRow(row, claims::typed(call[0]), claims::typed(call[1]), claims::typed(call[2]));
    w.typeRow(row + 2, claims::typed(put[0]), claims::typed(put[1]), claims::typed(put[2]));
    w.click("btnOk");
    w.expectTrueFor({{bought ? LegKind::LongCall : LegKind::ShortCall, call[0], call[1], call[2]},
                     {bought ? LegKind::LongPut : LegKind::ShortPut, put[0], put[1], put[2]}},
                    "Chart3", 3);
    return w.memoLines().mid(3);
}

TEST_F(StraddleWindow, ExplanationsHoldForTheQuantitiesTyped) {
    // A long strangle with the put above the call, 1 call 100 at 5 and 2 puts 110 at 4: 207 - 2x below 100, 7 at
    // 100, 107 - x to -3 at 110, then x - 113: the least profit at 110 alone, and the exact point there is -3.
    const QStringList lines = analyse(*this, true, {1, 100, 5}, {2, 110, 4});
    EXPECT_EQ(lines.mid(2, 5),
              QStringList({"下檔平損點:107.00", "上檔平損點:113.00", "當現貨價格大於113.00",
                           ",或現貨價格小於107.00部位開始獲利", "當現貨價格為110.00時,最大損失為:-3.00"}));
    EXPECT_EQ(window->KeyValue2, -3);

    // One random position of each variant (the sentences themselves meet hundreds in figurelines_test).
    claims::Dice dice(505);
    for (const bool bought : {true, false})
        for (const bool strangle : {false, true}) {
            const double callStrike = 5.0 * dice.whole(12, 22);
            const double putStrike =
                strangle ? callStrike + 5 * dice.whole(1, 4) * (dice.whole(0, 1) ? 1 : -1) : callStrike;
            const double call[3] = {double(dice.whole(1, 5)), callStrike, dice.premium(0.5, 20)};
            const double put[3] = {double(dice.whole(1, 5)), putStrike, dice.premium(0.5, 20)};
            SCOPED_TRACE(bought ? "bought" : "written");
            analyse(*this, bought, call, put);
        }
}

TEST_F(StraddleWindow, ABreakEvenBelowAPriceOfZeroIsLeftOut) {
    // Long straddle at 5 for premiums 5 and 3: the lower break-even would be 5 - 8 = -3, not a price.
    typeRow(1, "1", "5", "5");
    typeRow(3, "1", "5", "3");
    click("btnOk");
    const QStringList lines = memoLines();
    EXPECT_EQ(lines.mid(5, 3), QStringList({"上檔平損點:13.00", "當現貨價格大於13.00部位開始獲利",
                                            "當現貨價格為5.00時,最大損失為:-8.00"}));
    EXPECT_FALSE(named<QPlainTextEdit>("Memo1")->toPlainText().contains("下檔平損點"));
}

// A long strangle of put 100 at 70 and call 150 at 30 is worth nothing at a price of 0 and loses from there up
// to 250: no price lies below 0 where it could gain, so only the upper side breaks even.
TEST_F(StraddleWindow, AZeroAtAPriceOfZeroIsNoBreakEven) {
    choose("rds2", 1);
    typeRow(1, "1", "150", "30");
    typeRow(3, "1", "100", "70");
    click("btnOk");
    const QStringList lines = memoLines();
    EXPECT_EQ(lines.mid(5, 2), QStringList({"上檔平損點:250.00", "當現貨價格大於250.00部位開始獲利"}));
    const QString memo = lines.join('\n');
    EXPECT_FALSE(memo.contains("下檔平損點") || memo.contains("或現貨價格小於")) << memo.toStdString();
    expectTrueFor({{analyser::LegKind::LongCall, 1, 150, 30}, {analyser::LegKind::LongPut, 1, 100, 70}}, "Chart3", 5);
}

// The legs emptied by a change of variant give the slider no position: it says nothing and shows the last
// result, still on the charts and the grid, at the handle's price.
TEST_F(StraddleWindow, AfterAVariantChangeTheSliderShowsTheLastResult) {
    typeLongStraddle(*this);
    click("btnOk");
    const int start = named<QSlider>("TrackBar1")->value();
    const QStringList lines{QString::number(points("Chart1", 0).size()), QString::number(points("Chart3", 0).size())};
    for (int variant : {1, 0}) { // a strangle's empty strikes are equal; a straddle's are no numbers
        SCOPED_TRACE(variant);
        choose("rds2", variant);
        EXPECT_TRUE(text("txtStrike1").isEmpty());
        EXPECT_EQ(cell(1, 5), "2.00"); // the last result stays
        sliderKey("TrackBar1", Qt::Key_Right);
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
        const int price = named<QSlider>("TrackBar1")->value();
        EXPECT_GT(price, start);
        EXPECT_EQ(text("txtStk"), QString::number(price));
        EXPECT_EQ(text("txtTPt"), QString::number(std::abs(100 - price) - 8) + ".00"); // the straddle at the price
        EXPECT_EQ(
            (QStringList{QString::number(points("Chart1", 0).size()), QString::number(points("Chart3", 0).size())}),
            lines);
        ASSERT_EQ(points("Chart3", 1).size(), 2u);
        EXPECT_EQ(points("Chart3", 1)[0].x, price);
    }
}

TEST_F(StraddleWindow, StraddlePickerAsksForTheFirstPicksStrike) {
    fm098->PickStrike = "4300"; // left by an earlier window
    PickedQuote call;
    call.strike = "4500";
    PickerFilters seen;
    queuePick(&call, &seen);
    click("btnOp1");
    EXPECT_EQ(seen.strikeCondition, 5);
    EXPECT_EQ(seen.optType, "C");
    EXPECT_EQ(text("txtOpMsg"), "TXO-台指選擇權  2002/12/16  買權  屨約價:4500 開:6.5  高:7  低:5  收:5.5  "
                                "結算:5  量:120  未平倉:300  ▲0.5  10.00%  4500.00");
    EXPECT_EQ(text("txtStrike1"), "4500");
    EXPECT_EQ(text("txtPrm1"), "5");

    type("txtStrike1", "4400"); // typed by hand: the next pick still compares with the last pick
    PickedQuote put;
    put.type = "P";
    put.strike = "4500";
    put.premiumBasis = "2";
    queuePick(&put, &seen);
    click("btnOp3");
    EXPECT_EQ(seen.strikeCondition, 0); // "="
    EXPECT_EQ(seen.optType, "P");
    EXPECT_EQ(seen.strike, "4500");
    EXPECT_EQ(seen.opId, "TXO-台指選擇權");
    EXPECT_EQ(text("txtPrm3"), "5.5"); // the close
    EXPECT_TRUE(named<QPushButton>("btnOp1")->isEnabled());
    EXPECT_TRUE(named<QPushButton>("btnOp3")->isEnabled());
}

TEST_F(StraddleWindow, StranglePickLeavesNoStrikeAndClosingEmptiesThePickFields) {
    choose("rds2", 1);
    PickedQuote call;
    call.strike = "4600";
    queuePick(&call);
    click("btnOp1");
    EXPECT_EQ(fm098->PickOpId, "TXO-台指選擇權");
    EXPECT_EQ(fm098->PickDate, "2002/12/16");
    EXPECT_TRUE(fm098->PickStrike.isEmpty());
    PickerFilters seen;
    queuePick(nullptr, &seen);
    click("btnOp3");
    EXPECT_EQ(seen.strikeCondition, 5);
    EXPECT_TRUE(text("txtOpMsg").isEmpty());
    EXPECT_EQ(text("txtStrike1"), "4600");

    fm098->PickStrike = "4600";
    click("Button3");
    EXPECT_TRUE(fm098->PickOpId.isEmpty());
    EXPECT_TRUE(fm098->PickDate.isEmpty());
    EXPECT_TRUE(fm098->PickStrike.isEmpty());
    EXPECT_TRUE(fm098->PickOptType.isEmpty());
}

TEST_F(StraddleWindow, PrintingTheShortStrangleTwiceGivesTheSameReport) {
    typeShortStrangle(*this);
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    const QStringList first = stagedRows();
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[0].split('|').mid(0, 3), QStringList({"股票價格", "40", "45"}));
    EXPECT_EQ(first[0].split('|')[19], "130"); // 135, the 20th price, is not printed
    EXPECT_EQ(first[1].split('|')[0], "賣買權權利金");
    const QString memo = named<QPlainTextEdit>("Memo1")->toPlainText();
    EXPECT_EQ(first[5].split('|')[20], memo);
    EXPECT_TRUE(memo.contains("當現貨價格游走110.00到90.00之間,有最大獲利:14.00"));
    EXPECT_EQ(points("Chart3", 0).size(), 21u);
    EXPECT_TRUE(named<QSlider>("TrackBar1")->isEnabled());

    EXPECT_EQ(dialogs.modals(), QStringList({"ReportPreview"}));
    EXPECT_EQ(rpt005->QRLabel1->Caption, "賣式鞍型交易策略分析報表");
    EXPECT_EQ(rpt005->QRDBRichText1->DataField(), "RPTContent");
    const QStringList titles{"賣出買權(Write Call)", "賣出賣權(Write Put)", "賣式鞍型交易(Short Strangle)"};
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(rpt005->QRChart(n)->Title(), titles[n - 1]);
        EXPECT_EQ(rpt005->QRChart(n)->SeriesCount(), 1);
        EXPECT_EQ(rpt005->QRChart(n)->Series(0).Count(), n == 3 ? 21 : 20);
    }

    click("btnRPT");
    EXPECT_EQ(stagedRows(), first);
    EXPECT_EQ(rpt005->QRChart(3)->Series(0).Count(), 21);
    EXPECT_EQ(rpt005->QRChart(2)->Series(0).Count(), 20);
}

TEST_F(StraddleWindow, ReportTitlesFollowTheVariant) {
    struct Variant {
        int kind, strikes;
        int callRow, putRow;
        const char* putStrike;
        const char* title;
        const char* position;
    };
    const Variant variants[] = {
        {0, 0, 1, 3, "100", "買式跨型交易策略分析報表", "買式跨型交易(Long Straddle)"},
        {0, 1, 1, 3, "90", "買式鞍型交易策略分析報表", "買式鞍型交易(Long Strangle)"},
        {1, 0, 2, 4, "100", "賣式跨型交易策略分析報表", "賣式跨型交易(Short Straddle)"},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.title);
        choose("rds1", v.kind);
        choose("rds2", v.strikes);
        typeRow(v.callRow, "1", "100", "5");
        typeRow(v.putRow, "1", v.putStrike, "3");
        click("btnRPT");
        EXPECT_EQ(rpt005->QRLabel1->Caption, v.title);
        EXPECT_EQ(rpt005->QRChart(3)->Title(), v.position);
    }
    // The sixth explanation line starts with a comma in every variant but the long straddle.
    EXPECT_EQ(memoLines()[8], ",或現貨價格小於92.00部位開始損失");
}

} // namespace
