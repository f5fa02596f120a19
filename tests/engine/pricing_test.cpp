#include "engine/fm99.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Method = double (Tfrm99::*)(double, double, double, double, double, double) const;

struct Inputs {
    double S, K, r, T, sigma, q;
};

struct Row {
    const char* source;
    Method method;
    Inputs in;
    double expected;
    double tolerance;
};

double run(const Tfrm99& engine, Method method, const Inputs& in) {
    return (engine.*method)(in.S, in.K, in.r, in.T, in.sigma, in.q);
}

void checkRows(const std::vector<Row>& rows) {
    const Tfrm99 engine;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        EXPECT_NEAR(run(engine, row.method, row.in), row.expected, row.tolerance);
    }
}

constexpr Inputs AtTheMoney{100, 100, 0.05, 1, 0.2, 0};
constexpr Inputs AtTheMoneyYield{100, 100, 0.05, 1, 0.2, 0.03};

// Tolerance against a published figure: half a unit of its last decimal, plus what the engine's polynomial
// distribution function may differ from the exact one (at most 8.2e-7 per N value, times the price amounts
// it multiplies), plus single precision and the 2.718282 base (below 1e-6 of the value).
double publishedTolerance(double halfUnit, double amounts) {
    return halfUnit + 1e-6 * amounts;
}

} // namespace

TEST(CumNormal, PolynomialValues) {
    // The five-term polynomial with the program's constants, worked by hand: at 0 the coefficients sum to
    // 1.253314177, and 1 - 1.253314177 / sqrt(6.283185308) = 0.4999999842.
    EXPECT_NEAR(Tfrm99::CumNormal(0), 0.49999998, 5e-9);
    EXPECT_LT(Tfrm99::CumNormal(0), 0.5);
    // Standard normal table values 0.975002 and 0.00134990 to the digits the polynomial keeps.
    EXPECT_NEAR(Tfrm99::CumNormal(1.96), 0.975002, 5e-7);
    EXPECT_NEAR(Tfrm99::CumNormal(-3), 0.00134998, 5e-9);
    for (double x : {0.1, 0.35, 1.0, 2.5, 4.0, 7.5}) {
        SCOPED_TRACE(x);
        EXPECT_DOUBLE_EQ(Tfrm99::CumNormal(x) + Tfrm99::CumNormal(-x), 1.0);
        // Within the polynomial's error of the exact distribution function.
        EXPECT_NEAR(Tfrm99::CumNormal(x), 0.5 * std::erfc(-x / std::sqrt(2.0)), 8.3e-7);
    }
    EXPECT_EQ(Tfrm99::CumNormal(INFINITY), 1);
    EXPECT_EQ(Tfrm99::CumNormal(-INFINITY), 0);
}

