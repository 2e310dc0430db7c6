/*
 * Takes the daily login bonus through its window and checks the stamps, the gold and the saved
 * day. A tap on the receive button first asks the time service, and the bonus is paid only when
 * the answer comes, so the tests hold, fail or release the network to set what happens in between.
 * However many windows or answers there are, a day may pay once.
 */
#include "hud/LoginBonus.h"
#include "services/Pevmanager.h"
#include "tests/hud/Hud.h"

namespace test {
namespace {

class Login : public Hud {
protected:
    Login()
    {
        startTown();
        tap("loginbonus");
    }

    int stamps() const { return picturesIn(scene(), "login_stamp.png"); }

    // Works only while today's bonus is waiting, since its button leaves the layer once it is
    // taken.
    void reopen()
    {
        tapCross();
        tap("loginbonus");
    }

    Button& offerDouble()
    {
        auto& button = *scene().child<Button>("//double");
        button.hidden(false).setEnabled(true);
        return button;
    }
};

TEST_F(Login, EachNewDayStampsTheCardAndTheSixthStartsAnother)
{
    int gold = kGold;
    int day = 0;
    // A card holds five days, so the sixth pass finds no stamps and pays 30 like the first.
    for (const int amount : {30, 30, 50, 50, 200, 30}) {
        SCOPED_TRACE(day);
        EXPECT_EQ(stamps(), day % kLoginCardDays);
        EXPECT_EQ(textsIn(picture("login_present.png")), std::vector{std::to_string(amount)});
        tap("receive", 1.2f);
        EXPECT_EQ(game().getGold(), gold += amount);
        EXPECT_EQ(stamps(), day % kLoginCardDays + 1);
        wait(1);
        EXPECT_EQ(windowCount(), 0);
        EXPECT_FALSE(has("loginbonus"));

        // The gap grows by a day with each pass, first one day, then two. Days that are skipped
        // neither reset the card nor add a stamp.
        clock.advance(++day * kDay);
        waitForButtons();
        tap("loginbonus");
    }
    restart();
    EXPECT_EQ(game().getGold(), gold);
    EXPECT_EQ(game().getLoginBonusDay(), 1);
}

TEST_F(Login, AFailedClockCheckLeavesTheDayForAnotherWindow)
{
    // An hour is far outside the 300 seconds within which the check accepts a time.
    for (const auto& [network, warning] : {std::pair{FakeHttp::timeService(-3600), "device_time_warning"},
                                           {FakeHttp::unreachable(), "network_warning"}}) {
        http().respond = network;
        tap("receive");
        EXPECT_TRUE(reads(text(warning)));
        tap(picture("window_error_x.png"), 1.1f);
        // The window does not offer a second try; a new one does, because the day was not used up.
        EXPECT_FALSE(canReach(named("receive")));
        reopen();
    }
    EXPECT_EQ(game().getGold(), kGold);
    EXPECT_TRUE(canReach(named("receive")));
}

TEST_F(Login, TwoWindowsWaitingForOneSlowNetworkPayOnce)
{
    http().hold();
    tap("receive");
    reopen();
    tap("receive");
    // Both requests are answered now, the first of them for a window that has been closed.
    // Together they pay 30 once.
    http().release();
    wait(2);
    EXPECT_EQ(game().getGold(), kGold + 30);
    EXPECT_EQ(game().getLoginBonusDay(), 1);
}

TEST_F(Login, ABonusThatHasBeenTakenIsNeitherPaidNorOfferedAgain)
{
    http().hold();
    tap("receive");
    // Marks the day as taken while the check is still out, and adds no gold itself. The late
    // answer must then pay nothing.
    game().receiveLoginBonus();
    http().release();
    tapCross();
    EXPECT_EQ(game().getGold(), kGold);

    // With the day taken there is no button to open the window, so it is added by hand.
    scene().addTagged(LoginBonus::create(), TAG_WINDOW).createWindow();
    wait(kSettle);
    EXPECT_FALSE(canReach(labelled(text("received"))));
    EXPECT_EQ(stamps(), 1);
}

TEST_F(Login, TheHiddenButtonWouldPayDoubleUnlessItsVideoIsNotReady)
{
    EXPECT_FALSE(has("double"));
    // While the flag is set, the tap brings up a notice and pays nothing. Cleared, it pays twice
    // the first day's 30.
    Pevmanager::getInstance()->loginExtraFlg = true;
    tap(offerDouble());
    EXPECT_TRUE(reads(text("movie_wait")));
    tapCross();

    Pevmanager::getInstance()->loginExtraFlg = false;
    tap(offerDouble());
    EXPECT_EQ(game().getGold(), kGold + 60);
}

} // namespace
} // namespace test
