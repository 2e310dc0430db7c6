/*
 * Gives out fonts by file name, building each at its first request and keeping it, so references
 * stay good as long as the cache.
 */
#include "engine/text/Font.h"

#include "engine/text/BitmapFont.h"
#include "engine/text/TrueTypeFont.h"

namespace engine {

std::u32string Font::missingFrom(std::string_view text)
{
    std::u32string codes = decodeUtf8(text);
    std::erase_if(codes, [this](char32_t code) { return isInvisible(code) || has(code); });
    return codes;
}

FontCache::FontCache() : _typefaces(std::make_unique<Typefaces>()), _atlas(std::make_unique<GlyphAtlas>()) {}

// Defined here as the header only declares `Typefaces` and `GlyphAtlas`, which must be complete to
// be deleted.
FontCache::~FontCache() = default;

Font& FontCache::trueType(std::string_view file)
{
    // Replaced before the lookup, so that an empty name and the system font's own share one entry.
    if (file.empty())
        file = kSystemFont;
    auto found = _fonts.find(file);
    if (found == _fonts.end())
        found = _fonts.emplace(file, std::make_unique<TrueTypeFont>(file, *_typefaces, *_atlas)).first;
    return *found->second;
}

Font& FontCache::bitmap(std::string_view file)
{
    auto found = _fonts.find(file);
    if (found == _fonts.end())
        found = _fonts.emplace(file, std::make_unique<BitmapFont>(file)).first;
    return *found->second;
}

} // namespace engine
