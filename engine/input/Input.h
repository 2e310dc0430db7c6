#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// One finger, or the mouse. Places are in design points.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previous;
    Vec2 start;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

enum class Key { Back, Enter, Backspace, Delete, Left, Right, Home, End };

} // namespace engine
