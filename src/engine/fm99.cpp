/*
 * Does the option arithmetic: profits at expiry, model prices with their sensitivities, implied
 * volatility, writer margins and two look-ups. SetupPriceLadder has to run before the Calc
 * methods, because they fill the profit arrays from the ladder start and step it stores; the
 * methods ending in At or AtB use only their arguments. Prices pass through singleD, CumNormal and
 * a bounds check, and the implied-volatility search calls that same pricing repeatedly, so a
 * change of rounding there moves both. NaN marks input or a result outside the model, NoImpliedVol
 * a search without an answer.
 */
#include "engine/fm99.h"

#include "db/frmDb.h"
#include "platform/error.h"
#include "platform/text/numtext.h"

#include <QDate>
#include <QStringView>
#include <cmath>
#include <limits>

Tfrm99* frm99 = nullptr;

namespace {

using numtext::round2;

// ---- Price ladder ---------------------------------------------------------------------------------------

bool fitsInt32(double wholeNumber) {
    // Both int32 limits are exact in a double, so the comparison has no rounding of its own. NaN
    // fails it and counts as not fitting.
    return wholeNumber >= std::numeric_limits<std::int32_t>::min() &&
           wholeNumber <= std::numeric_limits<std::int32_t>::max();
}

bool fitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

// ---- Pricing ----------------------------------------------------------------------------------------------

// The figures the users know were always computed with e written as 2.718282, and held in single precision.
constexpr double PowerBase = 2.718282;
// Dividing a natural logarithm by this gives the logarithm to base 2.718282, the exact counterpart
// of powerOfE. Using std::log alone would mix two slightly different bases in one formula.
const double LogPowerBase = std::log(PowerBase);
// The density uses 6.28318 for two pi while CumNormal uses 6.283185308. Sharing one constant would
// shift the last digits of the sensitivities or of the prices.
const double InverseRootTwoPiDensity = 1 / std::sqrt(6.28318);

double powerOfE(double exponent) {
    return std::pow(PowerBase, exponent);
}

float single(double value) {
    return static_cast<float>(value);
}

// NaN compares unequal to everything, itself included, so a result has to be tested with
// std::isnan and not with ==.
constexpr double NotComputable = std::numeric_limits<double>::quiet_NaN();

// No model value without time left or with a non-positive price (NaN inputs included).
bool outsideModel(double S, double K, double T) {
    // Written as negated comparisons because a NaN fails every comparison: T <= 0 would be false
    // for NaN and let it through.
    return !(T > 0) || !(S > 0) || !(K > 0);
}

double d1Numerator(double S, double K, double r, double T, double sigma, double q) {
    return std::log(S / K) / LogPowerBase + (r - q + sigma * sigma * 0.5) * T;
}

// A volatility so large that d1 overflows leaves d2 (d1 less sigma root T) meaningless: the model has no value
// there. (An infinite d1 from a volatility near 0 is the model's own limit, and stays.)
bool overflows(double d1, double sigmaRootT) {
    // The size of sigma root T tells the two infinities apart. With sigma 0 and S above K, d1 is
    // plus infinity and so is d2, which gives usable probabilities of 1; with a huge sigma the
    // subtraction for d2 has no meaning.
    return !std::isfinite(d1) && sigmaRootT > 1;
}

struct SingleD {
    float d1;
    float d2;
};

SingleD singleD(double S, double K, double r, double T, double sigma, double q) {
    const double rootT = std::sqrt(T);
    const float d1 = single(d1Numerator(S, K, r, T, sigma, q) / (rootT * sigma));
    if (overflows(d1, rootT * std::fabs(sigma)))
        return {float(NotComputable), float(NotComputable)};
    // d2 is derived from the already rounded d1, then rounded itself. For S = K = 100, r = q = 0,
    // T = 1 and sigma 0.2, d1 is 0.02 / 0.2 = 0.1 and d2 is -0.1.
    return {d1, single(d1 - rootT * sigma)};
}

// The no-arbitrage bounds of the model's prices, with the discounts taken as the pricing takes them.
struct PriceBounds {
    double lower;
    double upper;
    // How closely the model's prices can meet a price: a price is a difference of two single-precision products
    // of the discounted amounts, so a few units of the last place of the larger. The implied-volatility search
    // meets nothing finer either.
    double resolution;
    // How far a model price may lie beyond a bound without being wrong: the resolution, and the distribution
    // polynomial's error (below 8.3e-7 of each amount it multiplies).
    double slack;
};

PriceBounds priceBounds(bool isCall, double S, double K, double r, double T, double q) {
    const double underlying = S * powerOfE(-q * T);
    const double strike = K * powerOfE(-r * T);
    // The factor 2^-22 is about 2.4e-7, so the floor of 0.0001 holds until the two discounted
    // amounts together pass about 419. With S = 100, K = 90 and no rates, the resolution is 0.0001
    // and the slack about 0.00026.
    const double resolution = std::max(0.0001, (underlying + strike) * std::ldexp(1.0, -22));
    const double slack = resolution + (underlying + strike) * 8.3e-7;
    // A call is worth at least the discounted forward gain and at most the discounted underlying;
    // for a put the strike takes that place. With S = 100, K = 90 and no rates, the call lies
    // between 10 and 100, the put between 0 and 90.
    if (isCall)
        return {std::max(0.0, underlying - strike), underlying, resolution, slack};
    return {std::max(0.0, strike - underlying), strike, resolution, slack};
}

// A model price outside its no-arbitrage bounds is no result.
double withinBounds(double price, bool isCall, double S, double K, double r, double T, double q) {
    const PriceBounds bounds = priceBounds(isCall, S, K, r, T, q);
    // The negated test also turns a NaN price, such as one from an overflowing d1, into
    // NotComputable.
    if (!(price >= bounds.lower - bounds.slack && price <= bounds.upper + bounds.slack))
        return NotComputable;
    return price;
}

// Normal density at d1, as the sensitivities use it.
float singleDensity(float d1) {
    // The cast makes the square a double product; without it d1 * d1 would be rounded to single
    // precision before the exponent is formed.
    return single(powerOfE(-double(d1) * d1 * 0.5) * InverseRootTwoPiDensity);
}

// ---- Implied volatility -----------------------------------------------------------------------------------

// Both searches give up after this many steps: a single-precision price cannot always come within the
// tolerance of a large market price, and the steps may also oscillate.
constexpr int MaxSearchSteps = 100;
// The two searches measure their gap differently: false position works on double gaps, Newton on a
// gap rounded to single, against a limit a hundred times finer. ImpliedVol accepts either result
// only after comparing its price with the bounds' resolution.
constexpr double FalsePositionTolerance = 0.0001;
constexpr float NewtonTolerance = 0.000001f;

// ---- Margins ----------------------------------------------------------------------------------------------

double writerMargin(int multiplier, double premium, double outOfTheMoney, double aValue, double bValue) {
    // Only an option out of the money lowers the A amount; zero or a negative distance leaves it
    // whole. With multiplier 50, premium 100, distance 200, A 20000 and B 12000, A falls to 10000,
    // B applies as the minimum, and the margin is 5000 + 12000 = 17000.
    const double outOfTheMoneyValue = outOfTheMoney > 0 ? outOfTheMoney * multiplier : 0;
    double requirement = aValue - outOfTheMoneyValue;
    if (!(requirement > bValue))
        requirement = bValue;
    return round2(multiplier * premium + requirement);
}

// ---- Strategy names ---------------------------------------------------------------------------------------

struct NamedCode {
    // Views into string literals, which live for the whole run, so the table owns no text and can
    // be constexpr. Text built at run time must not be put here.
    QStringView code;
    QStringView text;
};

// Texts exactly as the users have always seen them, slips of the pen included ("價差易交易", "逆比逆").
constexpr NamedCode StrategyNames[] = {
    {u"01", u"買入買權(Long Call)"},
    {u"02", u"賣出買權(Write Call)"},
    {u"03", u"買入賣權(Long Put)"},
    {u"04", u"賣出賣權(Write Put)"},
    {u"05", u"買入現貨(Long Future)"},
    {u"06", u"賣出現貨(Write Future)"},
    {u"Y1", u"獲利"},
    {u"X1", u"股價"},
    {u"00A", u"Long Call"},
    {u"00B", u"call逆比率價差"},
    {u"01A", u"Long Put"},
    {u"01B", u"put逆比率價差"},
    {u"02A", u"買式跨型交易(Long Straddle)"},
    {u"02B", u"買式鞍型交易(Long Strangle)"},
    {u"10A", u"賣賣權(Write Put)"},
    {u"10B", u"Call比率價差(Ratio Call Spread)"},
    {u"11A", u"賣買權(Write Call)"},
    {u"11B", u"Put比率價差交易(Ratio Put Spread)"},
    {u"12A", u"賣式跨型交易(Short Straddle)"},
    {u"12B", u"賣式鞍型交易(Short Strangle)"},
    {u"20A", u"買入價差交易(Bullish Spread)"},
    {u"21A", u"賣出價差交易(Bear Spread)"},
    {u"22A", u""},
    {u"", u""},
    {u"0600", u"看多買權價差易交易"},
    {u"0601", u"看空買權價差易交易"},
    {u"0610", u"看多賣權價差易交易"},
    {u"0611", u"看空賣權價差易交易"},
    {u"98", u"買入根本資產"},
    {u"99", u"賣出根本資產"},
    {u"0701", u"保護性賣權(Protective Put)"},
    {u"0702", u"保護性買權(Protective Call)"},
    {u"1200", u"正向買權蝶式價差交易"},
    {u"1201", u"正向賣權蝶式價差交易"},
    {u"1210", u"逆向買權蝶式價差交易"},
    {u"1211", u"逆向賣權蝶式價差交易"},
    {u"1300", u"正向買權禿形價差交易"},
    {u"1301", u"正向賣權禿形價差交易"},
    {u"1310", u"逆向買權禿形價差交易"},
    {u"1311", u"逆向賣權禿形價差交易"},
    {u"1400", u"Call正比率價差交易"},
    {u"1401", u"Call逆比逆價差交易"},
    {u"1410", u"Put正比率價差交易"},
    {u"1411", u"Put逆比率價差交易"},
    {u"1099", u"部位損益"},
};

} // namespace

