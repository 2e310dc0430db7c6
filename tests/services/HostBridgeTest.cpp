/*
 * Plays the host's side of the bridge: codes and callbacks come in, and the commands, calls and
 * events that go out are recorded and compared. An incoming code waits until runtime.advance()
 * runs it on the main thread, so the tests advance by 0 before they look at its effect. The
 * launcher's static methods keep callbacks and answers between calls.
 */
#include "services/NativeCodeLauncher_Android.h"
#include "services/Pevmanager.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/FakeAudio.h"
#include "tests/support/FakeNetwork.h"
#include "tests/support/IdleApplication.h"

#include <thread>

using namespace tamro;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

struct HostCodes : test::ServicesFixture {
    test::FakeAudio audio;
    Pevmanager& manager = *Pevmanager::getInstance();
};

TEST_F(HostCodes, TakeEffectOnTheMainThreadInOrderOnceTheGameListens)
{
    hear({"ADOK", "BDOK", "CDOK", "DDOK"});
    // Arrives before initJni() and is dropped; had it been kept, ADOK would be heard first.
    receiveHostCode(1);
    manager.initJni();
    EXPECT_THAT(host.commands, ElementsAre("start"));

    // After join() the codes of the other thread are still unheard. Of the eight, 4, 2, 3 and 1
    // send their events in that order; 0, 5, 49 and -1 send none of those listened for.
    std::thread([] {
        for (const int code : {4, 0, 2, 5, 3, 49, 1, -1})
            receiveHostCode(code);
    }).join();
    EXPECT_THAT(heard, IsEmpty());
    runtime.advance(0);
    EXPECT_THAT(heard, ElementsAre("DDOK", "BDOK", "CDOK", "ADOK"));
}

TEST_F(HostCodes, EachFlagCodeChangesItsOwnFlag)
{
    manager.initJni();
    manager.code51Flg = true;
    // The flags are held by reference, so that the loop sees them change. code51Flg is raised
    // beforehand because its code clears it.
    const std::tuple<int, const bool&, bool> cases[] = {{51, manager.code51Flg, false},
                                                        {97, manager.cameraFlg, true},
                                                        {98, manager.happyFlg, true},
                                                        {99, manager.backKeyFlg, false},
                                                        {100, manager.code100Flg, true}};
    for (const auto& [code, flag, value] : cases) {
        EXPECT_NE(flag, value) << code;
        receiveHostCode(code);
        runtime.advance(0);
        EXPECT_EQ(flag, value) << code;
    }
}

TEST_F(HostCodes, FiftySavesAndEndsEvenWhileTheLoopIsStopped)
{
    test::IdleApplication application;
    manager.initJni();
    runtime.director.stopLoop();
    receiveHostCode(50);
    runtime.advance(0);
    EXPECT_EQ(application.timesInBackground, 1);
    EXPECT_TRUE(runtime.director.hasEnded());
}

TEST_F(HostCodes, TheFreeDrawIsTimedFromItsStoredStamp)
{
    runtime.settings.set("free", true);
    manager.initJni();
    EXPECT_TRUE(manager.freeFlg);
    EXPECT_EQ(manager.cd, 86400);

    const int now = Pevmanager::getNowTime();
    // A stamp in the future counts as 0 passed, and the span from INT_MIN, too large for an int,
    // is held at INT_MAX.
    for (const auto& [stamp, passed] : {std::pair{now - 100, 100}, {now, 0}, {now + 5, 0}, {INT_MIN, INT_MAX}}) {
        runtime.settings.set("CD", stamp);
        EXPECT_EQ(manager.getcd(), passed);
    }
    for (const auto& [seconds, text] : {std::pair{3725, "1:02:05"}, {59, "0:00:59"}, {90000, "25:00:00"}})
        EXPECT_EQ(Pevmanager::formatTime(seconds), text);
    // The call returns the count and then raises it.
    EXPECT_EQ(manager.getGameTime(), 0);
    EXPECT_EQ(manager.getGameTime(), 1);
}

TEST(ShowAll, TheLastRuleThatAppliesChoosesTheSize)
{
    // In the first row the widths 100 and 160 give heights 50 and 80, both between 40 and 90, and
    // 160 wins. In the second, 200 would need a height of 100, so 100 by 50 stays. Where a exceeds
    // b, as in the fourth and fifth, the result does not keep the ratio.
    const std::array<float, 6> cases[] = {
        // a, b, c, d, and the size for the ratio 2
        {100, 160, 40, 90, 160, 80}, {100, 200, 40, 90, 100, 50}, {60, 160, 40, 90, 160, 80},
        {200, 160, 40, 90, 200, 90}, {100, 60, 40, 90, 60, 40},   {60, 200, 40, 90, 80, 40},
    };
    for (const auto& [a, b, c, d, width, height] : cases) {
        Size size;
        Pevmanager::SHOW_ALL(a, b, c, d, 2, size.width, size.height);
        EXPECT_EQ(size, (Size{width, height})) << a << ' ' << b;
    }
}

