#pragma once

#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

// A picture or a plain rectangle, anchored at its centre. A picture that is missing has no size and draws nothing.
class Sprite : public Fluent<Sprite, Node> {
public:
    static Ref<Sprite> fromFrame(std::string_view name) { return make<Sprite>(frameNamed(name)); }
    static Ref<Sprite> fromFile(std::string_view file) { return make<Sprite>(frameFromFile(file)); }
    static Ref<Sprite> rectangle(Size size, Color color = kWhite);

    explicit Sprite(FrameRef frame = nullptr);

    const FrameRef& frame() const { return _frame; }
    // Empty without a picture.
    std::string_view frameName() const;
    // The sprite takes the picture's size.
    void setFrame(FrameRef frame);
    void setFrame(std::string_view name) { setFrame(frameNamed(name)); }
    void setRectangle(Size size);

    // Flips mirror the picture in place and leave the children alone.
    bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedY() const { return _flippedY; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    Sprite& flipped(bool x, bool y = false);

protected:
    void draw(DrawList& list, const Affine& toWorld) override;
    void drawPicture(DrawList& list, const FrameRef& frame, const Affine& toWorld, const Paint& paint) const;

private:
    FrameRef _frame;
    bool _isRectangle = false;
    bool _flippedX = false;
    bool _flippedY = false;
};

} // namespace engine
