#pragma once

#include "engine/skeleton/Skeleton.h"
#include "widgets/Controls.h"

// What several of the menu windows show.
namespace tamro {

// The number, with "Lv." above it. Both are named "label", and a look-up finds the number.
void addLevel(Node& parent, Vec2 position, int level);
// The rabbit that stands for the player, wearing its medal.
Skeleton& addMayor(Node& parent, std::string_view clip);
// The same in a sparkling frame, over a window that hands out a reward.
void addMayorPortrait(Node& parent, Vec2 position);
Skeleton& addVisitor(Node& parent, int id, std::string_view clip);
// The panel that tells what brings the visitor to town.
void addVisitorCondition(Node& parent, Vec2 position, int id);
// A picture that fills the lower end of the window's frame.
void addFootPicture(Modal& window, std::string_view picture);

} // namespace tamro
