/*
 * Holds the figures that keyFigures works out for a way and its typed rows, and the paragraph that
 * wayParagraph writes from them, against payoffs worked out by hand. Each position takes the same
 * path: wayOf finds the way by its code, the rows are filled, keyFigures turns both into prices,
 * profits and break-evens, and the text and the chart points are made from that result. A second
 * check reads the finished paragraph back and compares its claims with the profit at expiry, for
 * chosen examples and for random positions. Random rows must first be bent to the way's strike and
 * quantity rules.
 */
#include "platform/error.h"
#include "strategies/model/expiry_claims.h"
#include "suggest/suggestions.h"
#include "support/own_engine.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace suggest;

// The key figures use the engine's single-price profits.
class KeyFiguresTest : public WithOwnEngine {};

// Rows 1..4 as (quantity, strike, premium); rows a way does not use stay 0.
Rows rows(std::initializer_list<std::pair<int, RowValues>> values) {
    Rows r{};
    // Rows are numbered from 1 but stored from 0, so {3, ...} fills r[2]; a row named twice keeps
    // the later values.
    for (const auto& [row, v] : values)
        r[row - 1] = v;
    return r;
}

constexpr std::nullopt_t none = std::nullopt;

// One position and its expected figures. Each key value is the profit at expiry at the key price
// beside it, for the full quantities and not for one unit.
struct Case {
    const char* what; // where the expected figures come from
    const char* code;
    Rows rows;
    double keyPrice1, keyValue1;
    // Empty for ways with a single strike, such as one leg or a straddle.
    std::optional<double> keyPrice2, keyValue2;
    // Credit minus debit where a way both buys and writes, so a debit of 2 is -2. Where all legs
    // are on one side it is the plain sum, paid or received: 15 for three calls bought at 5.
    double net;
    // A spread with one crossing between its strikes carries it in both fields (103 and 103); a
    // single leg carries its only one in lower, even for a call.
    std::optional<double> lower, upper;
};

