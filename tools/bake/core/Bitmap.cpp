/*
 * Measures, cuts and joins pictures in memory, and moves them to and from disk. Copies go row by
 * row through pointers from `at`, which checks nothing, so callers must keep boxes and positions
 * inside the picture. The file functions hand the pixel array straight to libpng and stb, which
 * works because a Pixel is four bytes in RGBA order and rows follow one another without gaps.
 */
#include "bake/core/Bitmap.h"

#include <png.h>
#include <stb_image_write.h>

#include <algorithm>

namespace bake {

Box Bitmap::visibleBox() const
{
    // The edges start inside out, so the first visible pixel sets all four, and `right` stays at
    // -1 for a blank picture. Visible columns 2 to 5 give a width of 5 - 2 + 1 = 4.
    int left = _width;
    int top = _height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x) {
            if (at(x, y).alpha == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = y;
        }
    }
    return right < 0 ? Box{0, 0, 1, 1} : Box{left, top, right - left + 1, bottom - top + 1};
}

Bitmap Bitmap::cropped(const Box& box) const
{
    Bitmap result(box.width, box.height);
    for (int row = 0; row < box.height; ++row)
        std::copy_n(&at(box.x, box.y + row), box.width, &result.at(0, row));
    return result;
}

void Bitmap::paste(const Bitmap& other, int x, int y)
{
    for (int row = 0; row < other._height; ++row)
        std::copy_n(&other.at(0, row), other._width, &at(x, y + row));
}

Bitmap readPng(const Path& file)
{
    png_image image{.version = PNG_IMAGE_VERSION};
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        throw Fault(file, image.message);
    // Set between the two read calls, this makes libpng convert whatever the file holds to the
    // layout of Pixel.
    image.format = PNG_FORMAT_RGBA;
    Bitmap bitmap(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, &bitmap.at(0, 0), 0, nullptr))
        throw Fault(file, image.message);
    return bitmap;
}

void writePng(const Path& file, const Bitmap& bitmap)
{
    // A bare file name has an empty parent path, hence the detour through the absolute one.
    create_directories(absolute(file).parent_path());
    // Unfiltered rows suit flat colours, and are the quickest both to write and to load.
    png_image image{.version = PNG_IMAGE_VERSION,
                    .width = static_cast<png_uint_32>(bitmap.width()),
                    .height = static_cast<png_uint_32>(bitmap.height()),
                    .format = PNG_FORMAT_RGBA,
                    .flags = PNG_IMAGE_FLAG_FAST};
    if (!png_image_write_to_file(&image, file.c_str(), 0, &bitmap.at(0, 0), 0, nullptr))
        throw Fault(file, image.message);
}

void writeJpeg(const Path& file, const Bitmap& bitmap)
{
    constexpr int kQuality = 92;
    if (!stbi_write_jpg(file.c_str(), bitmap.width(), bitmap.height(), sizeof(Pixel), &bitmap.at(0, 0), kQuality))
        throw Fault(file, "cannot be written");
}

} // namespace bake
