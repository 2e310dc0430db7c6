#pragma once

#include "hud/MissionBoard.h"

namespace tamro {

// The achievements, each of five levels that are paid one by one.
class Mission final : public MissionBoard {
public:
    static Ref<Mission> create() { return make<Mission>(); }

    Mission();

    using Modal::createWindow;
    void createWindow();
    // Builds the row of an achievement anew.
    void showProgressAndBtn(int type);

private:
    void receive(int type);
};

} // namespace tamro
