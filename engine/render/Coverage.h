#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Image.h"

#include <vector>

namespace engine {

// Where an image is transparent and where it is opaque, to the nearest few pixels.
class Coverage {
public:
    enum class Kind { Clear, Mixed, Opaque };

    // Knows nothing: every region is mixed.
    Coverage() = default;
    explicit Coverage(const Image& image);

    // `region` is in pixels, y down. Beyond its edges the image goes on as it is at them. Takes constant time.
    Kind of(const Rect& region) const;

private:
    struct Counts {
        int showing = 0;     // blocks with a pixel that is not transparent
        int translucent = 0; // blocks with a pixel that is not opaque
    };

    // Of all the blocks to the left of `column` and above `row`.
    const Counts& before(int column, int row) const
    {
        return _sums[static_cast<std::size_t>(row) * (_columns + 1) + column];
    }

    int _columns = 0;
    int _rows = 0;
    std::vector<Counts> _sums;
};

} // namespace engine