// ---- Profit at expiry per unit ----------------------------------------------------------------------------
// At x = K both branches give the same value.

namespace expiry {

double longCall(double strike, double premium, double x) {
    // The loss is limited to the premium. With strike 100 and premium 5, a price of 110 gives 5,
    // 105 gives 0 and 90 gives -5; shortCall gives the same figures with the sign turned.
    return x > strike ? x - strike - premium : -premium;
}
double shortCall(double strike, double premium, double x) {
    return x > strike ? premium + strike - x : premium;
}
double longPut(double strike, double premium, double x) {
    // With strike 100 and premium 5, a price of 90 gives 5 and any price from 100 up gives -5.
    // shortPut is the mirror image.
    return x < strike ? strike - x - premium : -premium;
}
double shortPut(double strike, double premium, double x) {
    return x < strike ? x + premium - strike : premium;
}

} // namespace expiry

// ---- Price ladder and payoff arrays -----------------------------------------------------------------------

double Tfrm99::SetupPriceLadder(double referencePrice, double /*upperPrice*/, double step, int lastStep) {
    const auto refuse = [&] {
        throw AppError(QStringLiteral("股價區間超出可計算的範圍(參考價格 %1,間格單位 %2)!")
                           .arg(numtext::general(referencePrice), numtext::general(step)));
    };
    // Tested before the loop, since NaN would pass the test for lowest <= 0 unnoticed and run
    // through all ten steps.
    if (!std::isfinite(referencePrice) || !std::isfinite(step))
        refuse();
    // Walks up to ten steps below the reference and stops at 0, as a price cannot be negative.
    // Reference 100 with step 5 starts at 50; reference 30 with step 5 reaches 0 at the sixth step
    // and starts there.
    double lowest = referencePrice;
    for (int i = 1; i <= 10; ++i) {
        lowest = referencePrice - i * step;
        if (lowest <= 0) {
            lowest = 0;
            break;
        }
    }
    const double start = std::trunc(lowest);
    const double wholeStep = std::trunc(step);
    // A ladder starting at 0 is no longer centred on the reference, so its top is counted from 0:
    // step 5 gives 95. Otherwise reference 100 with step 5 gives 145. The top uses the unrounded
    // step, whereas the ladder advances by the whole step: at 2.5 it advances by 2.
    const double top = start == 0 ? std::trunc(19 * step) : std::trunc(referencePrice + 9 * step);
    if (!fitsInt32(start) || !fitsInt32(wholeStep) || !fitsInt32(top))
        refuse();
    // The product is formed in 64 bits, so it cannot wrap before it is checked. Taking the larger
    // of lastStep and the last array index covers both the caller's own steps and the arrays
    // filled later.
    const std::int64_t lastPrice =
        static_cast<std::int64_t>(start) + std::max(lastStep, LadderSize - 1) * static_cast<std::int64_t>(wholeStep);
    if (!fitsInt32(lastPrice))
        refuse();
    // The members change only after every check has passed, so a refused call leaves the previous
    // ladder in place.
    LadderStart = static_cast<std::int32_t>(start);
    LadderStep = static_cast<std::int32_t>(wholeStep);
    LadderTop = static_cast<std::int32_t>(top);
    return LadderStart;
}

