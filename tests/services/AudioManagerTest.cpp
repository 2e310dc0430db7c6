/*
 * Checks AudioManager against a fake device that records starts, volumes and preloaded files. The
 * tests move the device's time on with update(), so sounds asked for in a row overlap until a test
 * stops them or lets them end.
 */
#include "services/AudioManager.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/FakeAudio.h"

using namespace tamro;
using testing::ElementsAre;

namespace {

const std::string kCoin = sound::kCoin.file;

struct Audio : test::ServicesFixture {
    test::FakeAudio device;
    AudioManager& audio = *AudioManager::getInstance();

    int startsOfTwenty(int limit)
    {
        // The device's count runs on through the test, so the difference gives the starts of this
        // call: with limit 4, twenty requests give 4.
        const int before = device.timesStarted(kCoin);
        for (int asked = 0; asked < 20; ++asked)
            audio.playSE(kCoin, limit, false);
        return device.timesStarted(kCoin) - before;
    }
    void letEffectsEnd() { device.update(test::FakeAudio::kEffectSeconds); }
};

TEST_F(Audio, AFileSoundsUpToItsLimitAndAtLeastOnce)
{
    for (const auto& [limit, starts] : {std::pair{4, 4}, {1, 1}, {0, 1}, {-3, 1}, {10, 10}}) {
        EXPECT_EQ(startsOfTwenty(limit), starts) << limit;
        // Effects have taken the places, yet a voice of the same file is refused too; the click,
        // another file, has places of its own.
        EXPECT_EQ(audio.playVoice(kCoin, limit, false), kNoSound);
        EXPECT_NE(audio.playSE(sound::kClick.file, 1, false), kNoSound);
        letEffectsEnd();
    }
}

TEST_F(Audio, StoppedRefusedAndLoopingSoundsHoldNoPlace)
{
    audio.stopSE(audio.playSE(kCoin, 1, false));
    EXPECT_EQ(startsOfTwenty(1), 1);

    audio.playSE(kCoin, 2, true);
    // A coin from the call above has not ended, yet two more start: beginning a loop frees the
    // places taken before it.
    EXPECT_EQ(startsOfTwenty(2), 2);
    letEffectsEnd();
    EXPECT_EQ(startsOfTwenty(2), 2) << "the sounds from before the loop must not leave extra places";

    EXPECT_EQ(audio.playSE("late.mp3", 1, false), kNoSound);
    EXPECT_EQ(log.take("late.mp3"), 1U);
    std::filesystem::copy_file(test::resourceFolder() / kCoin, folder.path() / "late.mp3");
    runtime.files.addSearchPath(folder.path());
    EXPECT_NE(audio.playSE("late.mp3", 1, false), kNoSound);
}

TEST_F(Audio, EffectsAndVoicesFollowTheirOwnLevels)
{
    // Level 7 lies outside the levels with a volume and still starts a sound, at 0; level 0,
    // further down, starts none.
    for (const auto& [level, volume] : {std::pair{1, 0.3f}, {2, 0.6f}, {3, 1.0f}, {7, 0.0f}}) {
        runtime.settings.set("keyse", level);
        EXPECT_EQ(device.playing.at(audio.playSE(kCoin, 9, false)).sound.volume, volume);
        EXPECT_EQ(device.playing.at(audio.playVoice(voice::ofRabit(7), 9, false)).sound.volume, 1);
    }
    audio.preloadEffect(sound::kClick.file);
    runtime.settings.set("keyse", 0);
    runtime.settings.set("keyvoice", 0);
    audio.preloadEffect(sound::kGold.file);
    audio.unloadEffect(sound::kClick.file);
    EXPECT_THAT(device.preloaded, ElementsAre(sound::kClick.file));
    EXPECT_EQ(audio.playSE(kCoin, 9, false), kNoSound);
    EXPECT_EQ(audio.playVoice(voice::kSheep, 9, false), kNoSound);
}

TEST_F(Audio, MusicThatIsOffIsRememberedAndTheCurrentTrackIsNeverRestarted)
{
    audio.restartBGM();
    runtime.settings.set("keybgm", 0);
    audio.playBGM(music::kMain, true);
    EXPECT_EQ(device.music(), "");

    runtime.settings.set("keybgm", 1);
    audio.restartBGM();
    runtime.settings.set("keybgm", 2);
    // The track is already playing, so it is not started again, but it has the new level's 0.6.
    audio.playBGM(music::kMain, true);
    EXPECT_EQ(device.playing.begin()->second.sound.volume, 0.6f);

    audio.playBGM(music::kFever, false);
    device.update(test::FakeAudio::kStreamSeconds);
    // The track has run out but is still the current one, so it stays silent until stopBGM() and
    // restartBGM() start it anew.
    audio.playBGM(music::kFever, false);
    EXPECT_EQ(device.music(), "");

    audio.stopBGM();
    audio.restartBGM();
    EXPECT_THAT(device.started, ElementsAre(music::kMain, music::kFever, music::kFever));
}

} // namespace
