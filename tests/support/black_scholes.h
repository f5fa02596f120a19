#pragma once

// Black-Scholes with a continuous dividend yield, in double precision with the exact normal distribution: the
// independent figure that a window's price, worked by the engine's own approximations, is held against.

#include <cmath>

namespace black_scholes {

inline double normal(double x) {
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

// The value of one European call (or put) on one unit of the underlying.
inline double value(bool call, double S, double K, double r, double T, double sigma, double q) {
    const double d1 = (std::log(S / K) + (r - q + sigma * sigma / 2) * T) / (sigma * std::sqrt(T));
    const double d2 = d1 - sigma * std::sqrt(T);
    if (call)
        return S * std::exp(-q * T) * normal(d1) - K * std::exp(-r * T) * normal(d2);
    return K * std::exp(-r * T) * normal(-d2) - S * std::exp(-q * T) * normal(-d1);
}

// The volatility between 0.001 and 5 at which the option is worth the price, by bisection (the value rises
// with the volatility).
inline double impliedVolatility(bool call, double S, double K, double r, double T, double price, double q) {
    double low = 0.001, high = 5;
    for (int step = 0; step < 200; ++step) {
        const double middle = (low + high) / 2;
        (value(call, S, K, r, T, middle, q) < price ? low : high) = middle;
    }
    return (low + high) / 2;
}

} // namespace black_scholes
