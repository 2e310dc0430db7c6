#pragma once

#include "engine/text/Font.h"
#include "engine/text/GlyphAtlas.h"

namespace engine {

// A typeface with the fallback fonts behind it, rasterised for the pixels that it lands on.
class TrueTypeFont final : public Font {
public:
    TrueTypeFont(std::string_view file, Typefaces& typefaces, GlyphAtlas& atlas);

    float lineHeight() const override { return _main ? _main->lineHeight() : 1; }
    float advance(char32_t code) override { return character(code).advance; }
    bool has(char32_t code) override { return character(code).glyph != 0; }
    void draw(DrawList& list, const TextRun& run) override;

private:
    struct Character {
        Typeface* typeface = nullptr;
        unsigned glyph = 0;
        float advance = 0;
    };

    const Character& character(char32_t code);
    Character lookUp(char32_t code);

    Typefaces& _typefaces;
    GlyphAtlas& _atlas;
    Typeface* _main; // null if not even the system font can be opened
    std::unordered_map<char32_t, Character> _characters;
    std::vector<Patch> _patches; // kept between draws for its capacity
};

} // namespace engine
