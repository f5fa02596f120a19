/*
 * Drives the ratio spread window the way a user does: a variant is chosen in two radio groups, leg
 * rows are typed, and a button calculates, prints or opens the quote picker. Results are read back
 * from the grid, the memo, the charts, the staged report rows and the scripted dialogs. Legs 1 and
 * 2 are the bought and written calls, legs 3 and 4 the bought and written puts, and a variant uses
 * one of these pairs. Choosing another variant empties the strikes and sets default quantities, so
 * a test chooses first and types afterwards. Most expected figures follow by hand from the payoff
 * at expiry.
 */
#include "legrows_window.h"
#include "reports/frpt005.h"
#include "strategies/spreads/fm14.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace {

using RatioWindow = LegRowsWindow<Tfrm014>;

// Backgrounds of the premium edits: yellow for the leg with the higher strike, white for the other
// leg in use, grey for legs the variant leaves out.
const QColor kWhite(255, 255, 255), kYellow(255, 255, 0), kGrey(212, 208, 200);

// Type 0 is calls and 1 is puts; ratio 0 is the ratio spread and 1 the back-spread. The two
// indexes are also the last two digits of the variant code, so (1, 0) gives "1410".
void chooseVariant(const RatioWindow& w, int type, int ratio) {
    w.choose("rds1", type);
    w.choose("rds2", ratio);
}

// The typed quantities 3 and 5 differ from this variant's defaults of 1 and 2, so a reset on the
// repeated choice would show. The real change to ratio 1 at the end proves that a reset does
// happen when the variant differs.
TEST_F(RatioWindow, ClickingTheChosenItemAgainKeepsTheLegsAndQuantities) {
    chooseVariant(*this, 0, 0);
    typeRow(1, "3", "5800", "215.5");
    typeRow(2, "5", "5900", "150");
    chooseVariant(*this, 0, 0); // "買式" and "正向" again
    EXPECT_EQ(text("txtNum1"), "3");
    EXPECT_EQ(text("txtNum2"), "5");
    EXPECT_EQ(text("txtStrike1"), "5800");
    EXPECT_EQ(text("txtPrm2"), "150");
    choose("rds2", 1);
    EXPECT_EQ(text("txtNum1"), "2"); // the back-spread's defaults
    EXPECT_TRUE(text("txtStrike1").isEmpty());
}

// Before a variant is chosen no radio item is selected. The leg check boxes and pickers are
// disabled then, although the premium edits already accept text.
TEST_F(RatioWindow, OpensWithEveryEditOpenAndNoPicker) {
    EXPECT_EQ(window->objectName(), "frm014");
    EXPECT_EQ(window->windowTitle(), "比率價差交易");
    EXPECT_EQ(named<QLabel>("txtTitle")->text(), "比率價差交易");
    EXPECT_EQ(named<RadioGroup>("rds1")->ItemIndex(), -1);
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(named<QCheckBox>(QStringLiteral("chk%1").arg(n))->isEnabled());
        EXPECT_FALSE(named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->isEnabled());
        EXPECT_TRUE(edit(QStringLiteral("txtPrm%1").arg(n))->isEnabled());
    }
    // Row 0 holds the prices and is not counted here; the five rows below it end with the total in
    // row 5.
    EXPECT_EQ(named<Spread>("Grid1")->MaxRows(), 5);
    EXPECT_NE(window->findChild<QPushButton*>("btnPRT"), nullptr);
    EXPECT_FALSE(named<QGroupBox>("GroupBox2")->isEnabled());
}

