#include "bake/core/Atlas.h"

#include <fmt/core.h>
#include <stb_rect_pack.h>

#include <algorithm>

namespace bake {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kSideStep = 64; // keeps the sides even through six mipmap levels

int roundUpSide(int length)
{
    return std::max(1, (length + kSideStep - 1) / kSideStep) * kSideStep;
}

bool placeInSquare(std::vector<stbrp_rect>& cells, int side)
{
    std::vector<stbrp_node> nodes(side);
    stbrp_context context;
    stbrp_init_target(&context, side, side, nodes.data(), side);
    return stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size())) != 0;
}

// Returns an empty texture that holds the cells where they were placed.
Bitmap place(std::vector<stbrp_rect>& cells)
{
    for (int side = kSideStep; side <= kLargestSide; side += kSideStep) {
        if (!placeInSquare(cells, side))
            continue;
        int width = 0;
        int height = 0;
        for (const auto& cell : cells) {
            width = std::max(width, cell.x + cell.w);
            height = std::max(height, cell.y + cell.h);
        }
        return {roundUpSide(width), roundUpSide(height)};
    }
    throw std::runtime_error(fmt::format("the pictures do not fit into {0} x {0} pixels", kLargestSide));
}

} // namespace

Trimmed trim(const Bitmap& picture)
{
    const Box box = picture.visibleBox();
    return {picture.cropped(box), box, picture.width(), picture.height()};
}

Atlas pack(const std::map<std::string, Bitmap>& pictures, int padding)
{
    std::vector<stbrp_rect> cells;
    cells.reserve(pictures.size());
    for (const auto& [name, picture] : pictures)
        cells.push_back({.w = picture.width() + padding, .h = picture.height() + padding});

    Atlas atlas{place(cells)};
    auto cell = cells.begin();
    for (const auto& [name, picture] : pictures) {
        const Box box{cell->x + padding / 2, cell->y + padding / 2, picture.width(), picture.height()};
        atlas.texture.paste(picture, box.x, box.y);
        atlas.places[name] = box;
        ++cell;
    }
    return atlas;
}

} // namespace bake
