/*
 * Computes a tone frame by frame: the pitch at that moment drives either a sum of harmonics or a
 * noise filter, and the result is multiplied by a loudness envelope. Phase and filter state carry
 * over from frame to frame, so frames must be made in order.
 */
#include "bake/steps/sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace bake {
namespace {

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kWobblesPerSecond = 14;
constexpr double kFlutterDepth = 0.8;
constexpr double kRelease = 0.3; // Of the tone's length.
constexpr double kHarmonicDamping = 0.25;

// Eases from 0 to 1, and stays there.
double ease(double progress)
{
    return (1 - std::cos(std::min(progress, 1.0) * std::numbers::pi)) / 2;
}

double pitchAt(const Tone& tone, double time)
{
    const std::size_t last = tone.pitch.size() - 1;
    // `place` counts steps along the pitch list. For {200, 400, 300} at a quarter of the length it
    // is 0.5, halfway from 200 to 400; the glide goes by ratio, giving 200 * 2^0.5, about 283
    // hertz. A single pitch gives place 0 and ratio 1, so it holds steady.
    const double place = time / tone.length * static_cast<double>(last);
    const auto from = static_cast<std::size_t>(place);
    const double ratio = tone.pitch[std::min(from + 1, last)] / tone.pitch[from];
    const double vibrato = std::exp2(tone.wobble / 12 * std::sin(kTurn * kWobblesPerSecond * time));
    return tone.pitch[from] * std::pow(ratio, ease(place - std::floor(place))) * vibrato;
}

double loudnessAt(const Tone& tone, double time)
{
    // The release overlaps the decay and covers the last 30% of the tone: at progress 0.85 it has
    // halved the loudness. Flutter swings the factor between 1 and 0.2, and a flutter of 0 leaves
    // it at 1.
    const double progress = time / tone.length;
    const double flutter = 1 - kFlutterDepth * (1 - std::cos(kTurn * tone.flutter * time)) / 2;
    return tone.gain * ease(time / tone.attack) * std::exp(-tone.decay * progress) * ease((1 - progress) / kRelease) *
           flutter;
}

double harmonicsAt(const Tone& tone, double time, double phase)
{
    // The first harmonic is untouched, the second is multiplied by `damping`, the third by its
    // square, and so on, which dulls the tone as it fades.
    const double damping = std::exp(-kHarmonicDamping * tone.decay * time / tone.length);
    double sum = 0;
    for (std::size_t i = 0; i < tone.harmonics.size(); ++i)
        sum += tone.harmonics[i] * std::pow(damping, i) * std::sin(static_cast<double>(i + 1) * phase);
    return sum;
}

// White noise through a state-variable band-pass filter. The seed is fixed, so every bake gives the same bytes.
class NoiseBand {
public:
    double next(double pitch)
    {
        const double white = 2.0 * static_cast<double>(_generator()) / std::minstd_rand::max() - 1;
        const double step = 2 * std::sin(std::numbers::pi * pitch / Wave::kRate);
        // `_low` is updated first because the next line needs its new value.
        _low += step * _band;
        _band += step * (white - _low - kWidth * _band);
        return _band * kMakeUpGain;
    }

private:
    static constexpr double kWidth = 0.5;
    static constexpr double kMakeUpGain = 2;

    std::minstd_rand _generator;
    double _low = 0;
    double _band = 0;
};

} // namespace

Wave synthesize(const Tone& tone)
{
    // `pitchAt` relies on both: it takes the list's size minus one and divides by the length.
    if (tone.pitch.empty() || tone.length <= 0)
        throw std::runtime_error("a tone needs a pitch and a length");

    std::vector<Wave::Frame> frames(Wave::framesIn(tone.length));
    NoiseBand noise;
    double phase = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const double time = static_cast<double>(i) / Wave::kRate;
        const double pitch = pitchAt(tone, time);
        // Phase is summed rather than computed as pitch times time, which would jump whenever the
        // pitch changes.
        phase += kTurn * pitch / Wave::kRate;
        const double source = tone.harmonics.empty() ? noise.next(pitch) : harmonicsAt(tone, time, phase);
        const auto sample = static_cast<float>(source * loudnessAt(tone, time));
        frames[i] = {sample, sample};
    }
    return Wave(std::move(frames));
}

} // namespace bake
