#include "engine/text/TrueTypeFont.h"

namespace engine {
namespace {

constexpr std::array kFallbackFonts{"fonts/fallback-cjk.ttc", "fonts/fallback-symbols.ttf"};

constexpr float kMinPixelSize = 4;
constexpr float kMaxPixelSize = 256;
constexpr float kSizesPerPixel = 4;

// Small glyphs are also rasterised half a pixel to the right, or their spacing would look uneven.
constexpr float kHalfPixelPlacingBelow = 28;

// While a text grows or shrinks it borrows the glyphs of its size at scale 1, or of a doubling or halving of that.
float borrowedScale(float scale)
{
    constexpr float kToleratedBlur = 0.4f; // in octaves
    return std::exp2(std::ceil(std::log2(scale) - kToleratedBlur));
}

float pixelSizeFor(const DrawList& list, const TextRun& run)
{
    const float scale = list.pixelsPerUnit(run.toWorld) / list.pixelsPerPoint();
    const float size = run.fontSize * list.pixelsPerPoint() * (run.resizing ? borrowedScale(scale) : scale);
    return std::round(std::clamp(size, kMinPixelSize, kMaxPixelSize) * kSizesPerPixel) / kSizesPerPixel;
}

// Moves an upright text onto the screen's pixel grid.
Affine snapped(const DrawList& list, Affine toWorld)
{
    const auto snap = [&list](float place, float origin) {
        return origin + std::round((place - origin) * list.pixelsPerPoint()) / list.pixelsPerPoint();
    };
    if (toWorld.b == 0 && toWorld.c == 0) {
        toWorld.tx = snap(toWorld.tx, list.visible().x);
        toWorld.ty = snap(toWorld.ty, list.visible().y);
    }
    return toWorld;
}

} // namespace

TrueTypeFont::TrueTypeFont(std::string_view file, Typefaces& typefaces, GlyphAtlas& atlas)
    : _typefaces(typefaces), _atlas(atlas), _main(typefaces.open(file))
{
    if (!_main)
        _main = typefaces.open(FontCache::kSystemFont);
}

void TrueTypeFont::draw(DrawList& list, const TextRun& run)
{
    if (!_main)
        return;
    // Glyphs are placed in texels. Where those are about as large as the screen's pixels, they are made to be exactly
    // so.
    const float pixelSize = pixelSizeFor(list, run);
    const float pixelsPerUnit = list.pixelsPerUnit(run.toWorld);
    const bool exact = !run.resizing && std::abs(pixelsPerUnit * run.fontSize - pixelSize) < 1 / kSizesPerPixel;
    const float texelsPerUnit = exact ? pixelsPerUnit : pixelSize / run.fontSize;
    const Affine toWorld =
        (exact ? snapped(list, run.toWorld) : run.toWorld) * Affine{.a = 1 / texelsPerUnit, .d = 1 / texelsPerUnit};
    const float placesPerTexel = pixelSize < kHalfPixelPlacingBelow ? 2 : 1;
    const float baseline = _main->baseline() * run.fontSize;

    TextureRef page;
    const auto flush = [&] {
        list.addPatches(page, _patches, toWorld, run.paint);
        _patches.clear();
    };
    for (const auto& [code, corner] : run.layout.letters) {
        const float x = std::round(corner.x * texelsPerUnit * placesPerTexel) / placesPerTexel;
        const Vec2 pen{std::floor(x), std::round((corner.y + baseline) * texelsPerUnit)};
        const Character& letter = character(code);
        const GlyphAtlas::Glyph& glyph = _atlas.find({letter.typeface, letter.glyph, pixelSize, x - pen.x});
        if (!glyph.page)
            continue;
        if (glyph.page != page) {
            flush();
            page = glyph.page;
        }
        _patches.push_back(Patch::over(glyph.region, Rect::of(pen + glyph.offset, glyph.region.size())));
    }
    flush();
}

const TrueTypeFont::Character& TrueTypeFont::character(char32_t code)
{
    const auto [entry, isNew] = _characters.try_emplace(code);
    if (isNew && _main)
        entry->second = lookUp(code);
    return entry->second;
}

TrueTypeFont::Character TrueTypeFont::lookUp(char32_t code)
{
    Typeface* typeface = _main;
    for (const char* file : kFallbackFonts) {
        if (typeface->glyphFor(code) != 0)
            break;
        if (Typeface* fallback = _typefaces.open(file); fallback && fallback->glyphFor(code) != 0)
            typeface = fallback;
    }
    const unsigned glyph = typeface->glyphFor(code);
    return {typeface, glyph, typeface->advance(glyph)};
}

} // namespace engine