// Quantities decide the slopes and so the break-evens. Three calls bought at 110 against one
// written at 100 gain 2 a point above 110, so the loss of 12 there is made up after 6 points, at
// 116.
TEST_F(KeyFiguresTest, AreTrueForTheQuantitiesTyped) {
    // Row 1 is the bought call, row 2 the written call, row 3 the bought put and row 4 the written
    // put. In the second case the credit is 10 - 2 x 4 = 2, and at 110 the written call has cost
    // 10 while the bought ones are still worth nothing: 2 - 10 = -8.
    const Case cases[] = {
        {"bought calls: 3 x (100 - 100 - 5); break-even 100 + 5", "00A", rows({{1, {3, 100, 5}}}), 100, -15, none, none,
         15, 105, none},
        {"call back-spread, credit 10 - 8: flat +2 below 100, 2 - (x - 100) to 110, x - 118 above", "00B",
         rows({{1, {2, 110, 4}}, {2, {1, 100, 10}}}), 100, 2, 110, -8, 2, 102, 118},
        {"the same for a debit of 2: flat -2, x - 122 above 110", "00B", rows({{1, {2, 110, 4}}, {2, {1, 100, 6}}}),
         100, -2, 110, -12, -2, none, 122},
        {"no net premium: flat 0 below 100 is no break-even on the flat side", "00B",
         rows({{1, {2, 110, 4}}, {2, {1, 100, 8}}}), 100, 0, 110, -10, 0, none, 120},
        {"three bought calls against one: 2x - 232 above 110, the formula's 117 is off", "00B",
         rows({{1, {3, 110, 4}}, {2, {1, 100, 10}}}), 100, -2, 110, -12, -2, none, 116},
        {"put back-spread, debit 2: 88 - x below 100, flat -2 above 110", "01B",
         rows({{3, {2, 100, 4}}, {4, {1, 110, 6}}}), 100, -12, 110, -2, -2, 88, none},
        {"the same for a credit of 2: 92 below, 108 between", "01B", rows({{3, {2, 100, 4}}, {4, {1, 110, 10}}}), 100,
         -8, 110, 2, 2, 92, 108},
        {"ratio call spread, debit 2: 102 between, 118 above", "10B", rows({{1, {1, 100, 10}}, {2, {2, 110, 4}}}), 100,
         -2, 110, 8, -2, 102, 118},
        {"the same for a credit of 2: only 122 above", "10B", rows({{1, {1, 100, 10}}, {2, {2, 110, 6}}}), 100, 2, 110,
         12, 2, none, 122},
        {"no net premium takes the debit side: flat 0 up to 100, 120 - x above 110", "10B",
         rows({{1, {1, 100, 8}}, {2, {2, 110, 4}}}), 100, 0, 110, 10, 0, 100, 120},
        {"ratio put spread, debit 2: x - 92 below 100, 108 - x up to 110", "11B",
         rows({{3, {1, 110, 10}}, {4, {2, 100, 4}}}), 100, 8, 110, -2, -2, 92, 108},
        {"long straddle 100 at 5 + 3", "02A", rows({{1, {1, 100, 5}}, {3, {1, 100, 3}}}), 100, -8, none, none, 8, 92,
         108},
        {"long strangle 110/90: the second key point is the profit at the put's strike, -8 as at the call's", "02B",
         rows({{1, {1, 110, 5}}, {3, {1, 90, 3}}}), 110, -8, 90, -8, 8, 82, 118},
        {"long strangle with the put above the call, 1 call 100 at 5 and 2 puts 110 at 4: 7 at 100, -3 at 110, "
         "207 - 2x below 100, 107 - x between, x - 113 above",
         "02B", rows({{1, {1, 100, 5}}, {3, {2, 110, 4}}}), 100, 7, 110, -3, 13, 107, 113},
        {"short strangle 110/90, two each", "12B", rows({{2, {2, 110, 4}}, {4, {2, 90, 3}}}), 110, 14, 90, 14, 14, 83,
         117},
        {"bull call spread 100/110 at 5 and 2", "20A", rows({{1, {1, 100, 5}}, {2, {1, 110, 2}}}), 100, -3, 110, 7, -3,
         103, 103},
        {"bull call spread with the premiums reversed: never below +3, no break-even", "20A",
         rows({{1, {1, 100, 2}}, {2, {1, 110, 5}}}), 100, 3, 110, 13, 3, none, none},
        {"bear put spread 110/100 at 6 and 2: 106", "21A", rows({{3, {1, 110, 6}}, {4, {1, 100, 2}}}), 100, 6, 110, -4,
         -4, 106, 106},
        {"written put 5 at 5: zero at a price of 0, below which no price lies, is no break-even", "10A",
         rows({{4, {1, 5, 5}}}), 5, 5, none, none, 5, none, none},
        {"a quantity of 1.5: 1.5 x 3", "11A", rows({{2, {1.5, 100, 3}}}), 100, 4.5, none, none, 4.5, 103, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Way* way = wayOf(c.code);
        // Stops the whole test, not just this case, because the next line dereferences the
        // pointer.
        ASSERT_NE(way, nullptr);
        const KeyFigures f = keyFigures(*way, c.rows);
        EXPECT_DOUBLE_EQ(f.keyPrice1, c.keyPrice1);
        EXPECT_DOUBLE_EQ(f.keyValue1, c.keyValue1);
        // Optionals compare exactly: two empty ones are equal, and a value gets no rounding
        // tolerance, unlike the first key point.
        EXPECT_EQ(f.keyPrice2, c.keyPrice2);
        EXPECT_EQ(f.keyValue2, c.keyValue2);
        EXPECT_DOUBLE_EQ(f.netPremium, c.net);
        // Presence is settled first and fatally, since reading an empty optional is undefined.
        ASSERT_EQ(f.lowerBreakEven.has_value(), c.lower.has_value());
        if (c.lower) {
            EXPECT_NEAR(*f.lowerBreakEven, *c.lower, 1e-9);
        }
        ASSERT_EQ(f.upperBreakEven.has_value(), c.upper.has_value());
        if (c.upper) {
            EXPECT_NEAR(*f.upperBreakEven, *c.upper, 1e-9);
        }
    }
}

// With equal quantities the two legs cancel beyond the outer strike, so the profit runs flat there
// and has no slope on which to find an outer break-even.
TEST_F(KeyFiguresTest, RatioWaysRefuseEqualQuantities) {
    for (const char* code : {"00B", "01B", "10B", "11B"}) {
        SCOPED_TRACE(code);
        const Way& way = *wayOf(code);
        Rows r{};
        // legA and legB are row numbers from 1. The strikes differ, so the equal quantity of 2 is
        // what the error must be about.
        r[way.legA - 1] = {2, 100, 5};
        r[way.legB - 1] = {2, 110, 3};
        try {
            keyFigures(way, r);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // codes are still tried.
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(), "買進與賣出數量不可相同!");
        }
    }
}

