#pragma once

// The frame of the butterfly, condor and ratio spread analysers.
//
// How a spread window plugs in: it passes a SpreadDesign (the analyser setup with its variants, its leg rows,
// the messages of its variant groups, its picker rules and chart sizes) and supplies, as its own rules, the
// key prices of a position (KeysOf) and its figure lines of the explanation (ShowFigureLines, from the
// strategy's sentences of figurelines.h). The frame does the rest: the variant set-up of the combo-box windows
// (leg kinds and default quantities from the variant, legs reset at every variant click), the blank and
// strike-order checks, the key figures (the net premium, the profit at the key prices), the position of the
// current edits, the picker buttons and the chart size buttons. A window with its own variant set-up (the
// ratio spreads' check-box rows) overrides SetupVariant, CheckStrikeOrder and PickRequest.

#include "strategies/legrows.h"

#include <QSize>
#include <vector>

struct SpreadDesign {
    AnalyserSetup setup;
    LegRowsSetup rows;
    // Messages of the variant groups left without a choice.
    QString rds1Message;
    QString rds2Message;
    // A variant click also resets the legs (default quantities, empty strikes and premiums, chain at row 1).
    bool resetLegsOnVariant = false;
    // Picker of a combo-box window, per leg row: the strike condition, and where PickStrike comes from before
    // the picker opens (0: emptied, n: the trimmed strike of row n, -1: left as the last pick set it).
    struct PickRule {
        int strikeCondition = 5;
        int strikeFromRow = 0;
    };
    std::vector<PickRule> pickRules;
    picking::Line pickLine = picking::Line::Full;
    // Chart sizes (charts 1..N) in the normal and the enlarged layout; empty: no chart size buttons. Enlarged,
    // the charts take the room of the inputs, the memo and the slider box, the leg charts wrap into rows of
    // two and the position chart stands beside them as high as both rows.
    std::vector<QSize> normalCharts;
    std::vector<QSize> enlargedCharts;
    // Enlarged charts hide the memo until they shrink again (the activation leaves it hidden), and show the
    // slider box in the leg charts' box, beside the last leg chart.
    bool enlargedHidesMemo = false;
};

// Where a spread's position chart gets its exact points, and the price where the position turns (the body, the
// middle of the flat stretch, the strike of the larger textbook quantity).
struct SpreadKeys {
    std::vector<double> prices;
    double pivot = 0;
};

class SpreadAnalyser : public LegRowsAnalyser {
    Q_OBJECT
public:
    SpreadAnalyser(const SpreadDesign& design, QWidget* owner);

    // Premiums received less premiums paid, each times its quantity, in the last calculation.
    double NetPremium = 0;

    void rds2Click() override;
    void SetupVariant() override;
    void Button1Click() override;
    void Button2Click() override;

protected:
    QString ValidateInputs() override;
    // The strikes of the rows in use rise from row to row (equal strikes pass); on a breach the lower row of
    // the first pair out of order is focused.
    bool CheckStrikeOrder() override;
    void CalcKeyFigures() override;
    analyser::Position CurrentPosition() override;
    QString RowWord(int row) const override;
    picking::Request PickRequest(int row) override;

    // The window's key prices of the legs in use.
    virtual SpreadKeys KeysOf(const std::vector<analyser::Leg>& legs) const = 0;
    // The ladder's reference price: the first leg's strike (the lowest once the order check has passed).
    virtual double LadderAnchor(const std::vector<analyser::Leg>& legs) const;

    // Explanation helpers: lines appended to the memo.
    void AddLine(const QString& line);
    void AddLines(const QStringList& lines);

    // The charts and their boxes at their normal size and place, and the window at its size before the charts
    // were enlarged.
    void LayoutCharts();
    void ActivationSetup() override;

    const SpreadDesign& Design() const { return design_; }

private:
    void sizeCharts(const std::vector<QSize>& sizes);
    // The leg charts in rows of the given number of charts.
    void arrangeLegCharts(int perRow);

    SpreadDesign design_;
    std::optional<QSize> sizeBeforeEnlarging_;
    int boxChrome_ = -1;
};

// The design that the butterfly and condor windows share: one option type for every leg, the leg kinds in
// disabled combo boxes set by the variant, the variant groups "部位類別" and "選擇權類別" unchosen at opening,
// legs reset at every variant click, the picker chain in row order with "R", the quote line over the title
// strip, leg and position charts in their boxes with the chart size buttons, and the slider box GroupBox4.
// defaultQuantities gives the rows in use (the other rows stay hidden).
SpreadDesign sameTypeSpreadDesign(const QStringList& defaultQuantities);

// A variant of the butterfly and condor windows: its legs in rows 1.., the StrategyName codes of its charts,
// the report word and its description.
analyser::Variant sameTypeVariant(const char* code, QStringList chartCodes, const char* reportWord,
                                  std::vector<analyser::LegKind> legs, const char* description);

// The word of a leg kind in the blank messages and position lines: "買買權", "賣買權", "買賣權", "賣賣權".
QString legName(analyser::LegKind kind);
