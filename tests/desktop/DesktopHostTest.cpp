/*
 * Runs DesktopHost inside the test process and checks what comes back for the commands sent to it.
 * Answers are delivered through runtime.mainQueue, so the tests drain that queue themselves before
 * they look at the outcome. The clock check goes through the HTTP client instead, and is awaited
 * by letting that client run idle.
 */
#include "proj.desktop/DesktopHost.h"
#include "engine/Runtime.h"
#include "services/DeviceTimeChecker.h"
#include "services/Pevmanager.h"
#include "services/Services.h"
#include "tests/support/IdleApplication.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

using namespace tamro;
using namespace std::chrono_literals;

namespace {

struct Desktop : testing::Test, test::Sandbox {
    Runtime runtime{folder.path(), folder.path()};
    CurlHttpClient http;

    void TearDown() override { destroyServices(); }

    std::optional<DeviceTimeCheckerResult> checkTheClock()
    {
        std::optional<DeviceTimeCheckerResult> result;
        // The callback writes into a local, so the wait has to come before the return; an empty
        // result means that no answer came.
        DeviceTimeChecker::getInstance()->check([&](DeviceTimeCheckerResult given) { result = given; });
        test::waitUntilIdle(http);
        return result;
    }
};

TEST_F(Desktop, EachAdvertisementIsAnsweredWithItsOwnReward)
{
    DesktopHost host("", 1ms);
    Pevmanager::getInstance()->initJni();
    for (const auto& [command, event] :
         {std::pair{"freemovie", "ADOK"}, {"huangmovie", "BDOK"}, {"sheepmovie", "CDOK"}, {"bonusmovie", "DDOK"}}) {
        bool rewarded = false;
        const Listener listener = listen(event, [&] { rewarded = true; });
        host.sendCommand(command);
        // The comma drains the queue first and only then reads the flag, anew on each try.
        EXPECT_TRUE(test::eventually([&] { return runtime.mainQueue.drain(), rewarded; })) << command;
    }
}

TEST_F(Desktop, QuitIsAnsweredAtOnceAndAPendingRewardDoesNotHoldUpTheEnd)
{
    test::IdleApplication application;
    DesktopHost host("", 1h);
    Pevmanager::getInstance()->initJni();
    host.sendCommand("freemovie");
    host.sendCommand("quit");
    runtime.mainQueue.drain();
    EXPECT_TRUE(runtime.director.hasEnded());
}

TEST_F(Desktop, TheBuiltInTimeServiceIsUsedUnlessAServerIsNamed)
{
    // Through a dead proxy a plain HTTP request fails, so an OK below was not fetched over HTTP.
    setenv("http_proxy", test::LoopbackServer::deadAddress().c_str(), 1);
    std::optional<DesktopHost> host("");
    EXPECT_EQ(checkTheClock(), DeviceTimeCheckerResult::OK);
    unsetenv("http_proxy");

    host.emplace(test::LoopbackServer::deadAddress());
    EXPECT_EQ(checkTheClock(), DeviceTimeCheckerResult::Unknown);
}

} // namespace
