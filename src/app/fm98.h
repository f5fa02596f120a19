#pragma once

#include "platform/grid/spread.h"

#include <QString>
#include <QWidget>

// The shared state of the running program: the one place through which windows hand values to one another.
// A caller writes its wishes for a dialog here, opens the dialog, and reads the dialog's results here after
// it has closed. Nothing of it is stored; every field starts empty at each start of the program.
class Tfm098 : public QWidget {
    Q_OBJECT
public:
    explicit Tfm098(QWidget* owner = nullptr);

    // Reads the risk-free rate of the settings row (WatchMark.Ints) into SessionRiskFreeRate as "0.00".
    // Without a row SessionRiskFreeRate keeps its value; a database error reaches the caller.
    void LoadRiskFreeRate();

    // The transfer grid: after a pick exactly one row of 14 text cells; no rows means nothing was picked.
    Spread* vaSpread1;

    double SavedHeight = 0;
    double ColumnWidthState = 0;
    bool CanDoubleColumns = false;
    bool CanHalveColumns = false;
    QString PickOpId;
    QString PickStrike;
    QString PickOptType;
    QString PickDate;
    QString UnderlyingId;
    // 0 "=", 1 ">", 2 "<", 3 ">=", 4 "<=", 5 no strike filter
    int StrikeCondition = 0;
    QString UnderlyingPrice;
    QString HistVolatility;
    QString SessionRiskFreeRate;
    QString DividendText;
    QString SessionLinkType;
    QString SessionProxyIp;
    QString SessionProxyPort;
    QString SessionLoaded;
    // "2" close, anything else the settlement price
    QString PremiumBasis;
};

extern Tfm098* fm098;