int Tfrm99::LadderPrice(int i) const {
    // The index is not tied to the array size: a caller may go as far as the lastStep it gave to
    // SetupPriceLadder, which has checked that this price fits.
    return static_cast<int>(static_cast<std::int64_t>(LadderStart) + static_cast<std::int64_t>(i) * LadderStep);
}

template <typename ProfitAt> void Tfrm99::fillProfits(Profits& profits, ProfitAt profitAt) const {
    // Overwrites the whole array from the current ladder. An array filled before a later
    // SetupPriceLadder keeps the old prices' profits until its Calc method runs again.
    for (int i = 0; i < LadderSize; ++i)
        profits[i] = round2(profitAt(
            static_cast<double>(static_cast<std::int64_t>(LadderStart) + static_cast<std::int64_t>(i) * LadderStep)));
}

void Tfrm99::CalcLongCallA(double strike, double premium) {
    // The A and B arrays let a strategy hold two legs of the same kind at once, for example two
    // calls with different strikes, on one ladder.
    fillProfits(LongCallProfitsA, [&](double x) { return expiry::longCall(strike, premium, x); });
}

void Tfrm99::CalcLongPutA(double strike, double premium) {
    fillProfits(LongPutProfitsA, [&](double x) { return expiry::longPut(strike, premium, x); });
}

