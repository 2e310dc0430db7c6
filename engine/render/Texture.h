#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Service.h"
#include "engine/core/StringMap.h"
#include "engine/render/Image.h"

#include <variant>

namespace engine {

class DrawList;

// A picture that can be drawn. It knows its size and where its pixels come from; only a renderer ever fetches them.
class Texture {
public:
    // The picture itself and four halvings of it.
    static constexpr int kMaxLevels = 5;

    // Premultiplied pixels that stay in memory and may be painted on.
    struct Canvas {
        Image image;
        int firstChangedRow = 0;
        int endChangedRow = 0;

        void markChanged(int firstRow, int endRow);
    };
    using Drawing = std::shared_ptr<const DrawList>;
    using Source = std::variant<std::filesystem::path, Canvas, Drawing>;

    Texture(PixelSize size, Source source) : _size(size), _source(std::move(source)) {}

    PixelSize pixelSize() const { return _size; }
    Size size() const { return {static_cast<float>(_size.width), static_cast<float>(_size.height)}; }
    int levelCount() const { return std::holds_alternative<Canvas>(_source) ? 1 : kMaxLevels; }

    // Whether a region in pixels lies inside it.
    bool holds(const Rect& region) const;

    // Null if the source is of another kind.
    template <class Kind>
    Kind* source()
    {
        return std::get_if<Kind>(&_source);
    }

private:
    PixelSize _size;
    Source _source;
};

using TextureRef = std::shared_ptr<Texture>;

class TextureCache : public Service<TextureCache> {
public:
    // A file that is missing or is no picture is reported, and gives null. While a renderer exists, a picture starts
    // to be decoded in the background as soon as it is first asked for.
    TextureRef load(std::string_view file);

    // Whatever still shows the texture keeps it alive.
    void remove(std::string_view file);
    // Forgets each picture whose name now leads to another file, as after a change of the preferred folder.
    void forgetMoved();

private:
    StringMap<TextureRef> _textures;
};

// The resource `name` in the folder of the resource `file`.
std::string fileBeside(std::string_view file, std::string_view name);

} // namespace engine