// The names and signatures of the host's methods are tested in a real JVM.
using HostServices = test::ServicesFixture;
using Launcher = NativeCodeLauncher;

TEST_F(HostServices, InstalledAppsAreAskedForOnceUnlessTheHostCouldNotSay)
{
    // There is no entry for "unsure", so the host cannot say. A yes or no is remembered after one
    // question, while "unsure" is asked in both rounds, which makes four calls.
    host.answers = {{"isInstalled yes", true}, {"isInstalled no", false}};
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(Launcher::isInstalled("yes"));
        EXPECT_FALSE(Launcher::isInstalled("no"));
        EXPECT_FALSE(Launcher::isInstalled("unsure"));
    }
    EXPECT_THAT(host.calls,
                ElementsAre("isInstalled yes", "isInstalled no", "isInstalled unsure", "isInstalled unsure"));

    host.answers["isInstalled no"] = true;
    Launcher::clearInstalled();
    EXPECT_TRUE(Launcher::isInstalled("no"));
}

TEST_F(HostServices, AnAdvertisementsCallbackRunsAtMostOnceAndMayAskForTheNext)
{
    std::string calls;
    Launcher::showInterstitial([&] { calls += "skipped "; });
    // A skipped advertisement uses up its callback without running it, so the completion that
    // follows finds nothing.
    Launcher::didCompleteInterstitial(false);
    Launcher::didCompleteInterstitial(true);
    Launcher::showInterstitial([&] { calls += "seen "; });
    Launcher::didCompleteInterstitial(true);

    Launcher::playMovie([&] { calls += "replaced "; });
    Launcher::playMovie([&] {
        // Asked for from within the running callback: the finished one must be let go before it
        // runs, or this new one would be lost with it.
        Launcher::playMovie([&] { calls += "second"; });
        calls += "first ";
    });
    for (int completed = 0; completed < 3; ++completed)
        Launcher::didCompleteShowMovie();
    EXPECT_EQ(calls, "seen first second");
}

TEST_F(HostServices, SharingCountsAndSwitchedOffPopUpsAreNotPrepared)
{
    test::FakeUrlOpener opener;
    dataManager().setDisabledPopupAds(1);
    Launcher::initInterstitial();
    Launcher::openShareDialog("a", "b", "c", {});
    Launcher::showReview("a.b");
    EXPECT_THAT(host.calls, ElementsAre("openShareDialog a b"));
    EXPECT_EQ(dataManager().getDailyMissionValue(kMissionShare), 1);
    EXPECT_THAT(opener.opened, ElementsAre("market://details?id=a.b"));
}

TEST_F(HostServices, CloudNotificationsStoreTheirTimeAndSendTheirEvent)
{
    finishTutorial();
    dataManager().save();
    const std::string save = dataManager().base64Encode();
    hear({"syncFailed", "cloudSaveSuccees", "cloudLoadSuccees", "load_cloud_save_time"});
    // A row holds the call, the time stored after it and the events. The rows build on one
    // another: the failed loads keep the 13 of the fourth row, and 16 is stored because code 0
    // comes with a readable save.
    const std::tuple<std::function<void()>, int, std::vector<std::string>> cases[] = {
        {[] { Launcher::callbackCloudSave(0, 10); }, 10, {"cloudSaveSuccees"}},
        {[] { Launcher::callbackCloudSave(1, 11); }, 11, {"syncFailed"}},
        {[] { Launcher::callbackCloudSave(2, 12); }, 12, {}},
        {[] { Launcher::callbackCloudSaveTime(1, 13); }, 13, {"load_cloud_save_time"}},
        {[&] { Launcher::callbackCloudLoad(1, 14, save.c_str()); }, 13, {"syncFailed"}},
        {[] { Launcher::callbackCloudLoad(0, 15, "no save"); }, 13, {"syncFailed"}},
        {[] { Launcher::callbackCloudLoad(0, 15, nullptr); }, 13, {"syncFailed"}},
        {[&] { Launcher::callbackCloudLoad(0, 16, save.c_str()); }, 16, {"cloudLoadSuccees"}},
    };
    // Destroys the state while the event is being sent, so the 16 read afterwards must have been
    // saved before that.
    const Listener dropsTheState = listen("cloudLoadSuccees", DataManager::destroyInstance);
    for (const auto& [notify, time, events] : cases) {
        heard.clear();
        notify();
        EXPECT_EQ(dataManager().getCloudSaveTime(), time);
        EXPECT_EQ(heard, events) << time;
    }
}

} // namespace