TEST(Pricing, AtTheMoneyPosition) {
    // S 100, K 100, r 0.05, T 1, sigma 0.2: the at-the-money position's figures, each to the decimals quoted
    // here (tolerance half a unit of the last one).
    checkRows({
        {"CallPrice 10.4505", &Tfrm99::CallPrice, AtTheMoney, 10.4505, 5e-5},
        {"PutPrice 5.5735", &Tfrm99::PutPrice, AtTheMoney, 5.5735, 5e-5},
        {"CallDelta 0.636830", &Tfrm99::CallDelta, AtTheMoney, 0.636830, 5e-7},
        {"PutDelta -0.363170", &Tfrm99::PutDelta, AtTheMoney, -0.363170, 5e-7},
        {"CallGamma 0.018762", &Tfrm99::CallGamma, AtTheMoney, 0.018762, 5e-7},
        {"PutGamma 0.018762", &Tfrm99::PutGamma, AtTheMoney, 0.018762, 5e-7},
        {"CallVega 37.524", &Tfrm99::CallVega, AtTheMoney, 37.524, 5e-4},
        {"PutVega 37.524", &Tfrm99::PutVega, AtTheMoney, 37.524, 5e-4},
        {"CallTheta -6.4140", &Tfrm99::CallTheta, AtTheMoney, -6.4140, 5e-5},
        {"PutTheta -1.6579", &Tfrm99::PutTheta, AtTheMoney, -1.6579, 5e-5},
        {"CallRho 53.232", &Tfrm99::CallRho, AtTheMoney, 53.232, 5e-4},
        {"PutRho -41.890", &Tfrm99::PutRho, AtTheMoney, -41.890, 5e-4},
        {"dividend case: CallPrice 8.6525", &Tfrm99::CallPrice, AtTheMoneyYield, 8.6525, 5e-5},
        {"dividend case: PutPrice 6.7309", &Tfrm99::PutPrice, AtTheMoneyYield, 6.7309, 5e-5},
        // A negative volatility prices as its absolute value; the deltas use it as given: d1 = 0.07 / -0.2.
        {"sigma -0.2: CallPrice as for 0.2", &Tfrm99::CallPrice, {100, 100, 0.05, 1, -0.2, 0}, 10.4505, 5e-5},
        {"sigma -0.2: PutPrice as for 0.2", &Tfrm99::PutPrice, {100, 100, 0.05, 1, -0.2, 0}, 5.5735, 5e-5},
        {"sigma -0.2: CallDelta = N(-0.35)", &Tfrm99::CallDelta, {100, 100, 0.05, 1, -0.2, 0}, 0.363170, 5e-7},
    });
}

TEST(Pricing, PublishedReferenceValues) {
    // Haug, The Complete Guide to Option Pricing Formulas (2nd ed.), the examples of chapters 1 and 2
    // (generalised Black-Scholes, cost of carry b = r - q); Hull, Options, Futures and Other Derivatives,
    // the S 42, K 40 example (quoted to 2 decimals). Each figure checked against an exact Black-Scholes
    // computation with the true normal distribution.
    checkRows({
        {"Haug 1.1.1 Black-Scholes call 2.1334",
         &Tfrm99::CallPrice,
         {60, 65, 0.08, 0.25, 0.30, 0},
         2.1334,
         publishedTolerance(5e-5, 125)},
        {"Haug Merton 1973 put 2.4648 (q 0.05)",
         &Tfrm99::PutPrice,
         {100, 95, 0.10, 0.5, 0.20, 0.05},
         2.4648,
         publishedTolerance(5e-5, 195)},
        {"Haug Black-76 call 1.7011 (futures: q = r)",
         &Tfrm99::CallPrice,
         {19, 19, 0.10, 0.75, 0.28, 0.10},
         1.7011,
         publishedTolerance(5e-5, 38)},
        {"Haug Black-76 put 1.7011",
         &Tfrm99::PutPrice,
         {19, 19, 0.10, 0.75, 0.28, 0.10},
         1.7011,
         publishedTolerance(5e-5, 38)},
        {"Haug (1.1) at the money call 10.4506", &Tfrm99::CallPrice, AtTheMoney, 10.4506,
         publishedTolerance(5e-5, 200)},
        {"Haug (1.1) at the money put 5.5735", &Tfrm99::PutPrice, AtTheMoney, 5.5735, publishedTolerance(5e-5, 200)},
        {"Hull call 4.76", &Tfrm99::CallPrice, {42, 40, 0.10, 0.5, 0.20, 0}, 4.76, 5e-3},
        {"Hull put 0.81", &Tfrm99::PutPrice, {42, 40, 0.10, 0.5, 0.20, 0}, 0.81, 5e-3},
        {"Haug 2.1.1 call delta 0.5946 (futures option)",
         &Tfrm99::CallDelta,
         {105, 100, 0.10, 0.5, 0.36, 0.10},
         0.5946,
         publishedTolerance(5e-5, 1)},
        {"Haug 2.1.1 put delta -0.3566",
         &Tfrm99::PutDelta,
         {105, 100, 0.10, 0.5, 0.36, 0.10},
         -0.3566,
         publishedTolerance(5e-5, 1)},
        {"Haug 2.2.1 gamma 0.0278", &Tfrm99::CallGamma, {55, 60, 0.10, 0.75, 0.30, 0}, 0.0278, 5e-5},
        {"Haug 2.3.1 vega 18.5027 (b 0.0695: q 0.0355)",
         &Tfrm99::CallVega,
         {55, 60, 0.105, 0.75, 0.30, 0.0355},
         18.5027,
         publishedTolerance(5e-5, 55)},
        {"Haug 2.4.1 put theta -31.1924 (b 0.02: q 0.05)",
         &Tfrm99::PutTheta,
         {430, 405, 0.07, 0.0833, 0.20, 0.05},
         -31.1924,
         publishedTolerance(5e-5, 835)},
        {"Haug 2.5.1 call rho 38.7325",
         &Tfrm99::CallRho,
         {72, 75, 0.09, 1, 0.19, 0},
         38.7325,
         publishedTolerance(5e-5, 75)},
    });
}

