/*
 * Shows either a picture or a plain rectangle, whichever was set last, since each setter undoes
 * the other's state. Drawing reads that state and applies any mirroring to a temporary transform,
 * so the node's own transform stays as it is.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/DrawList.h"

namespace engine {

Ref<Sprite> Sprite::rectangle(Size size, Color color)
{
    auto sprite = make<Sprite>();
    sprite->tinted(color).setRectangle(size);
    return sprite;
}

Sprite::Sprite(FrameRef frame)
{
    setAnchorPoint(anchor::kCentre);
    setFrame(std::move(frame));
}

std::string_view Sprite::frameName() const
{
    return _frame ? std::string_view(_frame->name) : std::string_view();
}

void Sprite::setFrame(FrameRef frame)
{
    _frame = std::move(frame);
    _isRectangle = false;
    // The qualified call bypasses overrides of `setSize`, unlike the call in `setRectangle`.
    Node::setSize(_frame ? _frame->size : Size{});
}

void Sprite::setRectangle(Size size)
{
    _frame = nullptr;
    _isRectangle = true;
    setSize(size);
}

Sprite& Sprite::flipped(bool x, bool y)
{
    setFlippedX(x);
    setFlippedY(y);
    return *this;
}

void Sprite::draw(DrawList& list, const Affine& toWorld)
{
    drawPicture(list, _frame, toWorld, paint());
}

void Sprite::drawPicture(DrawList& list, const FrameRef& frame, const Affine& toWorld, const Paint& paint) const
{
    if (_isRectangle) {
        list.addRectangle(Rect::of(size()), toWorld, paint);
    } else if (frame) {
        // Negating x mirrors about the left edge, and adding the width brings the picture back
        // into its box: with width 40, x = 10 lands at 30.
        const Affine flip{.a = _flippedX ? -1.0f : 1.0f,
                          .d = _flippedY ? -1.0f : 1.0f,
                          .tx = _flippedX ? width() : 0,
                          .ty = _flippedY ? height() : 0};
        list.addPicture(*frame, _flippedX || _flippedY ? toWorld * flip : toWorld, paint);
    }
}

} // namespace engine
