#pragma once

// What an explanation says about a position's profit at expiry, checked against the profit worked out here
// price by price (a fine scan from 0 well past the strikes, every strike included): every break-even it
// states lies where the profit is zero and every such price is stated; every greatest or least profit,
// "no loss", "no gain", "without limit", "no loss risk" and "starts to gain or lose" sentence holds. A
// figure in the text that no known sentence accounts for is reported too.
//
// Break-evens by the scan: a price where the profit turns from loss to gain or back, touches zero and turns
// back, or leaves a stretch at zero towards a gain (a stretch at zero beside a loss is no break-even, nor a
// zero at a price of 0, below which no price lies).
// Beyond the strikes a profit that keeps growing, upwards or as the price falls towards 0, has no limit.

#include "strategies/model/position.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace claims {

using analyser::Leg;
using analyser::LegKind;

// Profit at expiry at price x, by hand: quantity times (intrinsic value less premium) or the underlying's
// move.
inline double profitAt(const std::vector<Leg>& legs, double x) {
    double sum = 0;
    for (const Leg& leg : legs) {
        const double call = std::max(x - leg.strike, 0.0), put = std::max(leg.strike - x, 0.0);
        double unit = 0;
        switch (leg.kind) {
        case LegKind::LongCall:
            unit = call - leg.premium;
            break;
        case LegKind::ShortCall:
            unit = leg.premium - call;
            break;
        case LegKind::LongPut:
            unit = put - leg.premium;
            break;
        case LegKind::ShortPut:
            unit = leg.premium - put;
            break;
        case LegKind::LongUnderlying:
            unit = x - leg.strike;
            break;
        case LegKind::ShortUnderlying:
            unit = leg.strike - x;
            break;
        }
        sum += leg.quantity * unit;
    }
    return sum;
}

// The scanned profit.
struct Scan {
    std::vector<double> prices, values;
    std::vector<double> zeros;
    double lowest = 0, highest = 0; // strikes
    double greatest = 0, least = 0;
    bool gainUp = false, lossUp = false, gainDown = false, lossDown = false;
    std::vector<Leg> legs;

    double profit(double x) const { return profitAt(legs, x); }
};

inline Scan scan(const std::vector<Leg>& legs) {
    Scan s;
    s.legs = legs;
    std::vector<double> strikes;
    for (const Leg& leg : legs)
        strikes.push_back(leg.strike);
    s.lowest = *std::min_element(strikes.begin(), strikes.end());
    s.highest = *std::max_element(strikes.begin(), strikes.end());
    // Past the highest strike the profit is a straight line: scan to where it crosses zero, and beyond.
    const double slope = s.profit(s.highest + 1) - s.profit(s.highest);
    double top = s.highest + 10;
    if (std::abs(slope) > 1e-12)
        top = std::max(top, s.highest - s.profit(s.highest) / slope + 10);
    // Cent by cent, every strike among the prices.
    for (int i = 0; i / 100.0 <= top; ++i)
        s.prices.push_back(i / 100.0);
    bool offGrid = false;
    for (double k : strikes)
        if (std::abs(k * 100 - std::round(k * 100)) > 1e-6) {
            s.prices.push_back(k);
            offGrid = true;
        }
    if (offGrid)
        std::sort(s.prices.begin(), s.prices.end());
    for (double x : s.prices)
        s.values.push_back(s.profit(x));
    s.greatest = *std::max_element(s.values.begin(), s.values.end());
    s.least = *std::min_element(s.values.begin(), s.values.end());
    s.gainUp = slope > 1e-6;
    s.lossUp = slope < -1e-6;
    const double below = s.profit(0) - s.profit(s.lowest);
    s.gainDown = s.lowest > 0 && below > 1e-6;
    s.lossDown = s.lowest > 0 && below < -1e-6;

    auto sign = [](double v) { return v > 1e-9 ? 1 : (v < -1e-9 ? -1 : 0); };
    const size_t n = s.values.size();
    for (size_t i = 0; i < n;) {
        const int here = sign(s.values[i]);
        if (here != 0) {
            if (i + 1 < n && here * sign(s.values[i + 1]) < 0) {
                const double a = s.prices[i], b = s.prices[i + 1];
                s.zeros.push_back(a + (b - a) * s.values[i] / (s.values[i] - s.values[i + 1]));
            }
            ++i;
            continue;
        }
        size_t j = i;
        while (j + 1 < n && sign(s.values[j + 1]) == 0)
            ++j;
        const int left = i > 0 ? sign(s.values[i - 1]) : 0;
        const int right = j + 1 < n ? sign(s.values[j + 1]) : 0;
        if (i == j) {
            // No price lies below 0: a zero there breaks nothing even.
            if (i > 0 && (left != 0 || right != 0))
                s.zeros.push_back(s.prices[i]);
        } else {
            if (left > 0)
                s.zeros.push_back(s.prices[i]);
            if (right > 0)
                s.zeros.push_back(s.prices[j]);
        }
        i = j + 1;
    }
    return s;
}

