#pragma once

#include "engine/core/StringMap.h"
#include "state/SavedState.h"

#include <string_view>

// What the fuzzers of the save hold a loaded state to.
namespace fuzz {

using Rows = engine::StringMap<std::string>;

// One "key=value" a line. A line without "=" is a key whose value is empty.
Rows rowsOf(std::string_view lines);
Rows rowsOf(const std::vector<tamro::keyValue>& pairs);

// Within the rules' bounds: towers and rabbits are unique and in range, workers are owned rabbits who work once, a
// waiting letter is one still to come, and the tutorial can go on.
void checkBounds(const tamro::SavedState& state);

} // namespace fuzz