TEST(Pricing, CallsAndPutsAgree) {
    const Tfrm99 e;
    const Inputs cases[] = {
        {100, 100, 0.05, 1, 0.2, 0},      {9000, 8800, 0.02, 30.0 / 365, 0.18, 0},
        {55, 60, 0.015, 0.4, 0.45, 0.04}, {17000, 18500, 0.015, 7.0 / 365, 0.3, 0},
        {20, 15, 0.01, 2, 0.6, 0.02},
    };
    for (const Inputs& in : cases) {
        SCOPED_TRACE(testing::Message() << "S " << in.S << " K " << in.K);
        const double growth = std::pow(2.718282, -in.q * in.T);
        const double discount = std::pow(2.718282, -in.r * in.T);
        // Put-call parity, which the formulas keep exactly since N(x) + N(-x) = 1; single precision of the
        // prices and of e^(-qT) leaves a few units of 1e-7 relative.
        const double call = run(e, &Tfrm99::CallPrice, in);
        const double put = run(e, &Tfrm99::PutPrice, in);
        EXPECT_NEAR(call - put, in.S * growth - in.K * discount, 3e-7 * (in.S + in.K));
        EXPECT_EQ(run(e, &Tfrm99::CallGamma, in), run(e, &Tfrm99::PutGamma, in));
        EXPECT_EQ(run(e, &Tfrm99::CallVega, in), run(e, &Tfrm99::PutVega, in));
        EXPECT_NEAR(run(e, &Tfrm99::CallDelta, in) - run(e, &Tfrm99::PutDelta, in), growth, 1e-12);
        // Results are single-precision values.
        EXPECT_EQ(call, static_cast<double>(static_cast<float>(call)));
        EXPECT_EQ(run(e, &Tfrm99::PutTheta, in),
                  static_cast<double>(static_cast<float>(run(e, &Tfrm99::PutTheta, in))));
    }
}

TEST(Pricing, NoModelValueWithoutTimeOrWithANonPositivePrice) {
    const Tfrm99 e;
    const Method methods[] = {&Tfrm99::CallPrice, &Tfrm99::PutPrice, &Tfrm99::CallDelta, &Tfrm99::PutDelta,
                              &Tfrm99::CallGamma, &Tfrm99::PutGamma, &Tfrm99::CallVega,  &Tfrm99::PutVega,
                              &Tfrm99::CallTheta, &Tfrm99::PutTheta, &Tfrm99::CallRho,   &Tfrm99::PutRho};
    const Inputs outside[] = {
        {100, 100, 0.05, 0, 0.2, 0},                               // expires today
        {100, 100, 0.05, -0.1, 0.2, 0},                            // expired
        {0, 100, 0.05, 1, 0.2, 0},                                 // no underlying price
        {-5, 100, 0.05, 1, 0.2, 0},     {100, 0, 0.05, 1, 0.2, 0}, // no strike
        {100, -100, 0.05, 1, 0.2, 0},
    };
    for (const Inputs& in : outside)
        for (Method m : methods) {
            SCOPED_TRACE(testing::Message() << "S " << in.S << " K " << in.K << " T " << in.T);
            EXPECT_TRUE(std::isnan(run(e, m, in)));
        }
    // Without volatility the price is the discounted forward value of the intrinsic: 100 - 100 e^(-0.05).
    EXPECT_NEAR(e.CallPrice(100, 100, 0.05, 1, 0, 0), 100 - 100 * std::exp(-0.05), 1e-4);
    EXPECT_EQ(e.PutPrice(100, 100, 0.05, 1, 0, 0), 0);
}

