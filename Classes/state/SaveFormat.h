#pragma once

#include "engine/core/StringMap.h"
#include "state/SavedState.h"

// How the state is spelt as keys and values. `today` is the UTC day whose missions are stored.
namespace tamro::saveFormat {

struct Loaded {
    SavedState state;              // within the rules' bounds, whatever the rows held
    std::vector<keyValue> missing; // keys that had no row, with the defaults that stood in
    bool repaired = false;         // something was dropped or changed, and has been logged
};

std::vector<keyValue> write(const SavedState& state, int today);
Loaded read(const engine::StringMap<std::string>& rows, int today);

} // namespace tamro::saveFormat
