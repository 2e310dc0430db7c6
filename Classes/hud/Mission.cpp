/*
 * Lists the achievements, with a row for each type that shows its level as trophies and its
 * progress to the next goal. createWindow builds the board before the rows, which need its page.
 * When a reward is taken, receive pays it, raises the level and has the row built anew for the
 * next goal.
 */
#include "hud/Mission.h"

#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "widgets/Style.h"

namespace tamro {
namespace {

// Level 2 fills the first two trophies, at 110 and 140, and leaves the rest empty. They are
// ordered above the completion stamp, which would cover them otherwise.
void addTrophies(Node& row, int level)
{
    constexpr int kOverTheStamp = 2;
    for (int trophy = 0; trophy < kMaxAchievementLv; ++trophy) {
        const std::string_view picture = trophy < level ? "mission_trophy_s_1.png" : "mission_trophy_s_0.png";
        row.add(Sprite::fromFrame(picture), kOverTheStamp).at(110 + 30 * static_cast<float>(trophy), 35);
    }
}

} // namespace

Mission::Mission()
    : MissionBoard({.key = "mission", .helpKey = "help_7", .viewWidth = 430, .pageHeight = 2200, .firstRow = 140})
{}

void Mission::createWindow()
{
    createBoard();
    for (int type = 0; type < kAchievementCount; ++type)
        showProgressAndBtn(type);
}

void Mission::showProgressAndBtn(int type)
{
    const DataManager& data = dataManager();
    // Keeps an out-of-range stored level from naming an icon that lies beyond the last one.
    const int level = std::clamp(data.getAchievementLv(type), 0, kMaxAchievementLv);
    const bool complete = level == kMaxAchievementLv;
    // Whole-number division changes the icon at every odd level: 0 gives 0, 1 and 2 give 1, 3 and
    // 4 give 2, 5 gives 3.
    const std::string icon = fmt::format("mission_icon_{}.png", (level + 1) / 2);
    Sprite& row = addRow(type, complete ? "mission_bg_comp.png" : "mission_bg.png", icon);
    addTrophies(row, level);
    if (complete) {
        addCompletionStamp(row);
        return;
    }
    const std::string count = Utils::formatNumberK(data.getAchievementValue(type)) + "/" +
                              Utils::formatNumberK(data.getAchievementGoal(type));
    addProgress(row,
                {DataManager::getAchievementReward(type), data.getAchievementPercent(type), label(count, 18, kCream)},
                [this, type] { receive(type); });
}

void Mission::receive(int type)
{
    // Read before the level rises, so that the player gets the amount the row was showing.
    send(event::kAddGold, DataManager::getAchievementReward(type));
    const int level = dataManager().getAchievementLv(type) + 1;
    dataManager().setAchievementLv(type, level);
    play(level < kMaxAchievementLv ? sound::kClick : sound::kDailyStamp);
    showProgressAndBtn(type);
}

} // namespace tamro
