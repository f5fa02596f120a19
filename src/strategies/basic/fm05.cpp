/*
 * Analyses a call and a put that are both bought or both sold, at one strike (straddle) or at two
 * (strangle). Two radio groups choose the variant; SetupVariant joins their indexes into
 * VariantCode, empties the legs and brings up the matching pair of rows. After the inputs pass the
 * blank and strike checks, CalcKeyFigures stores the combined profit at the strikes and the
 * break-evens, and CurrentPosition passes the key points on for drawing. The picking part narrows
 * the quote search through fields of fm098, and these are cleared again when the form closes.
 */
#include "strategies/basic/fm05.h"

#include "platform/text/numtext.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt005.h"
#include "session/fm98.h"
#include "strategies/model/breakeven.h"
#include "strategies/model/figurelines.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace analyser;

namespace {

// Declared ahead because straddleSetup calls it, while its definition needs the texts and the
// Phrase enum that follow.
std::vector<Variant> variants();

AnalyserSetup straddleSetup() {
    AnalyserSetup setup;
    setup.objectName = QStringLiteral("frm05");
    setup.caption = QStringLiteral("跨型(Straddle)/鞍型(Strangle)交易");
    setup.title = QStringLiteral("跨型(Straddle)/鞍型(Strangle)交易");
    setup.gridRows = 5;
    setup.legCharts = 2;
    setup.sliderLegs = 2;
    setup.axisTitles = true;
    setup.memoButtons = AnalyserSetup::MemoButtons::Size;
    setup.reportForm = [] { return static_cast<ReportForm*>(rpt005); };
    setup.profitFormat = QStringLiteral("0.00");
    setup.variants = variants();
    return setup;
}

// The order of the choices is part of the variant code: bought is 0 and sold 1 in rds1, same
// strike is 0 and different strike 1 in rds2. Swapping two captions would pair them with the wrong
// variant.
LegRowsSetup straddleRows() {
    LegRowsSetup rows;
    rows.rows = callPutRows();
    rows.rds1 = {QStringLiteral("類別"), {QStringLiteral("買式"), QStringLiteral("賣式")}, 2};
    rows.rds2 = {QStringLiteral("執行價"), {QStringLiteral("相同"), QStringLiteral("不同")}, 2};
    return rows;
}

const char* const kP1 =
    "1. 預估根本資產的價格將會有大幅度的變化，但並不知將會是大漲或大跌 。例如股票市場傳出某兩家公司即將合併，"
    "但不知是誰吃誰？中央銀行有可能會大幅調整利率，但不知調升或調降？某家大公司即將公佈營盈餘，"
    "但不知是比去年多還是少？這些不確定的因素都很有可能造成股價大幅波動，雖不知其方向，但如果採用此種投資組合，"
    "以能忍受損失權利金 (買Call及買Put的花費)的微小風險來賺取獲利無限的報酬，何樂不為！ ";
const char* const kP2 = "2. 預估股票未來的波動性將會變大，所謂波動性 ( Volatility ) 即為統計學上的變異數， "
                        "亦即歷史股價的變異情形，如果投資人預估此情形會發生，亦可採用 Long Straddle 此種投資方式。";
const char* const kP3 =
    "買進鞍形所需的權利金比買進跨形的權利金少，但相對的損失的機率也相對的比較大；"
    "而至於買進跨形所需的權利金比會比買進鞍形的多，但其損失的機率也相對的較少。所以以對股市變動程度的看法而言，"
    "買進跨形交易的人會比操作買進鞍形交易的人較保守些，"
    "所以買進跨形交易的人寧可多花一點權利金以換取較大的機率來突破上下平損點以獲取利益。";
const char* const kP4 = "二. 價格未來的波動性會減小。操作此種組合的人希望資產價格不要有什麼變動，且價格波動率會下降，"
                        "如此他將能坐?如泰山賺取權利金利益。但如果事與願違， 股價大漲大跌， "
                        "無限的損失風險將在面前揮手迎接他。";
const char* const kP5 = "當投資者認為標的物資產價格近期內將在目前水準盤整，而且預期價格波動率維持不變或下降，"
                        "就可以採用這種策略。雖然前面所介紹過的賣出跨型策略也適用這種條件，但兩者策略之間還是有所差異："
                        "賣出鞍型的損益兩平點拉得比較開，獲利機會就較大，其權利金收入就會比較低；"
                        "而賣出跨型的損益平點之間距較窄小，獲利機會就較小，然而其權利金收入會較高。";

// Phrases of the figure lines, by index.
enum Phrase { OrBelow, Outside };

// Charts: the call leg, the put leg, the position. The closing lines start with the market view.
std::vector<Variant> variants() {
    const QString uncertain = QStringLiteral("在標的物行情不確定(不知上漲或下跌)");
    const QString bigSwings = QStringLiteral("且標的物價格波動性很大情形下可用此投資策略!");
    const QString smallSwings = QStringLiteral(",且標地物價格波動性很小情形下可用此投資策略!");
    const QString twoCases = QStringLiteral("一般投資人，採用此策略會基於二種情況：");
    // The first digit of a code is the index of rds1, the second that of rds2. Bought variants use
    // row 1 for the call and row 3 for the put, sold ones rows 2 and 4; CheckStrikeOrder and
    // PickRequest rely on this numbering.
    return {
        {.code = "00",
         .chartCodes = {"01", "03", "02A"},
         .reportWord = "買式跨型",
         .lead = {"Long Straddle at the same price", "此為買式跨型策略"},
         .closing = {uncertain, bigSwings, twoCases, kP1, kP2},
         .phrases = {"或現貨價格小於", "部位開始獲利"},
         .rows = {1, 3}},
        {.code = "01",
         .chartCodes = {"01", "03", "02B"},
         .reportWord = "買式鞍型",
         .lead = {"Long Straddle at the different price", "此為買式鞍型策略"},
         .closing = {uncertain, bigSwings, "買進鞍形為同時買進履約價不同的買權與賣權", kP3},
         .phrases = {",或現貨價格小於", "部位開始獲利"},
         .rows = {1, 3}},
        {.code = "10",
         .chartCodes = {"02", "04", "12A"},
         .reportWord = "賣式跨型",
         .lead = {"Short Straddle at the same price", "此為賣式跨型策略"},
         .closing = {uncertain, smallSwings, twoCases, "1.根本資產的價格在未來不會有什麼巨大的波動。", kP4},
         .phrases = {",或現貨價格小於", "部位開始損失"},
         .rows = {2, 4}},
        {.code = "11",
         .chartCodes = {"02", "04", "12B"},
         .reportWord = "賣式鞍型",
         .lead = {"Short Strangle at the different price", "此為賣式鞍型策略"},
         .closing = {uncertain, smallSwings, "操作方式為同時賣出兩履約價不同的Call 與Put。", kP5},
         .phrases = {",或現貨價格小於", "部位開始損失"},
         .rows = {2, 4}},
    };
}

} // namespace

