#include "reports/frpt004.h"
#include "reports/pdf_text.h"
#include "suggest_window.h"

#include <QTemporaryDir>

namespace {

// The staged record r split into its fields RPT1..RPT20 and RPTContent.
QStringList stagedRecord(int r) {
    return stagedRows().value(r).split('|');
}

const std::vector<ChartPoint>& printedPoints(int chart) {
    return rpt004->QRChart(chart)->Series(0).Points();
}

TEST_F(SuggestWindow, PrintsTheBoughtCallFromPriceZero) {
    chooseWay(0, 0, 1);
    typeRow(1, "1", "50", "5");
    type("txtRgs", "10");
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(window->VariantCode, "00A");
    EXPECT_EQ(rpt004->QRLabel1->Caption, "系統建議交易策略報表");

    // One record per grid row, each the label and the first 19 ladder columns.
    ASSERT_EQ(stagedRows().size(), 6);
    const QStringList prices = stagedRecord(0);
    EXPECT_EQ(prices[0], "股票價格");
    EXPECT_EQ(prices[1], "0");
    EXPECT_EQ(prices[19], "180");
    EXPECT_EQ(stagedRecord(1)[1], "-5.00");
    EXPECT_EQ(stagedRecord(2)[19], "125.00"); // at 180
    EXPECT_TRUE(stagedRecord(3)[0].isEmpty());

    const QString text = "您正預估標的物價格波動性及市場趨勢的情形如下:標的物價格波動率為上升,市場趨勢為牛市,"
                         "系統建議您以底下的策略來操作:買買權,而您所採用的策略為買1單位買權,執行價格在50,"
                         "權利金為每單位5,這種交易策略稱為買進買權(Long Call),損益平點:55.00,當現貨價格大於:55.00"
                         "部位開始產生獲利,並且隨著現貨價格的上漲,獲利而增加!當現貨價格小於等於50.00時,"
                         "為此部位的最大損失,也就是當初買買權的權利金:-5.00";
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(stagedRecord(r)[20], text) << r;

    // The ladder from 0 by 10: the exact point takes the place of the ladder price 50.
    const auto& printed = printedPoints(1);
    ASSERT_EQ(printed.size(), 20u);
    EXPECT_EQ(printed[4].label, "40.00");
    EXPECT_EQ(printed[5].x, 50);
    EXPECT_EQ(printed[5].y, -5);
    EXPECT_EQ(printed[5].label, "50");
    EXPECT_TRUE(printedPoints(2).empty());
    EXPECT_TRUE(printedPoints(3).empty());
    EXPECT_EQ(rpt004->QRChart(1)->Title(), "買入買權(Long Call)");

    QTemporaryDir folder;
    const QString pdfPath = folder.filePath("frm04.pdf");
    rpt004->QuickRep1->WritePdf(pdfPath);
    const QString pdfText = pdf::text(pdfPath).remove(' ').remove('\n');
    EXPECT_TRUE(pdfText.contains("系統建議交易策略報表"));
    EXPECT_TRUE(pdfText.contains("損益平點:55.00"));
    EXPECT_TRUE(pdfText.contains("買買權權利金"));
    EXPECT_TRUE(pdfText.contains("180"));
    EXPECT_FALSE(pdfText.contains("190")); // the 20th ladder column is not printed
    // The one leg's chart alone is printed: the two charts without points are left out, not drawn empty.
    EXPECT_EQ(pdf::find(pdf::words(pdfPath), "根本資產").size(), 1u);
}

TEST_F(SuggestWindow, PrintsPremiumsPaidAndReceived) {
    struct Leg {
        int outlook, trend, row;
        const char* premiumCell;
        const char* positionLine;
    };
    const Leg legs[] = {
        {0, 1, 3, "-6.00", "而您所採用的策略為買2單位賣權,執行價格在100,權利金為每單位3,此種部位"},
        {0, 0, 1, "-6.00", "而您所採用的策略為買2單位買權,執行價格在100,權利金為每單位3,這種"},
        {1, 0, 4, "6.00", "而您所採用的策略為賣2單位賣權,執行價格在100,權利金為每單位3,這就是"},
        {1, 1, 2, "6.00", "而您所採用的策略為賣2單位買權,執行價格在100,權利金為每單位3,這就是"},
    };
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.positionLine);
        chooseWay(leg.outlook, leg.trend, 1);
        typeRow(leg.row, "2", "100", "3");
        // An unticked row prints no line, whatever it holds.
        const int other = leg.row == 1 ? 3 : 1;
        edit(QStringLiteral("txtNum%1").arg(other))->setText("7");
        edit(QStringLiteral("txtStrike%1").arg(other))->setText("90");
        edit(QStringLiteral("txtPrm%1").arg(other))->setText("1");
        click("btnRPT");
        ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
        const QStringList premiums = stagedRecord(1);
        for (int f = 1; f <= 19; ++f)
            EXPECT_EQ(premiums[f], leg.premiumCell);
        EXPECT_TRUE(premiums[20].contains(leg.positionLine));
        EXPECT_FALSE(premiums[20].contains("7單位"));
    }
}

