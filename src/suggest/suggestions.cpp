/*
 * Turns a volatility outlook and market trend into two suggested option positions and computes
 * what a chosen position yields at expiry. Everything is driven by constant tables: viewTexts
 * reads the wording of a view, and wayOf finds the row of rules for a code. That row and the four
 * leg rows go into keyFigures, which builds the legs, prices the key strikes, sums the premium and
 * then sorts the break-evens into lower and upper. Its result feeds keyPointsOf for the charts and
 * wayParagraph for the report, so both describe the same calculation. No state is kept between
 * calls.
 */
#include "suggest/suggestions.h"

#include "platform/error.h"
#include "platform/text/numtext.h"
#include "quotes/strikecondition.h"
#include "strategies/model/breakeven.h"
#include "strategies/model/figurelines.h"

#include <algorithm>
#include <cmath>

namespace suggest {

using analyser::LegKind;

namespace {

// Up to two lines of text for each of the two ways. Where the table gives one line, aggregate
// initialization leaves the second pointer null, which linesOf relies on.
struct ViewRow {
    const char* wayOne[2];
    const char* wayTwo[2];
};

// By outlook (rising, falling, uncertain), then trend (bull, bear, undecided).
const ViewRow kViews[3][3] = {
    {{{"買買權"}, {"1.賣一較低執行價買權", "2.買二個較高執行價之買權"}},
     {{"買一賣權"}, {"1.賣一賣權", "2.買二個較低執行價之賣權"}},
     {{"1.買一買權", "2.買一相同執行價之賣權"}, {"1.買一買權", "2.買一不同執行價之賣權"}}},
    {{{"賣賣權"}, {"1.買一較低執行價之買權", "2.賣二較高執行價之買權"}},
     {{"賣買權"}, {"1.買一較高執行價之賣權", "2.賣二較低執行價之賣權"}},
     {{"1.賣一買權", "2.賣一相同執行價之賣權"}, {"1.賣一買權", "2.賣一不同執行價之賣權"}}},
    {{{"1.買一買權", "2.賣一較高執行價之買權"}, {"1.買一賣權", "2.賣一較高執行價之賣權"}},
     {{"1.買一賣權", "2.賣一較低執行價之賣權"}, {"1.買一買權", "2.賣一較低執行價之買權"}},
     {{"無建議"}, {"無建議"}}},
};

QStringList linesOf(const char* const (&lines)[2]) {
    QStringList out;
    for (const char* line : lines)
        if (line)
            out << QString::fromUtf8(line);
    return out;
}

// Conditions for the row picked second, relative to the strike picked first. In 00B row 1, the
// bought call, is picked first and row 2 must then lie below it, which agrees with that way's
// breach rule K(1) < K(2).
constexpr int Below = picking::Below;
constexpr int Above = picking::Above;

// clang-format off
const Way kWays[] = {
    // code   legs   quantities yellow titles               strike rule                                          picking                       key rows       premium  break-evens
    {"00A", 1, 0, 1, 0, 0, {"01", nullptr, nullptr},    0, 0, Breach::Never,  nullptr, 0,                            PickRule::AnyStrike,   0, 0,     1, 0, false, BreakEvenRule::OneLeg,    false, false,
     "這種交易策略稱為買進買權(Long Call),|損益平點:{L},|當現貨價格大於:{L}部位開始產生獲利,並且隨著現貨價格的上漲,獲利而增加!|"
     "當現貨價格小於等於{K1}時,為此部位的最大損失,也就是當初買買權的權利金:{V1}", {}},
    {"00B", 2, 1, 1, 2, 1, {"02", "01", "00B"},         1, 2, Breach::Below,  "建議買較高執行價之買權!", 1,       PickRule::Ordered,     1, Below, 2, 1, true, BreakEvenRule::FlatBelow, true,  true,
     "這種交易策略稱為買權逆比率價差交易,", {}},
    {"01A", 3, 0, 1, 0, 0, {"01A", nullptr, nullptr},   0, 0, Breach::Never,  nullptr, 0,                            PickRule::AnyStrike,   0, 0,     3, 0, false, BreakEvenRule::OneLeg,    false, false,
     "此種部位稱為買進賣權(Long Put),|損益平點:{L},|當現貨價格小於:{L}部位開始產生獲利,並且隨著現貨價格的下跌,獲利而增加!,|"
     "當現貨價格大於等於{K1}時,為此部位的最大損失,也就是當初買賣權的權利金:{V1}", {}},
    {"01B", 4, 3, 1, 2, 4, {"04", "03", "01B"},         4, 3, Breach::Below,  "建議買較低執行價之賣權!", 4,       PickRule::Ordered,     3, Above, 3, 4, true, BreakEvenRule::FlatAbove, true,  true,
     "此為賣權逆比率價差交易,", {}},
    {"02A", 1, 3, 1, 1, 0, {"01", "03", "02A"},         1, 3, Breach::Differ, "建議買權與賣權之執行價應相同!", 1, PickRule::SameStrike,  0, 0,     1, 0, false, BreakEvenRule::Straddle,  false, false,
     "此為買式跨型策略,", {"或現貨價格小於", "部位開始獲利"}},
    {"02B", 1, 3, 1, 1, 0, {"01", "03", "02B"},         1, 3, Breach::Same,   "建議買權與賣權之執行價應不同!", 1, PickRule::AnyStrike,   0, 0,     1, 3, false, BreakEvenRule::Straddle,  false, false,
     "此為買式鞍型策略,", {",或現貨價格小於", "部位開始獲利"}},
    {"10A", 4, 0, 1, 0, 0, {"10A", nullptr, nullptr},   0, 0, Breach::Never,  nullptr, 0,                            PickRule::EqualStrike, 0, 0,     4, 0, false, BreakEvenRule::OneLeg,    false, false,
     "這就是所謂的賣出賣權(Write Put),|損益平點:{L},|當現貨價格小於:{L}部位開始產生損失,並且隨著現貨價格的下跌,損失而增加!|"
     "當現貨價格大於等於{K1}時,為此部位的最大獲利,也就是當初賣賣權的權利金:{V1}", {}},
    {"10B", 1, 2, 1, 2, 2, {"01", "02", "10B"},         2, 1, Breach::Below,  "建議賣二較高執行價之買權!", 1,     PickRule::Ordered,     1, Above, 1, 2, true, BreakEvenRule::FlatBelow, false, true,
     "此為買權正比率價差交易,", {}},
    {"11A", 2, 0, 1, 0, 0, {"11A", nullptr, nullptr},   0, 0, Breach::Never,  nullptr, 0,                            PickRule::EqualStrike, 0, 0,     2, 0, false, BreakEvenRule::OneLeg,    false, false,
     "這就是所謂的賣出買權(Write Call),|損益平點:{L},|當現貨價格大於:{L}部位開始產生損失,並且隨著現貨價格的上漲,損失而增加!,|"
     "當現貨價格小於等於{K1}時,為此部位的最大獲利,也就是當初賣買權的權利金:{V1}", {}},
    {"11B", 3, 4, 1, 2, 3, {"03", "04", "11B"},         3, 4, Breach::Below,  "建議賣二較低執行價之賣權!", 3,     PickRule::Ordered,     3, Below, 4, 3, true, BreakEvenRule::FlatAbove, false, true,
     "此為賣權正比率價差交易,", {}},
    {"12A", 2, 4, 1, 1, 0, {"02", "04", "12A"},         2, 4, Breach::Differ, "建議賣買權與賣賣權之執行價應相同!", 2, PickRule::SameStrike, 0, 0,  2, 0, false, BreakEvenRule::Straddle,  false, false,
     "此為賣式跨型策略,", {",或現貨價格小於", "部位開始損失"}},
    {"12B", 2, 4, 1, 1, 0, {"02", "04", "12B"},         2, 4, Breach::Same,   "建議賣買權與賣賣權之執行價應不同!", 2, PickRule::AnyStrike,  0, 0,  2, 4, false, BreakEvenRule::Straddle,  false, false,
     "此為賣式鞍型策略,", {",或現貨價格小於", "部位開始損失"}},
    {"20A", 1, 2, 1, 1, 2, {"01", "02", "20A"},         2, 1, Breach::Below,  "建議賣買權之執行價應較高!", 1,     PickRule::Ordered,     1, Above, 1, 2, true, BreakEvenRule::Spread,    false, false,
     "此為看多買權價差交易,", {}},
    {"20B", 3, 4, 1, 1, 4, {"03", "04", "20B"},         4, 3, Breach::Below,  "建議賣賣權之執行價應較高!", 4,     PickRule::Ordered,     3, Above, 3, 4, true, BreakEvenRule::Spread,    false, false,
     "此為看多賣權價差交易,", {}},
    {"21A", 3, 4, 1, 1, 3, {"03", "04", "21A"},         3, 4, Breach::Below,  "建議買賣權之執行價應較高!", 3,     PickRule::Ordered,     3, Below, 4, 3, true, BreakEvenRule::Spread,    false, false,
     "此為看空賣權價差交易,", {}},
    {"21B", 1, 2, 1, 1, 1, {"01", "02", "21B"},         1, 2, Breach::Below,  "建議買買權之執行價應較高!", 1,     PickRule::Ordered,     1, Below, 2, 1, true, BreakEvenRule::Spread,    false, false,
     "此為看空買權價差,", {}},
};
// clang-format on

struct RowInfo {
    const char* word;
    LegKind kind;
};
// Indexed by row number less one, so the order must stay that of the leg rows: the leg and key row
// numbers in kWays depend on it.
const RowInfo kRows[4] = {
    {"買買權", LegKind::LongCall},
    {"賣買權", LegKind::ShortCall},
    {"買賣權", LegKind::LongPut},
    {"賣賣權", LegKind::ShortPut},
};

QString twoDecimals(double value) {
    return numtext::formatFloat(QStringLiteral("0.00"), value);
}

// The position's profit at a price from the engine's single-price functions, as the charts show it.
double enginePositionProfit(const std::vector<analyser::Leg>& legs, double price) {
    double sum = 0;
    // The engine's profit is per unit, so it is scaled by the quantity after its rounding. The sum
    // can therefore differ slightly from the exact profit on which the break-evens rest.
    for (const analyser::Leg& leg : legs)
        sum += analyser::legProfitAt(leg, price) * leg.quantity;
    return sum;
}

// Needs figures.netPremium to be set already, because the flat rules decide by its sign. Takes the
// first zero as the lowest price and the last as the highest.
void assignBreakEvens(const Way& way, const std::vector<analyser::Leg>& legs, KeyFigures& figures) {
    std::vector<double> zeros;
    for (const analyser::BreakEven& be : analyser::breakEvens(legs))
        zeros.push_back(be.price);
    // Both fields stay empty. A bought put with strike 50 and premium 60 is such a case: its zero
    // would lie at -10.
    if (zeros.empty())
        return;
    const double first = zeros.front(), last = zeros.back();
    const bool two = zeros.size() >= 2;
    switch (way.breakEvens) {
    case BreakEvenRule::OneLeg:
        figures.lowerBreakEven = first;
        break;
    // A spread crosses zero once, so first and last are the same price. Buying a call at 100 for 8
    // and writing one at 110 for 3 costs 5 and gives 105 in both fields.
    case BreakEvenRule::Spread:
        figures.lowerBreakEven = first;
        figures.upperBreakEven = last;
        break;
    case BreakEvenRule::Straddle: {
        if (two) {
            figures.lowerBreakEven = first;
            figures.upperBreakEven = last;
            break;
        }
        // One zero only (the other side's would lie below a price of 0): it belongs to the side it is on.
        double middle = 0;
        // The mean of the strikes tells the two sides apart. With both strikes at 10 and premiums
        // of 12 in total, the lower zero would be -2, so only 22 is found; it is above 10 and goes
        // to the upper field.
        for (const analyser::Leg& leg : legs)
            middle += leg.strike / double(legs.size());
        if (first < middle)
            figures.lowerBreakEven = first;
        else
            figures.upperBreakEven = first;
        break;
    }
    case BreakEvenRule::FlatBelow:
    case BreakEvenRule::FlatAbove: {
        // Example for 00B: write one call at 100 for 8, buy two at 110 for 3. The net credit is 2,
        // so the profit starts at 2 below 100 and crosses zero at 102 and again at 118. If the
        // bought calls cost 5, the net is -2, the flat side is already a loss, and 122 is the only
        // zero.
        const bool flatSide = way.flatSideWhenCredit ? figures.netPremium > 0 : figures.netPremium <= 0;
        const bool flatBelow = way.breakEvens == BreakEvenRule::FlatBelow;
        // References let one branch serve calls and puts, which mirror each other: for calls the
        // flat side fills the lower field, for puts the upper one.
        std::optional<double>& flatField = flatBelow ? figures.lowerBreakEven : figures.upperBreakEven;
        std::optional<double>& openField = flatBelow ? figures.upperBreakEven : figures.lowerBreakEven;
        const double flatZero = flatBelow ? first : last;
        const double openZero = flatBelow ? last : first;
        if (flatSide) {
            flatField = flatZero;
            // With a single zero, first and last are equal, and filling both fields would report
            // the same break-even twice.
            if (two)
                openField = openZero;
        } else {
            // The flat side has no break-even here, so its field stays empty and the zero found
            // belongs to the sloping side.
            openField = openZero;
        }
        break;
    }
    }
}

// A one-leg way's paragraph: its segments, the break-even's left out when there is none.
QString oneLegParagraph(const Way& way, const KeyFigures& figures) {
    QString text;
    for (const QString& segment : QString::fromUtf8(way.paragraph).split(QLatin1Char('|'))) {
        if (segment.contains(QLatin1String("{L}")) && !figures.lowerBreakEven)
            continue;
        QString part = segment;
        // The empty replacement is harmless: without a break-even, a segment holding {L} has been
        // skipped above, so there is nothing left to replace.
        part.replace(QLatin1String("{L}"), figures.lowerBreakEven ? twoDecimals(*figures.lowerBreakEven) : QString());
        part.replace(QLatin1String("{K1}"), twoDecimals(figures.keyPrice1));
        part.replace(QLatin1String("{V1}"), twoDecimals(figures.keyValue1));
        text += part;
    }
    return text;
}

} // namespace

// Out-of-range indices are caught before the table is read. View 22 does have texts, saying that
// nothing is suggested, although wayOf finds no way for it.
ViewTexts viewTexts(int outlook, int trend) {
    if (outlook < 0 || outlook > 2 || trend < 0 || trend > 2)
        return {};
    const ViewRow& row = kViews[outlook][trend];
    return {linesOf(row.wayOne), linesOf(row.wayTwo)};
}

// The pointer refers to the constant table, so it stays valid for the whole run and the caller
// must not delete it. Callers have to test for nullptr before using the rules.
const Way* wayOf(const QString& code) {
    for (const Way& way : kWays)
        if (code == QLatin1String(way.code))
            return &way;
    return nullptr;
}

// The row must be 1 to 4. A legB of 0 means no second leg and must be filtered out with twoLegs()
// first, as keyFigures does.
LegKind rowKind(int row) {
    return kRows[row - 1].kind;
}

QString rowWord(int row) {
    return QString::fromUtf8(kRows[row - 1].word);
}

// The kind comes from the row's position alone; the values typed in the row say nothing about call
// or put, bought or written.
analyser::Leg legOf(const Rows& rows, int row) {
    analyser::Leg leg;
    leg.kind = rowKind(row);
    leg.quantity = rows[row - 1].quantity;
    leg.strike = rows[row - 1].strike;
    leg.premium = rows[row - 1].premium;
    return leg;
}

// The steps build on one another: legs first, then key values and net premium from the legs, and
// break-evens last.
KeyFigures keyFigures(const Way& way, const Rows& rows) {
    std::vector<analyser::Leg> legs{legOf(rows, way.legA)};
    if (way.twoLegs())
        legs.push_back(legOf(rows, way.legB));
    // Only two-leg ways set ratio, so legs[1] exists here. Equal quantities would cancel the slope
    // beyond the strikes, leaving a plain spread with one break-even, which the flat rules do not
    // describe.
    if (way.ratio && legs[0].quantity == legs[1].quantity)
        throw AppError(QStringLiteral("買進與賣出數量不可相同!"));

    KeyFigures figures;
    figures.keyPrice1 = rows[way.keyRow1 - 1].strike;
    figures.keyValue1 = enginePositionProfit(legs, figures.keyPrice1);
    // One-leg ways and same-strike straddles have a single key price; the optional pair then stays
    // empty, and keyPointsOf returns one point.
    if (way.keyRow2) {
        figures.keyPrice2 = rows[way.keyRow2 - 1].strike;
        figures.keyValue2 = enginePositionProfit(legs, *figures.keyPrice2);
    }
    for (const analyser::Leg& leg : legs) {
        const double premium = leg.premium * leg.quantity;
        // With netCredit, bought premium counts negative: writing one at 8 and buying two at 3
        // gives 8 - 6 = 2. Without it the premiums add up, so a straddle bought for 4 and 5 gives
        // 9.
        figures.netPremium += way.netCredit && analyser::isBought(leg.kind) ? -premium : premium;
    }
    assignBreakEvens(way, legs, figures);
    // Kept for wayParagraph, which needs strikes, kinds and quantities in the same leg order.
    figures.legs = legs;
    return figures;
}

std::vector<analyser::KeyPoint> keyPointsOf(const Way& way, const KeyFigures& figures) {
    std::vector<analyser::KeyPoint> points{{figures.keyPrice1, figures.keyValue1}};
    if (way.keyRow2 && figures.keyPrice2)
        points.push_back({*figures.keyPrice2, figures.keyValue2.value_or(0)});
    return points;
}

// Expects figures computed by keyFigures for this same way, since the two-leg branches read
// legs[0] and legs[1] unchecked.
QString wayParagraph(const Way& way, const KeyFigures& figures) {
    const std::vector<analyser::Leg>& legs = figures.legs;
    QStringList sentences;
    switch (way.breakEvens) {
    case BreakEvenRule::OneLeg:
        return oneLegParagraph(way, figures);
    case BreakEvenRule::Spread: {
        // A bull spread buys the lower strike.
        const double bought = legs[0].strike, written = legs[1].strike;
        // The second digit of the code is the trend, 0 for bull. For 21B with a call bought at 110
        // and one written at 100, the strikes are passed as 100 and 110 with bull false.
        const bool bull = way.code[1] == '0';
        sentences = figurelines::verticalSpread(legs, std::min(bought, written), std::max(bought, written), bull);
        break;
    }
    case BreakEvenRule::Straddle: {
        // Both straddle and strangle ways list the call row as first leg and the put row as
        // second. The two legs are bought or written together, so the call's side stands for both.
        const analyser::Leg& call = legs[0];
        const analyser::Leg& put = legs[1];
        sentences =
            figurelines::straddle(legs, call.strike, put.strike, analyser::isBought(call.kind),
                                  {QString::fromUtf8(way.straddleWords[0]), QString::fromUtf8(way.straddleWords[1])});
        break;
    }
    case BreakEvenRule::FlatBelow:
    case BreakEvenRule::FlatAbove: {
        // A back-spread buys more than it writes and turns at its bought strike, a ratio spread at its
        // written one.
        const analyser::Leg& a = legs[0];
        const analyser::Leg& b = legs[1];
        // Leg order differs between ratio ways: 00B lists its written leg first, 10B its bought
        // one. The kind therefore decides, not the position.
        const analyser::Leg& bought = analyser::isBought(a.kind) ? a : b;
        const analyser::Leg& written = analyser::isBought(a.kind) ? b : a;
        // The first digit is the outlook: rising volatility marks the back-spreads 00B and 01B,
        // falling volatility the ratio spreads 10B and 11B.
        const bool backSpread = way.code[0] == '0';
        sentences = figurelines::ratioSpread(legs, way.breakEvens == BreakEvenRule::FlatBelow, backSpread,
                                             backSpread ? bought.strike : written.strike);
        break;
    }
    }
    // The two-leg headings already end in a comma, so the first sentence follows directly.
    return QString::fromUtf8(way.paragraph) + sentences.join(QLatin1Char(','));
}

} // namespace suggest
