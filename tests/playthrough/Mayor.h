#pragma once

#include "tests/player/Player.h"

namespace test {

// A diligent player. It looks at the state to decide what to do, but changes it by touches only. Every chore begins and
// ends in the plain town.
class Mayor : public Player {
public:
    // Everything that the side buttons and the letter button offer, apart from the login bonus.
    void takeRewards();
    // Gives the gold that the stamp was worth.
    tamro::BigInt stampLoginCard();
    void collectIncome();
    void petRabbits();
    void playFever();
    void claimMissions();

    // Each does what it can afford, and checks what it has paid.
    void buildTower();
    void callRabbits();
    void trainRabbit();
    void tendTower(int site);

    int dailyMissionsClaimed = 0;
    int freeDrawsUsed = 0;

private:
    // Waits for the control to be within reach, taps it, and lets the outcome settle.
    void use(engine::Node& control);
    void use(std::string_view name);
    void usePicture(std::string_view frameName);
    // Drags the field to the control first. False if something else stands in front of it.
    bool useOnField(engine::Node& control);
    void await(const std::function<bool()>& condition);

    void draw(int kind, const tamro::BigInt& coins, const tamro::BigInt& gold);
    int claimAll(std::string_view boardButton, int goldEach);
};

} // namespace test
