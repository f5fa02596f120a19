#include "engine/fm99.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

double price(const Tfrm99& e, const QString& type, double S, double K, double r, double T, double sigma, double q) {
    return type == QLatin1String("C") ? e.CallPrice(S, K, r, T, sigma, q) : e.PutPrice(S, K, r, T, sigma, q);
}

} // namespace

TEST(ImpliedVol, AtTheMoneyAndPublishedPrices) {
    const Tfrm99 e;
    struct Case {
        const char* source;
        const char* type;
        double S, K, r, T, market, q;
        double expected, tolerance;
    } cases[] = {
        // The at-the-money position S 100, K 100, r 0.05, T 1: results to 4 decimals.
        {"call at 10.4505 gives 0.2000", "C", 100, 100, 0.05, 1, 10.4505, 0, 0.2000, 5e-5},
        {"put at 5.5735 gives 0.2000", "P", 100, 100, 0.05, 1, 5.5735, 0, 0.2000, 5e-5},
        {"call at 45, above its price at 100 % (39.84), gives 1.1535", "C", 100, 100, 0.05, 1, 45, 0, 1.1535, 5e-5},
        // Published prices read back: the price's last decimal (5e-5) divided by the vega, plus the engine's
        // distance from the exact model (about 1e-6 of S + K) divided by the vega.
        {"Haug 1.1.1 call 2.1334 was priced at 0.30 (vega 11.8)", "C", 60, 65, 0.08, 0.25, 2.1334, 0, 0.30, 2e-5},
        {"Haug Merton put 2.4648 was priced at 0.20 (vega 24.0)", "P", 100, 95, 0.10, 0.5, 2.4648, 0.05, 0.20, 1e-5},
        {"Hull call 4.76 (2 decimals) was priced at 0.20 (vega 8.8)", "C", 42, 40, 0.10, 0.5, 4.76, 0, 0.20, 6e-4},
        {"type other than C is a put: 'X'", "X", 100, 100, 0.05, 1, 5.5735, 0, 0.2000, 5e-5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_NEAR(e.ImpliedVol(c.type, c.S, c.K, c.r, c.T, c.market, c.q), c.expected, c.tolerance);
    }
}

TEST(ImpliedVol, TypeIsCaseSensitive) {
    const Tfrm99 e;
    // "c" is a put: the put price 5.5735 reads back as 0.2, while a call never costs only 5.5735 at these
    // terms (its price at 0.1 % is 4.877, at 20 % 10.45), so as a call it reads well below 0.1.
    EXPECT_NEAR(e.ImpliedVol("c", 100, 100, 0.05, 1, 5.5735, 0), 0.2, 5e-5);
    EXPECT_LT(e.ImpliedVol("C", 100, 100, 0.05, 1, 5.5735, 0), 0.1);
}

TEST(ImpliedVol, APriceTheModelCannotReachGives99999) {
    const Tfrm99 e;
    // Below the call's price at 0.1 % volatility (4.877 = 100 - 100 e^(-0.05)): the Newton search runs away.
    EXPECT_EQ(e.ImpliedVol("C", 100, 100, 0.05, 1, 4.5, 0), Tfrm99::NoImpliedVol);
    EXPECT_EQ(e.ImpliedVolNewton("C", 100, 100, 0.05, 1, 4.5, 0), Tfrm99::NoImpliedVol);
    // Far out of the money with days left, the price is 0 at both ends of the bracket.
    EXPECT_EQ(e.ImpliedVol("C", 100, 10000, 0.05, 0.01, 0, 0), Tfrm99::NoImpliedVol);
    // The price at 0.1 % is the call's lower bound, 100 - 100 e^(-0.05): a price no volatility above 0 gives.
    const double floorPrice = e.CallPrice(100, 100, 0.05, 1, 0.001, 0);
    EXPECT_EQ(e.ImpliedVol("C", 100, 100, 0.05, 1, floorPrice, 0), Tfrm99::NoImpliedVol);
}

// A call is worth less than S e^(-qT) and more than max(0, S e^(-qT) - K e^(-rT)) at every volatility, a put
// less than K e^(-rT) and more than max(0, K e^(-rT) - S e^(-qT)): a price outside those bounds has no
// volatility. Just inside them, the volatility found reprices the market price.
TEST(ImpliedVol, PricesOutsideTheModelsBoundsHaveNoVolatility) {
    const Tfrm99 e;
    const double discountedStrike = 100 * std::exp(-0.05); // 95.1229
    struct Case {
        const char* source;
        const char* type;
        double S, K, q, market;
        bool reached;
    } cases[] = {
        {"call above S", "C", 100, 100, 0, 150, false},
        {"call far above S", "C", 100, 100, 0, 1000, false},
        {"call at S", "C", 100, 100, 0, 100, false},
        {"call just below S", "C", 100, 100, 0, 99.9, true},
        {"call above S e^(-qT)", "C", 100, 100, 0.03, 97.1, false},
        {"call at its lower bound", "C", 100, 100, 0, 100 - discountedStrike, false},
        {"call below its lower bound", "C", 100, 100, 0, 4.5, false},
        {"call just above its lower bound", "C", 100, 100, 0, 100 - discountedStrike + 0.01, true},
        {"call of no worth", "C", 100, 150, 0, 0, false},
        {"put above K e^(-rT)", "P", 100, 100, 0, 200, false},
        {"put at K e^(-rT)", "P", 100, 100, 0, discountedStrike, false},
        {"put just below K e^(-rT)", "P", 100, 100, 0, discountedStrike - 0.1, true},
        {"put below its lower bound", "P", 80, 100, 0, 14, false},
        {"put just above its lower bound", "P", 80, 100, 0, discountedStrike - 80 + 0.01, true},
        {"put of no worth", "P", 100, 50, 0, 0, false},
        {"put just above no worth", "P", 100, 100, 0, 0.01, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const double v = e.ImpliedVol(c.type, c.S, c.K, 0.05, 1, c.market, c.q);
        if (!c.reached) {
            EXPECT_EQ(v, Tfrm99::NoImpliedVol);
            continue;
        }
        ASSERT_NE(v, Tfrm99::NoImpliedVol);
        EXPECT_GT(v, 0);
        EXPECT_NEAR(price(e, c.type, c.S, c.K, 0.05, 1, v, c.q), c.market, 1e-4);
    }
}

// Whatever the search answers is true: a volatility it returns prices the market price (to what single
// precision resolves), for market prices spread across the whole range between the model's bounds.
TEST(ImpliedVol, EveryVolatilityRepricesTheMarketPrice) {
    const Tfrm99 e;
    int answered = 0, asked = 0;
    for (const char* type : {"C", "P"})
        for (double S : {40.0, 100.0, 250.0})
            for (double T : {7.0 / 365, 0.25, 2.0})
                for (double share : {0.0005, 0.01, 0.1, 0.3, 0.6, 0.9, 0.99, 0.9995}) {
                    const double K = 100, r = 0.05;
                    const double underlying = S, strike = K * std::exp(-r * T);
                    const bool call = type == QLatin1String("C");
                    const double lower = std::max(0.0, call ? underlying - strike : strike - underlying);
                    const double upper = call ? underlying : strike;
                    const double market = lower + share * (upper - lower);
                    SCOPED_TRACE(testing::Message() << type << " S " << S << " T " << T << " market " << market);
                    ++asked;
                    const double v = e.ImpliedVol(type, S, K, r, T, market, 0);
                    if (v == Tfrm99::NoImpliedVol)
                        continue;
                    ++answered;
                    EXPECT_NEAR(price(e, type, S, K, r, T, v, 0), market, std::max(1e-4, (S + K) * 2.4e-7));
                }
    // Nearly all of them have a volatility; only the ones within reach of a bound may have none.
    EXPECT_GE(answered, asked * 9 / 10);
}

TEST(ImpliedVol, NewtonStopsAtItsToleranceOrItsStepCap) {
    const Tfrm99 e;
    // Newton on its own, in single precision: the call's price 10.4505 reads back as 0.2.
    const double v = e.ImpliedVolNewton("C", 100, 100, 0.05, 1, 10.4505, 0);
    EXPECT_NEAR(v, 0.2, 5e-5);
    EXPECT_EQ(v, static_cast<double>(static_cast<float>(v)));
    // The put's single-precision prices near 0.2 step from 5.5734963 to 5.5734987 to 5.5735016: none lies
    // within 0.000001 of 5.5735, so the steps circle until the cap ends them with 99999.
    EXPECT_EQ(e.ImpliedVolNewton("P", 100, 100, 0.05, 1, 5.5735, 0), Tfrm99::NoImpliedVol);
}

TEST(ImpliedVol, IndexOptionsFinishWithinTheStepCap) {
    const Tfrm99 e;
    // Index level: single-precision prices near 250 move in steps wider than the 0.0001 tolerance, so the
    // search can only stop at its step cap, with the best volatility it saw.
    const double T = 30.0 / 365;
    const double v = e.ImpliedVol("C", 9000, 8800, 0.02, T, 250, 0);
    ASSERT_NE(v, Tfrm99::NoImpliedVol);
    EXPECT_NEAR(e.CallPrice(9000, 8800, 0.02, T, v, 0), 250, 1e-3);
    // A price above the model's price at 1000 % is beyond reach only for Newton; both searches end.
    EXPECT_TRUE(std::isfinite(e.ImpliedVol("C", 9000, 8800, 0.02, T, 8999, 0)));
}

TEST(ImpliedVol, ReadsBackThePriceOfKnownVolatilities) {
    // Price each case at a known volatility, then search: the result must reprice to the same price.
    // Far-out-of-the-money and short-dated cases are where a plain false-position search crawls.
    const Tfrm99 e;
    struct Case {
        const char* type;
        double S, K, T, sigma;
    } cases[] = {
        {"C", 100, 100, 1, 0.2},        {"P", 100, 90, 0.25, 0.35},         {"C", 50, 60, 30.0 / 365, 0.4},
        {"P", 50, 45, 7.0 / 365, 0.8},  {"C", 9000, 9500, 30.0 / 365, 0.2}, {"P", 9000, 8000, 60.0 / 365, 0.25},
        {"C", 17000, 20400, 0.25, 0.1}, {"C", 17000, 18700, 0.0192, 0.2},   {"P", 17000, 15300, 2.0 / 365, 0.4},
        {"C", 100, 100, 1, 1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " S " << c.S << " K " << c.K << " T " << c.T);
        const double market = price(e, c.type, c.S, c.K, 0.02, c.T, c.sigma, 0);
        const double v = e.ImpliedVol(c.type, c.S, c.K, 0.02, c.T, market, 0);
        ASSERT_NE(v, Tfrm99::NoImpliedVol);
        EXPECT_NEAR(price(e, c.type, c.S, c.K, 0.02, c.T, v, 0), market, 1e-3);
    }
}

TEST(ImpliedVol, NoResultWithoutTimeOrWithANonPositivePrice) {
    const Tfrm99 e;
    EXPECT_TRUE(std::isnan(e.ImpliedVol("C", 100, 100, 0.05, 0, 5, 0)));
    EXPECT_TRUE(std::isnan(e.ImpliedVol("P", 0, 100, 0.05, 1, 5, 0)));
    EXPECT_TRUE(std::isnan(e.ImpliedVol("C", 100, -1, 0.05, 1, 5, 0)));
    EXPECT_TRUE(std::isnan(e.ImpliedVolNewton("C", 100, 100, 0.05, -1, 5, 0)));
}

TEST(PremiumRatios, RatiosWorkedByHand) {
    const Tfrm99 e;
    // (1.2 / 0.1 + 55 - 50) / 50 = 0.34 and (50 - 45 + 0.8 / 0.2) / 50 = 0.18, by hand; each function uses
    // only its own price (the other one is a decoy here).
    EXPECT_DOUBLE_EQ(e.CallPremiumRatio(50, 999, 55, 1.2, 0.1), 0.34);
    EXPECT_DOUBLE_EQ(e.CallTheoPremiumRatio(50, 1.2, 55, 999, 0.1), 0.34);
    EXPECT_DOUBLE_EQ(e.PutPremiumRatio(50, 999, 45, 0.8, 0.2), 0.18);
    EXPECT_DOUBLE_EQ(e.PutTheoPremiumRatio(50, 0.8, 45, 999, 0.2), 0.18);
    // Not rounded: (0.37 / 0.5 + 40 - 41.3) / 41.3 = -0.56 / 41.3.
    EXPECT_NEAR(e.CallPremiumRatio(41.3, 0, 40, 0.37, 0.5), -0.56 / 41.3, 1e-15);
}
