/*
 * Lets the finger carry a sprite. The start of a touch stores its distance from the sprite's
 * position, and each later touch point minus that distance goes through `setPosition`, which does
 * the clamping for drags and for calls from outside alike.
 */
#include "widgets/DSprite.h"

#include "engine/core/Log.h"
#include "widgets/Style.h"

namespace tamro {

Ref<DSprite> DSprite::create(std::string_view file)
{
    auto sprite = createWithSpriteFrame(frameFromFile(file));
    sprite->addEvents(file);
    return sprite;
}

Ref<DSprite> DSprite::createWithSpriteFrameName(std::string_view name)
{
    auto sprite = createWithSpriteFrame(frameNamed(name));
    sprite->addEvents(name);
    return sprite;
}

void DSprite::addEvents(std::string_view name)
{
    _logName = name;
    setTouchEnabled(true);
}

void DSprite::setPosition(Vec2 position)
{
    constexpr float kMargin = 10;
    const Rect& screen = visibleRect();
    // Half the sprite plus the margin. A sprite 100 wide has an inset of 60, so on a screen from 0
    // to 640 its x stays within 60 and 580.
    const Vec2 inset = size().centre() + Vec2{kMargin, kMargin};
    // A sprite that is too large for the screen keeps its top left corner on it.
    Sprite::setPosition({std::max(std::min(position.x, screen.right() - inset.x), screen.x + inset.x),
                         std::min(std::max(position.y, screen.y + inset.y), screen.top() - inset.y)});
}

void DSprite::touchBegan(const Touch& touch)
{
    _touchOffset = touch.location - position();
}

void DSprite::touchMoved(const Touch& touch)
{
    setPosition(touch.location - _touchOffset);
}

void DSprite::touchEnded(const Touch& touch)
{
    const Vec2 fromCentre = touch.location - centre();
    // Logs the finger's point relative to the screen's centre, not the sprite's clamped position.
    LOG_DEBUG("{} dropped at {}, {}", _logName, fromCentre.x, fromCentre.y);
    touchMoved(touch);
}

} // namespace tamro
