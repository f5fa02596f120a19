#include "engine/fm99.h"
#include "platform/error.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

namespace {

std::vector<int> ladderPrices(const Tfrm99& engine) {
    std::vector<int> prices;
    for (int i = 0; i < Tfrm99::LadderSize; ++i)
        prices.push_back(engine.LadderPrice(i));
    return prices;
}

std::vector<int> arithmetic(int start, int step) {
    std::vector<int> prices;
    for (int i = 0; i < Tfrm99::LadderSize; ++i)
        prices.push_back(start + i * step);
    return prices;
}

} // namespace

TEST(PriceLadder, StartsTenStepsBelowTheReferenceOrAtZero) {
    // Expected values worked by hand from the ladder rule: v = R - i*s for i = 1..10, stopping at 0.
    struct Case {
        double reference, upper, step;
        int start, top;
        const char* why;
    } cases[] = {
        {100, 100, 5, 50, 145, "100 - 10*5 = 50; 20th price 50 + 19*5"},
        {100, 180, 5, 50, 145, "the upper price changes nothing"},
        {30, 30, 5, 0, 95, "30 - 6*5 reaches 0: start 0, top 19*5"},
        {50.5, 50.5, 5, 0, 95, "50.5 - 10*5 = 0.5 is positive but truncates to 0"},
        {47.5, 47.5, 1, 37, 56, "37.5 truncates to 37; top 47.5 + 9 = 56.5 truncates to 56"},
        {8800, 9200, 100, 7800, 9700, "index strikes: 8800 - 1000"},
        {-20, -20, 5, 0, 95, "a reference at or below 0 starts at 0"},
        {100, 100, 0, 100, 100, "a step of 0 gives 20 equal prices"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Tfrm99 engine;
        EXPECT_EQ(engine.SetupPriceLadder(c.reference, c.upper, c.step), c.start);
        EXPECT_EQ(engine.LadderStart, c.start);
        EXPECT_EQ(engine.LadderTop, c.top);
        EXPECT_EQ(engine.LadderStep, static_cast<int>(c.step));
        EXPECT_EQ(ladderPrices(engine), arithmetic(c.start, static_cast<int>(c.step)));
        // With a whole-number step the slider spans exactly the ladder.
        EXPECT_EQ(engine.LadderTop, engine.LadderPrice(Tfrm99::LadderSize - 1));
    }
}

TEST(PriceLadder, ALadderBeyondTheIntegerRangeIsRefusedAndTheOldLadderKept) {
    const double refused[][2] = {
        {3e9, 5},            // start beyond 2^31 - 1
        {2147483000.0, 100}, // start fits, the 20th price 2147482000 + 1900 (and the top) do not
        {100, 2e8},          // start 0, top 19 * 2e8 = 3.8e9
        {1e300, 1},          // far out
        {100, std::nan("")}, // not a number
        {INFINITY, 5},
    };
    for (const auto& args : refused) {
        SCOPED_TRACE(testing::Message() << args[0] << " step " << args[1]);
        Tfrm99 engine;
        engine.SetupPriceLadder(100, 100, 5);
        EXPECT_THROW(engine.SetupPriceLadder(args[0], args[0], args[1]), AppError);
        EXPECT_EQ(engine.LadderStart, 50);
        EXPECT_EQ(engine.LadderStep, 5);
        EXPECT_EQ(engine.LadderTop, 145);
    }
    // The largest ladder that fits is still accepted: 20th price exactly 2^31 - 1.
    Tfrm99 engine;
    const double start = INT_MAX - 19.0;
    EXPECT_EQ(engine.SetupPriceLadder(start + 10, start + 10, 1), start);
    EXPECT_EQ(engine.LadderPrice(19), INT_MAX);
    // A caller that runs one step further holds that price to the same range: from 0 in steps of 113000000 the
    // 20th step, 2260000000, does not fit while the 19th, 2147000000, does.
    EXPECT_NO_THROW(engine.SetupPriceLadder(7000, 7000, 113000000));
    EXPECT_THROW(engine.SetupPriceLadder(7000, 7000, 113000000, 20), AppError);
    EXPECT_EQ(engine.LadderStep, 113000000);
}

TEST(PayoffArrays, FillEachLegOverTheLadder) {
    Tfrm99 engine;
    engine.SetupPriceLadder(100, 100, 5); // 50, 55, ..., 145
    engine.CalcLongCallA(100, 3);
    engine.CalcShortPutA(100, 3);
    engine.CalcShortCallA(100, 3);
    engine.CalcLongPutA(100, 3);
    engine.CalcLongUnderlying(102.5);
    engine.CalcShortUnderlying(102.5);
    for (int i = 0; i < Tfrm99::LadderSize; ++i) {
        const double x = 50 + 5 * i;
        SCOPED_TRACE(testing::Message() << "price " << x);
        // Profit at expiry per unit, by hand: a call pays max(x - K, 0), a put max(K - x, 0), less the premium.
        const double callPays = x > 100 ? x - 100 : 0;
        const double putPays = x < 100 ? 100 - x : 0;
        EXPECT_DOUBLE_EQ(engine.LongCallProfitsA[i], callPays - 3);
        EXPECT_DOUBLE_EQ(engine.ShortCallProfitsA[i], 3 - callPays);
        EXPECT_DOUBLE_EQ(engine.LongPutProfitsA[i], putPays - 3);
        EXPECT_DOUBLE_EQ(engine.ShortPutProfitsA[i], 3 - putPays);
        EXPECT_DOUBLE_EQ(engine.LongUnderlyingProfits[i], x - 102.5);
        EXPECT_DOUBLE_EQ(engine.ShortUnderlyingProfits[i], 102.5 - x);
    }
    // The worked figures: -3 up to 100, then 2 at 105 ... 42 at 145; the written put -2 at 95, -7 at 90.
    EXPECT_EQ(engine.LongCallProfitsA[10], -3);
    EXPECT_EQ(engine.LongCallProfitsA[11], 2);
    EXPECT_EQ(engine.LongCallProfitsA[19], 42);
    EXPECT_EQ(engine.ShortPutProfitsA[10], 3);
    EXPECT_EQ(engine.ShortPutProfitsA[9], -2);
    EXPECT_EQ(engine.ShortPutProfitsA[8], -7);
}

TEST(PayoffArrays, TheBSetIsIndependentOfTheASet) {
    Tfrm99 engine;
    engine.SetupPriceLadder(100, 100, 5);
    engine.CalcLongCallA(100, 3);
    engine.CalcLongCallB(120, 1);
    EXPECT_EQ(engine.LongCallProfitsA[19], 42); // 145 - 100 - 3
    EXPECT_EQ(engine.LongCallProfitsB[19], 24); // 145 - 120 - 1
    engine.CalcLongCallA(110, 2);
    EXPECT_EQ(engine.LongCallProfitsA[19], 33);
    EXPECT_EQ(engine.LongCallProfitsB[19], 24);
    engine.CalcShortPutB(100, 3);
    engine.CalcShortCallB(100, 3);
    engine.CalcLongPutB(100, 3);
    EXPECT_EQ(engine.ShortPutProfitsB[8], -7);
    EXPECT_EQ(engine.ShortCallProfitsB[19], -42);
    EXPECT_EQ(engine.LongPutProfitsB[0], 47);
    // Untouched arrays stay 0 from creation.
    EXPECT_EQ(engine.ShortPutProfitsA[0], 0);
}

TEST(PayoffArrays, ValuesAreRoundedToTwoDecimalsHalvesAwayFromZero) {
    Tfrm99 engine;
    engine.SetupPriceLadder(100, 100, 5);
    engine.CalcLongCallA(100, 0.125); // below the strike: -0.125 -> -0.13
    engine.CalcShortCallA(100, 0.125);
    engine.CalcLongUnderlying(49.875); // 50 - 49.875 = 0.125 -> 0.13
    EXPECT_EQ(engine.LongCallProfitsA[0], -0.13);
    EXPECT_EQ(engine.ShortCallProfitsA[0], 0.13);
    EXPECT_EQ(engine.LongUnderlyingProfits[0], 0.13);
    // 1.005 has no exact binary form; its decimal form still rounds up.
    EXPECT_EQ(engine.ShortCallProfitAt(1.005, 100, 90), 1.01);
}

TEST(SinglePriceProfits, MatchTheFormulasAtAnyPrice) {
    Tfrm99 e;
    struct Case {
        double got, expected;
        const char* why;
    } cases[] = {
        {e.LongPutProfitAt(3, 100, 100), -3, "at the strike only the premium"},
        {e.LongPutProfitAt(3, 100, 97.5), -0.5, "100 - 97.5 - 3"},
        {e.LongPutProfitAtB(3, 100, 97.5), -0.5, "B twin"},
        {e.ShortPutProfitAt(3, 100, 97.5), 0.5, "97.5 + 3 - 100"},
        {e.ShortPutProfitAtB(3, 100, 120), 3, "above the strike the premium is kept"},
        {e.LongCallProfitAt(3, 100, 107.25), 4.25, "107.25 - 100 - 3"},
        {e.LongCallProfitAtB(3, 100, 90), -3, "B twin below the strike"},
        {e.ShortCallProfitAt(3, 100, 107.25), -4.25, "3 + 100 - 107.25"},
        {e.ShortCallProfitAtB(3, 100, 100), 3, "at the strike"},
        {e.LongUnderlyingProfitAt(100, 97.5), -2.5, "97.5 - 100"},
        {e.ShortUnderlyingProfitAt(100, 97.5), 2.5, "100 - 97.5"},
        {e.LongCallProfitAt(0.3333, 100, 100.111), -0.22, "100.111 - 100 - 0.3333 = -0.2223 rounds to -0.22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_DOUBLE_EQ(c.got, c.expected);
    }
}
