#pragma once

#include "Prelude.h"
#include "engine/skeleton/Skeleton.h"
#include "state/Records.h"

// How the collection windows show a rabbit.
namespace tamro {

std::string rabitName(int no);

// Standing idle, with its feet at this distance from the parent's centre.
Skeleton& addRabitFigure(Node& parent, int no, Vec2 offset, float scale);
// The figure on a small card.
Skeleton& addCardFigure(Node& card, int no);

// All of an owned rabbit's small card but its figure. The level and name labels take the given node names.
void addCardFacts(Node& card, const RabitStruct& rabit, std::string_view levelNode, std::string_view nameNode);

} // namespace tamro
