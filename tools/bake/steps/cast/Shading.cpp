/*
 * Shades, clips and blends bitmaps in place, pixel by pixel. Each operation visits just the pixels
 * that have some alpha in the picture it walks over. The two that darken change colour and leave
 * alpha alone, so shadeFarEdge can read opacity from the very picture it is altering.
 */
#include "bake/steps/cast/Shading.h"

#include <algorithm>
#include <cmath>

namespace bake {
namespace {

constexpr float kOpaque = 255;
constexpr int kCrescentsAcross = 15; // the crescent grows with the picture, or a paw would be all shade
constexpr int kThinnestCrescent = 5; // pixels
constexpr int kShadowDrop = 6;

std::uint8_t toByte(float value)
{
    return static_cast<std::uint8_t>(std::lround(value));
}

float opacityAt(const Bitmap& picture, int x, int y)
{
    // Anything past the border counts as clear, so a shape that touches the border is still shaded
    // there.
    const bool isInside = x >= 0 && y >= 0 && x < picture.width() && y < picture.height();
    return isInside ? static_cast<float>(picture.at(x, y).alpha) / kOpaque : 0;
}

// Takes least from red, which keeps the shade warm on any colour.
void darken(Pixel& pixel, float amount)
{
    pixel.red = toByte(static_cast<float>(pixel.red) * (1 - 0.075f * amount));
    pixel.green = toByte(static_cast<float>(pixel.green) * (1 - 0.125f * amount));
    pixel.blue = toByte(static_cast<float>(pixel.blue) * (1 - 0.115f * amount));
}

template <class Visit>
void forEachVisible(const Bitmap& picture, Visit visit)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.at(x, y).alpha > 0)
                visit(x, y);
        }
    }
}

} // namespace

void shadeFarEdge(Bitmap& picture)
{
    // A shape 150 pixels wide gets a crescent from an offset of 10 across and 6 down; one 60 wide
    // gets the minimum, 5 across and 3 down.
    const int width = std::max(kThinnestCrescent, picture.visibleBox().width / kCrescentsAcross);
    forEachVisible(picture, [&](int x, int y) {
        const float beyond = opacityAt(picture, x + width, y + width * 2 / 3);
        darken(picture.at(x, y), std::max(0.0f, opacityAt(picture, x, y) - beyond));
    });
}

void castShadow(Bitmap& picture, const Bitmap& caster)
{
    forEachVisible(picture, [&](int x, int y) { darken(picture.at(x, y), opacityAt(caster, x, y - kShadowDrop)); });
}

void clipTo(Bitmap& picture, const Bitmap& mask)
{
    // The mask's alpha replaces the picture's and is not multiplied with it.
    forEachVisible(picture, [&](int x, int y) { picture.at(x, y).alpha = mask.at(x, y).alpha; });
}

void layOver(Bitmap& picture, const Bitmap& top)
{
    forEachVisible(top, [&](int x, int y) {
        const float cover = opacityAt(top, x, y);
        // Visited pixels have a cover above 0, so the division below never meets a zero. Half
        // cover on an opaque pixel mixes the two evenly; on a clear one the share is 1 and the
        // top's colour is taken whole.
        const float opacity = cover + opacityAt(picture, x, y) * (1 - cover);
        const auto mix = [share = cover / opacity](float below, float above) {
            return toByte(std::lerp(below, above, share));
        };
        const Pixel& above = top.at(x, y);
        Pixel& below = picture.at(x, y);
        below = {mix(below.red, above.red), mix(below.green, above.green), mix(below.blue, above.blue),
                 toByte(opacity * kOpaque)};
    });
}

} // namespace bake
