#pragma once

#include "Prelude.h"
#include "engine/scene/Sprite.h"

namespace tamro {

// A sprite that takes the tint of the hour.
class TSprite : public Sprite {
public:
    using Sprite::Sprite;

    // Only the two that are given a name follow the hour by themselves. A picture that is missing is reported, and
    // the sprite draws nothing.
    static Ref<TSprite> create() { return make<TSprite>(); }
    static Ref<TSprite> createWithSpriteFrame(FrameRef frame) { return make<TSprite>(std::move(frame)); }
    static Ref<TSprite> create(std::string_view file);
    static Ref<TSprite> createWithSpriteFrameName(std::string_view name);

    virtual void addEvents();
    virtual void changeTimeColor(int hour);

protected:
    void followTheHour();
};

} // namespace tamro