// The findings: one line per untrue or missing statement; empty when the text is true and complete.
inline QStringList check(const QString& text, const std::vector<Leg>& legs) {
    const Scan s = scan(legs);
    QStringList faults;
    const QString num = QStringLiteral("(-?\\d+\\.\\d\\d)");
    // A stated figure is rounded to two decimals, a price of the scan lies within its step of the true one.
    const double tol = 0.011;
    auto near = [tol](double a, double b) { return std::abs(a - b) <= tol; };
    // The extreme is reached at every price of [a, b].
    auto reachedOver = [&](double a, double b, double value) {
        if (a > b)
            std::swap(a, b);
        for (size_t i = 0; i < s.prices.size(); ++i)
            if (s.prices[i] >= a - 1e-9 && s.prices[i] <= b + 1e-9 && !near(s.values[i], value))
                return false;
        return near(s.profit(a), value) && near(s.profit(b), value);
    };
    auto greatestIs = [&](double value) { return !s.gainUp && !s.gainDown && near(s.greatest, value); };
    auto leastIs = [&](double value) { return !s.lossUp && !s.lossDown && near(s.least, value); };
    // The side beyond the strikes: below the lowest (down) or above the highest.
    auto sideValues = [&](bool down) {
        std::vector<double> v;
        for (size_t i = 0; i < s.prices.size(); ++i)
            if (down ? s.prices[i] <= s.lowest : s.prices[i] >= s.highest)
                v.push_back(s.values[i]);
        return v;
    };

    struct Pattern {
        QString regex;
        std::function<bool(const QRegularExpressionMatch&)> holds;
    };
    auto d = [](const QRegularExpressionMatch& m, int n) { return m.captured(n).toDouble(); };
    std::vector<double> stated;
    const std::vector<Pattern> patterns = {
        {"(?:上檔平損點|下檔平損點|損益平點):" + num,
         [&](const QRegularExpressionMatch& m) {
             stated.push_back(d(m, 1));
             return std::any_of(s.zeros.begin(), s.zeros.end(), [&](double z) { return near(z, d(m, 1)); });
         }},
        {"當現貨價格為" + num +
             "時,(最大獲利點為|有最大獲利|為此部位的最大獲利|最大損失為|有最大損失|最大損失|為此部位的最大損失):" + num,
         [&](const QRegularExpressionMatch& m) {
             const bool greatest = m.captured(2).contains("獲利");
             const double price = d(m, 1), value = d(m, 3);
             return near(s.profit(price), value) && (greatest ? greatestIs(value) : leastIs(value));
         }},
        {"當現貨價格(?:從|游走)" + num + "到" + num + "(?:時|之間),(有最大獲利|最大損失|發生最大損失):" + num,
         [&](const QRegularExpressionMatch& m) {
             const bool greatest = m.captured(3).contains("獲利");
             const double value = d(m, 4);
             return reachedOver(d(m, 1), d(m, 2), value) && (greatest ? greatestIs(value) : leastIs(value));
         }},
        {"當現貨價格(小於等於|大於等於)" + num + "時,為此部位的最大(損失|獲利),也就是當初..權的權利金:" + num,
         [&](const QRegularExpressionMatch& m) {
             const bool down = m.captured(1) == "小於等於";
             const double value = d(m, 4);
             const bool greatest = m.captured(3) == "獲利";
             return reachedOver(down ? 0 : d(m, 2), down ? d(m, 2) : s.highest + 50, value) &&
                    (greatest ? greatestIs(value) : leastIs(value));
         }},
        {"(上檔|下檔)最大損失為當初部位的權利金:" + num,
         [&](const QRegularExpressionMatch& m) {
             const std::vector<double> v = sideValues(m.captured(1) == "下檔");
             return std::all_of(v.begin(), v.end(), [&](double x) { return near(x, -d(m, 2)); });
         }},
        {"最大損失為當初部位的權利金:" + num, [&](const QRegularExpressionMatch& m) { return leastIs(-d(m, 1)); }},
        {"最大獲利為當初部位的權利金:" + num, [&](const QRegularExpressionMatch& m) { return greatestIs(d(m, 1)); }},
        {"沒有損失的可能性",
         [&](const QRegularExpressionMatch&) { return !s.lossUp && !s.lossDown && s.least > -tol; }},
        {"沒有獲利的可能性",
         [&](const QRegularExpressionMatch&) { return !s.gainUp && !s.gainDown && s.greatest < tol; }},
        {"(上檔|下檔)(獲利|損失)無限",
         [&](const QRegularExpressionMatch& m) {
             const bool up = m.captured(1) == "上檔", gain = m.captured(2) == "獲利";
             return up ? (gain ? s.gainUp : s.lossUp) : (gain ? s.gainDown : s.lossDown);
         }},
        {"(上檔|下檔)無損失風險",
         [&](const QRegularExpressionMatch& m) {
             const std::vector<double> v = sideValues(m.captured(1) == "下檔");
             return std::all_of(v.begin(), v.end(), [&](double x) { return x > -tol; });
         }},
        // A straddle's two sides in one sentence.
        {"當現貨價格大於" + num + ",,?或現貨價格小於" + num + "部位開始(獲利|損失)",
         [&](const QRegularExpressionMatch& m) {
             const int sign = m.captured(3) == "獲利" ? 1 : -1;
             return d(m, 2) > 0 && sign * s.profit(d(m, 1) + 0.011) > 0 && sign * s.profit(d(m, 2) - 0.011) > 0;
         }},
        {"當現貨價格(大於|小於):?" + num +
             "部位開始(?:產生)?(獲利|損失)(?:,並且隨著現貨價格的(上漲|下跌),(獲利|損失)而增加!)?",
         [&](const QRegularExpressionMatch& m) {
             const bool above = m.captured(1) == "大於";
             if (!above && d(m, 2) <= 0)
                 return false; // no price lies below 0
             const int sign = m.captured(3) == "獲利" ? 1 : -1;
             const double beyond = s.profit(d(m, 2) + (above ? 0.011 : -0.011));
             const double before = s.profit(d(m, 2) + (above ? -0.011 : 0.011));
             bool holds = sign * beyond > 0 && sign * before <= 1e-9;
             if (!m.captured(4).isEmpty())
                 holds = holds && (above ? (sign > 0 ? s.gainUp : s.lossUp) : (sign > 0 ? s.gainDown : s.lossDown));
             return holds;
         }},
        {",而當現貨價格(大於|小於)" + num + "部位開始損失",
         [&](const QRegularExpressionMatch& m) {
             const bool above = m.captured(1) == "大於";
             return (above || d(m, 2) > 0) && s.profit(d(m, 2) + (above ? 0.011 : -0.011)) < 0;
         }},
    };

    // Sentences in the order they appear; a position matched once is not matched again.
    std::vector<QRegularExpression> compiled;
    for (const Pattern& p : patterns)
        compiled.emplace_back(p.regex);
    QString rest = text;
    for (;;) {
        int first = -1;
        QRegularExpressionMatch found;
        const Pattern* which = nullptr;
        for (size_t i = 0; i < patterns.size(); ++i) {
            const QRegularExpressionMatch m = compiled[i].match(rest);
            if (m.hasMatch() && (first < 0 || m.capturedStart() < first)) {
                first = m.capturedStart();
                found = m;
                which = &patterns[i];
            }
        }
        if (!which)
            break;
        if (!which->holds(found))
            faults << QStringLiteral("untrue: ") + found.captured(0);
        rest.remove(found.capturedStart(), found.capturedLength());
    }
    for (double z : s.zeros)
        if (std::none_of(stated.begin(), stated.end(), [&](double b) { return near(b, z); }))
            faults << QStringLiteral("break-even not shown: %1").arg(z, 0, 'f', 3);
    const QRegularExpressionMatch figure = QRegularExpression("-?\\d+\\.\\d\\d").match(rest);
    if (figure.hasMatch())
        faults << QStringLiteral("a figure no sentence explains: ") +
                      rest.mid(std::max(0, int(figure.capturedStart()) - 12), 30);
    return faults;
}

