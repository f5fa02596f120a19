#pragma once

// The main menu's commands by object name, as the window tests open every window the way a user does.

namespace menu {

// The commands that open a modal window: analysers, the suggestion, pricing tools, margin calculators,
// monitoring, settings, the quote board and the glossaries.
inline constexpr const char* kModalCommands[] = {
    "N2",  "Straddle1", "PRotectPut1", "Spread1", "N10", "N11", "N12", "N4",  "N5",  "N21", "N28", "N7",  "N8", "N13",
    "N14", "N16",       "N35",         "N36",     "N37", "N18", "N19", "N15", "N25", "N33", "N9",  "N22", "N23"};

} // namespace menu
