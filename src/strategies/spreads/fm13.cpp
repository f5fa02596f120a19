/*
 * Sets up the four-leg condor window and supplies the parts that differ from other spreads.
 * condorDesign describes the layout, the slider's steps, the picker rules and the four variants,
 * and the constructor hands it to SpreadAnalyser. After that the overrides work from the legs and
 * the typed rows: KeysOf finds the inner strikes, ShowPositionLines starts the memo text afresh
 * and ShowFigureLines adds the explanation.
 */
#include "strategies/spreads/fm13.h"

#include "reports/frpt013.h"
#include "strategies/model/figurelines.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace analyser;

namespace {

const LegKind LC = LegKind::LongCall, WC = LegKind::ShortCall, LP = LegKind::LongPut, WP = LegKind::ShortPut;

std::vector<Variant> variants() {
    // The codes in each list follow the leg kinds in strike order: 01 long call, 02 short call, 03
    // long put, 04 short put. The last one is the position's own, 13 plus the variant code, so a
    // changed leg kind needs its code changed too.
    return {
        sameTypeVariant("00", {"01", "02", "02", "01", "1300"}, "正向買權禿形價差", {LC, WC, WC, LC},
                        "正向買權禿形價差交易是由四個選擇權購成，其購成方式為買進一單位履約價格最低的Call，"
                        "賣出一單位履約價格較高的Call，賣出一單位履約價格更高的Call同時再買進1單位履約價格最高的Call。"
                        "所以禿形價差交易也可以視為兩個價差交易的結合： Call多頭價差易與Call空頭價差交易,"
                        "正向禿形價差交易到期時的損益圖形與賣出跨式(Write Straddle)和賣出鞍形(Write Strangle)相仿，"
                        "其適用時機都是預估標的物價格未來會橫向盤整。"),
        sameTypeVariant("01", {"03", "04", "04", "03", "1301"}, "正向賣權禿形價差", {LP, WP, WP, LP},
                        "正向賣權禿形價差交易是由四個選擇權購成，其購成方式為買進一單位履約價格最低的Put，"
                        "賣出一單位履約價格較高的Put，賣出一單位履約價格更高的Put同時再買進1單位履約價格最高的Put。"
                        "適用時機是在預估標的物價格未來會橫向盤整。"),
        sameTypeVariant("10", {"02", "01", "01", "02", "1310"}, "逆向買權禿形價差", {WC, LC, LC, WC},
                        "逆向買權禿形價差的形狀如同一隻在飛翔的兀鷹，其操作方式為賣出一單位履約價格最低的Call，"
                        "同時買進一單位履約價格較高的Call，再買進一單位履約價格更高的Call，"
                        "最後再賣出一單位履約價格最高的Call。其適用時機是在預估標的物價格即將大漲或大跌。"
                        "逆向禿形價差交易與賣出蝶式價差交易更為相似，兩者均是買二單位的買權和賣二單位的賣權所組成，"
                        "只不過禿形價差交易的履約價格有四種，而蝶式價差交易的履約價格為三種。"),
        sameTypeVariant("11", {"04", "03", "03", "04", "1311"}, "逆向賣權禿形價差", {WP, LP, LP, WP},
                        "逆向賣權禿形價差的形狀如同一隻在飛翔的兀鷹，其操作方式為賣出一單位履約價格最低的Put，"
                        "同時買進一單位履約價格較高的Put，再買進一單位履約價格更高的Put，"
                        "最後再賣出一單位履約價格最高的Put。其適用時機都是預估標的物價格即將大漲或大跌。"),
    };
}

SpreadDesign condorDesign() {
    // Four quantities of one, one for each leg.
    SpreadDesign d = sameTypeSpreadDesign(QStringList(4, QStringLiteral("1")));
    AnalyserSetup& s = d.setup;
    s.objectName = QStringLiteral("frm013");
    s.caption = QStringLiteral("禿形價差交易");
    s.title = QStringLiteral("禿型價差交易");
    s.memoButtons = AnalyserSetup::MemoButtons::ShowHide;
    s.memoHidden = true;
    s.memoBesideSliderBox = true;
    s.memoReadOnly = false;
    // The lambda reads rpt013 when it is called, not while the design is built, so a report form
    // assigned later is still found.
    s.reportForm = [] { return static_cast<ReportForm*>(rpt013); };
    s.sliderQuantityFormat = QStringLiteral("0.00");
    // The price slider checks the inputs for blanks first and takes the strikes in any order.
    s.sliderSteps = {Step::Validate, Step::ReadInterval, Step::ReadInputs,  Step::ClearCharts, Step::KeyFigures,
                     Step::Ladder,   Step::DrawLines,    Step::CursorLines, Step::SliderValues};
    s.variants = variants();
    d.rows.pickerAtOpening = 1;
    // The second leg compares with the strike the last pick left (normally the first leg's).
    d.pickRules = {{picking::AnyStrike, 0}, {picking::Above, -1}, {picking::Above, 2}, {picking::Above, 3}};
    d.pickLine = picking::Line::Full;
    d.normalCharts = {{150, 80}, {150, 80}, {150, 80}, {150, 80}, {180, 80}};
    // Enlarged, the position chart stands beside two rows of leg charts: at least as wide as one of them.
    d.enlargedCharts = {{300, 120}, {300, 120}, {300, 120}, {300, 120}, {300, 150}};
    return d;
}

} // namespace

// While the base constructor runs, the overrides below cannot be reached yet, so what it needs
// from this class has to be in the design.
Tfrm013::Tfrm013(QWidget* owner) : SpreadAnalyser(condorDesign(), owner) {}

SpreadKeys Tfrm013::KeysOf(const std::vector<Leg>& legs) const {
    // The flat stretch between the inner strikes.
    if (legs.size() < 4)
        return {};
    // Strikes 90, 100, 110 and 120 give the key prices 100 and 110 with 105 between them.
    return {{legs[1].strike, legs[2].strike}, (legs[1].strike + legs[2].strike) / 2};
}

// Clearing comes first and drops whatever the memo held, so lines meant to stay must be added
// after this call.
void Tfrm013::ShowPositionLines() {
    Memo1->clear();
    AddLine(QStringLiteral("您目前的操作部位為:"));
    // Rows count from 1. The texts are shown as typed apart from outer blanks, with no number
    // formatting.
    for (int n = 1; n <= 4; ++n)
        AddLine(RowWord(n) + QStringLiteral(",數量為:") + RowNum(n)->text().trimmed() +
                QStringLiteral("單位,執行價格在") + RowStrike(n)->text().trimmed() + QStringLiteral(",權利金每單位為") +
                RowPremium(n)->text().trimmed());
}

void Tfrm013::ShowFigureLines() {
    // The first digit of the code is the direction: "01" is a forward put condor, "10" a reverse
    // call condor.
    const bool forward = VariantCode.startsWith(QLatin1Char('0'));
    AddLines(figurelines::condor(UsedLegs(), forward, KeyPrice1, KeyPrice2, NetPremium));
}