// The legs of a butterfly or condor variant ("00" forward call, "01" forward put, "10" reverse call, "11"
// reverse put): the wings at the outer strikes (bought in a forward position), the body at the inner ones.
inline std::vector<Leg> wingsAndBody(const QString& code, const std::vector<double>& quantities,
                                     const std::vector<double>& strikes, const std::vector<double>& premiums) {
    const bool forward = code[0] == '0', calls = code[1] == '0';
    const LegKind bought = calls ? LegKind::LongCall : LegKind::LongPut;
    const LegKind written = calls ? LegKind::ShortCall : LegKind::ShortPut;
    std::vector<Leg> legs;
    for (size_t n = 0; n < strikes.size(); ++n) {
        const bool wing = n == 0 || n + 1 == strikes.size();
        legs.push_back({wing == forward ? bought : written, quantities[n], strikes[n], premiums[n]});
    }
    return legs;
}

// Random positions of a table test: seeded, so that every run checks the same ones.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int whole(int from, int to) { return std::uniform_int_distribution<int>(from, to)(engine_); }
    // A premium with two decimals between the bounds.
    double premium(double from, double to) { return whole(int(from * 100), int(to * 100)) / 100.0; }

private:
    std::mt19937 engine_;
};

// A typed text of a number as the user types it ("5", "3.25").
inline QString typed(double value) {
    return QString::number(value, 'g', 12);
}

} // namespace claims
