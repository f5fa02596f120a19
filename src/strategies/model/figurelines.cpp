#include "strategies/model/figurelines.h"

#include "strategies/model/figuretext.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace analyser;

namespace figurelines {

namespace {

QString money(double value) {
    return twoDecimals(value);
}

// The profit stated with an extreme: the position's profit at the price named, worked out exactly and rounded
// once. Each leg rounded on its own first can miss the true figure by a cent at a price between strikes (a
// condor's middle), where the grid, at whole prices, shows the true one.
QString profitAt(const std::vector<Leg>& legs, double price) {
    return money(exactProfitAt(legs, price));
}

} // namespace

QStringList breakEvenLines(const ExpiryShape& shape, double pivot, bool upperFirst) {
    QStringList upper, lower;
    for (const BreakEven& be : shape.breakEvens) {
        if (be.price < pivot)
            lower << QStringLiteral("下檔平損點:") + money(be.price);
        else
            upper << QStringLiteral("上檔平損點:") + money(be.price);
    }
    return upperFirst ? upper + lower : lower + upper;
}

QStringList verticalSpread(const std::vector<Leg>& legs, double lowerStrike, double higherStrike, bool bull) {
    const ExpiryShape shape = expiryShape(legs);
    QStringList lines;
    // Where the profit rises through zero the position gains above and loses below; where it falls, the
    // other way round. A side at zero neither gains nor loses and is not told.
    for (const BreakEven& be : shape.breakEvens) {
        const QString price = money(be.price);
        lines << QStringLiteral("損益平點:") + price;
        if (be.direction() > 0) {
            if (be.above > 0)
                lines << QStringLiteral("當現貨價格大於") + price + QStringLiteral("部位開始獲利");
            if (be.below < 0)
                lines << QStringLiteral(",而當現貨價格小於") + price + QStringLiteral("部位開始損失");
        } else if (be.direction() < 0) {
            if (be.below > 0)
                lines << QStringLiteral("當現貨價格小於") + price + QStringLiteral("部位開始獲利");
            if (be.above < 0)
                lines << QStringLiteral(",而當現貨價格大於") + price + QStringLiteral("部位開始損失");
        }
    }
    // A bull spread loses most at its lower strike and gains most at its higher one, a bear spread the other
    // way round; other quantities may move an extreme to the other strike or take its limit away.
    auto extremeLine = [&](bool greatest, double preferred) {
        const std::optional<ExpiryShape::Extreme>& extreme = greatest ? shape.greatest : shape.least;
        if (!extreme)
            return;
        const double price = extreme->priceNearest(preferred);
        lines << QStringLiteral("當現貨價格為") + money(price) +
                     (greatest ? QStringLiteral("時,為此部位的最大獲利:") : QStringLiteral("時,為此部位的最大損失:")) +
                     profitAt(legs, price);
    };
    extremeLine(!bull, lowerStrike);
    extremeLine(bull, higherStrike);
    return lines;
}

QStringList straddle(const std::vector<Leg>& legs, double callStrike, double putStrike, bool bought,
                     const StraddleWords& words) {
    const ExpiryShape shape = expiryShape(legs);
    // Bought legs make a valley and written ones a ridge: a break-even where the profit falls through zero
    // (bought) or rises through it (written) is the lower one; one that only touches zero is both.
    std::vector<double> lower, upper;
    for (const BreakEven& be : shape.breakEvens) {
        const int direction = be.direction() * (bought ? 1 : -1);
        if (direction <= 0)
            lower.push_back(be.price);
        if (direction >= 0)
            upper.push_back(be.price);
    }
    QStringList lines;
    for (double price : lower)
        lines << QStringLiteral("下檔平損點:") + money(price);
    for (double price : upper)
        lines << QStringLiteral("上檔平損點:") + money(price);
    if (!lower.empty() && !upper.empty()) {
        lines << QStringLiteral("當現貨價格大於") + money(upper.back());
        lines << words.orBelow + money(lower.front()) + words.outside;
    } else if (!upper.empty()) {
        lines << QStringLiteral("當現貨價格大於") + money(upper.back()) + words.outside;
    } else if (!lower.empty()) {
        lines << QStringLiteral("當現貨價格小於") + money(lower.front()) + words.outside;
    }

    // The bought position loses most, the written one gains most, between the strikes where it stays flat
    // there, else at the one strike where it turns.
    const std::optional<ExpiryShape::Extreme>& extreme = bought ? shape.least : shape.greatest;
    if (!extreme)
        return lines;
    const ExpiryShape::Stretch& stretch = extreme->stretchNearest(callStrike);
    if (callStrike != putStrike && stretch.from <= std::min(callStrike, putStrike) &&
        stretch.to >= std::max(callStrike, putStrike)) {
        lines << QStringLiteral("當現貨價格游走") + money(callStrike) + QStringLiteral("到") + money(putStrike) +
                     (bought ? QStringLiteral("之間,發生最大損失:") : QStringLiteral("之間,有最大獲利:")) +
                     profitAt(legs, callStrike);
    } else {
        const double price = extreme->priceNearest(callStrike);
        lines << QStringLiteral("當現貨價格為") + money(price) +
                     (bought ? QStringLiteral("時,最大損失為:") : QStringLiteral("時,有最大獲利:")) +
                     profitAt(legs, price);
    }
    return lines;
}

namespace {

// An extreme at its price, in the strategy's words.
using ExtremeAt = std::function<QString(const ExpiryShape::Extreme& extreme, bool greatest)>;

// The lines on the greatest and the least profit of a butterfly or condor (see butterfly()).
QStringList bodyAndWings(const ExpiryShape& shape, bool forward, double netPremium, const ExtremeAt& atPrice) {
    QStringList lines;
    const QString noLoss = QStringLiteral("您所建立的部位沒有損失的可能性!不是標準的蝶式價差交易!");
    const QString noGain = QStringLiteral("您所建立的部位沒有獲利的可能性!不是標準的蝶式價差交易!");
    // An extreme of zero or of the other sign is no gain or loss at all.
    auto neverGains = [](const ExpiryShape::Extreme& e) { return e.value <= 1e-9 * std::max(1.0, std::abs(e.value)); };
    auto neverLoses = [](const ExpiryShape::Extreme& e) { return e.value >= -1e-9 * std::max(1.0, std::abs(e.value)); };
    const std::optional<ExpiryShape::Extreme>& body = forward ? shape.greatest : shape.least;
    const std::optional<ExpiryShape::Extreme>& wings = forward ? shape.least : shape.greatest;
    // The body gains most (forward) or loses most (reverse), where it does.
    if (body) {
        if (forward ? neverGains(*body) : neverLoses(*body))
            lines << (forward ? noGain : noLoss);
        else
            lines << atPrice(*body, forward);
    }
    if (!wings)
        return lines;
    // What the wings can lose (forward) or gain (reverse) at the most.
    const double tolerance = 1e-9 * std::max(1.0, std::abs(wings->value));
    if (forward ? neverLoses(*wings) : neverGains(*wings))
        lines << (forward ? noLoss : noGain);
    else if (std::abs(wings->value - netPremium) <= tolerance)
        lines << (forward ? QStringLiteral("最大損失為當初部位的權利金:") + money(-netPremium)
                          : QStringLiteral("最大獲利為當初部位的權利金:") + money(netPremium));
    else
        lines << atPrice(*wings, !forward);
    return lines;
}

} // namespace

QStringList butterfly(const std::vector<Leg>& legs, bool forward, double body, double netPremium) {
    const ExpiryShape shape = expiryShape(legs);
    return breakEvenLines(shape, body, true) +
           bodyAndWings(shape, forward, netPremium, [&](const ExpiryShape::Extreme& extreme, bool greatest) {
               const double price = extreme.priceNearest(body);
               return QStringLiteral("當現貨價格為") + money(price) +
                      (greatest ? QStringLiteral("時,最大獲利點為:") : QStringLiteral("時,最大損失為:")) +
                      profitAt(legs, price);
           });
}

QStringList condor(const std::vector<Leg>& legs, bool forward, double innerLow, double innerHigh, double netPremium) {
    const ExpiryShape shape = expiryShape(legs);
    const double middle = (innerLow + innerHigh) / 2;
    return breakEvenLines(shape, middle, true) +
           bodyAndWings(shape, forward, netPremium, [&](const ExpiryShape::Extreme& extreme, bool greatest) {
               const QString tail = greatest ? QStringLiteral("時,有最大獲利:") : QStringLiteral("時,最大損失:");
               const ExpiryShape::Stretch& stretch = extreme.stretchNearest(middle);
               const double price = extreme.priceNearest(middle);
               // From strike to strike; at one price (or on a side beyond the strikes) at the strike.
               if (stretch.from < stretch.to && stretch.from >= shape.lowestStrike && stretch.to <= shape.highestStrike)
                   return QStringLiteral("當現貨價格從") + money(stretch.from) + QStringLiteral("到") +
                          money(stretch.to) + tail + profitAt(legs, price);
               return QStringLiteral("當現貨價格為") + money(price) + tail + profitAt(legs, price);
           });
}

QStringList ratioSpread(const std::vector<Leg>& legs, bool calls, bool backSpread, double keyStrike) {
    const ExpiryShape shape = expiryShape(legs);
    QStringList lines = breakEvenLines(shape, keyStrike, true);
    // A ratio spread gains most, a back-spread loses most, at the key strike; where other quantities take
    // the limit away, the profit runs on beyond the strikes and the sentence is not said.
    const std::optional<ExpiryShape::Extreme>& extreme = backSpread ? shape.least : shape.greatest;
    if (extreme && extreme->reachedAt(keyStrike))
        lines << QStringLiteral("當現貨價格為") + money(keyStrike) +
                     (backSpread ? QStringLiteral("時,有最大損失:") : QStringLiteral("時,有最大獲利:")) +
                     profitAt(legs, keyStrike);
    // Beyond the strikes on one side (below for calls, above for puts) every option lies out of the money and
    // the position keeps its net premium; on the other side it runs on without limit.
    double net = 0; // premiums received less premiums paid
    for (const Leg& leg : legs)
        net += (isBought(leg.kind) ? -1 : 1) * leg.premium * leg.quantity;
    const QString premiumSide = calls ? QStringLiteral("下檔") : QStringLiteral("上檔");
    const QString openSide = calls ? QStringLiteral("上檔") : QStringLiteral("下檔");
    if (net >= -1e-9)
        lines << premiumSide + QStringLiteral("無損失風險");
    else
        lines << premiumSide + QStringLiteral("最大損失為當初部位的權利金:") + money(-net);
    const bool gain = calls ? shape.gainWithoutLimitAbove() : shape.gainWithoutLimitBelow();
    const bool loss = calls ? shape.lossWithoutLimitAbove() : shape.lossWithoutLimitBelow();
    if (gain)
        lines << openSide + QStringLiteral("獲利無限");
    else if (loss)
        lines << openSide + QStringLiteral("損失無限");
    return lines;
}

} // namespace figurelines
