/*
 * Adds ready-made parts to the menu windows: levels, figures, a visitor's condition and a foot
 * picture. The two figure functions return the skeleton they add, so that the caller can place and
 * scale it, as addMayorPortrait does.
 */
#include "hud/Pieces.h"

#include "services/TranslateManager.h"
#include "town/Friend.h"
#include "town/Rabit.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

namespace tamro {

void addLevel(Node& parent, Vec2 position, int level)
{
    // The number has to be added before "Lv.", since both share one name and a look-up is meant to
    // find the number.
    parent.add(label(std::to_string(level), 40)).at(position).named(nodeName::kLabel);
    parent.add(label("Lv.", 20)).at(position + Vec2{0, 30}).named(nodeName::kLabel);
}

Skeleton& addMayor(Node& parent, std::string_view clip)
{
    Skeleton& mayor = parent.add(Skeleton::create(Rabit::skeletonFiles(Rabit::kNewcomer))).looping(clip);
    mayor.setAttachment("medal", "medal_00");
    return mayor;
}

void addMayorPortrait(Node& parent, Vec2 position)
{
    Sprite& frame = parent.add(Sprite::fromFrame("lvup_bonus_usa_bg.png")).at(position);
    addMayor(frame, "idle_1").centred({0, -70}).scaled(0.4f);
    addSparkle(frame);
}

Skeleton& addVisitor(Node& parent, int id, std::string_view clip)
{
    return parent.add(Skeleton::create(Friend::skeletonFiles(Friend::lookOf(id)))).looping(clip);
}

void addVisitorCondition(Node& parent, Vec2 position, int id)
{
    Sprite& panel = parent.add(Sprite::fromFrame("other_data_txt.png")).at(position);
    panel.add(caption("condition", 26)).at(80, 110);
    panel.add(label(numberedText("friend_txt_", id), 20)).wrapped(350).anchored(anchor::kLeft).at(30, 50);
}

void addFootPicture(Modal& window, std::string_view picture)
{
    constexpr float kBorder = 13;

    Layer& content = window.getChildLayer();
    // Measures the window's frame, so createWindow must have run before. The picture's lower edge
    // goes 13 above the frame's: a frame starting at y = 200 puts it at 213.
    const Rect frame = content.child(nodeName::kFrame)->boundingBox();
    content.add(Sprite::fromFrame(picture)).anchored(anchor::kBottom).at(frame.centre().x, frame.y + kBorder);
}

} // namespace tamro
