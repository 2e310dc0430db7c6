#pragma once

#include "Prelude.h"
#include "engine/scene/Sprite.h"

namespace tamro {

// A sprite that the player can drag. However it is placed, it stays on screen.
class DSprite final : public Sprite {
public:
    using Sprite::Sprite;

    // Only the two that are given a name can be dragged without `addEvents`.
    static Ref<DSprite> create() { return make<DSprite>(); }
    static Ref<DSprite> createWithSpriteFrame(FrameRef frame) { return make<DSprite>(std::move(frame)); }
    static Ref<DSprite> create(std::string_view file);
    static Ref<DSprite> createWithSpriteFrameName(std::string_view name);

    // The name is for the log line that tells where a drag ended.
    void addEvents(std::string_view name);
    void setPosition(Vec2 position) override;

private:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

    std::string _logName;
    Vec2 _touchOffset;
};

} // namespace tamro