void Tfrm99::CalcShortCallA(double strike, double premium) {
    fillProfits(ShortCallProfitsA, [&](double x) { return expiry::shortCall(strike, premium, x); });
}

void Tfrm99::CalcShortPutA(double strike, double premium) {
    fillProfits(ShortPutProfitsA, [&](double x) { return expiry::shortPut(strike, premium, x); });
}

void Tfrm99::CalcLongCallB(double strike, double premium) {
    fillProfits(LongCallProfitsB, [&](double x) { return expiry::longCall(strike, premium, x); });
}

void Tfrm99::CalcLongPutB(double strike, double premium) {
    fillProfits(LongPutProfitsB, [&](double x) { return expiry::longPut(strike, premium, x); });
}

void Tfrm99::CalcShortCallB(double strike, double premium) {
    fillProfits(ShortCallProfitsB, [&](double x) { return expiry::shortCall(strike, premium, x); });
}

void Tfrm99::CalcShortPutB(double strike, double premium) {
    fillProfits(ShortPutProfitsB, [&](double x) { return expiry::shortPut(strike, premium, x); });
}

void Tfrm99::CalcLongUnderlying(double entryPrice) {
    // There is no premium here: the profit is 0 at the entry price and moves one for one with the
    // price.
    fillProfits(LongUnderlyingProfits, [&](double x) { return x - entryPrice; });
}

void Tfrm99::CalcShortUnderlying(double entryPrice) {
    fillProfits(ShortUnderlyingProfits, [&](double x) { return entryPrice - x; });
}

double Tfrm99::LongCallProfitAt(double premium, double strike, double price) const {
    // These methods take the premium before the strike, while the expiry functions and the Calc
    // methods take the strike first. Both are doubles, so the compiler will not notice a swap.
    return round2(expiry::longCall(strike, premium, price));
}

double Tfrm99::ShortCallProfitAt(double premium, double strike, double price) const {
    return round2(expiry::shortCall(strike, premium, price));
}

double Tfrm99::LongPutProfitAt(double premium, double strike, double price) const {
    return round2(expiry::longPut(strike, premium, price));
}

double Tfrm99::ShortPutProfitAt(double premium, double strike, double price) const {
    return round2(expiry::shortPut(strike, premium, price));
}

double Tfrm99::LongCallProfitAtB(double premium, double strike, double price) const {
    // The B variants hold no state of their own and forward to the first set, so a change there
    // applies to both legs.
    return LongCallProfitAt(premium, strike, price);
}

double Tfrm99::ShortCallProfitAtB(double premium, double strike, double price) const {
    return ShortCallProfitAt(premium, strike, price);
}

