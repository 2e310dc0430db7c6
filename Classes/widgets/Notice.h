#pragma once

#include "state/Troubles.h"
#include "widgets/Modal.h"

namespace tamro {

// Tells the player of a trouble with their files: what happened, where what was kept lies, and what they can do. Only
// a save that stays locked ends the game, once the player has read of it.
class Notice final : public Modal {
public:
    // How long the window about a locked save waits for a tap before the game ends all the same.
    static constexpr float kLockedSaveWait = 60;

    static Ref<Notice> create() { return make<Notice>(); }

    // From now on each trouble reported is shown once the running scene can take it, one window at a time.
    static void watchTroubles();
    // Shows the next untold trouble, unless a notice is open or the scene is changing.
    static void showNext();

    void show(const TroubleReport& report);
};

} // namespace tamro
