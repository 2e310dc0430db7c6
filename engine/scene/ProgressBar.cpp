/*
 * Draws part of a picture in proportion to a percentage, as a strip growing from the left or a
 * sector turning clockwise. The factories choose the fill, and each draw works out the covered
 * shape afresh from the stored percentage.
 */
#include "engine/scene/ProgressBar.h"

#include "engine/render/DrawList.h"

#include <array>
#include <numbers>

namespace engine {

Ref<ProgressBar> ProgressBar::bar(FrameRef frame, float percentage)
{
    return make<ProgressBar>(std::move(frame), Fill::FromLeft, percentage);
}

Ref<ProgressBar> ProgressBar::radial(FrameRef frame, float percentage)
{
    return make<ProgressBar>(std::move(frame), Fill::Clockwise, percentage);
}

ProgressBar::ProgressBar(FrameRef frame, Fill fill, float percentage) : _frame(std::move(frame)), _fill(fill)
{
    anchored(anchor::kCentre).sized(_frame ? _frame->size : Size{});
    setPercentage(percentage);
}

void ProgressBar::setPercentage(float percentage)
{
    // NaN fails the comparison too and becomes 0, so the exact test for 0 in `draw` holds.
    _percentage = percentage > 0 ? std::min(percentage, 100.0f) : 0;
}

void ProgressBar::draw(DrawList& list, const Affine& toWorld)
{
    if (!_frame || _percentage == 0)
        return;
    if (_fill == Fill::Clockwise) {
        drawSector(list, toWorld);
        return;
    }
    const Rect filled{0, 0, width() * _percentage / 100, height()};
    list.addPart(*_frame, filled, filled, toWorld, paint());
}

// One triangle for each eighth of the turn, from the centre out to the picture's edge.
void ProgressBar::drawSector(DrawList& list, const Affine& toWorld) const
{
    const Vec2 centre = size().centre();
    const auto edgeAt = [centre](float eighths) {
        const float angle = eighths * std::numbers::pi_v<float> / 4;
        const Vec2 direction{std::sin(angle), std::cos(angle)};
        // Dividing by the larger component puts the point on the box's edge. At one eighth both
        // are about 0.71, giving the top right corner; corners fall on whole eighths, so each
        // triangle's outer side is straight.
        const float reach = std::max(std::abs(direction.x), std::abs(direction.y));
        return centre + Vec2{direction.x * centre.x, direction.y * centre.y} / reach;
    };

    // 30 percent gives 2.4 eighths: two full triangles and one from 2 to 2.4.
    const float filled = _percentage * 8 / 100;
    for (int eighth = 0; static_cast<float>(eighth) < filled; ++eighth) {
        const auto from = static_cast<float>(eighth);
        list.addPolygon(*_frame, std::array{centre, edgeAt(from), edgeAt(std::min(from + 1, filled))}, toWorld,
                        paint());
    }
}

} // namespace engine
