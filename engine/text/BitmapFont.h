#pragma once

#include "engine/text/Font.h"

#include <unordered_map>

namespace engine {

// Ready-drawn glyphs on one texture, described by a plain-text .fnt file.
class BitmapFont final : public Font {
public:
    // A file that is missing or malformed is reported, and gives a font without glyphs.
    explicit BitmapFont(std::string_view file);

    float lineHeight() const override { return _lineHeight; }
    float advance(char32_t code) override { return has(code) ? _glyphs[code].advance : 0; }
    bool has(char32_t code) override { return _glyphs.contains(code); }
    void draw(DrawList& list, const TextRun& run) override;

private:
    struct Glyph {
        Rect region;
        Vec2 offset; // of its top left corner from the pen and the top of the line, y down
        float advance = 0;
    };

    void readLine(std::string_view line, std::string_view file);
    bool isSound() const;

    TextureRef _texture;
    float _lineHeight = 0;
    std::unordered_map<char32_t, Glyph> _glyphs;
};

} // namespace engine
