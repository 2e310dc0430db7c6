/*
 * Plays the town screen through simulated touches, host answers and a clock moved by hand, and
 * checks what tapping and a fever do to population, coins and windows. A test first calls start
 * with a builder from Towns, so the expected numbers are that builder's figures plus what the taps
 * add. A fever starts either from the offer behind the gauge or from a host answer, ends in a
 * result window and is followed by a wait during which the gauge is disabled.
 */
#include "tests/town/InTown.h"

#include "engine/scene/ProgressBar.h"
#include "services/Pevmanager.h"
#include "services/TranslateManager.h"
#include "state/Utils.h"
#include "tests/towns/SparseSave.h"

#include <limits>

namespace test {
namespace {
using namespace tamro;

// Seconds given to the rabbits of the last taps to arrive before the population is compared.
constexpr float kLongestWalk = 7;

class Tapping : public InTown {
protected:
    void tapTimes(int times)
    {
        for (int i = 0; i < times; ++i)
            tap(tagged(TAG_TAP_BTN), kFrame);
    }
    Button& gauge() { return tagged<Button>(TAG_FEVER_BTN); }
    void waitForResult()
    {
        waitUntil([this] { return reads("狂热奖励"); });
        wait(kSettle);
    }
};

TEST_F(Tapping, EachTapAndEachRepeatOfAHoldBringsOneRabbit)
{
    start(buildFreshTown);
    tapTimes(3);
    hold(tagged(TAG_TAP_BTN), 2.2f);
    wait(kLongestWalk);
    // Three single taps, four repeats within the 2.2 seconds of the hold and one tap as the finger
    // lifts make 8, which the mission count must match.
    EXPECT_EQ(game().getPopulation(), 3 + 4 + 1);
    EXPECT_EQ(game().getDailyMissionValue(kMissionTap), 8);
    EXPECT_EQ(game().getCoin(), 5200);
    EXPECT_EQ(countNamed("rabit"), 0);
}

TEST_F(Tapping, TapsAreSavedWithinAFewSecondsWhileThePlayerStays)
{
    start(buildFreshTown);
    // A whole save period passes before the taps, so the 3 can only come from a save made after
    // them. The extra 0.1 second below carries the wait past that save.
    wait(DataManager::kSaveEvery);
    tapTimes(3);
    wait(DataManager::kSaveEvery + 0.1f);
    EXPECT_EQ(savedValue(folder.path(), "_totalTapNum"), "3");
}

TEST_F(Tapping, ATownWithoutTowersStillGrows)
{
    start([] {
        buildFreshTown();
        game().deleteBuilding(kFirstSite);
    });
    tapTimes(20);
    wait(kLongestWalk);
    EXPECT_EQ(game().getPopulation(), 20);
}

TEST_F(Tapping, TheButtonGrowsToSpanTheScreenAndShrinksBack)
{
    start(buildFreshTown);
    Node& sizeButton = tagged(TAG_TAP_SIZE_BTN);
    const Vec2 home = sizeButton.position();
    // This place lies off the button at its usual size and on it when grown, so one tap here
    // before and one after shrinking tell the two sizes apart.
    const Vec2 nearTheEdge = visibleRect().origin() + Vec2{20, 200};

    tap(sizeButton);
    tapAt(sizeButton.position(), 0.6f); // too soon
    EXPECT_EQ(gauge().position(), Main::getFeverBtnPos() + (Vec2{0, 80}));
    tapAt(nearTheEdge);
    EXPECT_EQ(game().getDailyMissionValue(kMissionTap), 1);

    tap(sizeButton);
    tapAt(nearTheEdge);
    EXPECT_EQ(game().getDailyMissionValue(kMissionTap), 1);
    EXPECT_EQ(sizeButton.position(), home);
    EXPECT_EQ(gauge().position(), Main::getFeverBtnPos());
    EXPECT_EQ(countTagged(TAG_TAP_BTN_SHRINKING), 0);
}

TEST_F(Tapping, APlainFeverPaysForEachTapAndThenRecharges)
{
    start(buildMiddlingTown); // 27 tower levels: 9 coins a tap
    tap(gauge(), 0.3f);
    tap(labelled("取消"));
    EXPECT_EQ(audio().music(), "bgm/fever.mp3");
    EXPECT_FALSE(scene().child(TAG_UI)->isVisible());
    tapTimes(1);
    EXPECT_EQ(countTagged(TAG_BONUS_COIN), 9);
    // With the first tap this makes 20, and 20 x 9 = 180 coins come on top of the builder's
    // 50,000.
    tapTimes(19);
    wait(1);
    EXPECT_FALSE(gauge().isEnabled()) << "the tap's lock has run out";

    waitForResult();
    EXPECT_EQ(game().getCoin(), 50'180);
    EXPECT_TRUE(reads("x9") && reads("180"));
    EXPECT_FALSE(reads(text("2x")));
    tapAt(visibleRect().origin() + Vec2{5, 5}, 1);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_EQ(audio().music(), "bgm/main.mp3");
    tap(nodeName::kCloseMenu);
    EXPECT_EQ(countTagged(TAG_FEVER_BANNER), 0);
    EXPECT_EQ(tagged(TAG_TAP_RABIT).color(), kWhite);
    expectPlainTown();

    clock.advance(1800);
    wait(0.2f);
    // Some seconds of the wait have already run, so 30 minutes less a few seconds is matched by
    // its first four characters, 29:50 to 29:59.
    EXPECT_TRUE(reads("29:5"));
    EXPECT_EQ(named<ProgressBar>("timer").percentage(), 50);
    EXPECT_FALSE(gauge().isEnabled());
    clock.advance(1800);
    wait(0.2f);
    EXPECT_TRUE(canReach(gauge()));
    EXPECT_TRUE(has("txt"));
}

TEST_F(Tapping, AVideoFeverTapsFiftyTimesAndCanBeDoubledOnce)
{
    start(buildMiddlingTown);
    tap(gauge());
    tap(labelled("观看视频"));
    tap(labelled("观看视频"));
    EXPECT_EQ(host.commands.back(), "bonusmovie");
    hostAnswers(hostCode::kFeverVideoWatched);
    // A host that answers twice must not start a second fever, hence the single banner.
    hostAnswers(hostCode::kFeverVideoWatched);
    EXPECT_EQ(countTagged(TAG_FEVER_BANNER), 1);
    EXPECT_EQ(windowCount(), 0);

    waitForResult();
    wait(kLongestWalk);
    EXPECT_FALSE(Pevmanager::getInstance()->chainFlg);
    EXPECT_EQ(game().getPopulation(), 50);
    const int paid = game().getFeverTapNum();
    EXPECT_GE(paid, 49) << "only the last tap falls on the fever's very end";
    EXPECT_EQ(game().getCoin(), 50'000 + 9 * paid);

    // The place is read once, so that the second tap needs no label to look up. If 49 taps were
    // paid, the coins go from 50,441 to 50,882, and the second tap must not add another 441.
    const Vec2 doubler = placeOf(labelled(text("2x")));
    tapAt(doubler, 0);
    tapAt(doubler);
    EXPECT_EQ(game().getCoin(), 50'000 + 2 * 9 * paid);
    EXPECT_EQ(game().getPopulation(), 50 + paid);
    expectPlainTown();
}

// A fever's seconds run from its start, so the offer must be gone by then, and not stand over the button as it leaves.
TEST_F(Tapping, AFeverPaysForATapThatComesRightAfterItsStart)
{
    start(buildMiddlingTown);
    const std::pair<const char*, std::function<void()>> starts[] = {
        {"cancelled", [this] { tap(labelled("取消"), 0); }},
        {"watched",
         [this] {
             tap(labelled("观看视频"), 0);
             hostAnswers(hostCode::kFeverVideoWatched, 0);
         }},
    };
    for (const auto& [how, startFever] : starts) {
        SCOPED_TRACE(how);
        tap(gauge());
        startFever();
        tapTimes(1);
        EXPECT_EQ(game().getFeverTapNum(), 1);
        EXPECT_EQ(windowCount(), 0);

        waitForResult();
        tap(nodeName::kCloseMenu);
        // Moves past the rest of the wait, so that the gauge is ready for the next way to start.
        clock.advance(game().getWaitFeverTime() + 1);
        wait(0.2f);
    }
}

// Two thumbs drum on the button, each landing while the other is still down.
TEST_F(Tapping, EachFingerThatTapsTheButtonInAFeverIsPaid)
{
    start(buildMiddlingTown);
    tap(gauge());
    tap(labelled("取消"));
    const Vec2 left = placeOf(tagged(TAG_TAP_BTN)) - Vec2{30, 0};
    const Vec2 right = left + Vec2{60, 0};
    const auto thumb = [this](TouchPhase phase, Vec2 place, int finger) {
        touch(phase, place, finger);
        frame();
    };
    thumb(TouchPhase::Began, left, 0);
    for (int i = 0; i < 5; ++i) {
        thumb(TouchPhase::Began, right, 1);
        thumb(TouchPhase::Ended, left, 0);
        thumb(TouchPhase::Began, left, 0);
        thumb(TouchPhase::Ended, right, 1);
    }
    thumb(TouchPhase::Ended, left, 0);
    // One touch before the loop and two in each of its 5 rounds make 11, worth 99 coins.
    EXPECT_EQ(game().getFeverTapNum(), 11);
    EXPECT_EQ(game().getCoin(), 50'000 + 11 * 9);
}

TEST_F(Tapping, AnAbandonedOfferLeavesNoBannerAndALateVideoStillCounts)
{
    start(buildFreshTown);
    tap(gauge());
    tap(labelled("观看视频"));
    back();
    EXPECT_EQ(countTagged(TAG_FEVER_BANNER), 0);
    expectPlainTown();

    hostAnswers(hostCode::kFeverVideoWatched);
    EXPECT_TRUE(game().isFeverTime());
}

TEST_F(Tapping, ABurstGoesOnInANewSceneOnlyForTheRestOfItsFever)
{
    start(buildMiddlingTown);
    hostAnswers(hostCode::kFeverVideoWatched, 6.1f);
    // The fever is about 6.1 seconds old here. The taps before and after the change of scene must
    // add up to 50, not start again at zero.
    show(Main::create());
    wait(15);
    EXPECT_EQ(game().getDailyMissionValue(kMissionTap), 50);
    EXPECT_FALSE(Pevmanager::getInstance()->chainFlg);
    expectPlainTown();
}

TEST_F(Tapping, AFeverOutlastsARestartAndThenRecharges)
{
    start(buildMiddlingTown);
    tap(gauge());
    tap(labelled("取消"), 2);
    restart();
    tapTimes(1);
    EXPECT_EQ(game().getCoin(), 50'009);
    wait(kFeverSeconds);
    tapTimes(1);
    EXPECT_EQ(game().getCoin(), 50'009);
    EXPECT_FALSE(gauge().isEnabled());
    expectPlainTown();
}

// The wait is longer than any count of seconds.
TEST_F(Tapping, AClockSetBackByAnAgeStillCountsDown)
{
    // With a day of 86,400 seconds this is 2,207,520,000, above the 2,147,483,647 that a 32-bit
    // int can hold. The LL makes the product 64 bits wide before it can overflow.
    constexpr std::int64_t kAge = 70LL * 365 * kDay;
    start([this] {
        buildMiddlingTown();
        clock.set(ManualClock::kStart + kAge);
        game().subFeverTime(0); // the last fever ended then
        clock.set(ManualClock::kStart);
    });
    wait(0.2f);
    // The wait is capped at the largest int and does not wrap to a negative time.
    EXPECT_TRUE(reads(Utils::intToMS(std::numeric_limits<int>::max())));
    EXPECT_EQ(named<ProgressBar>("timer").percentage(), 0);
    EXPECT_FALSE(gauge().isEnabled());
}

TEST_F(Tapping, TheOfferNeedsATrueClockAndOpensOnlyOnce)
{
    start(buildFreshTown);
    for (const auto& [service, warning] : {std::pair{FakeHttp::unreachable(), "network_warning"},
                                           std::pair{FakeHttp::timeService(7200), "device_time_warning"}}) {
        http().respond = service;
        tap(gauge());
        EXPECT_TRUE(reads(text(warning)));
        EXPECT_EQ(countTagged(TAG_OFFER_WINDOW), 0);
        back(1);
    }

    http().respond = FakeHttp::timeService();
    http().requests.clear();
    http().hold();
    for (int i = 0; i < 3; ++i)
        tapAt(gauge().position(), 0.6f);
    // Replies are held back, so both requests are pending at once. When they are released
    // together, only one may open the offer.
    EXPECT_EQ(http().requests.size(), 2U);
    http().release();
    wait(kSettle);
    EXPECT_EQ(countTagged(TAG_OFFER_WINDOW), 1);
}

} // namespace
} // namespace test
