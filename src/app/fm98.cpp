/*
 * Builds the transfer grid with 14 columns and no rows, and loads the risk-free rate through
 * fmDb's shared ADOQuery1, so fmDb must exist before the load and a result still open there is
 * lost.
 */
#include "app/fm98.h"

#include "app/frmDb.h"
#include "platform/text/numtext.h"

Tfm098* fm098 = nullptr;

Tfm098::Tfm098(QWidget* owner) : QWidget(owner), vaSpread1(new Spread(this)) {
    setObjectName(QStringLiteral("fm098"));
    setWindowTitle(QStringLiteral("fm098"));
    vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
    vaSpread1->setGeometry(48, 56, 457, 161);
    vaSpread1->SetMaxCols(14);
    vaSpread1->SetMaxRows(0);
}

void Tfm098::LoadRiskFreeRate() {
    Query& q = fmDb->ADOQuery1;
    q.Close();
    q.SetSql(QStringLiteral("SELECT Ints FROM WatchMark"));
    q.Open();
    if (!q.Eof())
        SessionRiskFreeRate = numtext::formatFloat(QStringLiteral("0.00"), q.FieldAsFloat(QStringLiteral("Ints")));
    q.connection().Reopen();
}
