/*
 * Divides an image into square blocks and keeps running totals of those that show something and
 * those that are not fully opaque. The constructor reads the pixels once; `of` then needs four
 * lookups for each total. The table has an extra row and column of zeros, which spares the first
 * blocks a special case.
 */
#include "engine/render/Coverage.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kBlockSide = 8;

int blocksFor(int pixels)
{
    // Rounds up, so 17 pixels take 3 blocks, the last of them partly filled.
    return (pixels + kBlockSide - 1) / kBlockSide;
}

int blockAt(float pixel, int blockCount)
{
    return static_cast<int>(std::clamp(pixel / kBlockSide, 0.0f, static_cast<float>(blockCount - 1)));
}

// The lowest and the highest alpha.
std::pair<int, int> alphaRange(const Image& image, int column, int row)
{
    const int right = std::min((column + 1) * kBlockSide, image.width());
    const int bottom = std::min((row + 1) * kBlockSide, image.height());
    int lowest = 255;
    int highest = 0;
    for (int y = row * kBlockSide; y < bottom; ++y) {
        for (int x = column * kBlockSide; x < right; ++x) {
            lowest = std::min<int>(lowest, image.at(x, y).a);
            highest = std::max<int>(highest, image.at(x, y).a);
        }
    }
    return {lowest, highest};
}

} // namespace

Coverage::Coverage(const Image& image) : _columns(blocksFor(image.width())), _rows(blocksFor(image.height()))
{
    _sums.reserve(static_cast<std::size_t>(_columns + 1) * (_rows + 1));
    _sums.resize(_columns + 1);
    for (int row = 0; row < _rows; ++row) {
        Counts inRow = _sums.emplace_back();
        for (int column = 0; column < _columns; ++column) {
            const auto [lowest, highest] = alphaRange(image, column, row);
            inRow.showing += highest > 0;
            inRow.translucent += lowest < 255;
            // The entry straight above already holds all earlier rows up to this column, so adding
            // this row's running count completes the total.
            const Counts above = before(column + 1, row);
            _sums.push_back({above.showing + inRow.showing, above.translucent + inRow.translucent});
        }
    }
}

Coverage::Kind Coverage::of(const Rect& region) const
{
    if (_sums.empty())
        return Kind::Mixed;
    const int left = blockAt(region.x, _columns);
    // The end is exclusive. A region from 0 to 16 also takes in block 2, which starts at 16, so a
    // region may be called mixed for a neighbour's sake.
    const int right = blockAt(region.right(), _columns) + 1;
    const int first = blockAt(region.y, _rows);
    const int end = blockAt(region.top(), _rows) + 1;
    const auto count = [&](int Counts::*blocks) {
        // The blocks above and to the left are subtracted twice, so they are added back once.
        return before(right, end).*blocks - before(left, end).*blocks - before(right, first).*blocks +
               before(left, first).*blocks;
    };
    if (count(&Counts::showing) == 0)
        return Kind::Clear;
    return count(&Counts::translucent) == 0 ? Kind::Opaque : Kind::Mixed;
}

} // namespace engine
