/*
 * Cuts a picture into three columns and three rows, and draws the parts so that the corners keep
 * their size and the middle ones fill the rest.
 */
#include "engine/scene/NineSlice.h"

#include "engine/render/DrawList.h"

#include <array>

namespace engine {
namespace {

// Where the three slices of one axis begin and end.
using Cuts = std::array<float, 4>;

// Source cuts 0, 10, 30, 40 become 0, 10, 90, 100 at length 100. At length 10 the ends shrink by
// half to 0, 5, 5, 10, and the middle is empty.
Cuts fitted(const Cuts& source, float length)
{
    const float first = source[1];
    const float last = source[3] - source[2];
    const float shrink = first + last > length ? length / (first + last) : 1;
    return {0, first * shrink, length - last * shrink, length};
}

Rect slice(const Cuts& x, const Cuts& y, std::size_t column, std::size_t row)
{
    return {x[column], y[row], x[column + 1] - x[column], y[row + 1] - y[row]};
}

} // namespace

Ref<NineSlice> NineSlice::fromFrame(std::string_view name, const Rect& stretchable, Size size)
{
    return make<NineSlice>(frameNamed(name), stretchable, size);
}

NineSlice::NineSlice(FrameRef frame, const Rect& stretchable, Size size)
    : _frame(std::move(frame)), _stretchable(stretchable)
{
    anchored(anchor::kCentre).sized(size);
}

void NineSlice::draw(DrawList& list, const Affine& toWorld)
{
    if (!_frame)
        return;
    const Size whole = _frame->size;
    const Cuts sourceX{0, _stretchable.x, _stretchable.right(), whole.width};
    // The stretchable part is measured down from the top, but these cuts count up from the bottom:
    // in a height of 40, a part from 5 to 30 cuts at 10 and 35.
    const Cuts sourceY{0, whole.height - _stretchable.top(), whole.height - _stretchable.y, whole.height};
    const Cuts targetX = fitted(sourceX, width());
    const Cuts targetY = fitted(sourceY, height());

    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            if (const Rect target = slice(targetX, targetY, column, row); !target.empty())
                list.addPart(*_frame, slice(sourceX, sourceY, column, row), target, toWorld, paint());
        }
    }
}

} // namespace engine
