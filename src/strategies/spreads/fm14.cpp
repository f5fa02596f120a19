/*
 * Handles two-leg spreads with unequal quantities, in calls or puts, as ratio spreads or
 * back-spreads. The two radio groups choose a variant, whose row list names the bought row first
 * and the sold row second; the input checks and the picker rules rely on that order. Whether the
 * bought strike must be the lower one follows from comparing calls() with backSpread(), both in
 * the strike check and in the picker filter. The picker's filter and the last pick travel through
 * the shared fm098, so SetupVariant empties the pick fields before a new pair is entered.
 */
#include "strategies/spreads/fm14.h"

#include "engine/fm99.h"
#include "platform/ui/radiogroup.h"
#include "reports/frpt005.h"
#include "session/fm98.h"
#include "strategies/breakeven.h"
#include "strategies/figurelines.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

using namespace analyser;

namespace {

// Closing text shared by the two back-spread variants, 1401 and 1411.
const char* const kPremiumRisk = "在建立部位開始時，起始權利金價差最好為正值，如果無法避免也不要偏離太多，"
                                 "因為如果起始權利金為正值，對投資人而言等於是操作一個免費的投資，"
                                 "但如果起始權利金價差為負，則投資人必須承擔利金損失。";

std::vector<Variant> variants() {
    // Builds a variant from its row numbers: a first row of 1 means calls, otherwise puts. Chart
    // codes and leg kinds follow from that, with the long leg first to match the bought row in
    // rows[0].
    auto variant = [](const char* code, std::vector<int> rows, const char* title, QStringList description) {
        const bool calls = rows.front() == 1;
        Variant v;
        v.code = QString::fromLatin1(code);
        v.chartCodes = calls ? QStringList{"01", "02", v.code} : QStringList{"03", "04", v.code};
        v.reportWord = Tfrm99::StrategyName(v.code);
        v.lead = {QString::fromUtf8(title)};
        v.legs = calls ? std::vector<LegKind>{LegKind::LongCall, LegKind::ShortCall}
                       : std::vector<LegKind>{LegKind::LongPut, LegKind::ShortPut};
        // rows is moved away here, so it must not be read below; calls was taken from it earlier.
        v.rows = std::move(rows);
        v.closing = std::move(description);
        return v;
    };
    return {
        variant("1400", {1, 2}, "此為買權正比率價差交易",
                {QStringLiteral("此交易策略為買進履約價格較低的call，") +
                     QStringLiteral("同時銷售履約價格較高且數量較多的call。"
                                    "預期標的物價格波動性趨緩,價格微幅小漲且在空頭Call履約價格附近作整理。"),
                 QStringLiteral("比率價差交易為買進與銷售不同數量的選擇權，而選擇權的標的物、類別(Call或Put )"
                                "與到期月份相同。相較於前面所述的跨型與鞍型，是採用不同型態而數量相同的選擇權，"
                                "而比率價差交易採用相同型態而數量不同的選擇權。")}),
        variant("1401", {1, 2}, "此為買權逆比率價差交易",
                {QStringLiteral("此交易策略為風險有限而獲利無限的一種交易部位。"
                                "交易方式為銷售履約價格較低的call同時買進履約價格較高而數量較多的call。"
                                "此種部位適用於預期標的物價格會大漲且價格波動率會上升的時候。") +
                 QString::fromUtf8(kPremiumRisk)}),
        variant("1410", {3, 4}, "此為賣權正比率價差交易",
                {QStringLiteral("此交易策略為買進一單位較高履約價格的put，銷售數單位較低履約價格的put。") +
                     QStringLiteral("put比率價差交易適用於標的物價格波動性趨緩,"
                                    "價格微幅小跌且在空頭Put履約價格附近作整理。"),
                 QStringLiteral("Put 比率價差交易為買進一單位較高履約價格的Put，"
                                "同時銷售數單位較低履約價格的Put。")}),
        variant("1411", {3, 4}, "此為賣權逆比率價差交易",
                {QStringLiteral("Put 比率價差交易為銷售履約價格較高的put，同時買進數量較多而履約價格較低的put。"
                                "這個策略適用於價格波動由低轉高而標的物價格下跌時。"
                                "採用此策略時，必須設定好最有效的比率，挑選行情波動程度較大的交易對象。") +
                 QString::fromUtf8(kPremiumRisk)}),
    };
}

SpreadDesign ratioDesign() {
    SpreadDesign d;
    AnalyserSetup& s = d.setup;
    s.objectName = QStringLiteral("frm014");
    s.caption = QStringLiteral("比率價差交易");
    s.title = QStringLiteral("比率價差交易");
    s.gridRows = 5;
    s.legCharts = 2;
    s.axisTitles = true;
    s.sliderBoxName = QStringLiteral("GroupBox2");
    s.sliderLegs = 2;
    s.memoButtons = AnalyserSetup::MemoButtons::Size;
    s.memoReadOnly = false;
    s.premiumFormat = QStringLiteral("0.00");
    s.reportButtonName = QStringLiteral("btnPRT");
    // The report form is looked up at call time, so rpt005 may be assigned after the design is
    // built.
    s.reportForm = [] { return static_cast<ReportForm*>(rpt005); };
    s.variants = variants();

    LegRowsSetup& r = d.rows;
    r.rows = callPutRows();
    r.rds1 = {QStringLiteral("類別"), {QStringLiteral("買式"), QStringLiteral("賣式")}, 1};
    r.rds2 = {QStringLiteral("型別"), {QStringLiteral("正向"), QStringLiteral("逆向")}, 1};
    r.chain = LegRowsSetup::PickChain::Pair;
    r.pickerAtOpening = 0;
    r.defaultVariantAtActivation = false;

    d.rds1Message = QStringLiteral("類別欄框未選擇!");
    d.rds2Message = QStringLiteral("型別欄框未選擇!");
    return d;
}

} // namespace

