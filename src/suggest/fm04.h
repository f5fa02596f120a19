#pragma once

// The strategy suggestion window: the user's view of the underlying (volatility outlook rds1, market trend
// rds2) proposes two ways of trading (rdTrade1, rdTrade2, explained in memoTrade1 and memoTrade2); the way
// chosen ticks its legs among the four fixed leg rows, and OK analyses it at expiry. The ways and their rules
// are the table of suggestions.h.

#include "strategies/legrows.h"
#include "suggest/suggestions.h"

#include <QString>

class QGroupBox;
class QPlainTextEdit;
class QRadioButton;

class Tfrm04 : public LegRowsAnalyser {
    Q_OBJECT
public:
    explicit Tfrm04(QWidget* owner = nullptr);

    QGroupBox* GroupBox3; // the leg rows
    QGroupBox* GroupBox4; // the two ways
    QRadioButton* rdTrade1;
    QRadioButton* rdTrade2;
    QPlainTextEdit* memoTrade1;
    QPlainTextEdit* memoTrade2;

    // Key figures of the last calculation (the key prices and values are LegRowsAnalyser's).
    double LowerBreakEven = 0;
    double UpperBreakEven = 0;
    double NetPremium = 0;

    // The code of the view and way chosen now ("00A" .. "22B"); empty while either is missing.
    QString CurrentCode() const;

    void rds2Click() override;
    void rdTrade1Click();
    void rdTrade2Click();
    void SetupVariant() override;
    bool CheckLegFilled(int row);
    bool CheckStrikeOrder(const QString& code);
    void SetPickerCondition(int leg);
    void EnableNextPicker(int leg);

    void TrackBar1Change() override;
    void btnRPTClick();

    // The calculation of a way without the run button's checks (the interval slider runs it for the way run
    // last), and the report of the way chosen now.
    bool CalcStrategy(const QString& code);
    void PrintStrategyReport(const QString& code);

protected:
    QString ValidateInputs() override;
    bool CheckStrikeOrder() override;
    // Refuses a ratio way whose bought and written quantities are equal; false after the message.
    bool PrepareInputs() override;
    void CalcKeyFigures() override;
    analyser::Position CurrentPosition() override;
    GridFill GridRows(const analyser::Position& position, const analyser::LadderProfits& ladder,
                      bool forReport) override;
    void ShowSliderValues(double price, const analyser::Position& position) override;
    QString PointLabel(int chart, double price, bool keyPoint) const override;
    QString ReportText() const override;
    picking::Request PickRequest(int row) override;
    void AfterPick(int row) override;
    bool RunStep(analyser::Step step) override;
    // The interval slider calculates the way run last.
    bool IntervalCalculation() override;

private:
    void changeOfView();
    analyser::Position positionOf(const suggest::Way& way);
    QString reportText(const suggest::Way& way) const;
    int sameStrikeCondition(const suggest::Way& way) const;

    suggest::KeyFigures figures_;
    // The way the flow under way draws: the one chosen now (run button, report), or the one run last
    // (interval and price sliders).
    QString flowCode_;
};
