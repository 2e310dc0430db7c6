/*
 * Builds the player's information page and the profile of a visitor. The information page is one
 * tall sheet in a scrolling list, with its summary, buildings and visitors each at a fixed
 * distance from the top. A tap on a visitor's card opens the profile, whose arrows call
 * showFriendWindow() again with a neighbour. That call reuses the open window, so turning pages
 * never stacks a second profile.
 */
#include "hud/UIHeader.h"

#include "engine/core/Random.h"
#include "engine/scene/ProgressBar.h"
#include "hud/Pieces.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "town/Buill.h"
#include "town/CharaBase.h"
#include "widgets/Cards.h"
#include "widgets/Details.h"
#include "widgets/Modal.h"
#include "widgets/Tags.h"

#include <fmt/core.h>

namespace tamro {
namespace {

constexpr Size kInfoView{440, 600};
// Has to hold the lowest section. The visitors' cards start 970 down in rows of four, 160 apart,
// so twelve cards put the last row at 1290.
constexpr float kInfoHeight = 1400;
// Grades count from 0 up to and including kMaxRarity, hence the one more.
constexpr int kGradeCount = kMaxRarity + 1;
constexpr int kBuillTypeCount = kBuillKindCount * kGradeCount;

// A place on the information page, from the middle of its top edge.
constexpr Vec2 onPage(float right, float down)
{
    // The page's y runs upwards, so the distance down is taken from the height: onPage(-120, 130)
    // is {100, 1270}.
    return {kInfoView.width / 2 + right, kInfoHeight - down};
}

// The offset of a grid's cell from its first.
Vec2 gridCell(int index, int columns, Size pitch)
{
    // Rows go downwards, so their offset is negative. With six columns and a pitch of 60 by 80,
    // index 7 is row 1, column 1, and gives {60, -80}.
    const auto [row, column] = std::div(index, columns);
    return {static_cast<float>(column) * pitch.width, static_cast<float>(-row) * pitch.height};
}

// How much of a collection the player has.
struct Gauge {
    std::string_view picture; // of the ring, before "_bar.png" and "_top.png"
    std::string_view captionKey;
    Color color;
    float right;
    int whole;
};

constexpr Gauge kRabitGauge{"user_data_ratio_usa", "resident", {122, 177, 164}, 60, kRabitCount};
constexpr Gauge kBuillGauge{"user_data_ratio_tower", "facility_type", {245, 170, 18}, 160, kBuillTypeCount};

void addGauge(Node& page, const Gauge& gauge, int owned)
{
    // Rounds down, so 100 percent appears only for a complete collection: 29 of 30 gives 96. The
    // whole must not be zero.
    const int percent = owned * 100 / gauge.whole;
    Sprite& balloon = page.add(Sprite::fromFrame("user_data_ratio_balloon.png")).at(onPage(gauge.right, 40));
    balloon.add(label(fmt::format("{}%", percent), 15, kCream, kRoundFont)).at(balloon.width() / 2, 17);

    const FrameRef ring = frameNamed(fmt::format("{}_bar.png", gauge.picture));
    page.add(ProgressBar::radial(ring, static_cast<float>(percent))).at(onPage(gauge.right, 100));
    page.add(Sprite::fromFrame(fmt::format("{}_top.png", gauge.picture))).at(onPage(gauge.right, 100));
    page.add(label(fmt::format("{}/{}", owned, gauge.whole), 15, gauge.color)).at(onPage(gauge.right, 120));
    page.add(caption(gauge.captionKey, 15, gauge.color)).at(onPage(gauge.right, 150));
}

void addSummary(Node& page)
{
    const DataManager& data = dataManager();
    addLine(page, onPage(0, 10));
    Sprite& portrait = page.add(Sprite::fromFrame("usa_data_bg.png")).at(onPage(-120, 130));
    addMayor(portrait, "idle_0").centred({0, -85}).scaled(0.3f);
    Sprite& badge = portrait.add(Sprite::fromFrame("main_playerlevel.png")).at(60, 185).scaled(0.8f);
    addLevel(badge, badge.size().centre(), data.getCurrentLv());

    addGauge(page, kRabitGauge, data.getRabitNum());
    addGauge(page, kBuillGauge, data.getHasBuillTypeNum());
    page.add(Sprite::fromFrame("user_data_ratio_heart_top.png")).at(onPage(110, 200));
    // A plain total with no whole to measure it against, so it gets no ring.
    page.add(label(std::to_string(data.getTotalRelationShip()), 15, kSalmon)).at(onPage(110, 220));
    page.add(caption("happiness", 15, kSalmon)).at(onPage(110, 250));
}

void addHeading(Node& page, float down, std::string_view key, std::string count)
{
    page.add(caption(key, 30)).at(onPage(0, down));
    page.add(label(std::move(count), 20)).anchored(anchor::kRight).at(onPage(180, down + 5));
    addLine(page, onPage(0, down + 20));
}

void addBuillGrid(Node& page)
{
    const DataManager& data = dataManager();
    addHeading(page, 300, "facility_type", fmt::format("{}/{}", data.getHasBuillTypeNum(), kBuillTypeCount));
    // Every type gets a picture, owned or not, and the missing ones are tinted black. The grades
    // of one kind come one after another.
    for (int index = 0; index < kBuillTypeCount; ++index) {
        const auto [kind, grade] = std::div(index, kGradeCount);
        Sprite& tower = page.add(Sprite::fromFrame(Buill::pictureName(kind, grade))).scaled(0.1f);
        // The first row lies 370 down and the sixth 770. A seventh would be at 850, on top of the
        // visitors' heading at 860, so more rows mean moving that section down.
        tower.at(onPage(-150, 370) + gridCell(index, 6, {60, 80}));
        tower.tinted(data.hasBuillType(kind, grade) ? kWhite : kBlack);
    }
}

// Everything is placed from the same middle that the window is created with, so both must be given
// the same point.
void addProfile(Node& content, Vec2 middle, int id)
{

    addLine(content, middle + Vec2{0, 160});
    content.add(label(numberedText("friend_", id), 30)).at(middle + Vec2{0, 190});
    Sprite& portrait = content.add(Sprite::fromFrame("usa_data_bg.png")).at(middle + Vec2{-100, 30});
    // The clip is picked at random each time a profile is shown, also when the arrows turn to it.
    addVisitor(portrait, id, fmt::format("idle_{}", roll(CharaBase::kIdleClips))).centred({0, -85}).scaled(0.3f);

    Sprite& memo = content.add(Sprite::fromFrame("other_data_memo.png")).at(middle + Vec2{125, 80});
    memo.add(label(numberedText("friend_memo_", id), 14)).wrapped(130).anchored(anchor::kLeft).at(50, 60).rotated(-2);
    Sprite& tag = content.add(Sprite::fromFrame("other_data_tag.png")).at(middle + Vec2{145, 0});
    addTrait(tag, 83, "friend", "character", id);
    addTrait(tag, 30, "friend", "hobby", id);
    addVisitorCondition(content, middle + Vec2{0, -160}, id);
}

} // namespace

void UIHeader::showUserInfo()
{
    Modal& window = openWindow(TAG_MODAL, {470, 700});
    window.setTitle(text("information"));

    Node& page = addList(window.getChildLayer(), centre(0, -40), kInfoView, kInfoHeight).page();
    addSummary(page);
    addBuillGrid(page);
    addFriendGrid(page);
    // Added to the window and not to the page, so it stays in place while the page scrolls.
    addHelpButton(window.getChildLayer(), centre(-130, 285), "help_3");
}

void UIHeader::addFriendGrid(Node& page)
{
    const std::vector<int> friends = dataManager().getFriends();
    // The number of visitors there are to find is kept from the player.
    addHeading(page, 860, "non_resident", fmt::format("{}/??", friends.size()));
    int index = 0;
    for (const int id : friends) {
        Button& card = page.add(Button::fromFrame(kCardPicture));
        card.at(onPage(-155, 970) + gridCell(index++, 4, {105, 160}));
        addVisitor(card, id, "idle_0").centred({0, -65}).scaled(0.15f);
        card.add(label(numberedText("friend_", id), 12)).centred({0, 45});
        onTapLocked(card, [this, id] { showFriendWindow(id); });
    }
}

void UIHeader::showFriendWindow(int id)
{
    // The profile has a tag of its own, different from the information window's, so it can lie
    // over that window and still be found here.
    auto* window = parent()->child<Modal>(TAG_PROFILE);
    if (window)
        window->initLayer();
    else
        window = &openWindow(TAG_PROFILE);

    const Vec2 middle = centre(0, 50);
    window->setTapClose(false);
    window->createWindow({470, 500}, middle, /*closable=*/true);
    addProfile(window->getChildLayer(), middle, id);
    // The arrows follow the order of the friends list, which is read anew for each page. The
    // callback holds only the header, so it does not depend on the content being replaced.
    addNeighbourArrows(window->getChildLayer(), dataManager().getFriends(), id,
                       [this](int neighbour) { showFriendWindow(neighbour); });
}

} // namespace tamro
