#include "engine/fm99.h"

#include <benchmark/benchmark.h>
#include <vector>

// Pricing, sensitivities and implied volatility over the cases the windows meet: index options at 50 a
// point (TXO-like levels, days to a quarter) and stock options and warrants (tens of currency units, up to a
// year), in, at and out of the money. Each figure is the time of one call, averaged over the grid.
namespace {

struct Case {
    double S, K, r, T, sigma, q;
    bool call;
    double market; // the model price at sigma, for the implied-volatility searches
};

std::vector<Case> makeCases(bool index) {
    const Tfrm99 engine;
    std::vector<Case> cases;
    const double S = index ? 9000 : 50;
    const double rate = 0.02;
    for (double moneyness : {0.9, 0.97, 1.0, 1.03, 1.1})
        for (double days : index ? std::vector<double>{5, 30, 90} : std::vector<double>{30, 180, 365})
            for (double sigma : {0.15, 0.3, 0.5})
                for (bool call : {true, false}) {
                    Case c{S, S * moneyness, rate, days / 365, sigma, index ? 0.0 : 0.03, call, 0};
                    c.market = call ? engine.CallPrice(c.S, c.K, c.r, c.T, c.sigma, c.q)
                                    : engine.PutPrice(c.S, c.K, c.r, c.T, c.sigma, c.q);
                    cases.push_back(c);
                }
    return cases;
}

using Method = double (Tfrm99::*)(double, double, double, double, double, double) const;

void runMethod(benchmark::State& state, Method method, bool index) {
    const Tfrm99 engine;
    const std::vector<Case> cases = makeCases(index);
    std::size_t i = 0;
    for (auto _ : state) {
        const Case& c = cases[i];
        benchmark::DoNotOptimize((engine.*method)(c.S, c.K, c.r, c.T, c.sigma, c.q));
        i = i + 1 == cases.size() ? 0 : i + 1;
    }
}

void runImpliedVol(benchmark::State& state, bool index) {
    const Tfrm99 engine;
    const std::vector<Case> cases = makeCases(index);
    const QString call = QStringLiteral("C");
    const QString put = QStringLiteral("P");
    std::size_t i = 0;
    for (auto _ : state) {
        const Case& c = cases[i];
        benchmark::DoNotOptimize(engine.ImpliedVol(c.call ? call : put, c.S, c.K, c.r, c.T, c.market, c.q));
        i = i + 1 == cases.size() ? 0 : i + 1;
    }
}

} // namespace

BENCHMARK_CAPTURE(runMethod, CallPrice_index, &Tfrm99::CallPrice, true);
BENCHMARK_CAPTURE(runMethod, CallPrice_stock, &Tfrm99::CallPrice, false);
BENCHMARK_CAPTURE(runMethod, PutPrice_stock, &Tfrm99::PutPrice, false);
BENCHMARK_CAPTURE(runMethod, CallDelta_index, &Tfrm99::CallDelta, true);
BENCHMARK_CAPTURE(runMethod, CallGamma_index, &Tfrm99::CallGamma, true);
BENCHMARK_CAPTURE(runMethod, CallVega_stock, &Tfrm99::CallVega, false);
BENCHMARK_CAPTURE(runMethod, CallTheta_index, &Tfrm99::CallTheta, true);
BENCHMARK_CAPTURE(runMethod, PutTheta_stock, &Tfrm99::PutTheta, false);
BENCHMARK_CAPTURE(runMethod, CallRho_stock, &Tfrm99::CallRho, false);
BENCHMARK_CAPTURE(runImpliedVol, ImpliedVol_index, true);
BENCHMARK_CAPTURE(runImpliedVol, ImpliedVol_stock, false);
