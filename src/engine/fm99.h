#pragma once

// The calculation engine: price ladder, payoff arrays, option pricing, implied volatility, margins and
// strategy names. Plain code, no window.
class Tfrm99 {
public:
    Tfrm99() = default;
};

extern Tfrm99* frm99;
