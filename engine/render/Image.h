#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

struct SDL_Surface;

namespace engine {

struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Pixel&) const = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelSize&) const = default;
};

// Pixels in memory, top row first. Different images may be worked on by different threads.
class Image {
public:
    static constexpr int kMaxSide = 8192;

    // A transparent image.
    explicit Image(PixelSize size);

    // PNG or JPEG. Anything malformed or larger than `kMaxSide` gives nothing.
    static std::optional<Image> decode(std::string_view bytes);
    static std::optional<Image> load(const std::filesystem::path& path);
    // Goes by the file's header, and decodes nothing.
    static std::optional<PixelSize> measure(const std::filesystem::path& path);

    // As PNG or JPEG, by the extension.
    [[nodiscard]] bool save(const std::filesystem::path& path) const;

    PixelSize size() const { return _size; }
    int width() const { return _size.width; }
    int height() const { return _size.height; }

    std::span<Pixel> pixels() { return _pixels; }
    std::span<const Pixel> pixels() const { return _pixels; }
    Pixel& at(int x, int y) { return _pixels[indexOf(x, y)]; }
    const Pixel& at(int x, int y) const { return _pixels[indexOf(x, y)]; }

    void premultiply();

    // Half as wide and high, rounded up. Only premultiplied colours average correctly.
    Image halved() const;

private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };
    using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

    explicit Image(Surface surface);

    std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(y) * _size.width + x; }

    Surface _surface; // the decoder's own buffer, so that a large sheet is never copied
    PixelSize _size;
    std::span<Pixel> _pixels;
};

} // namespace engine
