#pragma once

#include "bake/core/Io.h"

#include <cstdint>

namespace bake {

struct Box {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const Box&) const = default;
};

// Straight alpha.
struct Pixel {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 0;

    bool operator==(const Pixel&) const = default;
};

// Rows run from the top down.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height) : _width(width), _height(height), _pixels(indexOf(0, height)) {}

    int width() const { return _width; }
    int height() const { return _height; }
    Pixel& at(int x, int y) { return _pixels[indexOf(x, y)]; }
    const Pixel& at(int x, int y) const { return _pixels[indexOf(x, y)]; }

    // The smallest box around all that is not transparent; one pixel for a blank picture.
    Box visibleBox() const;
    Bitmap cropped(const Box& box) const;
    void paste(const Bitmap& other, int x, int y);

    bool operator==(const Bitmap&) const = default;

private:
    std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(y) * _width + x; }

    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

Bitmap readPng(const Path& file);
void writePng(const Path& file, const Bitmap& bitmap);

// Drops the alpha channel.
void writeJpeg(const Path& file, const Bitmap& bitmap);

} // namespace bake
