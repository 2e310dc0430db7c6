/*
 * Walks through the cloud save screen with the test in the host's place: it stores a time, sends
 * the event and hands a copy back to cloudLoad(). The buttons wait for the host's word, a question
 * comes before saving and loading, and a finished load leads back to the town.
 */
#include "tests/player/Player.h"

#include "scenes/CloudSave.h"
#include "services/TranslateManager.h"
#include "state/EventNames.h"
#include "tests/towns/Towns.h"
#include "widgets/Tags.h"

#include <gtest/gtest.h>

namespace test {
namespace {
using namespace tamro;

class Cloud : public testing::Test, public Player {
protected:
    Cloud()
    {
        start(buildFreshTown);
        show(CloudSave::scene());
        wait(kSettle);
    }

    void hostReportsSaveTime(int time)
    {
        // The time goes in before the event, because the screen shows the stored time when the
        // event arrives.
        dataManager().setCloudSaveTime(time);
        send(event::kLoadCloudSaveTime);
    }
};

TEST_F(Cloud, WaitsForTheHostAndShowsTheTimeOfTheLastCopy)
{
    EXPECT_FALSE(canReach(named("button1")));
    hostReportsSaveTime(ManualClock::kStart);
    EXPECT_TRUE(reads("2026"));
    tap("button1");
    EXPECT_EQ(named<Label>("time_saved").text(), text("no_data"));

    tap(picture("window_x.png"));
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
}

TEST_F(Cloud, ACopyThatWasSavedCanBeBroughtBack)
{
    // No report has come yet in this test; ten seconds of waiting free the buttons as well.
    wait(10);
    tap("button2");
    tap(nodeName::kRightButton);
    const std::string copy = dataManager().base64Encode();
    hostReportsSaveTime(1);
    EXPECT_FALSE(canReach(named("button2")));

    dataManager().addGold(500);
    tap("button3");
    tap(nodeName::kRightButton);
    ASSERT_TRUE(dataManager().cloudLoad(copy));
    wait(kSettle);
    EXPECT_EQ(scene().name(), nodeName::kMainScene);
    // The 500 gold added after the copy is gone again: 1100 became 1600, and the load brings back
    // 1100.
    EXPECT_EQ(dataManager().getGold(), 1100);
}

TEST_F(Cloud, AWrongClockEndsTheWaitWithAnError)
{
    hostReportsSaveTime(1);
    http().respond = FakeHttp::timeService(-3600);
    tap("button3");
    tap(nodeName::kRightButton);
    EXPECT_EQ(windowCount(), 1);
    EXPECT_TRUE(reads(text("device_time_warning")));
}

TEST_F(Cloud, AnsweringNoOrTheHostClosesTheQuestionAndLeavesItsButtonSpent)
{
    hostReportsSaveTime(1);
    tap("button2");
    EXPECT_EQ(windowCount(), 1);
    // No event goes with this zero, so the label can show no_data only by reading the time again
    // after the answer.
    dataManager().setCloudSaveTime(0);
    tapAt(placeOf(labelled(text("no"))));
    EXPECT_EQ(windowCount(), 0);
    EXPECT_EQ(named<Label>("time_saved").text(), text("no_data"));
    EXPECT_FALSE(named<Button>("button2").isEnabled());

    tap("button3");
    EXPECT_EQ(windowCount(), 1);
    hostReportsSaveTime(1);
    EXPECT_EQ(windowCount(), 0);
    EXPECT_FALSE(named<Button>("button3").isEnabled());
    EXPECT_TRUE(named<Button>("button1").isEnabled());
}

} // namespace
} // namespace test
