#pragma once

#include "tests/player/Player.h"
#include "tests/towns/Towns.h"
#include "town/Field.h"
#include "town/Main.h"
#include "widgets/Style.h"
#include "widgets/Tags.h"

#include <gtest/gtest.h>

namespace test {

class InTown : public testing::Test, public Player {
protected:
    static tamro::Field& field() { return tamro::Main::running()->field(); }

    void lookAt(const engine::Node& character)
    {
        field().view().setOffset(engine::visibleRect().size().centre() - character.position() * field().view().zoom());
    }

    // The first worker's heart, where the dice decide between a talk and the heart gauge.
    void pet(bool talk)
    {
        game().spawnRelationship();
        frame();
        lookAt(named("rabit_0_39"));
        random.force({talk ? 1U : 0U});
        tap("relationship_1", 0.6f);
    }

    // By its shoulder: the worker's heart balloon may be over its middle.
    void tapFirstTower() { tapAt(placeOf(named("buillbtn_39")) + engine::Vec2{140, 140} * field().view().zoom()); }

    int countNamed(std::string_view name) const
    {
        return count([name](const engine::Node& node) { return node.name() == name; });
    }
    int countTagged(int tag) const
    {
        return count([tag](const engine::Node& node) { return node.tag() == tag; });
    }

    // Nothing of a window, a mode or an effect is left, and the player has every control again.
    void expectPlainTown()
    {
        EXPECT_EQ(windowCount(), 0);
        EXPECT_FALSE(has(tamro::nodeName::kWindow));
        EXPECT_FALSE(hasPicture("tower_basis.png"));
        EXPECT_TRUE(scene().child(tamro::TAG_HEADER)->isVisible());
        EXPECT_TRUE(canReach(picture("main_con_usa.png")));
        EXPECT_TRUE(canReach(tagged(tamro::TAG_TAP_BTN)));
        for (const tamro::BuillStruct& tower : game().getAllBuillStruct())
            EXPECT_TRUE(tagged<engine::Button>(tamro::TAG_DETAIL_BTN_BASE + tower.pos).isEnabled());
        scene().forEachDescendant([](const engine::Node& node) { EXPECT_EQ(node.globalOrder(), 0) << describe(node); });
    }

private:
    int count(const std::function<bool(const engine::Node&)>& wanted) const
    {
        int found = 0;
        scene().forEachDescendant([&](const engine::Node& node) { found += wanted(node); });
        return found;
    }
};

} // namespace test