TEST_F(SuggestWindow, PrintsWayTwoAndTheNoRiskSide) {
    chooseWay(0, 0, 2);
    typeRow(1, "2", "110", "4");
    typeRow(2, "1", "100", "8"); // no net premium: 8 received, 2 x 4 paid
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    EXPECT_EQ(stagedRecord(5)[20],
              "您正預估標的物價格波動性及市場趨勢的情形如下:標的物價格波動率為上升,市場趨勢為牛市,"
              "系統建議您以底下的策略來操作:或是1.賣一較低執行價買權2.買二個較高執行價之買權"
              "而您所採用的策略為買2單位買權,執行價格在110,權利金為每單位4,賣1單位買權,執行價格在100,"
              "權利金為每單位8,這種交易策略稱為買權逆比率價差交易,上檔平損點:120.00,"
              "當現貨價格為110.00時,有最大損失:-10.00,下檔無損失風險,上檔獲利無限");
    EXPECT_EQ(stagedRecord(1)[0], "賣買權權利金");
    EXPECT_EQ(stagedRecord(1)[1], "8.00");
    EXPECT_EQ(stagedRecord(3)[1], "-8.00");
    // Both exact points where the ladder reaches 100 (90..109; 110 lies beyond it).
    const auto& total = printedPoints(3);
    ASSERT_EQ(total.size(), 21u);
    EXPECT_EQ(total[10].x, 100);
    EXPECT_EQ(total[20].x, 110);
    EXPECT_EQ(total[20].label, "110");
    EXPECT_EQ(rpt004->QRChart(3)->Title(), "call逆比率價差");
}

TEST_F(SuggestWindow, PrintsStraddleAndStranglePoints) {
    // Long strangle 105/95 by 2: both exact points carry the loss at the call's strike.
    chooseWay(0, 2, 2);
    typeRow(1, "1", "105", "5");
    typeRow(3, "1", "95", "3");
    type("txtRgs", "2");
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    auto exact = [](const std::vector<ChartPoint>& points) {
        std::vector<ChartPoint> found;
        for (const ChartPoint& p : points)
            if (!p.label.contains('.'))
                found.push_back(p);
        return found;
    };
    const auto strangle = exact(printedPoints(3));
    ASSERT_EQ(strangle.size(), 2u);
    EXPECT_EQ(strangle[0].x, 95);
    EXPECT_EQ(strangle[1].x, 105);
    EXPECT_EQ(strangle[0].y, -8);
    EXPECT_EQ(strangle[1].y, -8);
    EXPECT_TRUE(stagedRecord(0)[20].contains("當現貨價格游走105.00到95.00之間,發生最大損失:-8.00"));

    // With the interval 1 the ladder ends at 104, below the call's strike: no exact point at all.
    type("txtRgs", "1");
    click("btnRPT");
    EXPECT_EQ(printedPoints(3).size(), 20u);
    EXPECT_TRUE(exact(printedPoints(3)).empty());

    // Long straddle: one exact point.
    chooseWay(0, 2, 1);
    typeRow(1, "1", "100", "5");
    typeRow(3, "1", "100", "3");
    click("btnRPT");
    const auto straddle = exact(printedPoints(3));
    ASSERT_EQ(straddle.size(), 1u);
    EXPECT_EQ(straddle[0].y, -8);
    EXPECT_TRUE(stagedRecord(0)[20].contains("此為買式跨型策略,下檔平損點:92.00,上檔平損點:108.00,"));
}

