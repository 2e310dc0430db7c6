/*
 * Flattens a frame into quads, grouped in batches that refer to them by index. An `add` function
 * first drops what cannot show, then announces its quads to `extendBatch`, and appends exactly
 * that many before anything else is added. Quads of masks lie in the same array as the others, but
 * their batches are kept in lists of their own. A frame runs from `reset` through the additions to
 * `finish`, which reorders batches and leaves the quads in place.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

namespace engine {
namespace {

// Plain bilinear sampling stays smooth up to about this many texels for each pixel; beyond it, the next halving is
// used. Choosing the level here, once for a batch, spares software GL a third of its work on every pixel.
constexpr float kMaxTexelsPerPixel = 1.75f;

// Rounding may leave a crack between two tiles that abut, so a picture that fills its texture is this many pixels
// larger.
constexpr float kTileOverlap = 1.0f / 64;

int levelFor(const Texture& texture, float texelsPerPixel)
{
    // With enough levels, 4 texels for each pixel become 2, then 1, which gives level 2.
    int level = 0;
    for (; texelsPerPixel > kMaxTexelsPerPixel && level + 1 < texture.levelCount(); ++level)
        texelsPerPixel /= 2;
    return level;
}

// Takes pixels of the full texture to coordinates in the batch's level, whose sides have been rounded up.
Vec2 textureScaleOf(const DrawList::Batch& batch)
{
    if (!batch.texture)
        return {};
    const int step = 1 << batch.level;
    // A side of 101 at level 2 is rounded up to 104, a multiple of 4, since halving it twice with
    // rounding up gives 26 texels of 4 pixels each. Dividing by 101 would shift the picture
    // slightly.
    const auto scale = [step](int side) { return 1 / static_cast<float>((side + step - 1) & -step); };
    return {scale(batch.texture->pixelSize().width), scale(batch.texture->pixelSize().height)};
}

Pixel vertexColorOf(const Paint& paint)
{
    // Adding 127 rounds to the nearest value instead of down. The colours are multiplied by the
    // opacity even when the alpha is set to 0, so additive paint fades too.
    const auto scale = [&paint](int value) { return static_cast<std::uint8_t>((value * paint.opacity + 127) / 255); };
    return {scale(paint.color.r), scale(paint.color.g), scale(paint.color.b),
            paint.additive ? std::uint8_t{0} : paint.opacity};
}

// Where a point of the whole picture lies in the texture.
Vec2 texelOf(const SpriteFrame& frame, Vec2 point)
{
    // The picture's y runs up and the texture's runs down, so the top of the trimmed box falls on
    // the region's first row.
    return {frame.region.x + point.x - frame.trimmed.x, frame.region.y + frame.trimmed.top() - point.y};
}

// The part of a convex polygon whose points p have dot(p, normal) >= limit.
std::vector<Vec2> cut(std::span<const Vec2> polygon, Vec2 normal, float limit)
{
    const auto depth = [=](Vec2 point) { return point.x * normal.x + point.y * normal.y - limit; };
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        if (depth(from) >= 0)
            kept.push_back(from);
        // The edge crosses the limit, so one depth is negative and the other is not, and the
        // divisor cannot be 0. Depths of 3 and -1 put the new corner three quarters of the way
        // along.
        if ((depth(from) >= 0) != (depth(to) >= 0))
            kept.push_back(lerp(from, to, depth(from) / (depth(from) - depth(to))));
    }
    return kept;
}

std::vector<Vec2> cutTo(std::span<const Vec2> polygon, const Rect& box)
{
    // An upper limit is a lower one with both signs turned: x <= right is the same as -x >=
    // -right.
    const std::vector<Vec2> column = cut(cut(polygon, {1, 0}, box.x), {-1, 0}, -box.right());
    return cut(cut(column, {0, 1}, box.y), {0, -1}, -box.top());
}

} // namespace

void DrawList::reset(const Rect& visible, float pixelsPerPoint)
{
    _visible = visible;
    _pixelsPerPoint = pixelsPerPoint;
    _state = {.clip = visible};
    _masking = false;
    _quads.clear();
    _batches.clear();
    // The empty first mask takes index 0, so the first `endMask` of a frame returns 1.
    _masks.assign(1, {});
}

PixelSize DrawList::pixelSize() const
{
    const auto pixels = [this](float points) {
        // However small the visible area, each side has at least one pixel.
        return std::max(1, static_cast<int>(std::lround(points * _pixelsPerPoint)));
    };
    return {pixels(_visible.width), pixels(_visible.height)};
}

float DrawList::pixelsPerUnit(const Affine& toWorld) const
{
    const auto& [a, b, c, d, tx, ty] = toWorld;
    // (a, b) and (c, d) are where the unit steps along x and y end up, and the longer one counts.
    // At 3 pixels for each point, a stretch of 2 by 1 gives 6.
    return _pixelsPerPoint * std::sqrt(std::max(a * a + b * b, c * c + d * d));
}

void DrawList::addRectangle(const Rect& box, const Affine& toWorld, const Paint& paint)
{
    if (!box.empty() && sees(toWorld.bounds(box)))
        addPatches(nullptr, std::array{Patch::over({}, box)}, toWorld, paint);
}

void DrawList::addPicture(const SpriteFrame& frame, const Affine& toWorld, const Paint& paint)
{
    Rect box = frame.trimmed;
    if (toWorld.determinant() == 0 || !sees(toWorld.bounds(box)))
        return;
    if (frame.region.size() == frame.texture->size()) {
        // The box is in the node's units, so the overlap is divided by the scale: at 2 pixels for
        // each unit, every side moves out by 1/128. The region stays as it is.
        const float overlap = kTileOverlap / pixelsPerUnit(toWorld);
        box = {box.x - overlap, box.y - overlap, box.width + 2 * overlap, box.height + 2 * overlap};
    }
    addPatches(frame.texture, std::array{Patch::over(frame.region, box)}, toWorld, paint);
}

void DrawList::addPart(const SpriteFrame& frame, const Rect& source, const Rect& target, const Affine& toWorld,
                       const Paint& paint)
{
    // The trimmed border is not in the texture, so the target must shrink in proportion. If a
    // source from 0 to 10 is stored from 2 on and the target runs from 0 to 30, the stretch is 3
    // and the box runs from 6 to 30.
    const Rect stored = source.intersection(frame.trimmed);
    if (stored.empty() || target.empty() || !sees(toWorld.bounds(target)))
        return;
    const Vec2 stretch{target.width / source.width, target.height / source.height};
    const Rect box{target.x + (stored.x - source.x) * stretch.x, target.y + (stored.y - source.y) * stretch.y,
                   stored.width * stretch.x, stored.height * stretch.y};
    const Rect region = Rect::of(texelOf(frame, {stored.x, stored.top()}), stored.size());
    addPatches(frame.texture, std::array{Patch::over(region, box)}, toWorld, paint);
}

void DrawList::addPolygon(const SpriteFrame& frame, std::span<const Vec2> corners, const Affine& toWorld,
                          const Paint& paint)
{
    if (paint.opacity == 0 || !sees(toWorld.bounds(frame.trimmed)))
        return;
    const std::vector<Vec2> polygon = cutTo(corners, frame.trimmed);
    if (polygon.size() < 3)
        return;

    // A fan of quads about the first corner. The last one may have to repeat a corner.
    const std::size_t last = polygon.size() - 1;
    // Five corners make two quads, (0, 1, 2, 3) and (0, 3, 4, 4). `last / 2` must equal the number
    // of rounds in the loop below.
    const Vec2 scale = textureScaleOf(extendBatch(frame.texture, 1 / pixelsPerUnit(toWorld), paint, last / 2));
    const auto vertex = [&](std::size_t index) {
        const Vec2 corner = polygon[std::min(index, last)];
        const Vec2 texel = texelOf(frame, corner);
        return Vertex{toWorld.apply(corner), {texel.x * scale.x, texel.y * scale.y}, vertexColorOf(paint)};
    };
    for (std::size_t i = 1; i < last; i += 2)
        _quads.push_back({vertex(0), vertex(i), vertex(i + 1), vertex(i + 2)});
}

void DrawList::addPatches(const TextureRef& texture, std::span<const Patch> patches, const Affine& toWorld,
                          const Paint& paint, float texelsPerUnit)
{
    // This must come before `extendBatch`, which counts the quads at once. It also keeps a
    // flattened transform from causing a division by 0.
    if (patches.empty() || paint.opacity == 0 || toWorld.determinant() == 0)
        return;
    const Batch& batch = extendBatch(texture, texelsPerUnit / pixelsPerUnit(toWorld), paint, patches.size());
    const Vec2 scale = textureScaleOf(batch);
    const Pixel color = vertexColorOf(paint);
    for (const auto& [region, place] : patches) {
        // The combined transform takes the unit square to the world, so its columns are the two
        // edges of the parallelogram.
        const Affine world = toWorld * place;
        const Vec2 origin{world.tx, world.ty};
        const Vec2 across{world.a, world.b};
        const Vec2 up{world.c, world.d};
        const Vec2 first{region.x * scale.x, region.y * scale.y};
        const Vec2 last{region.right() * scale.x, region.top() * scale.y};
        // The corners run from the lower left through the lower right. The lower two take
        // `last.y`, because the texture's y runs down.
        _quads.push_back({Vertex{origin, {first.x, last.y}, color}, Vertex{origin + across, last, color},
                          Vertex{origin + across + up, {last.x, first.y}, color}, Vertex{origin + up, first, color}});
    }
}

void DrawList::beginMask()
{
    // Masks do not nest: there is one flag, and additions go to the newest mask.
    _masks.emplace_back();
    _masking = true;
}

int DrawList::endMask()
{
    _masking = false;
    return static_cast<int>(_masks.size()) - 1;
}

void DrawList::finish()
{
    const auto order = [](const Batch& batch) { return batch.state.order; };
    // The sort is stable, so batches of equal order keep the order in which they were added.
    if (!std::ranges::is_sorted(_batches, {}, order))
        std::ranges::stable_sort(_batches, {}, order);
}

const DrawList::Batch& DrawList::extendBatch(const TextureRef& texture, float texelsPerPixel, const Paint& paint,
                                             std::size_t quadCount)
{
    std::vector<Batch>& batches = _masking ? _masks.back() : _batches;
    const int level = texture ? levelFor(*texture, texelsPerPixel) : 0;
    const bool grey = paint.grey && texture;
    const auto continues = [&](const Batch& batch) {
        // The last condition fails when a mask's quads were added in between. The batch must then
        // start anew, or its range would take in those quads.
        return batch.texture == texture && batch.level == level && batch.grey == grey && batch.state == _state &&
               batch.firstQuad + batch.quadCount == _quads.size();
    };
    if (batches.empty() || !continues(batches.back()))
        batches.push_back({texture, level, grey, true, _state, _quads.size()});

    Batch& batch = batches.back();
    // One translucent or additive addition clears this for the whole batch.
    batch.opaqueColors = batch.opaqueColors && paint.opacity == 255 && !paint.additive;
    batch.quadCount += quadCount;
    return batch;
}

Rect boundsOf(const DrawList::Quad& quad)
{
    // Given a list, `std::minmax` returns values and not references, so the results outlive the
    // list.
    const auto [left, right] =
        std::minmax({quad[0].position.x, quad[1].position.x, quad[2].position.x, quad[3].position.x});
    const auto [bottom, top] =
        std::minmax({quad[0].position.y, quad[1].position.y, quad[2].position.y, quad[3].position.y});
    return {left, bottom, right - left, top - bottom};
}

} // namespace engine
