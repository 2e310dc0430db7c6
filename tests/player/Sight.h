#pragma once

#include "engine/ui/Button.h"

namespace test {

// The controls that no window or mask covers, back to front. Some may be locked, or scrolled out of view.
std::vector<engine::Node*> uncoveredControls(const engine::Node& scene);

// What controls that do the same thing have in common, such as all the cards of one list.
std::string kindOf(const engine::Node& control);

} // namespace test
