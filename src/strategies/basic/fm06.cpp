/*
 * Analyses a two-leg spread: one option bought and one of the same type sold, as a bull or a bear
 * view. The two radio groups are turned into a pair of rows and a two-digit VariantCode, and that
 * code then selects the texts, the marked row, the strike rule and the picker condition.
 * CalcKeyFigures has to run before CurrentPosition and ShowFigureLines, because both read the key
 * prices it stores. The strike rule has to hold before that, since the lower and higher key prices
 * are assigned from the view and not by comparing the strikes.
 */
#include "strategies/basic/fm06.h"

#include "engine/fm99.h"
#include "platform/text/numtext.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt005.h"
#include "session/fm98.h"
#include "strategies/figurelines.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <limits>

using namespace analyser;

namespace {

// Declared ahead of its definition because spreadSetup() calls it, while the table itself needs
// the paragraphs defined further down.
std::vector<Variant> variants();

AnalyserSetup spreadSetup() {
    AnalyserSetup setup;
    setup.objectName = QStringLiteral("frm06");
    setup.caption = QStringLiteral("價差交易(Spread)");
    setup.title = QStringLiteral("價差交易(Spread)");
    setup.gridRows = 5;
    setup.legCharts = 2;
    setup.sliderLegs = 2;
    setup.memoButtons = AnalyserSetup::MemoButtons::Size;
    // The lambda captures nothing and reads rpt005 when it is called, so the report form need not
    // exist yet when the setup is built.
    setup.reportForm = [] { return static_cast<ReportForm*>(rpt005); };
    setup.profitFormat = QStringLiteral("0.00");
    setup.variants = variants();
    return setup;
}

LegRowsSetup spreadRows() {
    LegRowsSetup rows;
    rows.rows = callPutRows();
    // The item order here and in rds2 is part of the logic: index 0 is bull and 1 bear, index 0 is
    // call and 1 put. chosenRows() and the digits of VariantCode depend on it.
    rows.rds1 = {QStringLiteral("類別"), {QStringLiteral("看多"), QStringLiteral("看空")}, 2};
    rows.rds2 = {QStringLiteral("選擇權類型"), {QStringLiteral("買權(Call)"), QStringLiteral("賣權(Put)")}, 2};
    // The pair's first picker, then each pick hands over to the other leg.
    rows.chain = LegRowsSetup::PickChain::Pair;
    return rows;
}

const char* const kBullLine =
    "在標的物行情看漲(Bullish),而漲幅不會很大,且無法掌握標的物價格波動性(Volatility)情形下,可用此投資策略!";
const char* const kBearLine =
    "在標的物行情看跌(Bear),而跌幅不會很大,且無法掌握標的物價格波動性(Volatility)情形下,可用此投資策略!";

const char* const kBullPutParagraph =
    "看多賣權價差與看多買權價差的使用時機相同，都是用於對後市看漲但漲幅有限的情況之下。那麼也許有人會問，"
    "那到底這兩種同樣是看多的價差交易有什麼地方不同？其實它們的不同處在於現金流量的先後順序。"
    "以賣權來操作看多價差交易可以先賺取權利金的收入，如果標的物價格一直在於賣出賣權的履約價之上，"
    "其這個起始權利金貸差(淨收入)可以一直放在銀行中不會減少，但是如果標的物價格低於賣出賣權的履約價，"
    "其先收到的起始權利金貸差就要開始被扣減。所以看多賣權價差交易是先收錢，如果預期走勢錯誤，"
    "再慢慢的從這筆收入款項扣除損失；相反的，看多買權價差是先付款(起始權利金淨支出)，如果預料的走勢正確，"
    "則會慢慢的賺入利益所得。";
const char* const kBearPutParagraph =
    "看空賣權價差與看空買權價差一樣，都是用於對標的物價格的後市看跌，但跌幅不會很大時。"
    "而其不同處在於看空買權價差可以先收取到權利金的收入，因為它的組合方式為買入較高價之買權與賣出較低價之買權，"
    "在選擇權定價理論中，我們曾介紹過較低履約價的買權其價格較高，所以起始權利金價差為淨收入；"
    "看空賣權價差的起始權利金為淨支出，因為它的組合方式為買入較高價之賣權與賣出較低價之賣權，"
    "由於較高履約價的賣權其價格會較高，所以起始權利金價差為淨支出。但也許會有人問，人都是喜歡先收錢，"
    "即然看空買權價差可以先收到錢，那麼怎麼會有人那麼笨要以「賣權」來操作看空價差交易？"
    "其實操作賣權價差的人是聰明絕頂的，因為他會擔心賣出的部位會被提早執行(美式選擇權)，"
    "如果他賣出的部位被提早執行，其整個看空價差部位就會被破壞。";

// The option type's index, then the view's: rows bought and sold, the marked row of the higher strike.
// The closing lines start with the market view.
std::vector<Variant> variants() {
    return {
        {.code = "00",
         .chartCodes = {"01", "02", "0600"},
         .reportWord = "看多買權",
         .lead = {"Bull Call Spread", "此為看多買權價差交易"},
         .closing =
             {kBullLine,
              "看多價差交易即買進一個較低價買權，同時賣出一個較高價買權，兩個買權除了履約價格不同外，其他條件都相同， "
              "這種部位稱為Call的多頭價差交易(Bull Call Spread) "
              "。一般而言，操作看多買權價差交易時，都是以價外買權來操作，即買進一較低價外買權，同時再賣出一更價外之買"
              "權"},
         .rows = {1, 2},
         .markedRow = 2},
        {.code = "01",
         .chartCodes = {"01", "02", "0601"},
         .reportWord = "看空買權",
         .lead = {"Bear Call Spread", "此為看空買權價差"},
         .closing = {kBearLine,
                     "看空價差交易即賣出－個較低履約價買權， 同時再買進一個較高履約價的買權， "
                     "兩個買權除了履約價格不同外，其他條件都相同，這種部位稱為Call的空頭價差交易(Bear Call Spread) 。"},
         .rows = {1, 2},
         .markedRow = 1},
        {.code = "10",
         .chartCodes = {"03", "04", "0610"},
         .reportWord = "看多賣權",
         .lead = {"Bull Put Spread", "此為看多賣權價差交易"},
         .closing = {kBullLine, "看多賣權價差交易為買進履約價格較低的Put，同時賣出履約價格較高的Put,",
                     kBullPutParagraph},
         .rows = {3, 4},
         .markedRow = 4},
        {.code = "11",
         .chartCodes = {"03", "04", "0611"},
         .reportWord = "看空賣權",
         .lead = {"Bear Put Spread", "此為看空賣權價差交易"},
         .closing =
             {kBearLine,
              "看空賣權價差交易即賣出－個較低履約價賣權，同時再買進一個較高履約價的賣權，兩個賣權除了履約價格不同外，"
              "其他條件都相同，這種部位稱為Put的空頭價差交易(Bear Put Spread) 。",
              kBearPutParagraph},
         .rows = {3, 4},
         .markedRow = 3},
    };
}

} // namespace

