/*
 * Plays a generated tone through the engine's real device on SDL's disk driver and judges the
 * samples that land in a raw file. SetUp makes the tone, points SDL at the recording and opens the
 * device. After that, listen waits for the file to grow and returns a stretch of it, from which
 * loudness takes the peak. The tests change the playback first and listen afterwards, so what they
 * hear is the result of the change.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/core/Files.h"
#include "tests/support/Process.h"
#include "tests/support/Sandbox.h"
#include "tests/support/Waiting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Counts single 16-bit values of interleaved stereo, not pairs, so a second is 88200 of them.
constexpr std::size_t kSamplesPerSecond = std::size_t{2} * 44100;
// Half of the 16-bit full scale of 32768, which is where "vol 0.5" puts the peak of the sine.
constexpr int kTonePeak = 16384;

// The real mixer, on a driver that writes what it plays to a file as fast as it is asked to.
struct AudioDevice : testing::Test, test::Sandbox {
    Files files{folder.path(), folder.path()};
    fs::path recording = folder.path() / "played.raw";
    std::unique_ptr<AudioEngine> audio;

    void SetUp() override
    {
        // A fifth of a second, of whole waves.
        const std::string wave = folder.path() / "tone.wav";
        // 0.2 seconds at 440 Hz are 88 whole waves, so the end of the tone meets its start without
        // a jump.
        ASSERT_EQ(
            test::Process({"sox", "-n", "-r44100", "-b16", wave, "synth", "0.2", "sine", "440", "vol", "0.5"}).wait(),
            0);
        ASSERT_EQ(test::Process({"lame", "--quiet", "-b128", wave, folder.path() / "tone.mp3"}).wait(), 0);
        // These must be set before the device is opened, since SDL reads them while it opens its
        // audio.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        audio = openAudioDevice();
    }

    // What the device plays next, once what was already on its way has passed.
    std::vector<std::int16_t> listen(std::size_t samples = kSamplesPerSecond / 2)
    {
        constexpr std::size_t kBytesOnTheWay = 32768;
        // The division drops a half-written stereo pair: 10 bytes become 8. As 32768 is a multiple
        // of 4 too, the start stays on a pair, and no value is put together from halves of two
        // samples.
        const std::size_t start = fs::file_size(recording) / 4 * 4 + kBytesOnTheWay;
        EXPECT_TRUE(test::eventually([&] { return fs::file_size(recording) >= start + 2 * samples; }));
        std::vector<std::int16_t> heard(samples);
        // The file's text is a temporary that lives until the end of this statement, so the bytes
        // have to be copied out within it.
        std::memcpy(heard.data(), readFile(recording).value_or("").substr(start).data(), 2 * samples);
        return heard;
    }

    // The highest positive sample relative to the tone's own peak, so 1 means full volume and 0
    // means silence. Half a second spans more than one whole pass of the looping tone.
    double loudness() { return std::ranges::max(listen()) / double{kTonePeak}; }
};

TEST_F(AudioDevice, StreamedMusicLoopsWithoutAGap)
{
    ASSERT_NE(audio->play({.file = "tone.mp3", .loop = true, .streamed = true}), kNoSound);
    int quietRun = 0;
    int longestQuietRun = 0;
    for (const std::int16_t sample : listen(kSamplesPerSecond)) {
        // Quiet means below 1638. The run counts the values of both channels and starts again at
        // the first louder one.
        quietRun = std::abs(sample) < kTonePeak / 10 ? quietRun + 1 : 0;
        longestQuietRun = std::max(longestQuietRun, quietRun);
    }
    EXPECT_LT(longestQuietRun, 20); // the wave's own crossing takes 8 samples
}

TEST_F(AudioDevice, VolumePauseAndSuspensionAreHeard)
{
    for (const bool streamed : {false, true}) {
        SCOPED_TRACE(streamed);
        const SoundId id = audio->play({.file = "tone.mp3", .volume = 0.3f, .loop = true, .streamed = streamed});
        EXPECT_NEAR(loudness(), 0.3, 0.05);
        audio->setSuspended(true);
        // The volume is changed while nothing may sound. It must not break the silence, but it
        // must be kept, as the later check for full loudness shows.
        audio->setVolume(id, 1);
        EXPECT_EQ(loudness(), 0);
        // The pause is set before the suspension is lifted, so lifting it must not bring back a
        // sound that is paused on its own account.
        audio->setPaused(id, true);
        audio->setSuspended(false);
        audio->update(0);
        EXPECT_EQ(loudness(), 0);
        audio->setPaused(id, false);
        EXPECT_NEAR(loudness(), 1, 0.15);
        audio->stop(id);
        EXPECT_EQ(loudness(), 0);
    }
}

TEST_F(AudioDevice, ManySoundsPlayAtOnceAndEachReportsItsOwnEndUnlessStopped)
{
    std::set<SoundId> playing;
    // Erasing gives 1 only while the id is in the set. A second report for the same sound
    // therefore fails, and so does a report for the stopped sound, whose id is never put in.
    const auto onFinish = [&](SoundId id) { EXPECT_EQ(playing.erase(id), 1U); };
    audio->preload("tone.mp3");
    audio->stop(audio->play({.file = "tone.mp3", .onFinish = onFinish}));
    playing.insert(audio->play({.file = "tone.mp3", .streamed = true, .onFinish = onFinish}));
    for (int asked = 0; asked < 100; ++asked)
        playing.insert(audio->play({.file = "tone.mp3", .onFinish = onFinish}));

    // Each refused play returns the same kNoSound, which the set holds once. Erasing it gives 1
    // however many were refused, and 0 if none was.
    EXPECT_EQ(playing.erase(kNoSound), 1U);
    EXPECT_GT(playing.size(), 32U);
    EXPECT_TRUE(test::eventually([&] { return audio->update(0), playing.empty(); }));
}

TEST_F(AudioDevice, BadFilesAreReportedByNameAndNoDeviceMeansSilence)
{
    ASSERT_TRUE(writeFileAtomically(folder.path() / "noise.mp3", "not a sound"));
    EXPECT_EQ(audio->play({.file = "noise.mp3"}), kNoSound);
    EXPECT_EQ(audio->play({.file = "absent.mp3", .streamed = true}), kNoSound);
    EXPECT_EQ(log.take("noise.mp3 is malformed") + log.take("absent.mp3 is missing"), 2U);

    // The working device is closed before the driver is changed. Opening one must still give an
    // object that can be asked to play, and it answers with kNoSound.
    audio.reset();
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    EXPECT_EQ(openAudioDevice()->play({.file = "tone.mp3"}), kNoSound);
}

} // namespace
