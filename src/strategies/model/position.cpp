/*
 * Turns a position's legs into profits by choosing, from each leg's kind and array set, the
 * matching function of the shared engine object frm99. A ladder calculation first sets up the
 * engine's prices, then fills and copies one leg's array after another, scales them by quantity
 * and adds them up. Profits at a single price take a separate path that leaves the filling of
 * arrays out. Since the engine's ladder and arrays are shared state, a new calculation replaces
 * what an earlier one left there.
 */
#include "strategies/model/position.h"

#include "platform/error.h"
#include "platform/text/numtext.h"

#include <algorithm>
#include <iterator>

namespace analyser {

bool isOption(LegKind kind) {
    return kind != LegKind::LongUnderlying && kind != LegKind::ShortUnderlying;
}

bool isBought(LegKind kind) {
    return kind == LegKind::LongCall || kind == LegKind::LongPut || kind == LegKind::LongUnderlying;
}

namespace {

struct KindTexts {
    const char* premiumLabel;
    const char* profitLabel;
    const char* chartCode;
    const char* sliderWord;
    const char* code; // the leg code of the leg lists
};

// The rows are picked by the numeric value of the kind, so they must stay in the order of the
// LegKind enumerators; a kind added or moved there needs its row here at the same position.
const KindTexts& textsOf(LegKind kind) {
    static const KindTexts texts[] = {
        {"買買權權利金", "買買權獲利益", "01", "買Call", "LC"},
        {"賣買權權利金", "賣買權獲利益", "02", "賣Call", "WC"},
        {"買賣權權利金", "買賣權獲利益", "03", "買Put", "LP"},
        {"賣賣權權利金", "賣賣權獲利益", "04", "賣Put", "WP"},
        {"", "現貨獲利益", "98", "現貨", "LF"},
        {"", "現貨獲利益", "99", "現貨", "WF"},
    };
    return texts[int(kind)];
}

} // namespace

QString premiumRowLabel(LegKind kind) {
    return QString::fromUtf8(textsOf(kind).premiumLabel);
}

QString profitRowLabel(LegKind kind) {
    return QString::fromUtf8(textsOf(kind).profitLabel);
}

QString legChartCode(LegKind kind) {
    return QString::fromUtf8(textsOf(kind).chartCode);
}

QString sliderWord(LegKind kind) {
    return QString::fromUtf8(textsOf(kind).sliderWord);
}

// The match is exact and case-sensitive: "LP" gives LongPut, while "lp" or an empty text gives
// nothing. The loop relies on LongCall being the first enumerator and ShortUnderlying the last.
std::optional<LegKind> legKindOfCode(const QString& code) {
    for (int kind = int(LegKind::LongCall); kind <= int(LegKind::ShortUnderlying); ++kind)
        if (code == QLatin1String(textsOf(LegKind(kind)).code))
            return LegKind(kind);
    return std::nullopt;
}

// The pointer leads into the engine's own array, not a copy, so its values last only until the
// same array is filled again. The ladder has to be set up beforehand.
const double* fillLegArray(const Leg& leg) {
    Tfrm99& e = *frm99;
    const double k = leg.strike, p = leg.premium;
    switch (leg.kind) {
    case LegKind::LongCall:
        if (leg.secondSet) {
            e.CalcLongCallB(k, p);
            return std::data(e.LongCallProfitsB);
        }
        e.CalcLongCallA(k, p);
        return std::data(e.LongCallProfitsA);
    case LegKind::ShortCall:
        if (leg.secondSet) {
            e.CalcShortCallB(k, p);
            return std::data(e.ShortCallProfitsB);
        }
        e.CalcShortCallA(k, p);
        return std::data(e.ShortCallProfitsA);
    case LegKind::LongPut:
        if (leg.secondSet) {
            e.CalcLongPutB(k, p);
            return std::data(e.LongPutProfitsB);
        }
        e.CalcLongPutA(k, p);
        return std::data(e.LongPutProfitsA);
    case LegKind::ShortPut:
        if (leg.secondSet) {
            e.CalcShortPutB(k, p);
            return std::data(e.ShortPutProfitsB);
        }
        e.CalcShortPutA(k, p);
        return std::data(e.ShortPutProfitsA);
    case LegKind::LongUnderlying:
        e.CalcLongUnderlying(k);
        return std::data(e.LongUnderlyingProfits);
    case LegKind::ShortUnderlying:
        e.CalcShortUnderlying(k);
        return std::data(e.ShortUnderlyingProfits);
    }
    return nullptr;
}

// These engine functions take the premium before the strike, the reverse of the Calc functions
// above; both are doubles, so a swap would compile unnoticed.
double legProfitAt(const Leg& leg, double price) {
    Tfrm99& e = *frm99;
    const double k = leg.strike, p = leg.premium;
    switch (leg.kind) {
    case LegKind::LongCall:
        return leg.secondSet ? e.LongCallProfitAtB(p, k, price) : e.LongCallProfitAt(p, k, price);
    case LegKind::ShortCall:
        return leg.secondSet ? e.ShortCallProfitAtB(p, k, price) : e.ShortCallProfitAt(p, k, price);
    case LegKind::LongPut:
        return leg.secondSet ? e.LongPutProfitAtB(p, k, price) : e.LongPutProfitAt(p, k, price);
    case LegKind::ShortPut:
        return leg.secondSet ? e.ShortPutProfitAtB(p, k, price) : e.ShortPutProfitAt(p, k, price);
    case LegKind::LongUnderlying:
        return e.LongUnderlyingProfitAt(k, price);
    case LegKind::ShortUnderlying:
        return e.ShortUnderlyingProfitAt(k, price);
    }
    return 0;
}

// Legs of kinds LongCall, ShortCall, LongCall get false, false, true. Underlying legs keep false,
// as the engine has one array for each of their kinds.
void assignArraySets(std::vector<Leg>& legs) {
    for (size_t i = 0; i < legs.size(); ++i) {
        legs[i].secondSet = false;
        for (size_t j = 0; j < i; ++j)
            if (legs[j].kind == legs[i].kind && isOption(legs[i].kind))
                legs[i].secondSet = true;
    }
}

// Rounding comes before the multiplication, so 0.004 lost per unit becomes 0.4 at a quantity of
// 100. Without legs the sum is 0.
double positionProfitAt(const std::vector<Leg>& legs, double price) {
    double sum = 0;
    for (const Leg& leg : legs)
        sum += leg.quantity * legProfitAt(leg, price);
    return sum;
}

LadderProfits computeLadder(const Position& position, int interval) {
    LadderProfits ladder;
    ladder.firstPrice = frm99->SetupPriceLadder(position.anchor, position.upper, interval);
    ladder.step = frm99->LadderStep;
    // With a first price of 100 and a step of 5, the prices run from 100 to 195.
    for (int i = 0; i < kLadderPoints; ++i)
        ladder.prices[i] = ladder.firstPrice + i * ladder.step;
    for (const Leg& leg : position.legs) {
        // The scaled values are copied before the next leg is filled, so a later leg that uses the
        // same engine array cannot change them.
        const double* perUnit = fillLegArray(leg);
        std::array<double, kLadderPoints> profits{};
        for (int i = 0; i < kLadderPoints; ++i)
            profits[i] = perUnit[i] * leg.quantity;
        ladder.legs.push_back(profits);
    }
    for (int i = 0; i < kLadderPoints; ++i) {
        double sum = 0;
        for (const auto& leg : ladder.legs)
            sum += leg[i];
        ladder.total[i] = sum;
    }
    // Huge quantities, strikes or premiums give profits no grid, chart or slider box can show: the window
    // says so before it draws anything.
    for (const auto& values : ladder.legs)
        if (!std::all_of(values.begin(), values.end(), numtext::isShowable))
            throw NotComputableError();
    // Legs that can each be shown may still add up to a total that cannot, so the total has its
    // own check.
    if (!std::all_of(ladder.total.begin(), ladder.total.end(), numtext::isShowable))
        throw NotComputableError();
    return ladder;
}

} // namespace analyser
