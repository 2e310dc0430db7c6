/*
 * A text node that keeps its layout and node size in step with its text and style. Each change to
 * either ends in `layOutText`, and `draw` passes the stored layout to the font, so unchanged text
 * is not laid out again.
 */
#include "engine/text/Label.h"

#include "engine/text/Font.h"

#include <utility>

namespace engine {

Ref<Label> Label::create(std::string text, float fontSize, std::string_view fontFile)
{
    return make<Label>(std::move(text), FontCache::get().trueType(fontFile), fontSize);
}

Ref<Label> Label::fromBitmapFont(std::string text, std::string_view fontFile)
{
    return make<Label>(std::move(text), FontCache::get().bitmap(fontFile), 1.0f);
}

Label::Label(std::string text, Font& font, float fontSize)
    : _text(std::move(text)), _font(font), _fontSize(fontSize), _style{.lineHeight = font.lineHeight() * fontSize}
{
    setAnchorPoint(anchor::kCentre);
    layOutText();
}

void Label::setText(std::string text)
{
    if (text == _text)
        return;
    _text = std::move(text);
    layOutText();
}

Label& Label::wrapped(float lineWidth)
{
    _style.lineWidth = lineWidth;
    return layOutText();
}

Label& Label::aligned(TextAlign alignment)
{
    _style.alignment = alignment;
    return layOutText();
}

Label& Label::spaced(float letterSpacing)
{
    _style.letterSpacing = letterSpacing;
    return layOutText();
}

std::u32string Label::missingGlyphs() const
{
    return _font.missingFrom(_text);
}

void Label::draw(DrawList& list, const Affine& toWorld)
{
    constexpr float kSteadyWithin = 1e-4f; // turning a label disturbs its scale by rounding
    const float now = list.pixelsPerUnit(toWorld);
    // The scale is recorded even when nothing is drawn below, so the next comparison is with the
    // latest call. A zero, as before the first call, does not count as resizing.
    const float before = std::exchange(_lastPixelsPerUnit, now);
    const bool resizing = before != 0 && std::abs(now - before) > kSteadyWithin;
    if (now > 0 && _fontSize > 0 && opacity() > 0 && list.sees(toWorld.bounds(Rect::of(size()))))
        _font.draw(list, {_layout, _fontSize, toWorld, paint(), resizing});
}

Label& Label::layOutText()
{
    // The font measures for size 1, so an advance of 0.5 becomes 10 at size 20. Letter spacing and
    // line width are not scaled.
    _layout = layOut(_text, _style, [this](char32_t code) { return _font.advance(code) * _fontSize; });
    Node::setSize(_layout.size);
    return *this;
}

} // namespace engine
