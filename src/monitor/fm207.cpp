/*
 * Sets up WatchMarkEditor for the risk-free rate, with a restart notice.
 */
#include "monitor/fm207.h"

Tfm0207::Tfm0207(QWidget* owner)
    : WatchMarkEditor(owner, {"fm0207", QStringLiteral("無風險利率"), QStringLiteral("無風險利率設定"), false, false,
                              QStringLiteral("修改後,在下次進入程式時,參數才會更改!")}) {}
