#pragma once

#include "bake/core/Bitmap.h"

// Lights every character from the upper left, so that no part has to draw its own shade.
// Bitmaps that are given together are of one size.
namespace bake {

// Darkens a crescent along the lower right of whatever the picture shows.
void shadeFarEdge(Bitmap& picture);

// Darkens the picture just below what lies on it.
void castShadow(Bitmap& picture, const Bitmap& caster);

void clipTo(Bitmap& picture, const Bitmap& mask);
void layOver(Bitmap& picture, const Bitmap& top);

} // namespace bake
