/*
 * Renders an SVG document to a Bitmap with librsvg and cairo. `renderSvg` loads the text, takes
 * the page size from the document, draws onto a scaled cairo surface and has `toBitmap` turn the
 * premultiplied result into straight alpha. Library objects are held by owners that release them
 * on every way out, including a throw. The choice of fonts is the one thing shared between calls.
 */
#include "bake/core/Svg.h"

#include <fontconfig/fontconfig.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

namespace bake {
namespace {

// The deleter is a type without state, so an owner is built from the bare pointer alone. A null
// pointer is not released.
template <class T, auto release>
using Owned = std::unique_ptr<T, decltype([](T* object) { release(object); })>;

// The Chinese font has no bold, and would look thin beside the Latin one.
constexpr const char* kThickenChinese = R"(<fontconfig><match target="font">
    <test name="family" compare="contains"><string>WenQuanYi</string></test>
    <edit name="embolden"><bool>true</bool></edit>
</match></fontconfig>)";

// Hides the machine's other fonts, so that a picture comes out the same everywhere.
void useOwnFonts()
{
    // A fresh configuration knows no fonts, so just those added below can be found. It becomes
    // current at the very end, and a missing font leaves the old one in force.
    const Owned<FcConfig, FcConfigDestroy> config(FcConfigCreate());
    for (const char* font : {kLatinFont, kChineseFont, kSymbolFont}) {
        if (!FcConfigAppFontAddFile(config.get(), reinterpret_cast<const FcChar8*>(font)))
            throw Fault(font, "is not installed");
    }
    FcConfigParseAndLoadFromMemory(config.get(), reinterpret_cast<const FcChar8*>(kThickenChinese), FcTrue);
    FcConfigSetCurrent(config.get());
}

[[noreturn]] void throwFault(const Path& origin, GError* error)
{
    // The message is copied into the Fault before the owner frees the error.
    const Owned<GError, g_error_free> owned(error);
    throw Fault(origin, error->message);
}

Pixel unpremultiplied(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    const auto channel = [&](int shift) {
        // Adding half of alpha rounds to the nearest value: a stored 64 at alpha 128 gives (64 *
        // 255 + 64) / 128 = 128.
        return static_cast<std::uint8_t>((((argb >> shift) & 0xff) * 255 + alpha / 2) / alpha);
    };
    return {channel(16), channel(8), channel(0), static_cast<std::uint8_t>(alpha)};
}

Bitmap toBitmap(cairo_surface_t* surface)
{
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    Bitmap bitmap(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    const unsigned char* row = cairo_image_surface_get_data(surface);
    // Rows may be padded, so the step is cairo's stride and not the width.
    for (int y = 0; y < bitmap.height(); ++y, row += cairo_image_surface_get_stride(surface)) {
        for (int x = 0; x < bitmap.width(); ++x) {
            std::uint32_t argb = 0;
            // Cairo keeps a pixel as one 32-bit number in the machine's byte order, so it is read
            // whole and taken apart by shifts.
            std::memcpy(&argb, row + sizeof argb * x, sizeof argb);
            bitmap.at(x, y) = unpremultiplied(argb);
        }
    }
    return bitmap;
}

} // namespace

Bitmap renderSvg(std::string_view svg, const Path& origin, double scale)
{
    static std::once_flag fontsChosen;
    // Pictures without text do not need the fonts to be installed. If choosing them throws, the
    // flag stays unset and the next picture with text tries again.
    if (svg.find("<text") != std::string_view::npos)
        std::call_once(fontsChosen, useOwnFonts);

    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle)
        throwFault(origin, error);

    RsvgRectangle page{};
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &page.width, &page.height) || page.width <= 0 ||
        page.height <= 0)
        throw Fault(origin, "the <svg> element needs a width and a height");

    // Rounds up so that no edge is cut off: a length of 10.2 at scale 2 takes 21 pixels.
    const auto pixels = [&](double length) { return static_cast<int>(std::ceil(length * scale)); };
    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels(page.width), pixels(page.height)));
    const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
    // The canvas does the scaling, so `page` stays in unscaled units.
    cairo_scale(canvas.get(), scale, scale);
    if (!rsvg_handle_render_document(handle.get(), canvas.get(), &page, &error))
        throwFault(origin, error);
    return toBitmap(surface.get());
}

} // namespace bake
