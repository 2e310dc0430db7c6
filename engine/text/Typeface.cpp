/*
 * Opens font files through FreeType, measures their glyphs in ems and renders them to coverage
 * bitmaps. Results are kept by file name, failures included, and the map goes on owning the faces
 * whose pointers it hands out. Measuring reads unscaled font units and so does not depend on the
 * pixel size last set, while rasterising changes that size and reuses the face's one glyph slot.
 */
#include "engine/text/Typeface.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include <cmath>

namespace engine {
namespace {

// All text is bold. The strokes of a face that is not, such as the Chinese one, are widened by this share of an em.
constexpr float kThickening = 0.028f;

// FreeType counts in 64ths of a pixel, so 1.5 becomes 96.
FT_F26Dot6 fixedPoint(float pixels)
{
    return std::lround(pixels * 64);
}

FT_Library startLibrary()
{
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    return library;
}

std::unique_ptr<Typeface> openFile(FT_Library library, const std::filesystem::path& path)
{
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), 0, &face) != 0)
        return nullptr;
    // Wrapped before the check, so that a rejected face is closed too. A font without outlines
    // cannot be thickened, and `ems` divides by the units per em.
    auto typeface = std::make_unique<Typeface>(face);
    return FT_IS_SCALABLE(face) && face->units_per_EM > 0 ? std::move(typeface) : nullptr;
}

} // namespace

Typeface::Typeface(FT_Face face) : _face(face, FT_Done_Face) {}

float Typeface::lineHeight() const
{
    return ems(_face->height);
}

float Typeface::baseline() const
{
    // The descender is negative. With height 1200, ascender 900, descender -250 and 1000 units per
    // em, the gap is 50 and the baseline lies 25 + 250 = 275 units up, or 0.275 em.
    const int lineGap = _face->height - _face->ascender + _face->descender;
    return ems(lineGap / 2 - _face->descender);
}

unsigned Typeface::glyphFor(char32_t code) const
{
    return FT_Get_Char_Index(_face.get(), code);
}

float Typeface::advance(unsigned glyph) const
{
    FT_Fixed advance = 0;
    FT_Get_Advance(_face.get(), glyph, FT_LOAD_NO_SCALE, &advance);
    return ems(advance);
}

GlyphBitmap Typeface::rasterise(unsigned glyph, float pixelSize, float shift)
{
    // If setting the size fails, `_pixelSize` keeps its old value, so the next call tries again.
    if (pixelSize != _pixelSize && FT_Set_Char_Size(_face.get(), 0, fixedPoint(pixelSize), 0, 0) != 0)
        return {};
    _pixelSize = pixelSize;
    if (FT_Load_Glyph(_face.get(), glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return {};

    FT_GlyphSlot slot = _face->glyph;
    const float growth = (_face->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 0 : kThickening * pixelSize;
    FT_Outline_Embolden(&slot->outline, fixedPoint(growth));
    // Emboldening grows the outline to the right and upwards, so moving it back by half the growth
    // keeps it centred.
    FT_Outline_Translate(&slot->outline, fixedPoint(shift - growth / 2), fixedPoint(-growth / 2));
    // The span carries no pitch, so padding between rows would be read as coverage.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pitch != static_cast<int>(slot->bitmap.width))
        return {};
    const FT_Bitmap& bitmap = slot->bitmap;
    return {slot->bitmap_left, slot->bitmap_top, static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
            std::span(bitmap.buffer, std::size_t{bitmap.width} * bitmap.rows)};
}

float Typeface::ems(long fontUnits) const
{
    return static_cast<float>(fontUnits) / static_cast<float>(_face->units_per_EM);
}

// The library is declared before the faces and is therefore destroyed after them.
Typefaces::Typefaces() : _library(startLibrary(), FT_Done_FreeType) {}

Typeface* Typefaces::open(std::string_view file)
{
    if (const auto found = _typefaces.find(file); found != _typefaces.end())
        return found->second.get();

    const auto path = Files::get().find(file);
    auto typeface = path ? openFile(_library.get(), *path) : nullptr;
    if (!typeface)
        LOG_ASSERTION("the font {} is {}", file, path ? "malformed" : "missing");
    return _typefaces.emplace(file, std::move(typeface)).first->second.get();
}

} // namespace engine
