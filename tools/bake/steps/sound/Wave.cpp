/*
 * Holds the arithmetic on stereo frames: mixing, cutting, looping and levelling. Mixing does not
 * clip, so sums may pass full scale until `setLevel` brings the peaks down; it therefore belongs
 * after the other steps.
 */
#include "bake/steps/sound/Wave.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bake {
namespace {

constexpr double kLevelWindow = 0.1;
constexpr double kLongestFade = 0.5;
// Room for the encoder's overshoot, and for the other sounds that play at the same time.
constexpr double kHighestPeak = 0.55;

void mixInto(Wave::Frame& frame, const Wave::Frame& other)
{
    frame.left += other.left;
    frame.right += other.right;
}

void scale(Wave::Frame& frame, double gain)
{
    frame.left *= static_cast<float>(gain);
    frame.right *= static_cast<float>(gain);
}

double power(const Wave::Frame& frame)
{
    return (frame.left * frame.left + frame.right * frame.right) / 2;
}

} // namespace

std::size_t Wave::framesIn(double seconds)
{
    return static_cast<std::size_t>(std::lround(std::max(seconds, 0.0) * kRate));
}

void Wave::add(const Wave& other, double at)
{
    const std::size_t start = framesIn(at);
    _frames.resize(std::max(_frames.size(), start + other._frames.size()));
    for (std::size_t i = 0; i < other._frames.size(); ++i)
        mixInto(_frames[start + i], other._frames[i]);
}

void Wave::fadeOutBy(double seconds)
{
    _frames.resize(framesIn(seconds));
    // The fade takes half of a short sound and at most half a second of a long one: 0.3 seconds
    // for 0.6, 0.5 for 2. A wave shorter than the cut has been padded with silence, so the fade
    // may fall on that.
    const std::size_t fade = framesIn(std::min(seconds / 2, kLongestFade));
    for (std::size_t left = 0; left < fade; ++left)
        scale(_frames[_frames.size() - 1 - left], std::pow(static_cast<double>(left) / static_cast<double>(fade), 2));
}

void Wave::foldIntoLoop(double seconds)
{
    const std::size_t length = framesIn(seconds);
    if (length == 0 || length > _frames.size())
        throw std::runtime_error("the loop is empty, or longer than its score");
    // The tail may wrap more than once: with a length of 4 and 10 frames, frames 4 to 7 land on 0
    // to 3, then 8 and 9 on 0 and 1.
    for (std::size_t i = length; i < _frames.size(); ++i)
        mixInto(_frames[i % length], _frames[i]);
    _frames.resize(length);
    _isLoop = true;
}

void Wave::setLevel(double decibels)
{
    float peak = 0;
    for (const Frame& frame : _frames)
        peak = std::max({peak, std::abs(frame.left), std::abs(frame.right)});
    if (peak == 0)
        throw std::runtime_error("the sound is silent");

    // For -20 decibels the target RMS is 0.1, so a loudest power of 0.04 (RMS 0.2) asks for a gain
    // of 0.5. With a peak of 1.5 the limit of 0.55 / 1.5, about 0.37, wins and the sound stays
    // quieter.
    const double gain = std::min(std::pow(10, decibels / 20) / std::sqrt(loudestPower()), kHighestPeak / peak);
    for (Frame& frame : _frames)
        scale(frame, gain);
}

double Wave::loudestPower() const
{
    const std::size_t window = framesIn(kLevelWindow);
    double sum = 0;
    double loudest = 0;
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        // A running sum: each frame enters and the one that leaves the window of 4410 frames is
        // taken off.
        sum += power(_frames[i]) - (i >= window ? power(_frames[i - window]) : 0);
        loudest = std::max(loudest, sum);
    }
    // Divides by the full window even if the sound is shorter, so a brief click counts as quieter
    // than its own RMS.
    return loudest / static_cast<double>(window);
}

} // namespace bake
