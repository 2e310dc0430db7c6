#pragma once

#include "Prelude.h"
#include "engine/scene/Layer.h"
#include "state/BigInt.h"

namespace tamro {

// Children of the header
inline constexpr int TAG_LV_BTN = 21241;
inline constexpr int TAG_POPULATION_FILL = 21242;
inline constexpr int TAG_POPULATION_FRAME = 21243;
inline constexpr int TAG_CARROT_COUNTER = 21264;
inline constexpr int TAG_COIN_COUNTER = 21276;
inline constexpr int TAG_GOLD_COUNTER = 21277;

// The bar across the top of the screen: the purses, the population and the town's level. It is the one place where
// coins and gold change hands, so there must be only one of it while the player can earn or spend.
class UIHeader final : public Layer {
public:
    static Ref<UIHeader> create() { return make<UIHeader>(); }

    // The bar (UIHeader.cpp)

    void showCoin();
    void showGold();
    void showCarrot();
    // Also asks for a level-up if the bar is full.
    void showPopulation();
    void showLv();

    // The purse changes at once, by a signed amount and with no limit; only its counter takes time to follow.
    // The flag has no effect.
    void addCoin(const BigInt& amount, bool = false);
    void addGold(const BigInt& amount, bool = false);

    void enabledBtn(bool enabled);

    // Its windows (UIHeaderWindows.cpp)

    void showUserInfo();
    // Turns the page if a profile is open already.
    void showFriendWindow(int id);

private:
    struct Purse;
    static const Purse kCoins;
    static const Purse kGold;

    void init() override;

    void addCounters();
    void addPopulationBar();
    void addLvBtn();
    void setCounter(int tag, const BigInt& value);
    void pay(const Purse& purse, const BigInt& amount);
    void rollCounter(const Purse& purse, const BigInt& step);

    void addFriendGrid(Node& page);

    // What the counters show while they roll.
    BigInt _displayCoin;
    BigInt _displayGold;
};

} // namespace tamro
