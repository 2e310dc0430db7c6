/*
 * Plays the game's sound files through the real mixer and measures what comes out: length,
 * loudness, peak, clicks and the seam of loops. The fixture hooks a recording into the mixer,
 * starts the sound and waits until the mixer's thread reports the end through a promise. Both
 * threads share the recording, so the hook is set before the sound starts and cleared before the
 * recording is handed on.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/core/Files.h"
#include "tests/support/Sandbox.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <future>
#include <numeric>
#include <set>
#include <span>

namespace {

using namespace testing;
using Samples = std::span<const float>;

constexpr double kRate = 44100;
constexpr double kFullScale = 32768;

std::size_t samplesIn(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

double level(Samples samples)
{
    const double energy = std::inner_product(samples.begin(), samples.end(), samples.begin(), 0.0);
    // The small term keeps the logarithm finite: silence gives -120 dB, a steady 0.1 gives -20 dB.
    // The span must not be empty, or this is 0 / 0.
    return 10 * std::log10(energy / static_cast<double>(samples.size()) + 1e-12);
}

// The level of each tenth of a second, at steps of a fortieth.
std::vector<double> levels(Samples samples)
{
    const std::size_t window = std::min(samplesIn(0.1), samples.size());
    std::vector<double> result;
    // A last stretch shorter than the window is left out. The step must not be zero, so at least
    // four samples are needed.
    for (std::size_t start = 0; start + window <= samples.size(); start += window / 4)
        result.push_back(level(samples.subspan(start, window)));
    return result;
}

// A click is a sharp corner in the wave.
float sharpestCorner(Samples samples)
{
    float sharpest = 0;
    // Measures how far each sample strays from the line through the two before it: 0, 0.1, 0.2
    // gives 0, but 0, 0, 0.5 gives 0.5.
    for (std::size_t i = 2; i < samples.size(); ++i)
        sharpest = std::max(sharpest, std::abs(samples[i] - 2 * samples[i - 1] + samples[i - 2]));
    return sharpest;
}

struct Recording {
    std::size_t limit = 0;
    std::vector<float> samples; // The two channels' mean.
    double peak = 0;
    bool finished = false;
    std::promise<void> done;

    // Called on the mixer's thread with all that it sends to the device.
    static void listen(void* recording, Uint8* bytes, int size)
    {
        const std::span stereo(reinterpret_cast<const Sint16*>(bytes), size / sizeof(Sint16));
        static_cast<Recording*>(recording)->take(stereo, Mix_Playing(-1) > 0 || Mix_PlayingMusic() != 0);
    }

    void take(std::span<const Sint16> stereo, bool playing)
    {
        // The hook is in place before the sound starts, so silent buffers may come first and are
        // dropped.
        if (finished || (samples.empty() && !playing))
            return;
        for (std::size_t i = 0; i < stereo.size(); i += 2) {
            // The peak is taken before averaging, as opposite channels cancel out: 16384 and 0
            // give a sample of 0.25 but a peak of 0.5.
            samples.push_back(static_cast<float>((stereo[i] + stereo[i + 1]) / 2.0 / kFullScale));
            peak = std::max(peak, std::max(std::abs(stereo[i]), std::abs(stereo[i + 1])) / kFullScale);
        }
        // Set after the buffer is stored, so the sound's last stretch is kept. The promise can be
        // fulfilled only once; the check at the top turns later buffers away.
        finished = !playing || samples.size() >= limit;
        if (finished)
            done.set_value();
    }
};

// Listens to the real mixer, on a device that takes sound as fast as it is made.
class Sounds : public Test {
protected:
    Sounds()
    {
        // SDL reads these when it opens the audio, so they must be set first.
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
        SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
        _audio = engine::openAudioDevice();
    }

    Recording record(const engine::Sound& sound, double atMost)
    {
        Recording recording{.limit = samplesIn(atMost)};
        const auto done = recording.done.get_future();
        Mix_SetPostMix(Recording::listen, &recording);
        const engine::SoundId id = _audio->play(sound);
        // Without a sound the hook never finishes and the wait would hang. The recording stays
        // empty, which fails the callers' length checks.
        if (id != engine::kNoSound)
            done.wait();
        Mix_SetPostMix(nullptr, nullptr);
        // A loop, or a sound cut at the limit, is still playing here and would mix into the next
        // recording.
        _audio->stop(id);
        return recording;
    }

    // Checks what holds for every sound that plays once, and gives its samples.
    std::vector<float> expectClean(const engine::Sound& sound, double shortest, double longest)
    {
        SCOPED_TRACE(sound.file);
        // The spare second lets a sound that is too long show it, instead of being cut to a length
        // that passes.
        auto recording = record(sound, longest + 1);
        auto& samples = recording.samples;
        // The final buffer is filled up with silence after the sound ends, which must not count
        // towards its length.
        while (!samples.empty() && samples.back() == 0)
            samples.pop_back();
        EXPECT_THAT(samples.size(), AllOf(Ge(samplesIn(shortest)), Le(samplesIn(longest))));
        // The spans below would reach past the end of a shorter recording: the first check alone
        // needs 1323 samples.
        if (samples.size() < samplesIn(shortest))
            return {};

        EXPECT_LT(recording.peak, 0.7);
        EXPECT_THAT(std::ranges::max(levels(samples)), AllOf(Gt(-28), Lt(-15)));
        EXPECT_GT(level(Samples(samples).first(samplesIn(0.03))), -45) << "it starts late";
        EXPECT_LT(level(Samples(samples).last(samplesIn(0.001))), -55) << "it is cut off";
        return samples;
    }

private:
    // The order matters: the files need the sandbox's folder, and the device, declared last, is
    // closed first.
    test::Sandbox _sandbox;
    engine::Files _files{test::resourceFolder(), _sandbox.folder.path()};
    std::unique_ptr<engine::AudioEngine> _audio;
};

TEST_F(Sounds, EffectsAreCleanAndOverInTime)
{
    // An effect may play only so many times at once, so one that lingers would silence the next tap's.
    const std::vector<std::pair<double, std::vector<std::string>>> effectsByLongest{
        {0.15, {"click", "usa_walk_2", "se_tessurin_se_sound12"}},
        {0.5, {"07", "bonus_tap", "camera", "coin", "daily_stamp", "error", "tower_direction", "tower_upgrade"}},
        {0.9, {"gacha_duplicate", "gacha_tel", "gold", "letter_tap", "newspaper_exp", "raid_click"}},
        {1.5, {"clap_2", "collection_star", "fever", "fever_result", "main", "reward_window", "usa_max"}},
        {2.0, {"drill1", "gacha"}},
    };
    for (const auto& [longest, names] : effectsByLongest) {
        for (const std::string& name : names)
            expectClean({.file = "se/" + name + ".mp3"}, 0.05, longest);
    }
}

TEST_F(Sounds, EveryVoiceIsItsOwnAndAsLoudAsTheRest)
{
    constexpr int kRabbits = 40;
    std::vector<std::string> files{"voice/pomes_tap.mp3", "voice/sheep_tap.mp3"};
    for (int no = 0; no < kRabbits; ++no)
        files.push_back(fmt::format("voice/o_{:02}.mp3", no));

    std::set<std::vector<float>> heard;
    for (const std::string& file : files) {
        const auto samples = expectClean({.file = file}, 0.15, 0.7);
        ASSERT_FALSE(samples.empty());
        EXPECT_NEAR(std::ranges::max(levels(samples)), -18, 1) << file;
        // Insertion fails when an earlier file gave exactly the same samples.
        EXPECT_TRUE(heard.insert(samples).second) << file << " is another's voice";
    }
}

TEST_F(Sounds, TheFeverTuneCoversTheFeverAndEndsBeforeTheTownReturns)
{
    const auto samples = expectClean({.file = "bgm/fever.mp3", .streamed = true}, 10.5, 11);
    ASSERT_FALSE(samples.empty());
    EXPECT_THAT(levels(Samples(samples).first(samplesIn(10.2))), Each(Gt(-30)));
}

TEST_F(Sounds, LoopsComeRoundOnTheBeatWithoutAGapOrAClick)
{
    for (const auto& [file, seconds] : {std::pair{"bgm/main.mp3", 100.0}, {"bgm/op.mp3", 36.0}}) {
        SCOPED_TRACE(file);
        const auto recording = record({.file = file, .loop = true, .streamed = true}, seconds + 1);
        const Samples samples = recording.samples;
        const std::size_t seam = samplesIn(seconds);
        ASSERT_GE(samples.size(), seam + samplesIn(1));

        EXPECT_LT(recording.peak, 0.7);
        EXPECT_NEAR(level(samples), -24, 3);
        // Compares sample by sample, so a loop that is a single sample too long or too short
        // fails.
        EXPECT_TRUE(std::ranges::equal(samples.first(samplesIn(1)), samples.subspan(seam, samplesIn(1))))
            << "the second time round starts early or late";

        const std::size_t moment = samplesIn(0.002);
        // The tenth of a second before the seam without its last 2 ms, 4410 - 88 = 4322 samples,
        // serves as the measure for the sound right at the seam.
        const Samples leadIn = samples.subspan(seam - samplesIn(0.1), samplesIn(0.1) - moment);
        EXPECT_NEAR(level(samples.subspan(seam - moment, moment)), level(leadIn), 12);
        EXPECT_NEAR(level(samples.subspan(seam, moment)), level(leadIn), 12);
        // Two samples from each side of the seam give the two corners that span it.
        EXPECT_LT(sharpestCorner(samples.subspan(seam - 2, 4)), 1.5 * sharpestCorner(leadIn));
    }
}

} // namespace
