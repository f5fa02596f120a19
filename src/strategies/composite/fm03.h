#pragma once

#include "strategies/legrows.h"

#include <QString>

// The custom composite: one or two legs freely chosen among the four basic option positions (bought call,
// written call, bought put, written put), each with its own quantity, strike and premium. The first ticked row
// is the first leg (Chart1), the second the second leg (Chart2); the total of two legs goes on Chart3. There is
// no explanation: the report prints one sentence describing the position instead.
class Tfrm03 : public LegRowsAnalyser {
    Q_OBJECT
public:
    explicit Tfrm03(QWidget* owner = nullptr);

    // The interval of the last calculation or slider view, from txtRgs.
    int LadderInterval = 0;
    // "Y" while the price slider is being moved: the slider view then leaves the grid as it is.
    QString DragFlag = QStringLiteral("N");

    void SetupVariant() override {}
    // The slider view at the price: charts, cursor lines, slider box, slider range and, unless the price
    // slider is being dragged, the grid.
    bool GetChart1(double price);
    void TrackBar1Change() override;

protected:
    QString ValidateInputs() override;
    analyser::Position CurrentPosition() override;
    GridFill GridRows(const analyser::Position& position, const analyser::LadderProfits& ladder,
                      bool forReport) override;
    void ShowSliderValues(double price, const analyser::Position& position) override;
    QString ReportWord() override;
    QString ReportText() const override;
    bool RunStep(analyser::Step step) override;
    // The interval slider rewrites charts, box and grid through the slider view at the price slider's position.
    bool IntervalCalculation() override;
    picking::Request PickRequest(int row) override;

private:
    // The ticked rows in row order (at most two).
    std::vector<int> tickedRows() const;
};
