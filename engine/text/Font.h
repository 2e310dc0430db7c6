#pragma once

#include "engine/core/Service.h"
#include "engine/core/StringMap.h"
#include "engine/render/DrawList.h"
#include "engine/text/TextLayout.h"

#include <memory>

namespace engine {

class GlyphAtlas;
class Typefaces;

// One label's text, as it is to be drawn in this frame.
struct TextRun {
    const TextLayout& layout;
    float fontSize;
    Affine toWorld;
    Paint paint;
    bool resizing; // its scale differs from the last frame's
};

// Lengths are for a font size of 1. A bitmap font has its natural size at that.
class Font {
public:
    virtual ~Font() = default;

    virtual float lineHeight() const = 0;
    virtual float advance(char32_t code) = 0;
    virtual bool has(char32_t code) = 0;
    virtual void draw(DrawList& list, const TextRun& run) = 0;

    // The characters of `text` that it has no glyph for.
    std::u32string missingFrom(std::string_view text);
};

// Fonts last as long as this does. One that is missing or malformed is reported, and a stand-in is given.
class FontCache : public Service<FontCache> {
public:
    static constexpr std::string_view kSystemFont = "fonts/system.ttf";

    FontCache();
    ~FontCache();

    // With the fallback fonts behind it. An empty name means the system font.
    Font& trueType(std::string_view file);
    Font& bitmap(std::string_view file);

private:
    std::unique_ptr<Typefaces> _typefaces;
    std::unique_ptr<GlyphAtlas> _atlas;
    StringMap<std::unique_ptr<Font>> _fonts;
};

} // namespace engine