Tfrm05::Tfrm05(QWidget* owner) : LegRowsAnalyser(straddleSetup(), straddleRows(), owner) {}

// With no choice made the index is -1, and both this and strangle return false, which reads as a
// sold straddle. The answers mean something once SetupVariant has found both groups chosen.
bool Tfrm05::bought() const {
    return rds1->ItemIndex() == 0;
}

bool Tfrm05::strangle() const {
    return rds2->ItemIndex() == 1;
}

void Tfrm05::SetupVariant() {
    // Until both groups have a choice, the variant and the rows stay as they are.
    if (rds1->ItemIndex() < 0 || rds2->ItemIndex() < 0)
        return;
    // Sold with the same strike gives 1 and 0, hence "10"; the result must be one of the codes in
    // variants().
    VariantCode = QString::number(rds1->ItemIndex()) + QString::number(rds2->ItemIndex());
    // Every change of variant starts with empty legs.
    ClearLegInputs();
    UseRows({callRow(), putRow()});
}

QString Tfrm05::ValidateInputs() {
    return ValidateRows(QStringLiteral("執行價欄框未選擇!"));
}

// Looks up the rule for the current code and compares the strikes of its two rows. On a mismatch
// it shows the message, puts the focus on the call's strike and returns false.
bool Tfrm05::CheckStrikeOrder() {
    // Strikes compare as typed: "100" and "100.0" are two different strikes.
    struct Rule {
        const char* code;
        int callRow;
        bool sameStrike;
    };
    static const Rule rules[] = {{"00", 1, true}, {"01", 1, false}, {"10", 2, true}, {"11", 2, false}};
    for (const Rule& rule : rules) {
        if (VariantCode != QLatin1String(rule.code))
            continue;
        // The put sits two rows below its call: row 3 for row 1, row 4 for row 2.
        const bool same = RowStrike(rule.callRow)->text().trimmed() == RowStrike(rule.callRow + 2)->text().trimmed();
        if (same == rule.sameStrike)
            return true;
        ShowMessage(rule.sameStrike ? QStringLiteral("執行價需相同!") : QStringLiteral("執行價需不同!"));
        RowStrike(rule.callRow)->setFocus();
        return false;
    }
    return true;
}

