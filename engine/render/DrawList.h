#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"

#include <span>

namespace engine {

// How a picture is coloured: it turns grey first, then it is multiplied by the colour and the opacity.
struct Paint {
    Color color;
    std::uint8_t opacity = 255;
    bool grey = false;
    bool additive = false;
};

// What a node inherits from the nodes around it.
struct DrawState {
    float order = 0; // the global order
    Rect clip;       // nothing shows outside it
    int mask = 0;    // from `DrawList::endMask`, or 0: nothing shows where the mask's pictures are not transparent
};

// One frame, flattened. All positions are in design points.
class DrawList {
public:
    // Empties the list and sets the state's clip to the whole of `visible`.
    void reset(const Rect& visible, float pixelsPerPoint);
    float pixelsPerPoint() const;

    // Applies to everything added from now on.
    const DrawState& state() const;
    void setState(const DrawState& state);

    // Whether anything inside `bounds` could show. The `add` functions cull by themselves.
    bool sees(const Rect& bounds) const;

    void addRectangle(const Rect& box, const Affine& toWorld, const Paint& paint);

    // The whole picture, with its lower left corner at the origin of `toWorld`.
    void addPicture(const SpriteFrame& frame, const Affine& toWorld, const Paint& paint);

    // The part `source` of the whole picture (y up), stretched over `target`.
    void addPart(const SpriteFrame& frame, const Rect& source, const Rect& target, const Affine& toWorld,
                 const Paint& paint);

    // The part of the picture inside a convex polygon, given in the whole picture's points (y up).
    void addPolygon(const SpriteFrame& frame, std::span<const Vec2> corners, const Affine& toWorld, const Paint& paint);

    // What is added between these two is not drawn, but becomes a mask.
    void beginMask();
    int endMask();

    // Sorts by global order, stably. Called once, after the last addition.
    void finish();
};

} // namespace engine
