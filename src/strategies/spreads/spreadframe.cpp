#include "strategies/spreads/spreadframe.h"

#include "platform/ui/radiogroup.h"
#include "session/fm98.h"
#include "strategies/spreads/spreadfigures.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

using namespace analyser;

namespace {

// The height of the charts side by side, at the most.
constexpr int kNormalChartTallest = 200;

// The words of the four option legs: in the blank messages and position lines, and in the grid's row labels
// of the combo-box windows (with lower-case "call" and "put").
struct LegWords {
    const char* name;
    const char* gridWord;
};

const LegWords* wordsOf(LegKind kind) {
    static const LegWords words[] = {
        {"買買權", "買call"}, {"賣買權", "賣call"}, {"買賣權", "買put"}, {"賣賣權", "賣put"}};
    return isOption(kind) ? &words[int(kind)] : nullptr;
}

QString gridWord(LegKind kind) {
    const LegWords* words = wordsOf(kind);
    return words ? QString::fromUtf8(words->gridWord) : QString();
}

} // namespace

QString legName(LegKind kind) {
    const LegWords* words = wordsOf(kind);
    return words ? QString::fromUtf8(words->name) : QString();
}

SpreadDesign sameTypeSpreadDesign(const QStringList& defaultQuantities) {
    SpreadDesign d;
    AnalyserSetup& s = d.setup;
    // On the title strip's blue; white text, as the strip's own, reads where black would not.
    s.quoteLineStyle = QStringLiteral("background: blue; color: white;");
    s.quoteLineOverTitle = true;
    s.legCharts = int(defaultQuantities.size());
    s.gridRows = 2 * s.legCharts + 1;
    s.axisTitles = true;
    s.legChartBoxName = QStringLiteral("GroupBox2");
    s.positionChartBoxName = QStringLiteral("GroupBox3");
    s.chartSizeButtons = true;
    s.sliderBoxName = QStringLiteral("GroupBox4");
    s.sliderLegs = s.legCharts;

    LegRowsSetup& r = d.rows;
    r.kindControl = LegRowsSetup::KindControl::Combo;
    for (int n = 0; n < 4; ++n)
        r.rows.push_back(LegRowLayout{{}, LegKind::LongCall, defaultQuantities.value(n), n < defaultQuantities.size()});
    r.rds1 = {QStringLiteral("部位類別"), {QStringLiteral("正向"), QStringLiteral("逆向")}, 2};
    r.rds2 = {QStringLiteral("選擇權類別"), {QStringLiteral("買權(Call)"), QStringLiteral("賣權(Put)")}, 2};
    r.resetButton = true;
    r.chain = LegRowsSetup::PickChain::RowOrder;
    r.defaultVariantAtActivation = false;

    d.rds1Message = QStringLiteral("請選擇部位類別!");
    d.rds2Message = QStringLiteral("請選擇選擇權類別!");
    d.resetLegsOnVariant = true;
    return d;
}

Variant sameTypeVariant(const char* code, QStringList chartCodes, const char* reportWord, std::vector<LegKind> legs,
                        const char* description) {
    Variant v;
    v.code = QString::fromLatin1(code);
    v.chartCodes = std::move(chartCodes);
    v.reportWord = QString::fromUtf8(reportWord);
    for (int n = 1; n <= int(legs.size()); ++n)
        v.rows.push_back(n);
    v.legs = std::move(legs);
    v.closing = {QString::fromUtf8(description)};
    return v;
}

SpreadAnalyser::SpreadAnalyser(const SpreadDesign& design, QWidget* owner)
    : LegRowsAnalyser(design.setup, design.rows, owner), design_(design) {
    LayoutCharts();
}

void SpreadAnalyser::ActivationSetup() {
    LayoutCharts();
    LegRowsAnalyser::ActivationSetup();
}

// ---- Variants ----

void SpreadAnalyser::rds2Click() {
    SetupVariant();
    if (design_.resetLegsOnVariant)
        ResetLegs();
}