double Tfrm99::LongPutProfitAtB(double premium, double strike, double price) const {
    return LongPutProfitAt(premium, strike, price);
}

double Tfrm99::ShortPutProfitAtB(double premium, double strike, double price) const {
    return ShortPutProfitAt(premium, strike, price);
}

double Tfrm99::LongUnderlyingProfitAt(double entryPrice, double price) const {
    return round2(price - entryPrice);
}

double Tfrm99::ShortUnderlyingProfitAt(double entryPrice, double price) const {
    return round2(entryPrice - price);
}

// ---- Option pricing and sensitivities ---------------------------------------------------------------------

double Tfrm99::CumNormal(double x) {
    // Abramowitz and Stegun 26.2.17 with the constants this program has always used (0.23164 and
    // a3 = 1.781477978 differ from the published table in the last digits).
    static constexpr double coefficients[] = {0.31938153, -0.356563782, 1.781477978, -1.821255978, 1.330274429};
    // The polynomial is valid for arguments from 0 up, so it works on the absolute value and the
    // last line uses the symmetry of the curve for negative x.
    const double k = 1 / (1 + 0.23164 * std::fabs(x));
    double t = 1;
    double sum = 0;
    // Each pass raises the power of k by one before using it, so the first coefficient multiplies
    // k and the fifth k^5. The order of the coefficients therefore matters.
    for (const double a : coefficients) {
        t *= k;
        sum += a * t;
    }
    const double tail = std::exp(-x * x * 0.5) / std::sqrt(6.283185308) * sum;
    // At x = 0, k is 1, the sum about 1.253314 and the tail 0.5. An infinite x makes the tail 0,
    // giving exactly 1 or 0, and NaN passes through as NaN.
    return x >= 0 ? 1 - tail : tail;
}

double Tfrm99::CallPrice(double S, double K, double r, double T, double sigma, double q) const {
    sigma = std::fabs(sigma);
    if (outsideModel(S, K, T))
        return NotComputable;
    const SingleD d = singleD(S, K, r, T, sigma, q);
    // The probabilities and the dividend discount are rounded to single before they are
    // multiplied, while the strike's discount stays double. Evening this out would change the
    // displayed figures. With S = K = 100, no rates, T = 1 and sigma 0.2, the price is 100 *
    // (0.5398 - 0.4602), about 7.97.
    const float nd1 = single(CumNormal(d.d1));
    const float nd2 = single(CumNormal(d.d2));
    const float dividendDiscount = single(powerOfE(-q * T));
    return withinBounds(single(S * dividendDiscount * nd1 - K * powerOfE(-r * T) * nd2), true, S, K, r, T, q);
}

double Tfrm99::PutPrice(double S, double K, double r, double T, double sigma, double q) const {
    sigma = std::fabs(sigma);
    if (outsideModel(S, K, T))
        return NotComputable;
    const SingleD d = singleD(S, K, r, T, sigma, q);
    // The put is computed from its own probabilities at -d1 and -d2, not from the call by parity,
    // so rounding can leave the two slightly off parity.
    const float nMinusD1 = single(CumNormal(-d.d1));
    const float nMinusD2 = single(CumNormal(-d.d2));
    const float dividendDiscount = single(powerOfE(-q * T));
    return withinBounds(single(K * powerOfE(-r * T) * nMinusD2 - S * dividendDiscount * nMinusD1), false, S, K, r, T,
                        q);
}

double Tfrm99::CallDelta(double S, double K, double r, double T, double sigma, double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    // Delta computes d1 in double and does not go through singleD, so its d1 can differ in the
    // last digits from the one behind the price. The overflow test must be repeated here for that
    // reason.
    const double d1 = d1Numerator(S, K, r, T, sigma, q) / (std::sqrt(T) * sigma);
    if (overflows(d1, std::sqrt(T) * std::fabs(sigma)))
        return NotComputable;
    return powerOfE(-q * T) * CumNormal(d1);
}

double Tfrm99::PutDelta(double S, double K, double r, double T, double sigma, double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    const double d1 = d1Numerator(S, K, r, T, sigma, q) / (std::sqrt(T) * sigma);
    if (overflows(d1, std::sqrt(T) * std::fabs(sigma)))
        return NotComputable;
    // The put delta is the call delta less the dividend discount. With q = 0 and d1 = 0.1 the call
    // gives 0.5398 and the put -0.4602.
    return powerOfE(-q * T) * (CumNormal(d1) - 1);
}