Tfrm06::Tfrm06(QWidget* owner) : LegRowsAnalyser(spreadSetup(), spreadRows(), owner) {}

// Strikes and premiums typed for calls mean nothing for puts, so all rows are emptied before the
// variant is set up. The base class's rds1Click() also ends here, so changing the view empties
// them too.
void Tfrm06::rds2Click() {
    ClearLegInputs();
    SetupVariant();
}

// The option type alone decides the rows: calls give 1 and 2, puts 3 and 4. The view is still
// checked, because the callers go on to use it. On false both outputs keep the values they had.
bool Tfrm06::chosenRows(int& bought, int& sold) const {
    const int type = rds2->ItemIndex();
    const int view = rds1->ItemIndex();
    if (type < 0 || type > 1 || view < 0 || view > 1)
        return false;
    bought = type == 0 ? 1 : 3;
    sold = bought + 1;
    return true;
}

void Tfrm06::SetupVariant() {
    // The old mark is wiped before the early return, so a yellow row does not outlive its variant.
    for (int n = 1; n <= 4; ++n)
        SetRowColour(n, kWhite);
    int bought = 0, sold = 0;
    if (!chosenRows(bought, sold))
        return;
    // Type first, then view: a bear put is "1" + "1" = "11", a bear call "0" + "1" = "01". The
    // code must be set before CurrentVariant() is asked for the matching entry. Its result is
    // dereferenced unchecked, which relies on chosenRows() admitting just the four codes that
    // variants() lists.
    VariantCode = QString::number(rds2->ItemIndex()) + QString::number(rds1->ItemIndex());
    const Variant& variant = *CurrentVariant();
    UseRows(variant.rows);
    EnableOnlyPicker(bought);
    setChartTitles(variant.chartCodes, false);
    // Comes last so that the yellow of the higher strike's row is laid over the colours set before
    // it.
    SetRowColour(variant.markedRow, kYellow);
}

QString Tfrm06::ValidateInputs() {
    return ValidateRows(QStringLiteral("選擇權欄框未選擇!"));
}

// Finds the rule for VariantCode and compares the two strikes. For "00", buying at 110 and selling
// at 100 gives lower = 110 > higher = 100, so the message appears, the focus goes to row 2 and the
// result is false. A code without a rule passes.
bool Tfrm06::CheckStrikeOrder() {
    // A bull spread buys the lower strike and sells the higher one, a bear spread the other way round;
    // equal strikes pass.
    struct Rule {
        const char* code;
        int lowerRow;
        int higherRow;
        const char* message;
        // In each rule this is the row whose strike has to be the higher one.
        int focusRow;
    };
    static const Rule rules[] = {
        {"00", 1, 2, "賣買權執行價需較高!", 2},
        {"01", 2, 1, "買買權執行價需較高!", 1},
        {"10", 3, 4, "賣賣權執行價需較高!", 4},
        {"11", 4, 3, "買賣權執行價需較高!", 3},
    };
    for (const Rule& rule : rules) {
        if (VariantCode != QLatin1String(rule.code))
            continue;
        const double lower = trimmedValue(RowStrike(rule.lowerRow));
        const double higher = trimmedValue(RowStrike(rule.higherRow));
        if (lower > higher) {
            ShowMessage(QString::fromUtf8(rule.message));
            RowStrike(rule.focusRow)->setFocus();
            return false;
        }
        return true;
    }
    return true;
}