void SpreadAnalyser::SetupVariant() {
    // While either group has no choice nothing changes.
    if (!rds1 || !rds2 || rds1->ItemIndex() < 0 || rds2->ItemIndex() < 0)
        return;
    const QString code = QString::number(rds1->ItemIndex()) + QString::number(rds2->ItemIndex());
    const Variant* variant = findVariant(Setup().variants, code);
    if (!variant)
        return;
    std::vector<int> kinds;
    for (LegKind kind : variant->legs)
        kinds.push_back(int(kind));
    SetRowKinds(kinds);
    for (int n = 1; n <= 4; ++n)
        RowNum(n)->setText(Rows().rows[n - 1].shown ? Rows().rows[n - 1].quantity : QString());
    VariantCode = code;
}

// ---- Checks ----

QString SpreadAnalyser::ValidateInputs() {
    if (rds1->ItemIndex() < 0) {
        rds1->setFocus();
        return design_.rds1Message;
    }
    return ValidateRows(design_.rds2Message);
}

QString SpreadAnalyser::RowWord(int row) const {
    if (QComboBox* combo = RowCombo(row))
        return combo->currentIndex() >= 0 ? legName(LegKind(combo->currentIndex())) : QString();
    return LegRowsAnalyser::RowWord(row);
}

bool SpreadAnalyser::CheckStrikeOrder() {
    std::vector<int> rows;
    std::vector<double> strikes;
    for (int n = 1; n <= 4; ++n)
        if (RowInUse(n)) {
            rows.push_back(n);
            strikes.push_back(trimmedValue(RowStrike(n)));
        }
    for (size_t i = 0; i < strikes.size(); ++i)
        for (size_t j = i + 1; j < strikes.size(); ++j)
            if (strikes[i] > strikes[j]) {
                ShowMessage(QStringLiteral("執行價輸入錯誤!請由小至大依序輸入執行價!"));
                RowStrike(rows[i])->setFocus();
                return false;
            }
    return true;
}

// ---- Figures and position ----

void SpreadAnalyser::CalcKeyFigures() {
    if (!CurrentVariant())
        return;
    const std::vector<Leg> legs = UsedLegs();
    const SpreadKeys keys = KeysOf(legs);
    const spreads::KeyFigures figures = spreads::keyFigures(legs, keys.prices);
    KeyPrice1 = figures.keyPoints.size() > 0 ? figures.keyPoints[0].price : 0;
    KeyValue1 = figures.keyPoints.size() > 0 ? figures.keyPoints[0].value : 0;
    KeyPrice2 = figures.keyPoints.size() > 1 ? figures.keyPoints[1].price : 0;
    KeyValue2 = figures.keyPoints.size() > 1 ? figures.keyPoints[1].value : 0;
    NetPremium = figures.netPremium;
}

double SpreadAnalyser::LadderAnchor(const std::vector<Leg>& legs) const {
    return legs.empty() ? 0 : legs.front().strike;
}

Position SpreadAnalyser::CurrentPosition() {
    Position position;
    if (!CurrentVariant())
        return position;
    position.legs = UsedLegs();
    if (position.legs.empty())
        return position;
    position.anchor = LadderAnchor(position.legs);
    position.upper = position.legs.back().strike;
    if (Rows().kindControl == LegRowsSetup::KindControl::Combo) {
        for (const Leg& leg : position.legs)
            position.rowLabels << gridWord(leg.kind) + QStringLiteral("權利金")
                               << gridWord(leg.kind) + QStringLiteral("獲利益");
        position.rowLabels << QStringLiteral("總獲利益");
    }
    position.keyPoints.push_back(KeyPoint{KeyPrice1, KeyValue1});
    if (KeysOf(position.legs).prices.size() > 1)
        position.keyPoints.push_back(KeyPoint{KeyPrice2, KeyValue2});
    return position;
}

// ---- Explanation ----

void SpreadAnalyser::AddLine(const QString& line) {
    Memo1->appendPlainText(line);
}

void SpreadAnalyser::AddLines(const QStringList& lines) {
    for (const QString& line : lines)
        Memo1->appendPlainText(line);
}

// ---- Pickers ----

picking::Request SpreadAnalyser::PickRequest(int row) {
    picking::Request request;
    const SpreadDesign::PickRule rule =
        row <= int(design_.pickRules.size()) ? design_.pickRules[row - 1] : SpreadDesign::PickRule{};
    request.strikeCondition = rule.strikeCondition;
    if (rule.strikeFromRow == 0)
        fm098->PickStrike.clear();
    else if (rule.strikeFromRow > 0)
        fm098->PickStrike = RowStrike(rule.strikeFromRow)->text().trimmed();
    // Every leg of a butterfly or condor is of the type chosen in rds2 (puts while none is chosen).
    request.optionType = rds2 && rds2->ItemIndex() == 0 ? QStringLiteral("C") : QStringLiteral("P");
    request.typeText = picking::TypeText::Words;
    request.line = design_.pickLine;
    request.tail = picking::Tail::BlankLabel;
    request.nextLeg = picking::NextLeg::OptionDateStrike;
    return request;
}