double Tfrm99::CallGamma(double S, double K, double r, double T, double sigma, double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    const float density = singleDensity(singleD(S, K, r, T, sigma, q).d1);
    // With S = K = 100, no rates, T = 1 and sigma 0.2, the density is 0.397 and gamma 0.397 / 20,
    // about 0.0198.
    return single(powerOfE(-q * T) * density / (S * sigma * std::sqrt(T)));
}

double Tfrm99::PutGamma(double S, double K, double r, double T, double sigma, double q) const {
    // Put-call parity makes gamma the same for both kinds; the same holds for vega below.
    return CallGamma(S, K, r, T, sigma, q);
}

double Tfrm99::CallVega(double S, double K, double r, double T, double sigma, double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    const float density = singleDensity(singleD(S, K, r, T, sigma, q).d1);
    // This is the change for a whole 1.00 of volatility: about 39.7 in the example used for gamma,
    // so 0.397 for one percentage point. The Newton search divides by it and relies on that unit.
    return single(powerOfE(-q * T) * density * S * std::sqrt(T));
}

double Tfrm99::PutVega(double S, double K, double r, double T, double sigma, double q) const {
    return CallVega(S, K, r, T, sigma, q);
}

double Tfrm99::CallTheta(double S, double K, double r, double T, double sigma, double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    const SingleD d = singleD(S, K, r, T, sigma, q);
    const float density = singleDensity(d.d1);
    const float nd1 = single(CumNormal(d.d1));
    const float nd2 = single(CumNormal(d.d2));
    const double dividendDiscount = powerOfE(-q * T);
    // The decay is per unit of T, not per day. With S = K = 100, no rates, T = 1 and sigma 0.2 it
    // is about -3.97, and the two other terms are 0.
    const float timeDecay = single(-S * density * sigma * dividendDiscount / (2 * std::sqrt(T)));
    const float interest = single(r * K * powerOfE(-r * T) * nd2);
    const float dividends = single(q * S * dividendDiscount * nd1);
    return single(double(timeDecay) - interest + dividends);
}

double Tfrm99::PutTheta(double S, double K, double r, double T, double sigma, double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    const SingleD d = singleD(S, K, r, T, sigma, q);
    const float density = singleDensity(d.d1);
    const float nMinusD1 = single(CumNormal(-d.d1));
    const float nMinusD2 = single(CumNormal(-d.d2));
    const double dividendDiscount = powerOfE(-q * T);
    const float timeDecay = single(-S * density * sigma * dividendDiscount / (2 * std::sqrt(T)));
    const float interest = single(r * K * powerOfE(-r * T) * nMinusD2);
    const float dividends = single(q * S * dividendDiscount * nMinusD1);
    // Interest and dividends carry the opposite signs to the call: waiting costs the put holder
    // interest on the strike and favours him by the dividends.
    return single(double(timeDecay) + interest - dividends);
}

double Tfrm99::CallRho(double S, double K, double r, double T, double sigma, double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    const float nd2 = single(CumNormal(singleD(S, K, r, T, sigma, q).d2));
    // Rho is per 1.00 of interest rate. With K = 100, T = 1, r = 0 and d2 = -0.1 the call gives
    // about 46.0, and the put below about -54.0.
    return single(K * T * powerOfE(-r * T) * nd2);
}

double Tfrm99::PutRho(double S, double K, double r, double T, double sigma, double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    const float nMinusD2 = single(CumNormal(-singleD(S, K, r, T, sigma, q).d2));
    return single(-K * T * powerOfE(-r * T) * nMinusD2);
}

// ---- Implied volatility and premium ratios ----------------------------------------------------------------

