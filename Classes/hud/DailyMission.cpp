/*
 * Shows the daily missions above a countdown to the next UTC day. createWindow builds the board
 * first, then lets followTheClock run ten times a second; that method also builds the rows,
 * whenever the day differs from the one last shown. A full bar leads to receive, which pays after
 * the clock check and builds the changed rows anew.
 */
#include "hud/DailyMission.h"

#include "engine/actions/Actions.h"
#include "services/AudioManager.h"
#include "services/TranslateManager.h"
#include "state/DataManager.h"
#include "state/EventNames.h"
#include "state/Utils.h"
#include "widgets/Error.h"
#include "widgets/Style.h"

namespace tamro {

bool DailyMission::isDue(int index)
{
    return dataManager().getDailyMissionPercent(index) >= 100 && dataManager().getReceivedDailyMission(index) == 0;
}

DailyMission::DailyMission()
    : MissionBoard({.key = "daily_mission", .helpKey = "help_8", .viewWidth = 450, .pageHeight = 1400, .firstRow = 230})
{}

void DailyMission::createWindow()
{
    setName("DailyMission");
    createBoard();
    Label& countdown = addNote(label("", 20), 90);
    addNote(caption("daily_mission_reset", 18, kSalmon), 130);
    addEndPicture("mission_d_end.png");
    // Called once directly so that the rows are there at once, not after the first 0.1 seconds.
    followTheClock(countdown);
    countdown.run(forever(after(0.1f, [this, &countdown] { followTheClock(countdown); })));
}

void DailyMission::followTheClock(Label& countdown)
{
    countdown.setText(text("remaining", Utils::intToHMS(Utils::timeTomorrowUtc())));
    const int today = Utils::todayUtc();
    // Stores today and compares the previous value in one step. The field starts at 0, so the
    // first call builds the rows; later calls stop here until the UTC day changes.
    if (std::exchange(_lastShownDay, today) == today)
        return;
    for (int index = 0; index < kDailyMissionCount; ++index)
        showProgressAndBtn(index);
}

void DailyMission::showProgressAndBtn(int index)
{
    DataManager& data = dataManager();
    const bool received = data.getReceivedDailyMission(index) > 0;
    Sprite& row = addRow(index, received ? "mission_bg_d_comp.png" : "mission_bg.png", "mission_d_icon.png");
    if (received) {
        addCompletionStamp(row);
        return;
    }
    const std::string count =
        fmt::format("{}/{}", data.getDailyMissionValue(index), DataManager::getDailyMissionGoal(index));
    addProgress(
        row, {DataManager::getDailyMissionReward(index), data.getDailyMissionPercent(index), label(count, 20, kCream)},
        [this, index] { receive(index); });
}

void DailyMission::receive(int index)
{
    constexpr int kStampSoundsAtOnce = 4;

    // While the answer is on its way, the day may end, or an earlier tap may be paid.
    withClockChecked(*this, [this, index, day = _lastShownDay] {
        if (day != Utils::todayUtc() || !isDue(index))
            return;
        // Marked before the gold is sent, so that a second answer for the same mission fails the
        // isDue test above.
        dataManager().setReceivedDailyMission(index, 1);
        send(event::kAddGold, DataManager::getDailyMissionReward(index));
        play(sound::kDailyStamp, kStampSoundsAtOnce);
        showProgressAndBtn(index);
        // Rebuilt with the paid row, so that its count and button are read afresh after a reward
        // is taken.
        showProgressAndBtn(kMissionRewards);
    });
}

} // namespace tamro
