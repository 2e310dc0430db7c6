#pragma once

#include "engine/skeleton/Skeleton.h"
#include "widgets/Controls.h"

// What several of the menu windows show.
namespace tamro {

// Scales a label down as far as its present text needs.
void keepWithin(Label& label, float width);
// The number, with "Lv." above it. Both are named "label", and a look-up finds the number.
void addLevel(Node& parent, Vec2 position, int level);
// The rabbit that stands for the player, wearing its medal.
Skeleton& addMayor(Node& parent, std::string_view clip);
Skeleton& addVisitor(Node& parent, int id, std::string_view clip);
// The panel that tells what brings the visitor to town.
void addVisitorCondition(Node& parent, Vec2 position, int id);
// A picture that fills the lower end of the window's frame.
void addFootPicture(Modal& window, std::string_view picture);
void addHelpButton(Node& parent, Vec2 position, std::string helpKey);

} // namespace tamro
