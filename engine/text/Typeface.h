#pragma once

#include "engine/core/StringMap.h"

#include <cstdint>
#include <memory>
#include <span>

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace engine {

// How much of each pixel a glyph covers, top row first.
struct GlyphBitmap {
    int left = 0; // of the pen
    int top = 0;  // above the baseline
    int width = 0;
    int height = 0;
    std::span<const std::uint8_t> coverage;
};

// One font file. Lengths are in ems and unhinted, so a text is laid out alike at every size.
class Typeface {
public:
    explicit Typeface(FT_FaceRec_* face);

    float lineHeight() const;
    float baseline() const; // above the bottom of the line

    // 0, the glyph that stands for all unknown characters, if it has none.
    unsigned glyphFor(char32_t code) const;
    float advance(unsigned glyph) const;

    // Moved right by `shift` pixels. The coverage lasts until the next call.
    GlyphBitmap rasterise(unsigned glyph, float pixelSize, float shift);

private:
    float ems(long fontUnits) const;

    std::unique_ptr<FT_FaceRec_, int (*)(FT_FaceRec_*)> _face;
    float _pixelSize = 0;
};

class Typefaces {
public:
    Typefaces();

    // Opens each file once. One that is missing or malformed is reported, and gives null.
    Typeface* open(std::string_view file);

private:
    std::unique_ptr<FT_LibraryRec_, int (*)(FT_LibraryRec_*)> _library;
    StringMap<std::unique_ptr<Typeface>> _typefaces;
};

} // namespace engine
