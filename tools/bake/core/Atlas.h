#pragma once

#include "bake/core/Bitmap.h"

#include <map>

namespace bake {

// A picture without its transparent margins.
struct Trimmed {
    Bitmap bitmap;
    Box box; // where `bitmap` lay in the whole picture
    int sourceWidth = 0;
    int sourceHeight = 0;
};

Trimmed trim(const Bitmap& picture);

struct Atlas {
    Bitmap texture;
    std::map<std::string, Box> places;
};

// Packs pictures into one texture, at least `padding` apart and half of that from its edges. A picture that is drawn
// at a scale of 1/n needs a padding of about n, or its neighbours show in the mipmaps.
Atlas pack(const std::map<std::string, Bitmap>& pictures, int padding);

} // namespace bake
