#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

#include <array>
#include <span>
#include <vector>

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

    bool operator==(const DrawState&) const = default;
};

// A region of a texture, laid onto a parallelogram.
struct Patch {
    Rect region;  // in pixels, y down
    Affine place; // takes the unit square to the parallelogram

    static constexpr Patch over(const Rect& region, const Rect& box)
    {
        return {region, {box.width, 0, 0, box.height, box.x, box.y}};
    }
};

// One frame, flattened. All positions are in design points.
class DrawList {
public:
    struct Vertex {
        Vec2 position;
        Vec2 texture;
        Pixel color; // premultiplied; an alpha of 0 adds light and hides nothing
    };
    using Quad = std::array<Vertex, 4>; // corners in turn

    // Consecutive quads that one call can draw.
    struct Batch {
        TextureRef texture; // null for plain colour
        int level = 0;      // how many times the texture is halved
        bool grey = false;
        bool opaqueColors = true;
        DrawState state;
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
    };

    // Empties the list and sets the state's clip to the whole of `visible`.
    void reset(const Rect& visible, float pixelsPerPoint);
    const Rect& visible() const { return _visible; }
    float pixelsPerPoint() const { return _pixelsPerPoint; }
    PixelSize pixelSize() const;
    // How many pixels one unit of a node's space covers, along the axis that is stretched more.
    float pixelsPerUnit(const Affine& toWorld) const;

    // Applies to everything added from now on.
    const DrawState& state() const { return _state; }
    void setState(const DrawState& state) { _state = state; }

    // Whether anything inside `bounds` could show. The `add` functions cull by themselves, except `addPatches`.
    bool sees(const Rect& bounds) const { return !_state.clip.empty() && _state.clip.overlaps(bounds); }

    void addRectangle(const Rect& box, const Affine& toWorld, const Paint& paint);

    // The whole picture, with its lower left corner at the origin of `toWorld`.
    void addPicture(const SpriteFrame& frame, const Affine& toWorld, const Paint& paint);

    // The part `source` of the whole picture (y up), stretched over `target`.
    void addPart(const SpriteFrame& frame, const Rect& source, const Rect& target, const Affine& toWorld,
                 const Paint& paint);

    // The part of the picture inside a convex polygon, given in the whole picture's points (y up).
    void addPolygon(const SpriteFrame& frame, std::span<const Vec2> corners, const Affine& toWorld, const Paint& paint);

    // Many parts of one texture, which has about `texelsPerUnit` pixels for each unit of the node's space.
    void addPatches(const TextureRef& texture, std::span<const Patch> patches, const Affine& toWorld,
                    const Paint& paint, float texelsPerUnit = 1);

    // What is added between these two is not drawn, but becomes a mask.
    void beginMask();
    int endMask();

    // Sorts by global order, stably. Called once, after the last addition.
    void finish();

    std::span<const Quad> quads() const { return _quads; }
    std::span<const Batch> batches() const { return _batches; }
    // The first is always empty, and stands for no mask.
    std::span<const std::vector<Batch>> masks() const { return _masks; }

private:
    // The batch that `quadCount` quads, which the caller appends next, belong to.
    const Batch& extendBatch(const TextureRef& texture, float texelsPerPixel, const Paint& paint,
                             std::size_t quadCount);

    Rect _visible;
    float _pixelsPerPoint = 1;
    DrawState _state;
    bool _masking = false;
    std::vector<Quad> _quads;
    std::vector<Batch> _batches;
    std::vector<std::vector<Batch>> _masks;
};

// The box around a quad's corners.
Rect boundsOf(const DrawList::Quad& quad);

} // namespace engine