TEST_F(SuggestWindow, PrintsOnlyWhatTheQuantitiesTypedMakeTrue) {
    using analyser::LegKind;
    // The case paragraph: after the position's last premium.
    auto paragraph = [] {
        const QString text = stagedRecord(0)[20];
        const int at = text.lastIndexOf("權利金為每單位");
        return text.mid(text.indexOf(',', at) + 1);
    };
    // A long strangle with the put above the call, 1 call 100 at 5 and 2 puts 110 at 4: 7 at 100 and -3 at 110.
    chooseWay(0, 2, 2);
    typeRow(1, "1", "100", "5");
    typeRow(3, "2", "110", "4");
    type("txtRgs", "5");
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    std::vector<analyser::Leg> legs{{LegKind::LongCall, 1, 100, 5}, {LegKind::LongPut, 2, 110, 4}};
    QStringList faults = claims::check(paragraph(), legs);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString() << "\n" << paragraph().toStdString();
    EXPECT_TRUE(paragraph().contains("當現貨價格為110.00時,最大損失為:-3.00"));
    // Both exact points lie on the profit line, on the screen and on paper.
    for (const std::vector<ChartPoint>* chart : {&points("Chart3", 0), &printedPoints(3)})
        for (const ChartPoint& point : *chart)
            EXPECT_NEAR(point.y, claims::profitAt(legs, point.x), 1e-9) << point.x;

    // Way two of rising volatility, bull typed the other way round: 2 written calls at 100 for 10 and 1 bought at
    // 110 for 4: the loss grows without limit above.
    chooseWay(0, 0, 2);
    typeRow(1, "1", "110", "4");
    typeRow(2, "2", "100", "10");
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    legs = {{LegKind::ShortCall, 2, 100, 10}, {LegKind::LongCall, 1, 110, 4}};
    faults = claims::check(paragraph(), legs);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString() << "\n" << paragraph().toStdString();
    EXPECT_TRUE(paragraph().endsWith("下檔無損失風險,上檔損失無限"));
}

// A written put whose premium equals its strike gains at every price above 0 and nothing at 0: no price lies
// below 0 where it could lose, so the report names no break-even and no region of loss.
TEST_F(SuggestWindow, PrintsNoBreakEvenAtAPriceOfZero) {
    chooseWay(1, 0, 1);
    typeRow(4, "1", "4800", "4800");
    type("txtRgs", "50");
    click("btnRPT");
    ASSERT_TRUE(dialogs.messages().empty()) << lastMessage().toStdString();
    ASSERT_EQ(window->VariantCode, "10A");
    const QString text = stagedRecord(0)[20];
    EXPECT_FALSE(text.contains("損益平點") || text.contains("部位開始產生損失")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("當現貨價格大於等於4800.00時,為此部位的最大獲利,也就是當初賣賣權的權利金:4800.00"))
        << text.toStdString();
}

TEST_F(SuggestWindow, ViewTwentyTwoPrintsNothing) {
    chooseWay(2, 2, 2);
    click("btnRPT");
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_TRUE(dialogs.modals().isEmpty());
}

} // namespace
