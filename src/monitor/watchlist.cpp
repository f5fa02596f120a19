#include "monitor/watchlist.h"

#include "engine/fm99.h"
#include "platform/db/query.h"
#include "platform/text/numtext.h"

#include <cmath>
#include <limits>

namespace monitor {

namespace {

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr double kLeastPrice = 0.005;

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
    Measures m;
    const double implied =
        engine.ImpliedVol(w.isCall ? QStringLiteral("C") : QStringLiteral("P"), S, K, r, years, P, q);
    m.impliedVol = implied == Tfrm99::NoImpliedVol ? kNone : finiteOrNone(implied);
    // The theoretical price is priced with the stored volatility, not the implied one.
    m.theoPrice =
        finiteOrNone(w.isCall ? engine.CallPrice(S, K, r, years, sigma, q) : engine.PutPrice(S, K, r, years, sigma, q));
    const double theo = m.theoPrice;
    if (w.isCall) {
        m.theoPremiumRatio = finiteOrNone(engine.CallTheoPremiumRatio(S, theo, K, P, n));
        m.marketPremiumRatio = finiteOrNone(engine.CallPremiumRatio(S, theo, K, P, n));
    } else {
        m.theoPremiumRatio = finiteOrNone(engine.PutTheoPremiumRatio(S, theo, K, P, n));
        m.marketPremiumRatio = finiteOrNone(engine.PutPremiumRatio(S, theo, K, P, n));
    }
    // A theoretical price below half a cent shows as 0.00 and is taken as 0: no difference in percent of it.
    if (std::isnan(theo))
        m.difference = kNone;
    else
        m.difference = theo >= kLeastPrice ? finiteOrNone((P - theo) * 100 / theo) : 0;
    return m;
}

} // namespace monitor