// ---- Chart size buttons ----

void SpreadAnalyser::sizeCharts(const std::vector<QSize>& sizes) {
    for (int n = 1; n <= ChartCount() && n <= int(sizes.size()); ++n)
        Chart(n)->setMinimumSize(sizes[n - 1].expandedTo(Chart(n)->minimumSizeHint()));
}

void SpreadAnalyser::arrangeLegCharts(int perRow) {
    if (!LegChartBox)
        return;
    auto* grid = static_cast<QGridLayout*>(LegChartBox->layout());
    for (int n = 1; n <= Setup().legCharts; ++n) {
        grid->removeWidget(Chart(n));
        grid->addWidget(Chart(n), (n - 1) / perRow, (n - 1) % perRow);
    }
    // Columns of one width, whatever else shares them (the slider box beside the last leg chart).
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnStretch(column, column < perRow ? 1 : 0);
}

void SpreadAnalyser::LayoutCharts() {
    sizeCharts(design_.normalCharts);
    // Side by side the charts are no taller than this; a taller window gives the room to the inputs and the
    // memo above them, so that enlarged charts, which take that room, are larger in both directions.
    if (!design_.enlargedCharts.empty()) {
        // The box's caption and margins around its one row of charts, measured in that row.
        if (boxChrome_ < 0 && LegChartBox)
            boxChrome_ = LegChartBox->minimumSizeHint().height() - Chart(1)->minimumSizeHint().height();
        for (QGroupBox* box : {LegChartBox, PositionChartBox})
            if (box)
                box->setMaximumHeight(std::max(kNormalChartTallest, Chart(1)->minimumHeight()) + boxChrome_);
        if (auto* root = qobject_cast<QBoxLayout*>(layout()))
            root->setStretchFactor(UpperArea(), 1);
    }
    arrangeLegCharts(Setup().legCharts);
    if (SliderBox && SliderBox->parentWidget() == LegChartBox) {
        LegChartBox->layout()->removeWidget(SliderBox);
        SideArea()->addWidget(SliderBox, 0);
        SliderBox->show();
    }
    if (LegChartBox && PositionChartBox)
        ChartArea()->setColumnStretch(0, Setup().legCharts);
    UpperArea()->show();
    if (sizeBeforeEnlarging_) {
        // The window returns to its size before, unless the screen decides it (maximised).
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
            layout()->activate();
            resize(*sizeBeforeEnlarging_);
        }
        sizeBeforeEnlarging_.reset();
    }
}

void SpreadAnalyser::Button1Click() {
    if (design_.enlargedCharts.empty())
        return;
    if (!sizeBeforeEnlarging_)
        sizeBeforeEnlarging_ = size();
    // The charts take the room of the inputs above them, the grid keeps all its rows: two leg charts a row,
    // the position chart beside them as high as both rows, each chart wider and higher than side by side.
    UpperArea()->hide();
    sizeCharts(design_.enlargedCharts);
    for (QGroupBox* box : {LegChartBox, PositionChartBox})
        if (box)
            box->setMaximumHeight(QWIDGETSIZE_MAX);
    arrangeLegCharts(2);
    if (LegChartBox && PositionChartBox)
        ChartArea()->setColumnStretch(0, 2);
    if (design_.enlargedHidesMemo) {
        Memo1->hide();
        if (SliderBox && LegChartBox) {
            SideArea()->removeWidget(SliderBox);
            const int legs = Setup().legCharts;
            static_cast<QGridLayout*>(LegChartBox->layout())->addWidget(SliderBox, legs / 2, legs % 2, Qt::AlignTop);
            SliderBox->show();
        }
    }
}

void SpreadAnalyser::Button2Click() {
    LayoutCharts();
    if (design_.enlargedHidesMemo) {
        Memo1->show();
        FitEnlargedMemo();
    }
}
