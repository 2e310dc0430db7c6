/*
 * Draws random looks for empty sites as negative numbers; the added 1 turns a roll of 0 into -1.
 */
#include "state/SavedState.h"

#include "engine/core/Random.h"

#include <algorithm>

namespace tamro {

int SavedState::drawDecoration()
{
    return -(engine::roll(kDecorationCount) + 1);
}

std::array<int, kSiteCount> SavedState::drawDecorations()
{
    std::array<int, kSiteCount> decorations{};
    std::ranges::generate(decorations, drawDecoration);
    return decorations;
}

} // namespace tamro
