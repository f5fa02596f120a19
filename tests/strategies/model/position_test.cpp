/*
 * Checks the profit ladder and the text of a profit against figures worked out by hand. The ladder
 * cases build a Position from legs and an anchor, pass it to computeLadder with an interval, and
 * compare prices, leg profits and totals at chosen indices. The profit text cases use only the
 * quantities of the legs, so they run outside the engine fixture.
 */
#include "platform/error.h"
#include "strategies/model/figuretext.h"
#include "strategies/model/position.h"
#include "support/own_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace analyser;

const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LF = LegKind::LongUnderlying;

// The ladder is laid out and filled by the engine.
class PositionLadder : public WithOwnEngine {};

// The legs vector holds one profit per leg in the order of the case, already multiplied by the
// quantity: 2 calls bought at 100 for 5 give 2 x (15 - 5) = 20 at 115.
struct LadderPoint {
    int index;
    double price;
    std::vector<double> legs;
    double total;
};

struct LadderCase {
    const char* what; // each figure worked out by hand from the payoff lines
    std::vector<Leg> legs;
    double anchor;
    int interval;
    // An anchor of 100 at interval 5 starts ten steps lower, at 50. An anchor of 47.5 at interval
    // 1 starts at 37 rather than 37.5, so the prices stay whole numbers.
    double firstPrice;
    std::vector<LadderPoint> points;
};

TEST_F(PositionLadder, HoldsEachLegsQuantityTimesItsProfitAndTheirSum) {
    const LadderCase cases[] = {
        {"2 calls bought at 100 for 5, 1 written at 110 for 2, interval 5: 50 to 145",
         {{LC, 2, 100, 5}, {WC, 1, 110, 2}},
         100,
         5,
         50,
         {{0, 50, {-10, 2}, -8}, {13, 115, {20, -3}, 17}, {19, 145, {80, -33}, 47}}},
        {"3 of the underlying bought at 47.5 and a call written at 50 for 1.25, interval 1: 37 to 56",
         {{LF, 3, 47.5, 0}, {WC, 1, 50, 1.25}},
         47.5,
         1,
         37,
         {{0, 37, {-31.5, 1.25}, -30.25}, {19, 56, {25.5, -4.75}, 20.75}}},
    };
    for (const LadderCase& c : cases) {
        SCOPED_TRACE(c.what);
        Position position;
        position.legs = c.legs;
        position.anchor = c.anchor;
        const LadderProfits ladder = computeLadder(position, c.interval);
        EXPECT_EQ(ladder.firstPrice, c.firstPrice);
        EXPECT_EQ(ladder.step, c.interval);
        // A wrong count ends the test here, because the loop below indexes ladder.legs by the legs
        // of the case.
        ASSERT_EQ(ladder.legs.size(), c.legs.size());
        for (const LadderPoint& point : c.points) {
            EXPECT_EQ(ladder.prices[point.index], point.price);
            for (size_t leg = 0; leg < c.legs.size(); ++leg)
                EXPECT_NEAR(ladder.legs[leg][point.index], point.legs[leg], 1e-9) << "leg " << leg;
            EXPECT_NEAR(ladder.total[point.index], point.total, 1e-9);
        }
    }
}

TEST_F(PositionLadder, RefusesProfitsNoGridCanShow) {
    Position position;
    // The profits, up to 40 x 1e300 at 145, still fit in a double, so the refusal must come from
    // their size and not from an infinity.
    position.legs = {{LC, 1e300, 100, 5}};
    position.anchor = 100;
    EXPECT_THROW(computeLadder(position, 5), NotComputableError);
}

TEST(ProfitTexts, ShowNoMoreDecimalsThanTheLegsGive) {
    struct Case {
        const char* what;
        const char* pattern;
        std::vector<double> quantities;
        double value;
        const char* text;
    };
    // With no pattern the limit is two decimals plus those of the most finely divided quantity:
    // 1.5 allows three, and 0.25 beside a whole 1 allows four. Trailing zeros are dropped, hence
    // 0.3. 5.125 is exact in binary, so it tests a true half.
    const Case cases[] = {
        {"whole quantities: the engine's two decimals, no binary leftovers", "", {1, 2}, 0.1 + 0.2, "0.3"},
        {"whole quantities: two decimals, halves away from zero", "", {1}, 5.125, "5.13"},
        {"a quantity of 1.5 gives a third decimal", "", {1.5}, 4.995, "4.995"},
        {"a quantity of 0.25 gives four", "", {1, 0.25}, 1.2345678, "1.2346"},
        {"a pattern writes its own decimals", "0.00", {1.5}, 4.995, "5.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Position position;
        for (double quantity : c.quantities)
            position.legs.push_back({LC, quantity, 100, 5});
        EXPECT_EQ(profitText(c.pattern, c.value, position), c.text);
    }
}

} // namespace