TEST_F(KeyFiguresTest, ParagraphsLeaveOutBreakEvensNotFound) {
    struct Paragraph {
        const char* code;
        Rows rows;
        const char* text;
    };
    // The second position is a debit of 2 and stays at -2 below 100. It has no lower break-even,
    // so its text goes from 122.00 straight to the sentence on 110.00.
    const Paragraph cases[] = {
        {"00B", rows({{1, {2, 110, 4}}, {2, {1, 100, 10}}}),
         "這種交易策略稱為買權逆比率價差交易,上檔平損點:118.00,下檔平損點:102.00,當現貨價格為110.00時,有最大損失:-8.00,"
         "下檔無損失風險,上檔獲利無限"},
        {"00B", rows({{1, {2, 110, 4}}, {2, {1, 100, 6}}}),
         "這種交易策略稱為買權逆比率價差交易,上檔平損點:122.00,當現貨價格為110.00時,有最大損失:-12.00,"
         "下檔最大損失為當初部位的權利金:2.00,上檔獲利無限"},
        {"10B", rows({{1, {1, 100, 8}}, {2, {2, 110, 4}}}),
         "此為買權正比率價差交易,上檔平損點:120.00,下檔平損點:100.00,當現貨價格為110.00時,有最大獲利:10.00,"
         "下檔無損失風險,上檔損失無限"},
        {"20A", rows({{1, {1, 100, 2}}, {2, {1, 110, 5}}}),
         "此為看多買權價差交易,當現貨價格為100.00時,為此部位的最大損失:3.00,當現貨價格為110.00時,為此部位的最大獲利:13."
         "00"},
        {"02B", rows({{1, {1, 110, 5}}, {3, {1, 90, 3}}}),
         "此為買式鞍型策略,下檔平損點:82.00,上檔平損點:118.00,當現貨價格大於118.00,,或現貨價格小於82.00部位開始獲利,"
         "當現貨價格游走110.00到90.00之間,發生最大損失:-8.00"},
    };
    for (const Paragraph& c : cases) {
        SCOPED_TRACE(c.text);
        const Way& way = *wayOf(c.code);
        // Compares the whole text, so punctuation, sentence order and the two decimals count as
        // well.
        EXPECT_EQ(wayParagraph(way, keyFigures(way, c.rows)), QString::fromUtf8(c.text));
    }
}

// The report's paragraph on a way, after its heading, against the profit at expiry scanned price by price.
QStringList paragraphFaults(const Way& way, const KeyFigures& figures) {
    const QString paragraph = wayParagraph(way, figures);
    // The legs come from the figures, so the text is judged by the position keyFigures recorded.
    // An empty list means no fault was found.
    return claims::check(paragraph, figures.legs);
}

