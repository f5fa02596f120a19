#include "strategies/spreads/fm12.h"

#include "reports/frpt012.h"
#include "strategies/figurelines.h"

#include <QPlainTextEdit>

using namespace analyser;

namespace {

const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LP = LegKind::LongPut, WP = LegKind::ShortPut;

std::vector<Variant> variants() {
    return {
        sameTypeVariant("00", {"01", "02", "01", "1200"}, "正向買權蝶式價差", {LC, WC, LC},
                        "正向買權蝶式價差交易是由三個選擇權購成，其購成方式為買進一單位履約價格最低的Call，"
                        "賣出二單位中間履約價的Call，同時再買進1單位最高履約價格Call。"
                        "所以正向買權蝶式價差可視為賣式跨型(write straddle) 與買式鞍型(long strangle)的合成。"
                        "我們通常稱賣出二單位中間履約價的Call為主體，而買進最高與最低履約價的部份為兩翼,"
                        "當預期根本資產價格維持穩定, 介於兩平損點間考慮這個策略。"),
        sameTypeVariant("01", {"03", "04", "03", "1201"}, "正向賣權蝶式價差", {LP, WP, LP},
                        "正向賣權蝶式價差交易是由三個選擇權購成，其購成方式為買進一單位履約價格最低的Put，"
                        "賣出二單位中間履約價的Put，同時再買進1單位最高履約價格Put。"
                        "所以正向賣權蝶式價差可視為賣式跨型(write straddle) 與買式鞍型(long strangle)的合成。"
                        "我們通常稱賣出二單位中間履約價的Put為主體，而買進最高與最低履約價的部份為兩翼,"
                        "當預期根本資產價格維持穩定, 介於兩平損點間考慮這個策略。"),
        sameTypeVariant("10", {"02", "01", "02", "1210"}, "逆向買權蝶式價差", {WC, LC, WC},
                        "逆向買權碟式價差交易方式為賣出一單位履約價格最低的Call，然後買進二單位履約價格較高的Call，"
                        "最後再賣出1單位履約價格最高的Call。"
                        "所以逆向買權蝶式價差可視為買式跨型(long straddle) 與賣式鞍型(write strangle)的合成。"
                        "我們通常稱買進二單位中間履約價的Call為主體，而賣出最高與最低履約價的部份為兩翼。"
                        "如果預期行情將向上或向下穿越兩翼，或行情已處於兩翼的外側，可以考慮這個策略。"),
        sameTypeVariant("11", {"04", "03", "04", "1211"}, "逆向賣權蝶式價差", {WP, LP, WP},
                        "逆向賣權碟式價差交易方式為賣出一單位履約價格最低的Put，然後買進二單位履約價格較高的Put，"
                        "最後再賣出1單位履約價格最高的Put。"
                        "所以逆向賣權蝶式價差可視為買式跨型(long straddle) 與賣式鞍型(write strangle)的合成。"
                        "我們通常稱買進二單位中間履約價的Put為主體，而賣出最高與最低履約價的部份為兩翼。"
                        "如果預期行情將向上或向下穿越兩翼，或行情已處於兩翼的外側，可以考慮這個策略。"),
    };
}

SpreadDesign butterflyDesign() {
    SpreadDesign d = sameTypeSpreadDesign({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")});
    AnalyserSetup& s = d.setup;
    s.objectName = QStringLiteral("frm012");
    s.caption = QStringLiteral("蠂式價差買進交易");
    s.title = QStringLiteral("蠂式價差買進交易");
    s.memoButtons = AnalyserSetup::MemoButtons::Size;
    s.reportForm = [] { return static_cast<ReportForm*>(rpt012); };
    // Printing sets the slider's range before the explanation.
    s.reportSteps = {Step::ReadInterval, Step::Validate,   Step::CheckStrikes, Step::ClearCharts,
                     Step::KeyFigures,   Step::Ladder,     Step::DrawLines,    Step::FillGrid,
                     Step::SliderRange,  Step::SliderView, Step::WriteMemo,    Step::Stage};
    s.variants = variants();
    d.rows.pickerAtOpening = 0;
    // Each wing and the body above the strike typed in the row before.
    d.pickRules = {{picking::AnyStrike, 0}, {picking::Above, 1}, {picking::Above, 2}};
    d.pickLine = picking::Line::Short;
    d.normalCharts = {{180, 120}, {180, 120}, {180, 120}, {180, 120}};
    // Enlarged, the position chart stands beside two rows of leg charts, the slider box beside the third: the
    // charts are higher than side by side, and as wide as the room leaves them once the slider box has the
    // width of its figures (hundreds of lots run to seven digits), so that the window fits a screen 1024 wide.
    d.enlargedCharts = {{180, 120}, {180, 120}, {180, 120}, {180, 150}};
    d.enlargedHidesMemo = true;
    return d;
}

} // namespace

Tfrm012::Tfrm012(QWidget* owner) : SpreadAnalyser(butterflyDesign(), owner) {}

SpreadKeys Tfrm012::KeysOf(const std::vector<Leg>& legs) const {
    // The body: the middle strike.
    const double body = legs.size() > 1 ? legs[1].strike : 0;
    return {{body}, body};
}

void Tfrm012::ShowPositionLines() {
    Memo1->clear();
}

void Tfrm012::ShowFigureLines() {
    const bool forward = VariantCode.startsWith(QLatin1Char('0'));
    AddLines(figurelines::butterfly(UsedLegs(), forward, KeyPrice1, NetPremium));
}