Tfrm014::Tfrm014(QWidget* owner) : SpreadAnalyser(ratioDesign(), owner) {}

// Inputs and pick fields are cleared before the choice is tested, so an incomplete choice also
// leaves empty rows.
void Tfrm014::SetupVariant() {
    ClearLegInputs();
    picking::ClearPickFields();
    if (rds1->ItemIndex() < 0 || rds2->ItemIndex() < 0)
        return;
    // The first group's index 1 and the second's 0 give "1410", the put ratio spread. Two items in
    // each group allow just the four codes that variants() lists, which is why the variant is
    // dereferenced next without a test.
    VariantCode = QStringLiteral("14") + QString::number(rds1->ItemIndex()) + QString::number(rds2->ItemIndex());
    const Variant& variant = *CurrentVariant();
    const int bought = variant.rows[0], sold = variant.rows[1];
    UseRows(variant.rows);
    // The bought leg is picked first, because the sold leg's picker filters against the strike it
    // leaves.
    EnableOnlyPicker(bought);
    // A ratio spread sells twice what it buys, a back-spread buys twice what it sells.
    RowNum(bought)->setText(backSpread() ? QStringLiteral("2") : QStringLiteral("1"));
    RowNum(sold)->setText(backSpread() ? QStringLiteral("1") : QStringLiteral("2"));
    // The row of the higher strike.
    SetRowColour(calls() == backSpread() ? bought : sold, kYellow);
}

// Returns false after telling the user and moving the focus; without a variant there is no order
// to check.
bool Tfrm014::CheckStrikeOrder() {
    const Variant* variant = CurrentVariant();
    if (!variant)
        return true;
    const int bought = variant->rows[0], sold = variant->rows[1];
    const double boughtStrike = trimmedValue(RowStrike(bought));
    const double soldStrike = trimmedValue(RowStrike(sold));
    // The bought strike is the lower one in the call ratio spread and the put back-spread.
    const bool boughtLower = calls() != backSpread();
    // A call ratio spread bought at 120 and sold at 110 is refused, while 100 and 110 pass. For a
    // put ratio spread it is the other way round. Both comparisons are strict, so equal strikes
    // pass.
    if (boughtLower ? boughtStrike > soldStrike : boughtStrike < soldStrike) {
        ShowMessage(QStringLiteral("買") + (calls() ? QStringLiteral("Call") : QStringLiteral("Put")) +
                    (boughtLower ? QStringLiteral("的執行價需較低!") : QStringLiteral("的執行價需較高!")));
        RowStrike(bought)->setFocus();
        return false;
    }
    return true;
}

