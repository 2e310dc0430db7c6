#pragma once

#include "hud/MissionBoard.h"

namespace tamro {

// The missions that start again at 00:00 UTC. A reward is paid only once the device's clock has been confirmed.
class DailyMission final : public MissionBoard {
public:
    static Ref<DailyMission> create() { return make<DailyMission>(); }
    // Whether today's goal has been reached and its reward not yet taken.
    static bool isDue(int index);

    DailyMission();

    using Modal::createWindow;
    void createWindow();
    // Builds the row of a mission anew.
    void showProgressAndBtn(int index);

private:
    void followTheClock(Label& countdown);
    void receive(int index);

    int _lastShownDay = 0; // that the rows were built for
};

} // namespace tamro