void Tfrm06::CalcKeyFigures() {
    int bought = 0, sold = 0;
    if (!chosenRows(bought, sold))
        return;
    const Leg b = RowLeg(bought);
    const Leg s = RowLeg(sold);
    const bool bull = rds1->ItemIndex() == 0;
    // The strike rule makes the bought strike the lower one in a bull spread, the sold one in a bear spread.
    KeyPrice1 = bull ? b.strike : s.strike;
    KeyPrice2 = bull ? s.strike : b.strike;
    // Each leg's profit is weighted by its own quantity. Buying one call at 100 for 5 and selling
    // one at 110 for 2 gives -5 + 2 = -3 at 100 and 5 + 2 = 7 at 110.
    KeyValue1 = b.quantity * legProfitAt(b, KeyPrice1) + s.quantity * legProfitAt(s, KeyPrice1);
    KeyValue2 = b.quantity * legProfitAt(b, KeyPrice2) + s.quantity * legProfitAt(s, KeyPrice2);
    BreakEvens = breakEvens({b, s});
    // NaN stands for "no break-even", so that it cannot be mistaken for a price of 0.
    BreakEven = BreakEvens.empty() ? std::numeric_limits<double>::quiet_NaN() : BreakEvens.front().price;
}

// Takes the pair from the ticked check boxes, not from the radio groups; calls win if both pairs
// are ticked. With neither pair complete the legs stay empty, though the key points are still
// filled in from the last CalcKeyFigures().
Position Tfrm06::CurrentPosition() {
    const bool calls = chk1->isChecked() && chk2->isChecked();
    Position position;
    if (calls || (chk3->isChecked() && chk4->isChecked())) {
        const Leg b = RowLeg(calls ? 1 : 3);
        const Leg s = RowLeg(calls ? 2 : 4);
        position.legs = {b, s};
        // Ordered by size, so the range runs from the lower strike to the higher one for bull and
        // bear alike.
        position.anchor = std::min(b.strike, s.strike);
        position.upper = std::max(b.strike, s.strike);
    }
    position.keyPoints = {KeyPoint{KeyPrice1, KeyValue1}, KeyPoint{KeyPrice2, KeyValue2}};
    return position;
}

void Tfrm06::ShowPositionLines() {
    Memo1->clear();
    WriteRowLines();
}

void Tfrm06::ShowFigureLines() {
    int bought = 0, sold = 0;
    if (!chosenRows(bought, sold))
        return;
    // The last digit of VariantCode is the view, and 0 means bull.
    const bool bull = VariantCode.endsWith(QLatin1Char('0'));
    for (const QString& line : figurelines::verticalSpread({RowLeg(bought), RowLeg(sold)}, KeyPrice1, KeyPrice2, bull))
        Memo1->appendPlainText(line);
}

// ---- Picking ----

void Tfrm06::SetPickerCondition(int leg) {
    // The second leg of the pair is picked above (bull) or below (bear) the strike of the first pick.
    struct Condition {
        const char* code;
        int firstLeg;
        int secondCondition;
    };
    static const Condition conditions[] = {
        {"00", 1, picking::Above},
        {"01", 1, picking::Below},
        {"10", 3, picking::Above},
        {"11", 3, picking::Below},
    };
    for (const Condition& c : conditions) {
        if (VariantCode != QLatin1String(c.code))
            continue;
        // The pair's first leg may have any strike; the leg after it is bound to one side. Under
        // "10", row 3 is free and row 4 is picked above it. A leg outside the pair leaves the
        // shared condition as it was.
        if (leg == c.firstLeg)
            fm098->StrikeCondition = picking::AnyStrike;
        else if (leg == c.firstLeg + 1)
            fm098->StrikeCondition = c.secondCondition;
    }
}

picking::Request Tfrm06::PickRequest(int row) {
    // Must come first: it writes the condition into fm098, from where the request copies it below.
    SetPickerCondition(row);
    picking::Request request;
    request.strikeCondition = fm098->StrikeCondition;
    request.optionType = row <= 2 ? QStringLiteral("C") : QStringLiteral("P");
    request.typeText = picking::TypeText::Words;
    request.tail = picking::Tail::SpacedLabel;
    request.nextLeg = picking::NextLeg::OptionDateStrike;
    return request;
}
