/*
 * Adds jobs that copy the fonts for running text and jobs that draw bitmap fonts, one for each SVG
 * in the fonts folder. Such a source is composed once per glyph while the plan is made; the job
 * later renders, trims and packs the glyphs and writes a .fnt description beside its PNG page.
 */
#include "bake/core/Atlas.h"
#include "bake/core/Pictures.h"
#include "bake/core/Svg.h"
#include "bake/steps/Steps.h"

#include <fmt/core.h>

namespace bake {
namespace {

constexpr std::string_view kGlyphs = "0123456789+-,.x";
constexpr int kGlyphPadding = 8;
constexpr int kGlyphOverlap = 7; // neighbours share their outlines

// The SVG document of each glyph, by its character.
using Drawings = std::map<std::string, std::string>;

void writeBitmapFont(const Drawings& drawings, const Path& source, const Path& description, const Path& page)
{
    std::map<std::string, Bitmap> bitmaps;
    std::map<std::string, int> tops;
    int lineHeight = 0;
    for (const auto& [character, svg] : drawings) {
        Trimmed glyph = trim(renderSvg(svg, source));
        lineHeight = glyph.sourceHeight;
        // Trimming cuts the blank rows above a glyph, so their number is kept to put it back at
        // its height in the line.
        tops[character] = glyph.box.y;
        bitmaps[character] = std::move(glyph.bitmap);
    }
    const Atlas atlas = pack(bitmaps, kGlyphPadding);

    // The base is the lower edge of the 1: with its top at row 12 and a height of 40 it is 52. The
    // font must therefore contain that digit.
    std::string text = fmt::format("common lineHeight={} base={}\npage id=0 file=\"{}\"\n", lineHeight,
                                   tops.at("1") + bitmaps.at("1").height(), page.filename().string());
    // Neighbours overlap by 7 pixels: a glyph 40 wide advances 33 and starts at -3, as integer
    // division drops the half.
    for (const auto& [character, box] : atlas.places) {
        text += fmt::format("char id={} x={} y={} width={} height={} xoffset={} yoffset={} xadvance={}\n",
                            int{character.front()}, box.x, box.y, box.width, box.height, -kGlyphOverlap / 2,
                            tops.at(character), box.width - kGlyphOverlap);
    }
    writeFile(description, text);
    writePng(page, atlas.texture);
}

// The source draws one line's height of {character}.
void addBitmapFont(Plan& plan, const Pictures& pictures, const Path& source)
{
    Drawings drawings;
    std::string recipe;
    for (const char glyph : kGlyphs) {
        const std::string character(1, glyph);
        drawings[character] = pictures.compose({.source = source, .values = {{"character", character}}});
        // The job has no input files, so the recipe must hold all that it draws.
        recipe += drawings[character];
    }
    const std::string name = "fonts/" + source.stem().string();
    const Path description = plan.resources / (name + ".fnt");
    const Path page = plan.resources / (name + ".png");
    plan.add({name, {}, {description, page}, [=] { writeBitmapFont(drawings, source, description, page); }, recipe});
}

} // namespace

void addFontJobs(Plan& plan)
{
    for (const char* name : {"system.ttf", "logotypejp_mp_b_1.1.ttf", "Marker Felt.ttf"})
        plan.addCopy(kLatinFont, Path("fonts") / name);
    plan.addCopy(kChineseFont, "fonts/fallback-cjk.ttc");
    plan.addCopy(kSymbolFont, "fonts/fallback-symbols.ttf");

    const Pictures pictures(plan.assets / "pictures");
    for (const auto& source : listFiles(plan.assets / "fonts", ".svg"))
        addBitmapFont(plan, pictures, source);
}

} // namespace bake