TEST_F(KeyFiguresTest, ParagraphsHoldForTheQuantitiesTyped) {
    struct Example {
        const char* what; // figures worked out by hand from the payoff lines
        const char* code;
        Rows rows;
        // Looked up anywhere in the paragraph; their order is not checked.
        QStringList says;    // sentences the paragraph holds
        QStringList notSays; // and parts of sentences it must not hold
    };
    // In the bear put spread the profit at 50 is 3 x 3 - 9.96 + 3.85 = 2.89. Below 50 it falls by
    // 2 a point, reaching zero at 50 - 1.445, shown as 48.56; above 50 it falls by 3 a point,
    // reaching zero at 50.96. A loss without limit rules out any sentence on a greatest loss.
    const Example examples[] = {
        {"call back-spread typed the other way round, 2 written at 100 for 10 and 1 bought at 110 for 4: 16 below 100, "
         "down by 2 a point to -4 at 110, then by 1 without limit",
         "00B",
         rows({{1, {1, 110, 4}}, {2, {2, 100, 10}}}),
         {"下檔平損點:108.00", "下檔無損失風險", "上檔損失無限"},
         {"獲利無限", "有最大損失"}},
        {"bull call spread 1 : 3, bought 100 for 8 and three written at 110 for 1: -5 below 100, 5 at 110, then "
         "down by 2 a point",
         "20A",
         rows({{1, {1, 100, 8}}, {2, {3, 110, 1}}}),
         {"損益平點:105.00", "損益平點:112.50", "當現貨價格為110.00時,為此部位的最大獲利:5.00"},
         {"最大損失"}},
        {"bear put spread, 3 bought 53-puts at 3.32 and 5 written 50-puts at 0.77: -0.96 + 3.85 = 2.89 at 50, a loss "
         "without limit as the price falls: two break-evens",
         "21A",
         rows({{3, {3, 53, 3.32}}, {4, {5, 50, 0.77}}}),
         {"損益平點:48.56", "當現貨價格大於48.56部位開始獲利,,而當現貨價格小於48.56部位開始損失", "損益平點:50.96",
          "當現貨價格小於50.96部位開始獲利,,而當現貨價格大於50.96部位開始損失",
          "當現貨價格為50.00時,為此部位的最大獲利:2.89"},
         {"最大損失"}},
        {"long strangle with the put above the call, 1 call 100 at 5 and 2 puts 110 at 4: 7 at 100, -3 at 110",
         "02B",
         rows({{1, {1, 100, 5}}, {3, {2, 110, 4}}}),
         {"下檔平損點:107.00", "上檔平損點:113.00", "當現貨價格為110.00時,最大損失為:-3.00"},
         {"發生最大損失"}},
        {"call back-spread at no net premium: flat at zero below 100, a loss beyond, no break-even there",
         "00B",
         rows({{1, {2, 110, 4}}, {2, {1, 100, 8}}}),
         {"上檔平損點:120.00", "當現貨價格為110.00時,有最大損失:-10.00", "下檔無損失風險", "上檔獲利無限"},
         {"下檔平損點"}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        const Way& way = *wayOf(e.code);
        const KeyFigures figures = keyFigures(way, e.rows);
        const QString paragraph = wayParagraph(way, figures);
        const QStringList faults = paragraphFaults(way, figures);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString() << "\n" << paragraph.toStdString();
        for (const QString& sentence : e.says)
            EXPECT_TRUE(paragraph.contains(sentence)) << sentence.toStdString() << "\n" << paragraph.toStdString();
        for (const QString& part : e.notSays)
            EXPECT_FALSE(paragraph.contains(part)) << part.toStdString() << "\n" << paragraph.toStdString();
    }

    // Every way with random quantities of 1 to 5 and strikes that keep its rule.
    claims::Dice dice(4);
    for (const char* code : {"00A", "00B", "01A", "01B", "02A", "02B", "10A", "10B", "11A", "11B", "12A", "12B", "20A",
                             "20B", "21A", "21B"}) {
        const Way& way = *wayOf(code);
        for (int run = 0; run < 25; ++run) {
            Rows r{};
            // A one-leg way has 0 for the leg it lacks, which must be skipped or the index would
            // be -1. The braces fix the order of the draws: quantity, strike, premium.
            for (int row : {way.legA, way.legB})
                if (row)
                    r[row - 1] = {double(dice.whole(1, 5)), 5.0 * dice.whole(12, 24), dice.premium(0.5, 20)};
            // Breach names the relation that breaks the way's rule. Here ruleA's strike may not be
            // the lower one, so 70 and 95 become 95 and 70; quantities and premiums stay with
            // their legs.
            if (way.breach == Breach::Below && r[way.ruleA - 1].strike < r[way.ruleB - 1].strike)
                std::swap(r[way.ruleA - 1].strike, r[way.ruleB - 1].strike);
            // Differing strikes are the breach, so both legs get ruleA's.
            if (way.breach == Breach::Differ)
                r[way.ruleB - 1].strike = r[way.ruleA - 1].strike;
            // Equal strikes are the breach; one step of 5 parts them.
            if (way.breach == Breach::Same && r[way.ruleA - 1].strike == r[way.ruleB - 1].strike)
                r[way.ruleB - 1].strike += 5;
            // Keeps keyFigures from throwing on equal quantities. Two legs of 5 become 5 and 6, so
            // legB can go past the drawn range.
            if (way.ratio && r[way.legA - 1].quantity == r[way.legB - 1].quantity)
                r[way.legB - 1].quantity += 1;
            const KeyFigures figures = keyFigures(way, r);
            // The position is random, so a failure has to show the paragraph it came from.
            SCOPED_TRACE(wayParagraph(way, figures).toStdString());
            const QStringList faults = paragraphFaults(way, figures);
            EXPECT_TRUE(faults.isEmpty()) << code << ": " << faults.join('\n').toStdString();
            // The exact chart points are the profit at their price.
            for (const analyser::KeyPoint& point : keyPointsOf(way, figures))
                EXPECT_NEAR(point.value, claims::profitAt(figures.legs, point.price), 1e-9) << code;
        }
    }
}

// The digits of a code are the two arguments of viewTexts: (0, 0) with its second way describes
// 00B, one call written at the lower strike and two bought at the higher. View 22 still has a
// text, saying there is no suggestion, while wayOf returns null for it as for an empty code.
TEST_F(KeyFiguresTest, ViewTwentyTwoHasNoWay) {
    EXPECT_EQ(wayOf("22A"), nullptr);
    EXPECT_EQ(wayOf("22B"), nullptr);
    EXPECT_EQ(wayOf(""), nullptr);
    EXPECT_EQ(viewTexts(2, 2).wayOne, QStringList{"無建議"});
    EXPECT_EQ(viewTexts(0, 0).wayTwo, (QStringList{"1.賣一較低執行價買權", "2.買二個較高執行價之買權"}));
    EXPECT_TRUE(viewTexts(-1, 0).wayOne.isEmpty());
}

} // namespace