// Runs the four variants in one window, so each pass also checks that the pair of the pass before
// is closed again.
TEST_F(RatioWindow, EachVariantOpensItsPairWithTheHigherStrikeYellow) {
    struct Case {
        int type, ratio;
        QString code;
        int bought, sold, yellow;
        QString boughtQuantity, soldQuantity;
    };
    // The yellow leg follows from the strike rule: a call ratio spread buys the lower strike, so
    // the written leg 2 is yellow, while a put ratio spread buys the higher one, so the bought leg
    // 3 is. Back-spreads swap both the strikes and the default quantities.
    const Case cases[] = {{0, 0, "1400", 1, 2, 2, "1", "2"},
                          {0, 1, "1401", 1, 2, 1, "2", "1"},
                          {1, 0, "1410", 3, 4, 3, "1", "2"},
                          {1, 1, "1411", 3, 4, 4, "2", "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        // Fills every strike that is open at this point, so that the empty texts expected below
        // prove that the choice cleared them. A disabled edit is skipped because a user could not
        // type there.
        for (int n = 1; n <= 4; ++n)
            if (edit(QStringLiteral("txtStrike%1").arg(n))->isEnabled())
                type(QStringLiteral("txtStrike%1").arg(n), "100");
        chooseVariant(*this, c.type, c.ratio);
        EXPECT_EQ(window->VariantCode, c.code);
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            const bool used = n == c.bought || n == c.sold;
            EXPECT_EQ(named<QCheckBox>(QStringLiteral("chk%1").arg(n))->isChecked(), used);
            EXPECT_EQ(edit(QStringLiteral("txtStrike%1").arg(n))->isEnabled(), used);
            EXPECT_EQ(text(QStringLiteral("txtStrike%1").arg(n)), "");
            // Only the bought leg's picker opens at first; the written leg's turn comes after a
            // quote has been picked for the bought one.
            EXPECT_EQ(named<QPushButton>(QStringLiteral("btnOp%1").arg(n))->isEnabled(), n == c.bought);
            EXPECT_EQ(colourOf(QStringLiteral("txtPrm%1").arg(n)), n == c.yellow ? kYellow : used ? kWhite : kGrey);
        }
        EXPECT_EQ(text(QStringLiteral("txtNum%1").arg(c.bought)), c.boughtQuantity);
        EXPECT_EQ(text(QStringLiteral("txtNum%1").arg(c.sold)), c.soldQuantity);
    }
}

