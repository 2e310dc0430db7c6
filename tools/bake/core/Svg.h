#pragma once

#include "bake/core/Bitmap.h"

namespace bake {

// The only fonts that text in a picture can use, in the order in which they stand in for each other.
inline constexpr const char* kLatinFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
inline constexpr const char* kChineseFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
inline constexpr const char* kSymbolFont = "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf";

// Draws a self-contained SVG document at its own width and height times `scale`. A fault names `origin`.
Bitmap renderSvg(std::string_view svg, const Path& origin, double scale = 1);

} // namespace bake