bool Tfrm014::PrepareInputs() {
    // Equal quantities make no ratio: the position would be a plain vertical spread.
    const Variant* variant = CurrentVariant();
    if (!variant)
        return true;
    QLineEdit* sold = RowNum(variant->rows[1]);
    // The quantities are compared as numbers, so "2" and "2.0" count as equal.
    if (trimmedValue(RowNum(variant->rows[0])) == trimmedValue(sold)) {
        ShowMessage(QStringLiteral("買進與賣出數量不可相同!"));
        sold->setFocus();
        return false;
    }
    return true;
}

// The search starts from the first leg's strike, not from 0, which would win against every
// positive strike. Without legs the anchor is 0.
double Tfrm014::LadderAnchor(const std::vector<Leg>& legs) const {
    double lowest = legs.empty() ? 0 : legs.front().strike;
    for (const Leg& leg : legs)
        lowest = std::min(lowest, leg.strike);
    return lowest;
}

SpreadKeys Tfrm014::KeysOf(const std::vector<Leg>& legs) const {
    if (legs.size() < 2)
        return {};
    // Relies on the legs coming in the variant's order, bought before sold. A call ratio spread
    // bought at 100 and sold at 110 has keys 100 and 110 and turns at 110; a put back-spread with
    // the same strikes turns at 100.
    const double bought = legs[0].strike, sold = legs[1].strike;
    // The position turns at the strike of the larger quantity: the sold one in a ratio spread, the bought one
    // in a back-spread.
    return {{std::min(bought, sold), std::max(bought, sold)}, backSpread() ? bought : sold};
}

void Tfrm014::ShowPositionLines() {
    Memo1->clear();
    AddLine(QStringLiteral("目前您的操作部位為:"));
    WriteRowLines();
}

// The pivot is worked out from the same legs that are passed on, so text and turning point cannot
// disagree.
void Tfrm014::ShowFigureLines() {
    const std::vector<Leg> legs = UsedLegs();
    AddLines(figurelines::ratioSpread(legs, calls(), backSpread(), KeysOf(legs).pivot));
}

// Tests the quantities as typed, not the variant's name. Calls bought 1 and sold 2 lose one point
// per point above both strikes, which fits a ratio spread; bought 3 and sold 2 they gain there,
// and the result is false.
bool Tfrm014::HasVariantShape() {
    // The paragraphs describe more written than bought in a ratio spread, a loss without limit beyond the
    // strikes (above for calls, below for puts), and more bought than written in a back-spread, a gain without
    // limit there.
    const ExpiryShape shape = expiryShape(UsedLegs());
    if (backSpread())
        return calls() ? shape.gainWithoutLimitAbove() : shape.gainWithoutLimitBelow();
    return calls() ? shape.lossWithoutLimitAbove() : shape.lossWithoutLimitBelow();
}

void Tfrm014::SetPickerCondition(int leg) {
    // The second leg of the pair lies above or below the first leg's strike as the strike rule asks.
    const Variant* variant = CurrentVariant();
    if (!variant)
        return;
    // This must stay the same rule as in CheckStrikeOrder, or the picker would offer strikes that
    // the check then refuses.
    const bool boughtLower = calls() != backSpread();
    if (leg == variant->rows[0])
        fm098->StrikeCondition = picking::AnyStrike;
    else if (leg == variant->rows[1])
        fm098->StrikeCondition = boughtLower ? picking::Above : picking::Below;
}

picking::Request Tfrm014::PickRequest(int row) {
    // Must run first, as the request copies the condition it writes to fm098. A row outside the
    // current variant leaves the earlier condition in place.
    SetPickerCondition(row);
    picking::Request request;
    request.strikeCondition = fm098->StrikeCondition;
    // Rows 1 and 2 hold the calls, 3 and 4 the puts, as in the variants' row lists.
    request.optionType = row <= 2 ? QStringLiteral("C") : QStringLiteral("P");
    request.typeText = picking::TypeText::Words;
    request.line = picking::Line::Full;
    request.tail = picking::Tail::BlankLabel;
    // Keeps the picked strike in fm098->PickStrike, which the second leg's Above or Below is
    // measured against.
    request.nextLeg = picking::NextLeg::OptionDateStrike;
    return request;
}