double Tfrm99::ImpliedVol(const QString& optionType, double S, double K, double r, double T, double marketPrice,
                          double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    // Only the exact text "C" means a call; anything else, lower case included, is priced as a
    // put.
    const bool isCall = optionType == QLatin1String("C");
    const auto priceAt = [&](double sigma) {
        return isCall ? CallPrice(S, K, r, T, sigma, q) : PutPrice(S, K, r, T, sigma, q);
    };
    // Every volatility prices strictly between the bounds: a market price at or beyond one is answered at once.
    const PriceBounds bounds = priceBounds(isCall, S, K, r, T, q);
    // The negated form also sends a NaN market price to NoImpliedVol.
    if (!(marketPrice > bounds.lower + bounds.resolution && marketPrice < bounds.upper - bounds.resolution))
        return NoImpliedVol;
    // A volatility is the answer only where its model price is the market price.
    const auto reprices = [&](double sigma) {
        return std::fabs(priceAt(sigma) - marketPrice) <= bounds.resolution ? sigma : NoImpliedVol;
    };
    // False position between 0.1 % and 100 %, on the gaps between model and market price. A market price
    // above the price at 100 % lies beyond that bracket: its top doubles until a price above the market
    // closes it again (a secant step from two prices below the market crawls where the curve flattens).
    double lo = 0.001;
    double hi = 1.0;
    double gapLo = priceAt(lo) - marketPrice;
    // The price rises with volatility, so a model price already too high at 0.1 % puts the answer
    // below the bracket. Newton needs no bracket and takes over; its result still has to reprice.
    if (gapLo > 0) {
        const double newton = ImpliedVolNewton(optionType, S, K, r, T, marketPrice, q);
        return newton == NoImpliedVol ? NoImpliedVol : reprices(newton);
    }
    double gapHi = priceAt(hi) - marketPrice;
    int widenings = 0;
    while (gapHi < 0 && widenings++ < MaxSearchSteps) {
        // The old top becomes the new bottom, so the bracket stays tight: a market price between
        // those at 200 % and 400 % ends with lo = 2 and hi = 4.
        lo = hi;
        gapLo = gapHi;
        hi *= 2;
        gapHi = priceAt(hi) - marketPrice;
    }
    // Catches a NaN gap, a market price not reached after the last doubling, and equal gaps, which
    // would divide by zero in the next step.
    if (!(gapHi >= 0) || gapHi == gapLo)
        return NoImpliedVol;
    // The straight line between the two ends is followed to gap 0. With lo 0.2 at gap -1 and hi
    // 0.4 at gap 3, the next volatility is 0.2 + 0.2 / 4 = 0.25.
    double sigma = lo - gapLo * (hi - lo) / (gapHi - gapLo);
    double gap = priceAt(sigma) - marketPrice;
    // The last step need not be the closest one, so the best is remembered for the case that the
    // steps run out.
    double bestSigma = sigma;
    double bestGap = std::fabs(gap);
    int keptSide = 0; // which end stayed in the last step: -1 lo, +1 hi
    for (int step = 0; std::fabs(gap) > FalsePositionTolerance; ++step) {
        if (step == MaxSearchSteps)
            return reprices(bestSigma);
        // Read before either end is replaced. The halving below applies only when the same end
        // stays for the second step running, and a halved gap is just a weight for the next step;
        // bestGap compares real gaps only.
        const bool bracketed = gapLo < 0 && gapHi > 0;
        if (gap < 0) {
            lo = sigma;
            gapLo = gap;
            // Plain false position keeps one end for ever where the price curve bends (far out of the
            // money, little time left) and crawls; halving the kept end's gap (the Illinois rule) restores
            // fast convergence.
            if (bracketed && keptSide == 1)
                gapHi *= 0.5;
            keptSide = 1;
        } else {
            hi = sigma;
            gapHi = gap;
            if (bracketed && keptSide == -1)
                gapLo *= 0.5;
            keptSide = -1;
        }
        if (gapHi == gapLo)
            return NoImpliedVol;
        sigma = lo - gapLo * (hi - lo) / (gapHi - gapLo);
        gap = priceAt(sigma) - marketPrice;
        if (std::fabs(gap) < bestGap) {
            bestGap = std::fabs(gap);
            bestSigma = sigma;
        }
    }
    // If the gap became NaN the loop has ended too, and the repricing then answers NoImpliedVol.
    return reprices(sigma);
}

