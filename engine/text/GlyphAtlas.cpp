/*
 * Packs glyph bitmaps into square texture pages and remembers where each one went. `find` answers
 * from its map, or rasterises the glyph and has `store` copy it to a shelf of matching height.
 * Only the newest page has shelves; earlier ones are held by the glyphs that refer to them, until
 * `turnPage` forgets those at the limit.
 */
#include "engine/text/GlyphAtlas.h"

#include <bit>
#include <utility>

namespace engine {
namespace {

// Each glyph has a clear border of its own, so that its edges stay soft when it is scaled or turned.
constexpr int kBorder = 1;
constexpr int kShelfHeightStep = 4;

} // namespace

std::size_t GlyphAtlas::KeyHash::operator()(const Key& key) const
{
    const std::size_t form =
        std::bit_cast<std::uint32_t>(key.pixelSize) * 31U + std::bit_cast<std::uint32_t>(key.shift);
    return std::hash<Typeface*>{}(key.typeface) ^ (form * 65599 + key.glyph);
}

const GlyphAtlas::Glyph& GlyphAtlas::find(const Key& key)
{
    if (const auto found = _glyphs.find(key); found != _glyphs.end())
        return found->second;
    // This comes before the insertion because `store` may turn the page and clear the map.
    Glyph glyph = store(key.typeface->rasterise(key.glyph, key.pixelSize, key.shift));
    return _glyphs.emplace(key, std::move(glyph)).first->second;
}

GlyphAtlas::Glyph GlyphAtlas::store(const GlyphBitmap& bitmap)
{
    const PixelSize cell{bitmap.width + 2 * kBorder, bitmap.height + 2 * kBorder};
    // A glyph without coverage, or one too big for a page, gets a null page and is remembered like
    // the others.
    if (bitmap.coverage.empty() || cell.width > kPageSide || cell.height > kPageSide)
        return {};
    Shelf& shelf = shelfFor(cell);
    const int left = std::exchange(shelf.x, shelf.x + cell.width);

    Texture::Canvas& canvas = *_page->source<Texture::Canvas>();
    auto coverage = bitmap.coverage.begin();
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x, ++coverage)
            canvas.image.at(left + kBorder + x, shelf.y + kBorder + y) = {*coverage, *coverage, *coverage, *coverage};
    }
    canvas.markChanged(shelf.y, shelf.y + cell.height);

    const auto point = [](int x, int y) { return Vec2{static_cast<float>(x), static_cast<float>(y)}; };
    const Size size{static_cast<float>(cell.width), static_cast<float>(cell.height)};
    // The offset includes the border: a bitmap with top 12 and height 13 has its lower edge at -1,
    // and its cell at -2.
    return {_page, Rect::of(point(left, shelf.y), size),
            point(bitmap.left - kBorder, bitmap.top - bitmap.height - kBorder)};
}

GlyphAtlas::Shelf& GlyphAtlas::shelfFor(PixelSize cell)
{
    // Heights round up to a multiple of the step, 15 to 16, so that similar glyphs can share a
    // shelf. The page side is itself a multiple, so a cell that `store` lets through fits on an
    // empty page.
    const int height = (cell.height + kShelfHeightStep - 1) / kShelfHeightStep * kShelfHeightStep;
    for (Shelf& shelf : _shelves) {
        if (shelf.height == height && shelf.x + cell.width <= kPageSide)
            return shelf;
    }
    const auto nextRow = [this] { return _shelves.empty() ? 0 : _shelves.back().y + _shelves.back().height; };
    if (!_page || nextRow() + height > kPageSide)
        turnPage();
    // `nextRow` is asked again, as a new page has no shelves and starts at 0.
    return _shelves.emplace_back(Shelf{0, nextRow(), height});
}

void GlyphAtlas::turnPage()
{
    if (_pageCount == kMaxPages) {
        _glyphs.clear();
        _pageCount = 0;
    }
    constexpr PixelSize kSize{kPageSide, kPageSide};
    _page = std::make_shared<Texture>(kSize, Texture::Canvas{Image(kSize)});
    ++_pageCount;
    _shelves.clear();
}

} // namespace engine
