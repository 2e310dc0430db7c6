#pragma once

#include <cstddef>
#include <vector>

namespace bake {

// Stereo sound in the making. Full scale is 1.
class Wave {
public:
    static constexpr int kRate = 44100;

    struct Frame {
        float left;
        float right;
    };

    static std::size_t framesIn(double seconds);

    Wave() = default;
    explicit Wave(std::vector<Frame> frames) : _frames(std::move(frames)) {}

    const std::vector<Frame>& frames() const { return _frames; }
    bool isLoop() const { return _isLoop; }

    // Mixes `other` in from the given time on, growing as needed.
    void add(const Wave& other, double at = 0);

    // Cuts to a length, dying away over the last part of it.
    void fadeOutBy(double seconds);

    // Cuts to a length and lays whatever rang on beyond it over the start, so that the end runs into the start as
    // any moment runs into the next.
    void foldIntoLoop(double seconds);

    // Scales the loudest tenth of a second to this RMS level, or as near to it as leaves the peaks their headroom.
    void setLevel(double decibels);

private:
    double loudestPower() const;

    std::vector<Frame> _frames;
    bool _isLoop = false;
};

} // namespace bake
