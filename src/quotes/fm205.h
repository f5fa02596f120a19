#pragma once

#include "quotes/fm206.h"

// The option picker: the quote board in pick mode. The calling window writes its filter wishes into fm098
// (StrikeCondition, PickOptType, PickOpId, PickStrike, PickDate) and opens it modally; a click on a quote row
// copies the row into fm098's transfer grid, sets UnderlyingId, UnderlyingPrice and PremiumBasis, and closes.
// A transfer grid without rows after the picker closed means that nothing was picked.
class Tfm0205 : public Tfm0206 {
    Q_OBJECT
public:
    explicit Tfm0205(QWidget* owner = nullptr);
};
