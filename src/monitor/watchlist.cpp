#include "monitor/watchlist.h"

#include "engine/fm99.h"
#include "platform/db/query.h"
#include "platform/text/numtext.h"

#include <cmath>
#include <limits>

namespace monitor {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

double finiteOrNone(double value) {
    return std::isfinite(value) ? value : kNone;
}

} // namespace

QString nextWatchKey(const QString& largestKey) {
    if (largestKey.trimmed().isEmpty())
        return QStringLiteral("000001");
    const qlonglong next = QString(largestKey).trimmed().toLongLong() + 1;
    return QString::number(next).rightJustified(6, QLatin1Char('0'));
}

WatchedWarrant readWatchedWarrant(const Query& row) {
    WatchedWarrant w;
    w.id = row.FieldAsString(QStringLiteral("OpId"));
    w.name = row.FieldAsString(QStringLiteral("OpName"));
    w.isCall = row.FieldAsString(QStringLiteral("OpType")) == QLatin1String("0");
    const QString due = row.FieldAsString(QStringLiteral("DueDates"));
    w.dueDate = due.isEmpty() ? QString() : numtext::dateText(numtext::toDate(due));
    w.strike = row.FieldAsFloat(QStringLiteral("Strikes"));
    w.premium = row.FieldAsFloat(QStringLiteral("Premium"));
    w.volatility = row.FieldAsFloat(QStringLiteral("Valitility"));
    w.dividend = row.FieldAsFloat(QStringLiteral("Dividend"));
    w.rate = row.FieldAsFloat(QStringLiteral("Rates"));
    w.spot = row.FieldAsFloat(QStringLiteral("AimPrice"));
    w.ratio = row.FieldAsFloat(QStringLiteral("Ratio"));
    w.watched = row.FieldAsString(QStringLiteral("AddWatch")) == QLatin1String("0");
    return w;
}

Measures evaluate(const Tfrm99& engine, const WatchedWarrant& w, double years) {
    const double S = w.spot, K = w.strike, r = w.rate, sigma = w.volatility, q = w.dividend, P = w.premium;
    const double n = w.ratio;
    Measures m{kNone, kNone, kNone, kNone, kNone};
    // The model prices the option on one share; a warrant on n shares is worth n times that, and its market
    // price P is of one warrant. A warrant on no shares (a ratio of 0 or below) has no measure at all.
    if (!(n > 0))
        return m;
    const double shareTheo =
        finiteOrNone(w.isCall ? engine.CallPrice(S, K, r, years, sigma, q) : engine.PutPrice(S, K, r, years, sigma, q));
    // The theoretical price is priced with the stored volatility, not the implied one.
    m.theoPrice = finiteOrNone(n * shareTheo);
    const double theo = m.theoPrice;
    // A premium ratio is of a price per share: the model's price is one already (a ratio of 1), the market
    // price is of a warrant on n shares.
    m.theoPremiumRatio = finiteOrNone(w.isCall ? engine.CallTheoPremiumRatio(S, shareTheo, K, P, 1)
                                               : engine.PutTheoPremiumRatio(S, shareTheo, K, P, 1));
    // A market price of 0 or below is a warrant that did not trade: no measure of the market price.
    if (!(P > 0))
        return m;
    m.marketPremiumRatio =
        finiteOrNone(w.isCall ? engine.CallPremiumRatio(S, theo, K, P, n) : engine.PutPremiumRatio(S, theo, K, P, n));
    // The volatility at which the model prices one share's option at the warrant's price per share.
    const double implied =
        engine.ImpliedVol(w.isCall ? QStringLiteral("C") : QStringLiteral("P"), S, K, r, years, P / n, q);
    m.impliedVol = implied == Tfrm99::NoImpliedVol ? kNone : finiteOrNone(implied);
    // The warrant's price against the warrant's worth, unrounded: a worth of a fraction of a cent still shows
    // how far above it the warrant trades. A worth of 0 or below has nothing to be a percentage of.
    if (theo > 0)
        m.difference = finiteOrNone((P - theo) * 100 / theo);
    return m;
}

} // namespace monitor
