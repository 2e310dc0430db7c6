#pragma once

#include "engine/core/Geometry.h"

#include <utility>

namespace engine {

// A finger may wander this far, in points, and still be tapping.
inline constexpr float kDragThreshold = 12;

// Learns a finger's speed while it drags, and carries the motion on after it lifts.
class Momentum {
public:
    void stop() { *this = {}; }
    void dragged(Vec2 distance) { _dragged += distance; }
    float speed() const { return _velocity.length(); }

    // Called in each frame of a drag.
    void follow(float seconds)
    {
        if (seconds > 0)
            _velocity = lerp(std::exchange(_dragged, {}) / seconds, _velocity, std::exp(-seconds * kResponse));
    }

    // Called in each frame without a finger; gives the distance to move.
    Vec2 coast(float seconds, float friction)
    {
        _velocity = speed() < kRestingSpeed ? Vec2{} : _velocity * std::exp(-seconds * friction);
        return _velocity * seconds;
    }

private:
    static constexpr float kResponse = 30;
    static constexpr float kRestingSpeed = 10;

    Vec2 _velocity;
    Vec2 _dragged;
};

} // namespace engine
