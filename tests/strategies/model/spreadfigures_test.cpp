/*
 * Checks the key figures and break-evens of multi-leg spreads with equal and unequal quantities.
 * Each case gives its legs and key prices to keyFigures, which returns the profit at those prices
 * and the net premium, and the same legs to breakEvens, which finds the zero crossings separately.
 * The expected numbers come from the payoff lines, so a change to either function is tested
 * against arithmetic that does not depend on it.
 */
#include "strategies/model/breakeven.h"
#include "strategies/model/spreadfigures.h"
#include "support/own_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace analyser;
using spreads::KeyFigures;

// The vectors keyPrices and keyValues pair up by index and must have the same length. A positive
// net is a premium received, a negative one a premium paid: 1/2/1 at 14/7/3 gives -14 + 14 - 3 =
// -3.
struct Case {
    const char* what; // each expected figure worked out by hand from the payoff lines
    std::vector<Leg> legs;
    std::vector<double> keyPrices;
    std::vector<double> keyValues;
    double net;
    // A stretch lying flat at zero counts only by the end where a profit begins: the 1 : 2 call
    // ratio lists 100, while the back-spread that falls into a loss from 100 lists only 120.
    std::vector<double> breakEvens; // every one, ascending
};

class SpreadFigures : public WithOwnEngine {};

TEST_F(SpreadFigures, AreTrueForTheQuantitiesTyped) {
    const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LP = LegKind::LongPut, WP = LegKind::ShortPut;
    // Unequal quantities change the slope beyond each strike, which moves or removes break-evens.
    // In the 1/3/1 butterfly the credit of 4 leaves no zero below 80; the profit is 14 at 90 and
    // then falls by 2 a point, reaching zero 7 points on, at 97.
    const Case cases[] = {
        {"forward call butterfly 80/90/100 at 14/7/3, 1/2/1: 83 and 97, 7 at the body",
         {{LC, 1, 80, 14}, {WC, 2, 90, 7}, {LC, 1, 100, 3, true}},
         {90},
         {7},
         -3,
         {83, 97}},
        {"the same at 2/4/2: the break-evens stay, the figures double",
         {{LC, 2, 80, 14}, {WC, 4, 90, 7}, {LC, 2, 100, 3, true}},
         {90},
         {14},
         -6,
         {83, 97}},
        {"reverse put butterfly 80/90/100 at 3/7/14: a credit of 3, -7 at the body",
         {{WP, 1, 80, 3}, {LP, 2, 90, 7}, {WP, 1, 100, 14, true}},
         {90},
         {-7},
         3,
         {83, 97}},
        {"butterfly 1/3/1 at a credit: gains below the body, one break-even above it",
         {{LC, 1, 80, 14}, {WC, 3, 90, 7}, {LC, 1, 100, 3, true}},
         {90},
         {14},
         4,
         {97}},
        {"forward call condor 100/110/120/130 at 12/6/3/1",
         {{LC, 1, 100, 12}, {WC, 1, 110, 6}, {WC, 1, 120, 3, true}, {LC, 1, 130, 1, true}},
         {110, 120},
         {6, 6},
         -4,
         {104, 126}},
        {"condor 1/2/2/1 at a credit of 5: -25 at 130, one break-even",
         {{LC, 1, 100, 12}, {WC, 2, 110, 6}, {WC, 2, 120, 3, true}, {LC, 1, 130, 1, true}},
         {110, 120},
         {15, 5},
         5,
         {120 + 5.0 / 3}},
        {"call ratio 1 at 100 for 3 against 3 at 110 for 1.5: 115.75, not 116.5",
         {{LC, 1, 100, 3}, {WC, 3, 110, 1.5}},
         {100, 110},
         {1.5, 11.5},
         1.5,
         {115.75}},
        {"call ratio 1 : 2 at no net premium: zero all the way up to the bought strike",
         {{LC, 1, 100, 3}, {WC, 2, 110, 1.5}},
         {100, 110},
         {0, 10},
         0,
         {100, 120}},
        {"put ratio bought 110 for 5, 2 sold at 100 for 2: 91 and 109",
         {{LP, 1, 110, 5}, {WP, 2, 100, 2}},
         {100, 110},
         {9, -1},
         -1,
         {91, 109}},
        {"call back-spread 2 bought at 110 for 2, 1 sold at 100 for 6: lower only with a credit",
         {{LC, 2, 110, 2}, {WC, 1, 100, 6}},
         {100, 110},
         {2, -8},
         2,
         {102, 118}},
        {"reverse call butterfly 115/125/135 at 18/4/1.25, 1/4/4: 7 - (x - 115) to 125, then up by 3 to 27 at 135, "
         "then down by 1: three break-evens",
         {{WC, 1, 115, 18}, {LC, 4, 125, 4}, {WC, 4, 135, 1.25, true}},
         {125},
         {-3},
         7,
         {122, 126, 162}},
        {"call back-spread at no net premium: flat at zero below 100 with a loss beyond is no break-even",
         {{LC, 2, 110, 2}, {WC, 1, 100, 4}},
         {100, 110},
         {0, -10},
         0,
         {120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyFigures f = spreads::keyFigures(c.legs, c.keyPrices);
        ASSERT_EQ(f.keyPoints.size(), c.keyValues.size());
        // Key points must come back in the order the prices were given.
        for (size_t i = 0; i < c.keyValues.size(); ++i) {
            EXPECT_EQ(f.keyPoints[i].price, c.keyPrices[i]);
            EXPECT_NEAR(f.keyPoints[i].value, c.keyValues[i], 1e-9);
        }
        EXPECT_NEAR(f.netPremium, c.net, 1e-9);
        // The list is compared by position, so it must be ascending and free of duplicates; an
        // extra or lost zero already fails the size check.
        const std::vector<BreakEven> zeros = breakEvens(c.legs);
        ASSERT_EQ(zeros.size(), c.breakEvens.size());
        for (size_t i = 0; i < c.breakEvens.size(); ++i)
            EXPECT_NEAR(zeros[i].price, c.breakEvens[i], 1e-9);
    }
}

} // namespace
