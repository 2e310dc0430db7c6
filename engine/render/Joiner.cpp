/*
 * Regroups a frame's trimmed batches into fewer draws without changing the picture. Boxes are
 * measured first, then each batch is linked to an earlier group or starts its own, and at last the
 * quads are copied so that each group's lie side by side. The steps share their results through
 * the members, so they must run in this order. The ranges are borrowed from the trimmer, which
 * must not change in the meantime.
 */
#include "engine/render/Joiner.h"

#include <algorithm>

namespace engine {
namespace {

using Batch = DrawList::Batch;

// How far back a batch may look for its like, so that a frame of many textures takes linear time.
constexpr std::size_t kMostGroupsPassed = 32;

// Whether two boxes share a point. Boxes that only touch are counted too, to leave no doubt about the pixels between.
bool touch(const Rect& a, const Rect& b)
{
    // The comparisons include equality: a box that ends at 10 touches one that starts at 10.
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.top() && b.y <= a.top();
}

// Everything that `Renderer` sets for a batch, but for its order.
bool drawnAlike(const Batch& a, const Batch& b)
{
    return a.texture == b.texture && a.level == b.level && a.grey == b.grey && a.opaqueColors == b.opaqueColors &&
           a.state.clip == b.state.clip && a.state.mask == b.state.mask;
}

} // namespace

void Joiner::join(const DrawList& list, const Trimmer& trimmed)
{
    _ranges = trimmed.ranges();
    // A mask is drawn by its own quad range in the list, so moving quads would make that range
    // point at others.
    _keepOrder = list.masks().size() > 1;
    measure(list, trimmed);
    group(list);
    gather(trimmed);
}

void Joiner::measure(const DrawList& list, const Trimmer& trimmed)
{
    _quadBounds.clear();
    for (const DrawList::Quad& quad : trimmed.quads())
        _quadBounds.push_back(boundsOf(quad));
    _batchBounds.assign(list.batches().size(), {});
    for (std::size_t batch = 0; batch < _ranges.size(); ++batch) {
        const auto [first, count] = _ranges[batch];
        // The first quad's box replaces the default one, which would otherwise stretch the union
        // to include it. A batch without quads keeps the default, but `group` skips it.
        for (std::size_t quad = first; quad < first + count; ++quad)
            _batchBounds[batch] = quad == first ? _quadBounds[quad] : _batchBounds[batch].united(_quadBounds[quad]);
    }
}

void Joiner::group(const DrawList& list)
{
    const auto batches = list.batches();
    _groups.clear();
    _next.assign(batches.size(), kNone);
    for (std::size_t batch = 0; batch < batches.size(); ++batch) {
        if (_ranges[batch].quadCount == 0)
            continue;
        // Back through the groups so far, until one is drawn alike or one is in the way.
        Group* found = nullptr;
        const std::size_t reach = _keepOrder ? 0 : std::min(_groups.size(), kMostGroupsPassed);
        // Takes textures A, B, A: the third batch passes B's group if they do not touch, and joins
        // the first. If it touches B, it starts a new group and stays on top.
        for (std::size_t back = 1; back <= reach; ++back) {
            Group& group = _groups[_groups.size() - back];
            // Asked before the overlap, because a batch may cover its own group: it is appended,
            // so it is still drawn after the earlier members.
            if (drawnAlike(batches[group.first], batches[batch])) {
                found = &group;
                break;
            }
            if (overlaps(group, batch))
                break;
        }
        if (!found) {
            _groups.push_back({batch, batch, _batchBounds[batch]});
            continue;
        }
        _next[found->last] = batch;
        found->last = batch;
        // The box must grow with the group, or a later batch could be moved past a member that it
        // overlaps.
        found->bounds = found->bounds.united(_batchBounds[batch]);
    }
}

bool Joiner::overlaps(const Group& group, std::size_t batch) const
{
    // The cheap test comes first. The group's box may span wide gaps, so a touch here only means
    // that the members must be looked at one by one.
    if (!touch(group.bounds, _batchBounds[batch]))
        return false;
    for (std::size_t member = group.first; member != kNone; member = _next[member]) {
        if (overlaps(member, batch))
            return true;
    }
    return false;
}

bool Joiner::overlaps(std::size_t batch, std::size_t other) const
{
    if (!touch(_batchBounds[batch], _batchBounds[other]))
        return false;
    const auto quadsOf = [this](std::size_t of) {
        return std::span(_quadBounds).subspan(_ranges[of].firstQuad, _ranges[of].quadCount);
    };
    // Compares the quads' boxes, not their exact shapes, so a slanted quad may block a move
    // needlessly but never allow a wrong one.
    return std::ranges::any_of(quadsOf(batch), [&](const Rect& quad) {
        return touch(quad, _batchBounds[other]) &&
               std::ranges::any_of(quadsOf(other), [&quad](const Rect& near) { return touch(quad, near); });
    });
}

void Joiner::gather(const Trimmer& trimmed)
{
    const auto quads = trimmed.quads();
    _draws.clear();
    if (_keepOrder) {
        _quads.assign(quads.begin(), quads.end());
        for (const Group& group : _groups)
            _draws.push_back({group.first, _ranges[group.first]});
        return;
    }
    _quads.clear();
    for (const Group& group : _groups) {
        // With ranges {0, 2}, {2, 1}, {3, 4} and batches 0 and 2 grouped, the quads are copied as
        // 0, 1, 3, 4, 5, 6, 2, and the draws get {0, 6} and {6, 1}.
        Draw& draw = _draws.emplace_back(Draw{group.first, {_quads.size(), 0}});
        for (std::size_t member = group.first; member != kNone; member = _next[member]) {
            const auto [first, count] = _ranges[member];
            const auto begin = quads.begin() + static_cast<std::ptrdiff_t>(first);
            _quads.insert(_quads.end(), begin, begin + static_cast<std::ptrdiff_t>(count));
            draw.quads.quadCount += count;
        }
    }
}

} // namespace engine
