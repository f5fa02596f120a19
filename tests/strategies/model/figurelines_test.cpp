#include "strategies/model/expiry_claims.h"
#include "strategies/model/figurelines.h"
#include "strategies/model/spreadfigures.h"
#include "support/own_engine.h"

#include <gtest/gtest.h>

namespace {

using namespace analyser;

const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LP = LegKind::LongPut, WP = LegKind::ShortPut;

// The sentences take the profit at a price from the engine's single-price functions.
class FigureLines : public WithOwnEngine {
protected:
    // The sentences against the profit at expiry scanned price by price.
    static void expectTrue(const QStringList& lines, const std::vector<Leg>& legs) {
        const QStringList faults = claims::check(lines.join(','), legs);
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString() << "\n" << lines.join('\n').toStdString();
    }

    // A leg with a random quantity of 1 to 5 and a premium of 0.5 to 20.
    static Leg randomLeg(claims::Dice& dice, LegKind kind, double strike) {
        return Leg{kind, double(dice.whole(1, 5)), strike, dice.premium(0.5, 20)};
    }

    static QString describe(const std::vector<Leg>& legs) {
        QStringList parts;
        for (const Leg& leg : legs)
            parts << QStringLiteral("%1 x %2 at %3 for %4")
                         .arg(int(leg.kind))
                         .arg(leg.quantity)
                         .arg(leg.strike)
                         .arg(leg.premium);
        return parts.join(", ");
    }
};

// Strikes rising from 60 to 150 in steps of 5, count of them, each at least 5 above the one before.
std::vector<double> risingStrikes(claims::Dice& dice, int count) {
    std::vector<double> strikes{5.0 * dice.whole(12, 22)};
    while (int(strikes.size()) < count)
        strikes.push_back(strikes.back() + 5 * dice.whole(1, 4));
    return strikes;
}

// A butterfly (3 strikes) or condor (4) of the variant: random quantities of 1 to 5 and premiums of 0.5 to 20.
std::vector<Leg> randomWingsAndBody(claims::Dice& dice, const QString& code, int strikes) {
    std::vector<double> quantities, premiums;
    for (int n = 0; n < strikes; ++n) {
        quantities.push_back(dice.whole(1, 5));
        premiums.push_back(dice.premium(0.5, 20));
    }
    return claims::wingsAndBody(code, quantities, risingStrikes(dice, strikes), premiums);
}

TEST_F(FigureLines, ButterfliesOfAnyQuantitiesSayOnlyWhatHolds) {
    claims::Dice dice(12);
    for (int run = 0; run < 160; ++run) {
        const QString code = QStringList{"00", "01", "10", "11"}[run % 4];
        const std::vector<Leg> legs = randomWingsAndBody(dice, code, 3);
        SCOPED_TRACE(describe(legs).toStdString());
        expectTrue(figurelines::butterfly(legs, code[0] == '0', legs[1].strike, spreads::netPremium(legs)), legs);
    }
}

TEST_F(FigureLines, CondorsOfAnyQuantitiesSayOnlyWhatHolds) {
    claims::Dice dice(13);
    for (int run = 0; run < 160; ++run) {
        const QString code = QStringList{"00", "01", "10", "11"}[run % 4];
        const std::vector<Leg> legs = randomWingsAndBody(dice, code, 4);
        SCOPED_TRACE(describe(legs).toStdString());
        expectTrue(figurelines::condor(legs, code[0] == '0', legs[1].strike, legs[2].strike, spreads::netPremium(legs)),
                   legs);
    }
}

TEST_F(FigureLines, RatioSpreadsOfAnyQuantitiesSayOnlyWhatHolds) {
    claims::Dice dice(14);
    for (int run = 0; run < 160; ++run) {
        const bool calls = run % 2 == 0, backSpread = run % 4 < 2;
        const std::vector<double> k = risingStrikes(dice, 2);
        // The bought strike is the lower one in a call ratio spread and a put back-spread.
        const bool boughtLower = calls != backSpread;
        const double boughtStrike = boughtLower ? k[0] : k[1], writtenStrike = boughtLower ? k[1] : k[0];
        Leg b = randomLeg(dice, calls ? LC : LP, boughtStrike), w = randomLeg(dice, calls ? WC : WP, writtenStrike);
        if (b.quantity == w.quantity)
            w.quantity += 1; // the window refuses equal quantities
        const std::vector<Leg> legs{b, w};
        SCOPED_TRACE(describe(legs).toStdString());
        expectTrue(figurelines::ratioSpread(legs, calls, backSpread, backSpread ? boughtStrike : writtenStrike), legs);
    }
}

TEST_F(FigureLines, VerticalSpreadsOfAnyQuantitiesSayOnlyWhatHolds) {
    claims::Dice dice(15);
    for (int run = 0; run < 160; ++run) {
        const bool calls = run % 2 == 0, bull = run % 4 < 2;
        const std::vector<double> k = risingStrikes(dice, 2);
        // A bull spread buys the lower strike, a bear spread the higher.
        const std::vector<Leg> legs{randomLeg(dice, calls ? LC : LP, bull ? k[0] : k[1]),
                                    randomLeg(dice, calls ? WC : WP, bull ? k[1] : k[0])};
        SCOPED_TRACE(describe(legs).toStdString());
        expectTrue(figurelines::verticalSpread(legs, k[0], k[1], bull), legs);
    }
}

TEST_F(FigureLines, StraddlesAndStranglesOfAnyQuantitiesSayOnlyWhatHolds) {
    claims::Dice dice(16);
    const figurelines::StraddleWords boughtWords{",或現貨價格小於", "部位開始獲利"};
    const figurelines::StraddleWords writtenWords{",或現貨價格小於", "部位開始損失"};
    for (int run = 0; run < 160; ++run) {
        const bool bought = run % 2 == 0, strangle = run % 4 < 2;
        // A strangle's call may lie above or below its put.
        const double callStrike = 5.0 * dice.whole(12, 22);
        const double putStrike = strangle ? callStrike + 5 * dice.whole(-4, 4) : callStrike;
        const std::vector<Leg> legs{randomLeg(dice, bought ? LC : WC, callStrike),
                                    randomLeg(dice, bought ? LP : WP, putStrike)};
        SCOPED_TRACE(describe(legs).toStdString());
        expectTrue(figurelines::straddle(legs, callStrike, putStrike, bought, bought ? boughtWords : writtenWords),
                   legs);
    }
}

} // namespace
