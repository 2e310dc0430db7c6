#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"

#include <string>

namespace tamro {

// The developers' panel, whose buttons change the state directly. No screen opens it.
class Cheat final : public Scene {
public:
    static Ref<Cheat> create() { return make<Cheat>(); }
    static Ref<Cheat> createScene() { return create(); }

    // Each builds its row anew.
    void showResetBtn();
    void showCoinBtn();
    void showGoldBtn();
    void showCarrotBtn();
    void showLvBtn();
    void showContactBtn();
    void showRelationShipBtn();
    void showAllRabitBtn();
    void showAllMailBtn();
    void showChangeBuillBtn();

    // Lists the conversation files that have been put into the writable folder, with a square for each talk.
    void showContactWindow();

private:
    void init() override;

    void showRow(int row, std::string title, std::function<void()> action);
    void addTalkSquares(Node& content, const std::string& file, float y);
    void playTalk(const std::string& file, int index);
};

} // namespace tamro