// For a bought strangle with a call at 110 for 3 and a put at 90 for 2, one unit each, the profit
// is -5 at both strikes and the break-evens are 85 and 115.
void Tfrm05::CalcKeyFigures() {
    const Leg call = RowLeg(callRow());
    const Leg put = RowLeg(putRow());
    const std::vector<Leg> legs{call, put};
    auto profitAt = [&](double price) {
        return call.quantity * legProfitAt(call, price) + put.quantity * legProfitAt(put, price);
    };
    KeyPrice1 = call.strike;
    KeyValue1 = profitAt(KeyPrice1);
    // A straddle has one strike, so the second pair is not set and may hold values of an earlier
    // strangle; readers must ask strangle() first, as CurrentPosition does.
    if (strangle()) {
        KeyPrice2 = put.strike;
        KeyValue2 = profitAt(KeyPrice2);
    }

    // Bought legs make a valley and sold legs a ridge: at most one break-even on each side of it.
    const std::vector<analyser::BreakEven> found = breakEvens(legs);
    HasLowerBreakEven = HasUpperBreakEven = false;
    // The first entry becomes the lower and the last the upper break-even, so the list has to be
    // in ascending order of price.
    if (found.size() >= 2) {
        HasLowerBreakEven = HasUpperBreakEven = true;
        LowerBreakEven = found.front().price;
        UpperBreakEven = found.back().price;
    } else if (found.size() == 1) {
        // One crossing can lie on either side, and its direction tells which. Above a valley the
        // profit rises through zero and above a ridge it falls, so the sign is turned for sold
        // legs. A bought straddle at 100 with premiums 60 and 50 has its upper break-even at 210,
        // while the lower one would be -10 and does not exist. Direction 0 sets both sides to the
        // same price.
        const int direction = found.front().direction() * (bought() ? 1 : -1);
        HasLowerBreakEven = direction <= 0;
        HasUpperBreakEven = direction >= 0;
        LowerBreakEven = UpperBreakEven = found.front().price;
    }
}

Position Tfrm05::CurrentPosition() {
    const Leg call = RowLeg(callRow());
    const Leg put = RowLeg(putRow());
    Position position;
    position.legs = {call, put};
    // A strangle's call may have the lower or the higher strike, so the bounds are sorted here
    // instead of being taken from call and put.
    position.anchor = std::min(call.strike, put.strike);
    position.upper = std::max(call.strike, put.strike);
    position.keyPoints.push_back(KeyPoint{KeyPrice1, KeyValue1});
    if (strangle())
        position.keyPoints.push_back(KeyPoint{KeyPrice2, KeyValue2});
    return position;
}

void Tfrm05::ShowPositionLines() {
    // The memo is emptied here and the figure lines are appended, so this has to come before
    // ShowFigureLines.
    Memo1->clear();
    Memo1->appendPlainText(QStringLiteral("您的投資組合為"));
    WriteRowLines();
}

void Tfrm05::ShowFigureLines() {
    const Variant& variant = *CurrentVariant();
    const Leg call = RowLeg(callRow());
    const Leg put = RowLeg(putRow());
    // The braces pass the phrases in the order "or below", then "outside".
    for (const QString& line : figurelines::straddle({call, put}, call.strike, put.strike, bought(),
                                                     {variant.phrases[OrBelow], variant.phrases[Outside]}))
        Memo1->appendPlainText(line);
}

// ---- Picking ----

void Tfrm05::SetPickerCondition() {
    // A straddle's second leg is picked at the strike of the first pick, once a strike is in a row.
    if (strangle()) {
        fm098->StrikeCondition = picking::AnyStrike;
        return;
    }
    // One filled strike in either row is enough: with 100 in the call row, the search for the put
    // is limited to an equal strike. Two empty rows leave the search open.
    const bool typed =
        !RowStrike(callRow())->text().trimmed().isEmpty() || !RowStrike(putRow())->text().trimmed().isEmpty();
    fm098->StrikeCondition = typed ? picking::Equal : picking::AnyStrike;
}

// Rows 1 and 2 are calls, 3 and 4 puts. SetPickerCondition writes its result into fm098, so it
// must run before the condition is copied into the request. For a straddle the next leg also takes
// over the strike, not just the option and date.
picking::Request Tfrm05::PickRequest(int row) {
    picking::Request request;
    request.optionType = row <= 2 ? QStringLiteral("C") : QStringLiteral("P");
    fm098->PickOptType = request.optionType;
    SetPickerCondition();
    request.strikeCondition = fm098->StrikeCondition;
    request.typeText = picking::TypeText::Words;
    request.tail = picking::Tail::PriceOnly;
    request.nextLeg = strangle() ? picking::NextLeg::OptionDate : picking::NextLeg::OptionDateStrike;
    return request;
}

// ---- Closing ----

void Tfrm05::FormClose() {
    picking::ClearPickFields();
}

// Closing the window of a QDialog can go on to reject and so to done, which means FormClose may
// run twice for one closing and must stay repeatable.
void Tfrm05::closeEvent(QCloseEvent* event) {
    FormClose();
    LegRowsAnalyser::closeEvent(event);
}

// Accepting or rejecting the dialog ends here, so the pick fields are cleared on this path as
// well.
void Tfrm05::done(int result) {
    FormClose();
    LegRowsAnalyser::done(result);
}
