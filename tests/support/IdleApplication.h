#pragma once

#include "engine/Application.h"
#include "engine/scene/Director.h"

namespace test {

// An application with no game in it, which only follows the life cycle.
class IdleApplication final : public engine::Application {
public:
    int timesInBackground = 0;

    engine::SurfaceAttributes surfaceAttributes() const override { return {.stencil = 8}; }
    bool didFinishLaunching() override { return true; }
    void willEnterForeground() override { engine::Director::get().restartLoop(); }
    void didEnterBackground() override
    {
        engine::Director::get().stopLoop();
        ++timesInBackground;
    }
};

} // namespace test
