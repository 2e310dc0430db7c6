#pragma once

#include "engine/core/Geometry.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Centre, Right };

struct TextStyle {
    float lineHeight = 0;
    float lineWidth = 0; // 0 for lines as long as they like
    float letterSpacing = 0;
    TextAlign alignment = TextAlign::Left;
};

struct TextLayout {
    struct Letter {
        char32_t code = 0;
        Vec2 corner; // the pen's place, and the bottom of the line
    };

    Size size;
    std::vector<Letter> letters; // only those that leave a mark
};

// Bytes that are not UTF-8 become the replacement character.
std::u32string decodeUtf8(std::string_view text);

// Controls, joiners and the like, which take no room and need no glyph.
bool isInvisible(char32_t code);

// Lines break where Unicode allows it: between words in English, and between most characters in Chinese. A word
// longer than a line breaks where it must.
TextLayout layOut(std::string_view text, const TextStyle& style, const std::function<float(char32_t)>& advanceOf);

} // namespace engine