// No model price lies outside its no-arbitrage bounds: a call between max(0, S e^(-qT) - K e^(-rT)) and
// S e^(-qT), a put between max(0, K e^(-rT) - S e^(-qT)) and K e^(-rT). A volatility whose square overflows
// once gave the call S - K e^(-rT) (-1.5025 below) and now gives no result.
TEST(Pricing, NoPriceOutsideTheModelsBounds) {
    const Tfrm99 e;
    for (double S : {48.0, 52.0}) {
        SCOPED_TRACE(S);
        EXPECT_TRUE(std::isnan(e.CallPrice(S, 50, 0.02, 0.5, 1e300, 0)));
        EXPECT_TRUE(std::isnan(e.PutPrice(S, 50, 0.02, 0.5, 1e300, 0)));
        EXPECT_TRUE(std::isnan(e.CallDelta(S, 50, 0.02, 0.5, 1e300, 0)));
        EXPECT_TRUE(std::isnan(e.PutTheta(S, 50, 0.02, 0.5, 1e300, 0)));
        // Large volatilities the model still prices run to the upper bounds S and K e^(-rT).
        EXPECT_NEAR(e.CallPrice(S, 50, 0.02, 0.5, 1e30, 0), S, 1e-5);
        EXPECT_NEAR(e.PutPrice(S, 50, 0.02, 0.5, 1e30, 0), 50 * std::exp(-0.01), 1e-4);
    }
    // Prices at the bounds themselves stay: a call without volatility is worth its discounted intrinsic value.
    EXPECT_NEAR(e.CallPrice(150, 100, 0.05, 1, 0.0001, 0), 150 - 100 * std::exp(-0.05), 1e-4);
    EXPECT_NEAR(e.PutPrice(100, 150, 0.05, 1, 0.0001, 0.03), 150 * std::exp(-0.05) - 100 * std::exp(-0.03), 1e-4);
}

// Across the inputs users meet, every price is a result: the bounds refuse only what is wrong.
TEST(Pricing, PricesAcrossTheModelsDomainAreResults) {
    const Tfrm99 e;
    int priced = 0;
    for (double moneyness : {0.2, 0.5, 0.8, 0.95, 1.0, 1.05, 1.25, 2.0, 5.0})
        for (double T : {1.0 / 365, 7.0 / 365, 0.1, 0.25, 1.0, 5.0})
            for (double sigma : {0.0001, 0.01, 0.05, 0.2, 0.5, 1.0, 3.0, 50.0})
                for (double q : {0.0, 0.04})
                    for (double K : {5.0, 50.0, 9000.0}) {
                        const double S = K * moneyness;
                        SCOPED_TRACE(testing::Message() << "S " << S << " K " << K << " T " << T << " sigma " << sigma);
                        ASSERT_FALSE(std::isnan(e.CallPrice(S, K, 0.03, T, sigma, q)));
                        ASSERT_FALSE(std::isnan(e.PutPrice(S, K, 0.03, T, sigma, q)));
                        ++priced;
                    }
    EXPECT_EQ(priced, 9 * 6 * 8 * 2 * 3);
}
