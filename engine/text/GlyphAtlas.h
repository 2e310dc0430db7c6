#pragma once

#include "engine/render/Texture.h"
#include "engine/text/Typeface.h"

#include <unordered_map>
#include <vector>

namespace engine {

// Glyphs rasterised on demand into a few textures. When those are full it starts afresh; a frame that has used the
// old ones keeps them alive until it has been drawn.
class GlyphAtlas {
public:
    static constexpr int kPageSide = 1024;
    static constexpr std::size_t kMaxPages = 4;

    struct Key {
        Typeface* typeface = nullptr;
        unsigned glyph = 0;
        float pixelSize = 0;
        float shift = 0; // to the right, as a fraction of a pixel

        bool operator==(const Key&) const = default;
    };

    struct Glyph {
        TextureRef page; // null if there is nothing to draw
        Rect region;
        Vec2 offset; // of its lower left corner from the pen, in pixels
    };

    // The reference lasts until the next call.
    const Glyph& find(const Key& key);

private:
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };

    // A row of the newest page, filled from the left with glyphs of about one height.
    struct Shelf {
        int x = 0;
        int y = 0;
        int height = 0;
    };

    Glyph store(const GlyphBitmap& bitmap);
    Shelf& shelfFor(PixelSize cell);
    void turnPage();

    std::unordered_map<Key, Glyph, KeyHash> _glyphs;
    TextureRef _page;
    std::size_t _pageCount = 0;
    std::vector<Shelf> _shelves;
};

} // namespace engine
