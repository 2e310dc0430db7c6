#pragma once

#include "engine/actions/Actions.h"
#include "tests/support/Stage.h"

#include <gmock/gmock.h>

namespace test {

using namespace engine;

MATCHER_P(IsAbout, expected, fmt::format("is about ({}, {})", expected.x, expected.y))
{
    *result_listener << fmt::format("it is ({}, {})", arg.x, arg.y);
    return (arg - expected).length() < 0.05f;
}

// An empty scene on the stage, and a diary of what happened in it.
class SceneTest : public testing::Test, public Stage {
protected:
    auto note(const std::string& entry)
    {
        return [this, entry] { diary += entry; };
    }

    // A 100 x 100 button that notes its name when tapped.
    Button& addButton(Node& parent, const std::string& name, Vec2 position, int z = 0)
    {
        return parent.add(Button::rectangle({100, 100}), z).at(position).named(name).onTap(note(name));
    }

    Scene& root = show(make<Scene>());
    std::string diary;
};

} // namespace test