// Each case types the two strikes in the order its variant forbids, then makes them equal, which
// is the limit the rule still accepts.
TEST_F(RatioWindow, EachVariantHasItsStrikeRule) {
    struct Case {
        int type, ratio;
        QString boughtStrike, soldStrike, message, focus;
    };
    const Case cases[] = {{0, 0, "110", "100", "買Call的執行價需較低!", "txtStrike1"},
                          {0, 1, "100", "110", "買Call的執行價需較高!", "txtStrike1"},
                          {1, 0, "100", "110", "買Put的執行價需較高!", "txtStrike3"},
                          {1, 1, "110", "100", "買Put的執行價需較低!", "txtStrike3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        chooseVariant(*this, c.type, c.ratio);
        const int bought = c.type == 0 ? 1 : 3;
        // The default quantities are typed back unchanged. They are unequal, so the refusal of
        // equal quantities cannot hide the strike message.
        typeRow(bought, text(QStringLiteral("txtNum%1").arg(bought)), c.boughtStrike, "3");
        typeRow(bought + 1, text(QStringLiteral("txtNum%1").arg(bought + 1)), c.soldStrike, "1");
        // The first ladder price left by the pass before is 90 or 100, never 80, so a calculation
        // with interval 2 could not go unnoticed.
        const QString before = cell(1, 0);
        type("txtRgs", "2"); // a calculation would start the ladder at 80
        click("btnOk");
        EXPECT_EQ(dialogs.lastMessage(), c.message);
        EXPECT_EQ(focused(), edit(c.focus));
        EXPECT_EQ(cell(1, 0), before); // nothing computed
        // Equal strikes pass.
        type(QStringLiteral("txtStrike%1").arg(bought), c.soldStrike);
        // Back to interval 1, or this accepted calculation could itself start the ladder at 80 and
        // the next pass could no longer tell a refusal from a calculation.
        type("txtRgs", "1");
        // The count is compared because the last message would still be the refusal above, even
        // when the second press says nothing.
        const int shown = dialogs.messages().size();
        click("btnOk");
        EXPECT_EQ(dialogs.messages().size(), shown);
    }
}

// One call bought against three written, then two changes to the same position, take the net
// premium from a credit through zero to a debit.
TEST_F(RatioWindow, CallRatioSpreadBreaksEvenWhereItsProfitIsZero) {
    chooseVariant(*this, 0, 0);
    typeRow(1, "1", "100", "3");
    typeRow(2, "3", "110", "1.5");
    click("btnOk");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(cell(1, 1), "-3.00");
    // Three written calls at 1.5 each bring in 4.50.
    EXPECT_EQ(cell(20, 3), "4.50");
    EXPECT_EQ(cell(0, 2), "買買權獲利益");
    EXPECT_EQ(cell(0, 5), "總獲利益");
    // A credit of 1.5: no lower break-even; above 110 the position loses 2 a point from 11.5.
    EXPECT_EQ(memoLines(),
              QStringList({"目前您的操作部位為:", "買1單位買權,執行價格在100,權利金每單位為3",
                           "賣3單位買權,執行價格在110,權利金每單位為1.5", "此為買權正比率價差交易", "上檔平損點:115.75",
                           "當現貨價格為110.00時,有最大獲利:11.50", "下檔無損失風險", "上檔損失無限",
                           "此交易策略為買進履約價格較低的call，同時銷售履約價格較高且數量較多的call。"
                           "預期標的物價格波動性趨緩,價格微幅小漲且在空頭Call履約價格附近作整理。",
                           "比率價差交易為買進與銷售不同數量的選擇權，而選擇權的標的物、類別(Call或Put )"
                           "與到期月份相同。相較於前面所述的跨型與鞍型，是採用不同型態而數量相同的選擇權，"
                           "而比率價差交易採用相同型態而數量不同的選擇權。"}));
    const auto& total = points("Chart3", 0);
    // The chart has one point more than the 20 ladder prices from 90 to 109. An assertion stops
    // the test here because the lines below index into the points.
    ASSERT_EQ(total.size(), 21u);
    EXPECT_EQ(total[10].x, 100);
    EXPECT_EQ(total[10].y, 1.5);
    EXPECT_EQ(total[11].x, 101);
    EXPECT_EQ(named<LineChart>("Chart3")->Title(), "Call正比率價差交易");

    // At the default 1 : 2 with no net premium the position breaks even from the bought strike on.
    type("txtNum2", "2");
    click("btnOk");
    // Now 2 × 1.5 received pays exactly for the 3 spent. The profit of 10 at 110 shrinks by 1 a
    // point above it and is gone at 120.
    EXPECT_EQ(memoLines().mid(4, 4), QStringList({"上檔平損點:120.00", "下檔平損點:100.00",
                                                  "當現貨價格為110.00時,有最大獲利:10.00", "下檔無損失風險"}));
    // A debit of 1.5 is the most the lower side can lose.
    type("txtPrm1", "4.5");
    click("btnOk");
    // Paying 4.5 against 3 received lowers the whole line by 1.5, which moves the break-evens
    // inwards to 101.50 and 118.50 and the peak to 8.50.
    EXPECT_EQ(memoLines().mid(4, 5),
              QStringList({"上檔平損點:118.50", "下檔平損點:101.50", "當現貨價格為110.00時,有最大獲利:8.50",
                           "下檔最大損失為當初部位的權利金:1.50", "上檔損失無限"}));
}

// The call back-spread takes in 6 and pays 4, a credit of 2: at 110 the written call costs 10,
// leaving -8, and the break-evens are 102 and 118. The put ratio spread pays 5 and takes in 4, a
// debit of 1: its best result is 10 - 1 = 9 at 100, with break-evens at 109 and 91.
TEST_F(RatioWindow, BackSpreadsAndPutsExplainTheirExtremes) {
    chooseVariant(*this, 0, 1);
    typeRow(1, "2", "110", "2");
    typeRow(2, "1", "100", "6");
    click("btnOk");
    EXPECT_EQ(memoLines().mid(3, 6),
              QStringList({"此為買權逆比率價差交易", "上檔平損點:118.00", "下檔平損點:102.00",
                           "當現貨價格為110.00時,有最大損失:-8.00", "下檔無損失風險", "上檔獲利無限"}));

    chooseVariant(*this, 1, 0);
    typeRow(3, "1", "110", "5");
    typeRow(4, "2", "100", "2");
    click("btnOk");
    EXPECT_EQ(memoLines().mid(0, 9),
              QStringList({"目前您的操作部位為:", "買1單位賣權,執行價格在110,權利金每單位為5",
                           "賣2單位賣權,執行價格在100,權利金每單位為2", "此為賣權正比率價差交易", "上檔平損點:109.00",
                           "下檔平損點:91.00", "當現貨價格為100.00時,有最大獲利:9.00",
                           "上檔最大損失為當初部位的權利金:1.00", "下檔損失無限"}));
    // The bought leg takes grid row 1 for puts as well, although it is typed in leg row 3.
    EXPECT_EQ(cell(0, 1), "買賣權權利金");
}

// Analyses a ratio spread (code "1400" .. "1411") typed as a user types it and checks the explanation and the
// position chart against the profit at expiry; returns the explanation's lines after the position lines.
// bought and written: quantity, strike and premium.
QStringList analyse(RatioWindow& w, const QString& code, const double (&bought)[3], const double (&written)[3]) {
    using analyser::LegKind;
    // The third digit of the code is the type and the fourth the ratio: "1411" gives puts, so rows
    // 3 and 4, with ratio 1.
    const bool calls = code[2] == '0';
    chooseVariant(w, calls ? 0 : 1, code[3].digitValue());
    const int row = calls ? 1 : 3;
    w.typeRow(row, claims::typed(bought[0]), claims::typed(bought[1]), claims::typed(bought[2]));
    w.typeRow(row + 1, claims::typed(written[0]), claims::typed(written[1]), claims::typed(written[2]));
    w.click("btnOk");
    // The same position is stated again from the caller's numbers and not read from the window, so
    // a leg the window misreads shows up as a difference.
    const std::vector<analyser::Leg> legs{
        {calls ? LegKind::LongCall : LegKind::LongPut, bought[0], bought[1], bought[2]},
        {calls ? LegKind::ShortCall : LegKind::ShortPut, written[0], written[1], written[2]}};
    w.expectTrueFor(legs, "Chart3", 3);
    // Drops the heading and the two position lines. Index 0 of the result is the variant's title
    // and the figures begin at index 1, which the callers rely on.
    return w.memoLines().mid(3);
}

TEST_F(RatioWindow, ExplanationsHoldForTheQuantitiesTyped) {
    struct Example {
        const char* what; // figures worked out by hand from the payoff lines
        const char* code;
        double bought[3], written[3];
        QStringList figureLines; // the lines between the title and the description
    };
    // The first two positions keep rising or keep falling past the second strike, so they have no
    // line for a greatest profit or loss. The last two have a net premium of zero, and their flat
    // side must not be reported as a break-even.
    const Example examples[] = {
        {"call ratio spread typed 2 : 1, 2 bought at 100 for 3, 1 written at 110 for 1.5: -4.5 below 100, up by 2 a "
         "point to 15.5 at 110, then by 1 without limit",
         "1400",
         {2, 100, 3},
         {1, 110, 1.5},
         {"下檔平損點:102.25", "下檔最大損失為當初部位的權利金:4.50", "上檔獲利無限"}},
        {"call back-spread typed 1 : 3, 1 bought at 110 for 2, 3 written at 100 for 6: 16 below 100, down by 3 a "
         "point to -14 at 110, then by 2 without limit",
         "1401",
         {1, 110, 2},
         {3, 100, 6},
         {"下檔平損點:105.33", "下檔無損失風險", "上檔損失無限"}},
        {"call back-spread at no net premium: zero below 100 with a loss beyond, no break-even there",
         "1401",
         {2, 110, 2},
         {1, 100, 4},
         {"上檔平損點:120.00", "當現貨價格為110.00時,有最大損失:-10.00", "下檔無損失風險", "上檔獲利無限"}},
        {"put back-spread at no net premium: zero above 110 with a loss below, no break-even there",
         "1411",
         {2, 100, 2},
         {1, 110, 4},
         {"下檔平損點:90.00", "當現貨價格為100.00時,有最大損失:-10.00", "上檔無損失風險", "下檔獲利無限"}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        const QStringList lines = analyse(*this, e.code, e.bought, e.written);
        // Only as many lines as the example lists are compared, so a strategy paragraph after the
        // figures does not matter here.
        EXPECT_EQ(lines.mid(1, e.figureLines.size()), e.figureLines);
    }

    // One random ratio spread of each variant, the quantities unequal (the sentences themselves meet hundreds
    // in figurelines_test).
    claims::Dice dice(1414);
    for (const char* code : {"1400", "1401", "1410", "1411"}) {
        // Strikes are multiples of five, with high above low, so the strike rule is met once the
        // bought leg gets the right one of the two.
        const double low = 5.0 * dice.whole(12, 24), high = low + 5 * dice.whole(1, 4);
        // The bought strike is the lower one in a call ratio spread and a put back-spread.
        const bool boughtLower = (code[2] == '0') != (code[3] == '1');
        const int q = dice.whole(1, 5);
        int other = dice.whole(1, 5);
        // Steps to the next quantity and wraps after 5: 2 becomes 3 and 5 becomes 1, so the result
        // stays within 1 to 5 and differs from q.
        if (other == q)
            other = q % 5 + 1; // the window refuses equal quantities
        const double bought[3] = {double(q), boughtLower ? low : high, dice.premium(0.5, 20)};
        const double written[3] = {double(other), boughtLower ? high : low, dice.premium(0.5, 20)};
        SCOPED_TRACE(code);
        // The returned lines are not needed, since the checks against the payoff run inside the
        // call.
        analyse(*this, code, bought, written);
    }
}

// A variant's paragraphs describe its textbook shape (a back-spread: limited risk, a gain without limit); typed
// the other way round the position gets its figures without them.
TEST_F(RatioWindow, StrategyParagraphsOnlyWhereThePositionHasTheirShape) {
    // The opening words of the back-spread's paragraph, enough to tell whether it was written and
    // whether it starts the last line.
    const QString backSpreadWords = "此交易策略為風險有限而獲利無限";
    // Call back-spread with fewer calls bought than written: 1 bought at 101.6 for 0.39, 2 written at 87.1 for
    // 59.44: the loss grows without limit above.
    QStringList lines = analyse(*this, "1401", {1, 101.6, 0.39}, {2, 87.1, 59.44});
    EXPECT_TRUE(lines.contains("上檔損失無限")) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains(backSpreadWords)) << lines.join('\n').toStdString();
    // With a figure as the last line, no other paragraph can have been added either.
    EXPECT_EQ(lines.last(), "上檔損失無限");

    // Typed as the strategy is meant, 2 bought against 1 written: the paragraph follows the figures.
    lines = analyse(*this, "1401", {2, 101.6, 0.39}, {1, 87.1, 59.44});
    EXPECT_TRUE(lines.last().startsWith(backSpreadWords)) << lines.join('\n').toStdString();

    // A put ratio spread typed 2 : 1 gains without limit below: neither of its two paragraphs is said.
    lines = analyse(*this, "1410", {2, 110, 5}, {1, 100, 2});
    // Below 100 two bought puts outweigh the one written, so the position gains 1 for each point
    // the price falls.
    EXPECT_EQ(lines.last(), "下檔獲利無限") << lines.join('\n').toStdString();
}

// A valid calculation first fills the memo and the chart, so that the refusal can be seen to leave
// both as they were.
TEST_F(RatioWindow, EqualQuantitiesAreRefusedBeforeAnythingChanges) {
    chooseVariant(*this, 0, 0);
    typeRow(1, "1", "100", "3");
    typeRow(2, "2", "110", "1.5");
    click("btnOk");
    const QString memo = named<QPlainTextEdit>("Memo1")->toPlainText();
    type("txtNum2", "1");
    click("btnOk");
    EXPECT_EQ(dialogs.lastMessage(), "買進與賣出數量不可相同!");
    EXPECT_EQ(focused(), edit("txtNum2"));
    EXPECT_EQ(named<QPlainTextEdit>("Memo1")->toPlainText(), memo);
    EXPECT_EQ(points("Chart3", 0).size(), 21u);
    // Printing makes the same check as calculating. An unchanged count of modal dialogs shows that
    // it stopped before a preview opened.
    const int modals = dialogs.modals().size();
    click("btnPRT");
    EXPECT_EQ(dialogs.lastMessage(), "買進與賣出數量不可相同!");
    EXPECT_EQ(dialogs.modals().size(), modals);
}

// At 90 both calls expire worthless: the bought one loses its 3 and the two written ones keep 2 ×
// 1.25 = 2.50, together -0.50.
TEST_F(RatioWindow, PriceSliderShowsBothLegsAtThePrice) {
    chooseVariant(*this, 0, 0);
    typeRow(1, "1", "100", "3");
    typeRow(2, "2", "110", "1.25");
    click("btnOk");
    // A slider reports a move only when its value changes, so the step to the right makes sure
    // that Home is a move even from the lowest price.
    sliderKey("TrackBar1", Qt::Key_Right);
    sliderKey("TrackBar1", Qt::Key_Home); // 90, below both strikes
    EXPECT_EQ(named<QSlider>("TrackBar1")->value(), 90);
    // In order: the price, each leg's result for one unit, the quantities, each leg's result times
    // its quantity, and the sum.
    const QStringList values{text("txtStk"),   text("txtPt1"),  text("txtPt2"),  text("txtDNum1"),
                             text("txtDNum2"), text("txtTPt1"), text("txtTPt2"), text("txtTPt")};
    EXPECT_EQ(values, QStringList({"90", "-3.00", "1.25", "1", "2", "-3.00", "2.50", "-0.50"}));
    EXPECT_EQ(named<QLabel>("lbOp1")->text(), "買Call獲利");
    EXPECT_EQ(named<QLabel>("lbTOp2")->text(), "賣Call總獲利");
    // The cursor spans the ladder totals: -0.5 below 100 up to 8.5 at 109, the last ladder price.
    const auto& cursor = points("Chart3", 1);
    ASSERT_EQ(cursor.size(), 2u);
    EXPECT_EQ(cursor[0].y, -0.5);
    EXPECT_EQ(cursor[1].y, 8.5);
}

// No calculation is asked for before printing, so the print button has to make its own from the
// typed rows.
TEST_F(RatioWindow, PrintsTheBackSpreadTitledByItsStrategy) {
    chooseVariant(*this, 0, 1);
    typeRow(1, "2", "110", "2");
    typeRow(2, "1", "100", "6");
    // Text typed into the memo must not reach the report, whose first staged row is checked for it
    // below.
    named<QPlainTextEdit>("Memo1")->setPlainText("typed by the user");
    click("btnPRT");
    ASSERT_TRUE(dialogs.messages().empty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(rpt005->QRLabel1->Caption, "Call逆比逆價差交易交易策略分析報表");
    EXPECT_EQ(rpt005->QRChart(3)->Title(), "Call逆比逆價差交易");
    EXPECT_EQ(rpt005->QRChart(3)->Series(0).Count(), int(points("Chart3", 0).size()));
    const QStringList staged = stagedRows();
    // The price row and the five grid rows. The first value of the bought leg is its premium, 2 ×
    // 2 paid.
    ASSERT_EQ(staged.size(), 6);
    EXPECT_EQ(staged[1].split('|')[1], "-4.00");
    EXPECT_FALSE(staged[0].contains("typed by the user"));
    EXPECT_TRUE(named<QGroupBox>("GroupBox2")->isEnabled());
    // A second print must replace the staged rows and the chart points; added to the first ones,
    // they would double.
    click("btnPRT");
    EXPECT_EQ(stagedRows(), staged);
    EXPECT_EQ(rpt005->QRChart(1)->Series(0).Count(), 20);
}

// A pick for the bought leg passes the turn to the written leg's picker, and leaving that one
// without a pick gives the turn back.
TEST_F(RatioWindow, PickerChainSteersBySecondLegsStrike) {
    chooseVariant(*this, 0, 0);
    PickedQuote quote;
    quote.strike = "4500";
    PickerFilters seen;
    // The answer is queued before the click because the click opens the picker as a modal dialog.
    // The filters in seen are read once the click has returned.
    queuePick(&quote, &seen);
    click("btnOp1");
    EXPECT_EQ(seen.strikeCondition, 5);
    EXPECT_EQ(seen.optType, "C");
    EXPECT_EQ(text("txtStrike1"), "4500");
    EXPECT_EQ(text("txtPrm1"), "5");
    EXPECT_TRUE(text("txtOpMsg").endsWith("   現貨價格:4500.00"));
    EXPECT_FALSE(named<QPushButton>("btnOp1")->isEnabled());
    EXPECT_TRUE(named<QPushButton>("btnOp2")->isEnabled());

    // No quote stands for leaving the picker without a pick. The filters must now carry the first
    // leg's strike of 4500, with a different condition from the first pick's.
    queuePick(nullptr, &seen);
    click("btnOp2");
    EXPECT_EQ(seen.strikeCondition, 1);
    EXPECT_EQ(seen.strike, "4500");
    EXPECT_TRUE(text("txtOpMsg").isEmpty());
    EXPECT_TRUE(named<QPushButton>("btnOp1")->isEnabled());
    EXPECT_FALSE(named<QPushButton>("btnOp2")->isEnabled());
}

} // namespace
