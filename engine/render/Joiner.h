#pragma once

#include "engine/render/Trimmer.h"

namespace engine {

// Moves a batch back to an earlier one that is drawn the same way, when nothing drawn in between overlaps it, so that
// the two become one call: software GL pays dearly for every change of texture. What is moved covers none of the
// pixels drawn in between, so the picture stays exactly the same.
class Joiner {
public:
    // One call: the state of the batch `batch`, and the quads to draw with it.
    struct Draw {
        std::size_t batch = 0;
        Trimmer::Range quads;
    };

    // Takes the trimmed frame. One with masks keeps its order, as its masks' quads keep their places.
    void join(const DrawList& list, const Trimmer& trimmed);

    std::span<const DrawList::Quad> quads() const { return _quads; }
    // In the order of drawing. None is empty.
    std::span<const Draw> draws() const { return _draws; }

private:
    static constexpr std::size_t kNone = ~std::size_t{0};

    // The batches that become one draw, linked through `_next`, and the box around all of their quads.
    struct Group {
        std::size_t first = 0;
        std::size_t last = 0;
        Rect bounds;
    };

    void measure(const DrawList& list, const Trimmer& trimmed);
    void group(const DrawList& list);
    bool overlaps(const Group& group, std::size_t batch) const;
    bool overlaps(std::size_t batch, std::size_t other) const;
    void gather(const Trimmer& trimmed);

    std::span<const Trimmer::Range> _ranges;
    bool _keepOrder = false;
    std::vector<Rect> _quadBounds;  // of each trimmed quad
    std::vector<Rect> _batchBounds; // of each batch's trimmed quads
    std::vector<std::size_t> _next; // the batch after each in its group
    std::vector<Group> _groups;
    std::vector<DrawList::Quad> _quads;
    std::vector<Draw> _draws;
};

} // namespace engine