double Tfrm99::ImpliedVolNewton(const QString& optionType, double S, double K, double r, double T, double marketPrice,
                                double q) const {
    if (outsideModel(S, K, T))
        return NotComputable;
    const bool isCall = optionType == QLatin1String("C");
    const auto priceAt = [&](float sigma) {
        return single(isCall ? CallPrice(S, K, r, T, sigma, q) : PutPrice(S, K, r, T, sigma, q));
    };
    float moneyness = single(std::log10(S / K) + r * T);
    // The sign is dropped so that strikes on either side of the underlying give a similar start. S
    // = K = 100, r = 0.02 and T = 1 give 0.02 here and a first sigma of about 0.283.
    if (moneyness < 0)
        moneyness = -moneyness;
    float sigma = single(std::sqrt((r * T + moneyness) * 2 / T));
    float price = priceAt(sigma);
    // PutVega serves calls as well, since it forwards to CallVega.
    float slope = single(PutVega(S, K, r, T, sigma, q));
    float gap = single(std::fabs(marketPrice - price));
    // A NaN gap ends the loop and returns sigma as it stands; ImpliedVol turns such a result into
    // NoImpliedVol by repricing it.
    for (int step = 0; gap > NewtonTolerance; ++step) {
        if (slope == 0 || step == MaxSearchSteps)
            return NoImpliedVol;
        sigma = single(sigma - (price - marketPrice) / slope);
        // A step may overshoot below 0. Turning the sign keeps the search on positive
        // volatilities, which the vega of the next step needs.
        if (sigma < 0)
            sigma = -sigma;
        price = priceAt(sigma);
        slope = single(PutVega(S, K, r, T, sigma, q));
        // Tested before the new gap is measured, so a flat curve gives NoImpliedVol even where the
        // price happens to match.
        if (slope == 0)
            return NoImpliedVol;
        gap = single(std::fabs(marketPrice - price));
    }
    return sigma;
}

double Tfrm99::CallPremiumRatio(double S, double /*theoPrice*/, double K, double marketPrice, double ratio) const {
    // The relative move of the underlying at which exercising recovers the option's cost. With S =
    // 100, K = 105, price 3 and ratio 1 it is 0.08, a rise of 8 %. The Theo variants differ only
    // in which of the two prices they use.
    return (marketPrice / ratio + K - S) / S;
}

double Tfrm99::CallTheoPremiumRatio(double S, double theoPrice, double K, double /*marketPrice*/, double ratio) const {
    return (theoPrice / ratio + K - S) / S;
}

double Tfrm99::PutPremiumRatio(double S, double /*theoPrice*/, double K, double marketPrice, double ratio) const {
    // For the put the move is a fall: S = 100, K = 95, price 3 and ratio 1 give 0.08.
    return (S - K + marketPrice / ratio) / S;
}

double Tfrm99::PutTheoPremiumRatio(double S, double theoPrice, double K, double /*marketPrice*/, double ratio) const {
    return (S - K + theoPrice / ratio) / S;
}

// ---- Strategy names ---------------------------------------------------------------------------------------

QString Tfrm99::StrategyName(const QString& code) {
    // The first exact match wins. An empty result does not prove the code unknown, because some
    // entries carry an empty text.
    for (const NamedCode& entry : StrategyNames)
        if (entry.code == code)
            return entry.text.toString();
    return {};
}

// ---- Exchange margins and last trading day ----------------------------------------------------------------

double Tfrm99::CallMargin(int multiplier, double premium, double K, double S, double aValue, double bValue) const {
    // The distance out of the money is K - S for a call and S - K for a put. In the money it is
    // negative, which writerMargin treats as no reduction.
    return writerMargin(multiplier, premium, K - S, aValue, bValue);
}

double Tfrm99::PutMargin(int multiplier, double premium, double K, double S, double aValue, double bValue) const {
    return writerMargin(multiplier, premium, S - K, aValue, bValue);
}

QString Tfrm99::LastTradeDateOf(const QString& contractMonth) const {
    // fmDb is null until start-up has created it, and this form is created earlier, so the method
    // must not be called from its construction.
    if (!fmDb)
        throw AppError(QStringLiteral("資料庫尚未開啟!"));
    Query& query = fmDb->ADOQuery2;
    query.Close();
    query.SetSql(QStringLiteral("SELECT TradeDate FROM LastTradeDate WHERE YYYYMM = ?"));
    query.AddParam(contractMonth);
    query.Open();
    QString tradeDate;
    if (!query.Eof()) {
        // Stored as an ISO date; the callers read the system's short date form.
        tradeDate = query.FieldAsString(QStringLiteral("TradeDate"));
        // Text that is not an ISO date is returned just as it is stored, and a month without a row
        // gives an empty string.
        const QDate date = QDate::fromString(tradeDate, Qt::ISODate);
        if (date.isValid())
            tradeDate = numtext::dateText(date);
    }
    // The date has been copied out by now, so the row is no longer needed. The connection is
    // shared with ADOQuery1 and ADOTable2.
    query.connection().Reopen();
    return tradeDate;
}
