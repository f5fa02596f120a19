#pragma once

#include "strategies/legrows.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLineEdit;

// One trade in the underlying (bought or sold) together with one option trade (a bought or written call or
// put). The option leg is on Chart1, the underlying on Chart2 and the position on Chart3, whose exact point is
// the profit at the strike. Cases 1..4 are the bought underlying with option rows 1..4, cases 5..8 the sold
// underlying with them; without a ticked side and row there is no case.
class Tfrm10 : public LegRowsAnalyser {
    Q_OBJECT
public:
    explicit Tfrm10(QWidget* owner = nullptr);

    QGroupBox* GroupBox2;
    QCheckBox* chkBuy;
    QLineEdit* txtNumBuy;
    QLineEdit* txtBuyPrice;
    QCheckBox* chkSell;
    QLineEdit* txtNumSell;
    QLineEdit* txtSellPrice;

    void SetupVariant() override {}
    void chkBuyClick();
    void chkSellClick();

protected:
    QString ValidateInputs() override;
    void CalcKeyFigures() override;
    analyser::Position CurrentPosition() override;
    GridFill GridRows(const analyser::Position& position, const analyser::LadderProfits& ladder,
                      bool forReport) override;
    QString SliderWord(const analyser::Leg& leg) const override;
    QString PointLabel(int chart, double price, bool keyPoint) const override;
    bool RunStep(analyser::Step step) override;
    QString ReportWord() override;
    picking::Request PickRequest(int row) override;

private:
    // The ticked underlying side and option row: false without a case.
    struct Case {
        bool buy = true;
        int row = 0;
    };
    bool findCase(Case& found) const;
    // Option leg, then underlying leg, read from the case's edits in that order.
    std::vector<analyser::Leg> caseLegs(const Case& c) const;
    bool LimitUnderlyingChoice();
    void underlyingTicked(QCheckBox* side, QLineEdit* price);
};
