#pragma once

#include <QString>

class Query;
class Tfrm99;

// The watched warrants as stored in OpWatch, and what the warrant monitor works out for each.
namespace monitor {

// The key after the largest stored all-digit key ("" when there is none): six digits with leading zeros,
// longer when the number needs more.
QString nextWatchKey(const QString& largestKey);

struct WatchedWarrant {
    QString id;
    QString name;
    bool isCall = true; // OpType "0"
    QString dueDate;    // YYYY/MM/DD
    double strike = 0, premium = 0, volatility = 0, dividend = 0, rate = 0, spot = 0, ratio = 0;
    bool watched = true; // AddWatch "0"
};

// The current row of a query over OpWatch.
WatchedWarrant readWatchedWarrant(const Query& row);

// The monitor's measures of one warrant on `ratio` shares; a measure that cannot be worked out is NaN: no time
// left, no implied volatility that reaches the price, a ratio of 0 or below (every measure), a market price of
// 0 or below (the difference, the market premium ratio, the implied volatility), a theoretical price of 0 or
// below (the difference). Each compares like with like: a warrant's price with a warrant's, a share's with a
// share's.
struct Measures {
    double theoPrice;          // of one warrant: the ratio times the model's price of one share's option
    double difference;         // (market - theoretical) in percent of the theoretical price
    double theoPremiumRatio;   // from the theoretical price per share
    double marketPremiumRatio; // from the market price per share
    double impliedVol;         // at which the model prices one share's option at the market price per share
};

// years: time to expiry, days / 365, passed on whatever its sign.
Measures evaluate(const Tfrm99& engine, const WatchedWarrant& warrant, double years);

} // namespace monitor
