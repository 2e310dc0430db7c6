#pragma once

#include "engine/Runtime.h"
#include "services/Services.h"
#include "state/DataManager.h"
#include "tests/support/FakeHost.h"
#include "tests/support/Sandbox.h"

#include <gmock/gmock.h>

namespace test {

// The engine and a host, with the baked resources and no scene.
struct ServicesFixture : testing::Test, Sandbox {
    engine::Runtime runtime{resourceFolder(), folder.path()};
    FakeHost host;
    std::vector<std::string> heard;

    void TearDown() override
    {
        tamro::destroyServices();
        tamro::DataManager::destroyInstance();
    }

    // From now on these events are noted in `heard`.
    void hear(std::initializer_list<std::string> events)
    {
        for (const std::string& name : events)
            _listeners.push_back(engine::listen(name, [this, name] { heard.push_back(name); }));
    }

    static void finishTutorial()
    {
        while (!tamro::dataManager().getTutorialEndFlg())
            tamro::dataManager().incTutorialState();
    }

private:
    std::vector<engine::Listener> _listeners;
};

} // namespace test
