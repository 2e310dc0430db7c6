/*
 * Turns PNG and JPEG data into 32-bit RGBA pixels in memory, and writes such pixels back to files.
 * Decoding reads the size from the header first and calls the codec only if that size is
 * acceptable. Each new image goes through the private constructor, which takes over an SDL surface
 * and points a span at its buffer. Premultiplying has to come before halving, as the averages
 * assume colours already scaled by alpha.
 */
#include "engine/render/Image.h"

#include "engine/core/Files.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <new>

namespace engine {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";
constexpr std::string_view kJpegSignature = "\xff\xd8\xff";
constexpr std::size_t kPngSizeOffset = 16;
constexpr std::size_t kPngHeaderLength = 24;
constexpr int kJpegQuality = 92;

// The codecs would otherwise start on first use, on several threads at once.
void startCodecs()
{
    [[maybe_unused]] static const int started = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

// The first byte is the highest: 01 02 gives 1 << 8 | 2 = 258. The cast keeps a byte above 127
// from being sign-extended.
std::int64_t bigEndian(std::string_view bytes)
{
    std::int64_t number = 0;
    for (const char byte : bytes)
        number = number << 8 | static_cast<unsigned char>(byte);
    return number;
}

std::optional<PixelSize> reasonableSize(std::string_view widthBytes, std::string_view heightBytes)
{
    const std::int64_t width = bigEndian(widthBytes);
    const std::int64_t height = bigEndian(heightBytes);
    if (std::min(width, height) < 1 || std::max(width, height) > Image::kMaxSide)
        return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PixelSize> pngSize(std::string_view bytes)
{
    if (!bytes.starts_with(kPngSignature) || bytes.size() < kPngHeaderLength)
        return std::nullopt;
    return reasonableSize(bytes.substr(kPngSizeOffset, 4), bytes.substr(kPngSizeOffset + 4, 4));
}

// A JPEG file is a chain of segments: 0xff, a kind, a length. The frame's goes on with a depth, a height and a width.
std::optional<PixelSize> jpegSize(std::string_view bytes)
{
    constexpr std::string_view kFrameKinds = "\xc0\xc1\xc2\xc9\xca";
    constexpr std::string_view kKindsBeforeFrame = "\xc4\xcc\xdb\xdd";
    constexpr std::size_t kFrameHeaderLength = 9;
    if (!bytes.starts_with(kJpegSignature))
        return std::nullopt;
    // Dropping two bytes leaves the view at a segment's 0xff. A frame needs nine: 0xff, the kind,
    // two of length, one of depth, two of height and two of width.
    for (bytes.remove_prefix(2); bytes.size() >= kFrameHeaderLength && bytes[0] == '\xff';) {
        const char kind = bytes[1];
        if (kFrameKinds.find(kind) != std::string_view::npos)
            return reasonableSize(bytes.substr(7, 2), bytes.substr(5, 2));
        const bool isNote = (kind & 0xf0) == 0xe0 || kind == '\xfe';
        if (!isNote && kKindsBeforeFrame.find(kind) == std::string_view::npos)
            break;
        // The length counts itself but not the two bytes before it: a length of 16 moves on by 18.
        // Even a length of 0 moves on, so the loop ends, and the cap keeps a length past the end
        // from overrunning the view.
        bytes.remove_prefix(std::min<std::size_t>(2 + bigEndian(bytes.substr(2, 2)), bytes.size()));
    }
    return std::nullopt;
}

std::uint8_t average(int a, int b, int c, int d)
{
    // Adding 2 rounds to the nearest: 1, 2, 2, 2 gives 9 / 4 = 2. Four times 255 gives 1022 / 4 =
    // 255, which still fits a byte.
    return static_cast<std::uint8_t>((a + b + c + d + 2) / 4);
}

} // namespace

void Image::FreeSurface::operator()(SDL_Surface* surface) const
{
    SDL_FreeSurface(surface);
}

Image::Image(PixelSize size)
    : Image(Surface(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32)))
{}

Image::Image(Surface surface) : _surface(std::move(surface))
{
    if (!_surface)
        throw std::bad_alloc();
    _size = {_surface->w, _surface->h};
    // Comes after `_size`, as `indexOf` multiplies by its width. Rows of four-byte pixels follow
    // each other without padding, so one span covers them.
    _pixels = {static_cast<Pixel*>(_surface->pixels), indexOf(0, _size.height)};
}

std::optional<Image> Image::decode(std::string_view bytes)
{
    // The size is checked first: the decoder would allocate whatever a few hostile bytes ask for.
    if (bytes.size() > INT_MAX || !(pngSize(bytes) || jpegSize(bytes)))
        return std::nullopt;
    startCodecs();
    Surface surface(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), SDL_TRUE));
    if (!surface)
        return std::nullopt;
    // If the conversion fails, the surface is null and the constructor throws, whereas undecodable
    // bytes give nothing.
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32)
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    return Image(std::move(surface));
}

std::optional<Image> Image::load(const std::filesystem::path& path)
{
    const auto bytes = readFile(path);
    return bytes ? decode(*bytes) : std::nullopt;
}

std::optional<PixelSize> Image::measure(const std::filesystem::path& path)
{
    std::string header(kPngHeaderLength, '\0');
    // These 24 bytes are enough for a PNG. A JPEG's frame may follow long segments, so that case
    // reads the whole file.
    std::ifstream(path, std::ios::binary).read(header.data(), kPngHeaderLength);
    if (const auto size = pngSize(header))
        return size;
    return jpegSize(readFile(path).value_or(""));
}

bool Image::save(const std::filesystem::path& path) const
{
    startCodecs();
    std::string extension = path.extension();
    std::ranges::transform(extension, extension.begin(), [](unsigned char letter) { return std::tolower(letter); });
    if (extension == ".png")
        return IMG_SavePNG(_surface.get(), path.c_str()) == 0;
    if (extension == ".jpg" || extension == ".jpeg")
        return IMG_SaveJPG(_surface.get(), path.c_str(), kJpegQuality) == 0;
    return false;
}

void Image::premultiply()
{
    for (Pixel& pixel : _pixels) {
        if (pixel.a == 255)
            continue;
        // Rounds to the nearest: 200 at alpha 128 gives (25600 + 127) / 255 = 100. A second call
        // would scale the colours again.
        const auto scale = [alpha = pixel.a](int value) {
            return static_cast<std::uint8_t>((value * alpha + 127) / 255);
        };
        pixel = pixel.a == 0 ? Pixel{} : Pixel{scale(pixel.r), scale(pixel.g), scale(pixel.b), pixel.a};
    }
}

Image Image::halved() const
{
    Image half({(width() + 1) / 2, (height() + 1) / 2});
    const int lastColumn = width() - 1;
    for (int y = 0; y < half.height(); ++y) {
        const Pixel* upper = &at(0, 2 * y);
        const Pixel* lower = &at(0, std::min(2 * y + 1, height() - 1));
        Pixel* out = &half.at(0, y);
        for (int left = 0; left <= lastColumn; left += 2) {
            // With a width of 5, `left` takes 0, 2 and 4, and column 4 is its own right neighbour,
            // so it counts twice. The last row of an odd height is doubled in the same way.
            const int right = std::min(left + 1, lastColumn);
            const Pixel a = upper[left], b = upper[right], c = lower[left], d = lower[right];
            *out++ = {average(a.r, b.r, c.r, d.r), average(a.g, b.g, c.g, d.g), average(a.b, b.b, c.b, d.b),
                      average(a.a, b.a, c.a, d.a)};
        }
    }
    return half;
}

} // namespace engine
