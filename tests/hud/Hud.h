#pragma once

#include "hud/UIHeader.h"
#include "hud/UILayer.h"
#include "services/TranslateManager.h"
#include "state/EventNames.h"
#include "tests/player/Player.h"
#include "tests/towns/Towns.h"
#include "widgets/Tags.h"

#include <gtest/gtest.h>

namespace test {
using namespace tamro;

// A player in the main scene of a fresh town.
class Hud : public testing::Test, public Player {
protected:
    static constexpr int kCoins = 5'200;
    static constexpr int kGold = 1'100;

    // `change` alters the town before the scene is built. By the end, the side buttons have slid into place.
    void startTown(const std::function<void()>& change = {})
    {
        start([&] {
            buildFreshTown();
            if (change)
                change();
        });
        waitForButtons();
    }

    void waitForButtons() { wait(2.1f); }
    void tapOk(float thenWait = kSettle) { tap(nodeName::kRightButton, thenWait); }
    void tapCross() { tap(nodeName::kCloseMenu); }

    // What a game that was killed now would come back to.
    static std::unique_ptr<DataManager> saved() { return std::make_unique<DataManager>(); }

    // The number that the header shows on the node with the tag.
    std::string shown(int tag) const { return tagged(TAG_HEADER).child(tag)->child<Label>("label")->text(); }

    static void count(int mission, int times)
    {
        while (times-- > 0)
            game().addDailyMissionValue(mission);
    }
};

// A player in the main scene of a fresh town, on each of the three shapes of screen.
class HudOnEveryShape : public testing::TestWithParam<engine::Size>, public Player {
protected:
    HudOnEveryShape() : Player(GetParam()) {}

    // What the picture draws, without its empty margins.
    static Rect drawnBox(const Sprite& sprite) { return sprite.toWorld().bounds(sprite.frame()->trimmed); }
};

inline std::string shapeName(const testing::TestParamInfo<engine::Size>& shape)
{
    return fmt::format("{}_wide", shape.param.width);
}

// The texts of the labels in a node, in drawing order.
inline std::vector<std::string> textsIn(const Node& node)
{
    std::vector<std::string> texts;
    node.forEachDescendant([&](const Node& inner) {
        if (const auto* label = dynamic_cast<const Label*>(&inner))
            texts.push_back(label->text());
    });
    return texts;
}

inline int picturesIn(const Node& node, std::string_view frameName)
{
    int count = 0;
    node.forEachDescendant([&](const Node& inner) {
        const auto* sprite = dynamic_cast<const Sprite*>(&inner);
        count += sprite && sprite->frameName() == frameName;
    });
    return count;
}

} // namespace test
