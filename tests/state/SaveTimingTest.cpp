#include "state/Sqlite.h"
#include "tests/state/FileFaults.h"
#include "tests/state/StateFixture.h"
#include "tests/towns/SparseSave.h"

#include <any>

namespace test {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kSaveEvery = DataManager::kSaveEvery;

// The frames of the main scene, which looks for changes in each.
class SaveTiming : public StateFixture {
protected:
    SaveTiming() { engine::log::setVerbose(true); }
    ~SaveTiming() override { engine::log::setVerbose(false); }

    void play(float seconds, const std::function<void()>& eachFrame = {})
    {
        for (int frame = 0; frame < std::lround(seconds / kFrame); ++frame) {
            clock.advance(kFrame);
            if (eachFrame)
                eachFrame();
            game().saveChanges();
        }
    }

    std::string savedCoins() const { return savedValue(folder.path(), "_coin"); }
};

TEST_F(SaveTiming, AChangeIsWrittenWithinAFewSecondsOnceTheTutorialHasEnded)
{
    game().addCoin(5);
    play(10);
    EXPECT_EQ(savedCoins(), "0");

    // The first frame after the tutorial, then a few seconds after each change, by the clock.
    endTutorial();
    play(kFrame);
    EXPECT_EQ(savedCoins(), "5");
    game().addCoin(1);
    play(kSaveEvery - 0.1f);
    EXPECT_EQ(savedCoins(), "5");
    play(0.2f);
    EXPECT_EQ(savedCoins(), "6");

    // A save of the screens writes at once, and the next look comes as long after it.
    play(1);
    game().addCoin(1);
    game().save();
    EXPECT_EQ(savedCoins(), "7");
    game().addCoin(1);
    play(kSaveEvery - 0.1f);
    EXPECT_EQ(savedCoins(), "7");
    play(0.2f);
    EXPECT_EQ(savedCoins(), "8");

    // Nor does a clock that the player sets back hold the next one up.
    game().addCoin(1);
    clock.set(ManualClock::kStart - kDay);
    play(kFrame);
    EXPECT_EQ(savedCoins(), "9");
    EXPECT_EQ(log.take("save:"), 5);
}

TEST_F(SaveTiming, ChangeInEveryFrameIsWrittenOnceInAFewSecondsAndNoChangeTouchesNoFile)
{
    endTutorial();
    int coins = 0;
    play(10 * kSaveEvery + 0.5f, [&coins] {
        ++coins;
        game().addCoin(1);
    });
    EXPECT_EQ(log.take("save:"), 1 + 10);
    play(kSaveEvery);
    EXPECT_EQ(savedCoins(), std::to_string(coins));
    EXPECT_EQ(log.take("save:"), 1);

    // Another program holds the file, so that any write would fail. Unchanged, the game does not even try.
    sql::Connection other(folder.path() / "data.sqlite", SaveStore::password());
    const sql::Transaction lock(other);
    play(10 * kSaveEvery);
    EXPECT_EQ(log.take("save"), 0);
}

// The player may clear the cause at any moment, and a kill at any moment after that loses only the last few seconds.
TEST_F(SaveTiming, AFailedSaveIsTriedAgainSoonLessOftenWhileItFailsAndTheChangeIsWrittenSoonAfterTheCauseClears)
{
    const std::function<std::any()> faults[] = {
        [this] {
            auto other = std::make_shared<sql::Connection>(folder.path() / "data.sqlite", SaveStore::password());
            other->execute("BEGIN IMMEDIATE");
            return other;
        },
        [] { return std::make_shared<FullDisk>(0); },
    };
    constexpr float kLasting[] = {0.5f, 2.2f, 4.5f, 31};
    endTutorial();
    play(kFrame);
    int coins = 0;
    for (const auto& fault : faults) {
        for (const float lasting : kLasting) {
            SCOPED_TRACE(lasting);
            log.take("save");
            {
                const std::any held = fault();
                game().addCoin(1);
                const float firstTry = kSaveEvery + kFrame;
                for (float waited = 0; !log.take("save error") && waited < firstTry; waited += kFrame)
                    play(kFrame);
                play(lasting);
                // A second later, then less often, and never less often than the looks for changes.
                const std::size_t tries = log.take("save error");
                const std::size_t expected = lasting < 1   ? 0
                                             : lasting < 3 ? 1
                                             : lasting < 6 ? 2
                                                           : 2 + static_cast<std::size_t>((lasting - 3) / kSaveEvery);
                EXPECT_EQ(tries, expected);
            }
            const std::string before = savedCoins();
            play(kSaveEvery + kFrame);
            EXPECT_EQ(savedCoins(), std::to_string(++coins)) << "still " << before;
            EXPECT_EQ(log.take("save:"), 1);
        }
    }
}
} // namespace
} // namespace test
