#pragma once

namespace picking {

// fm098->StrikeCondition: how the picker compares each series' strike with fm098->PickStrike. The suggestion's
// table of ways names them too, without a window.
enum StrikeCondition { Equal = 0, Above = 1, Below = 2, AtOrAbove = 3, AtOrBelow = 4, AnyStrike = 5 };

} // namespace picking
