#include "bake/core/Atlas.h"

#include <fmt/core.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <optional>

namespace bake {
namespace {

constexpr int kLargestSide = 4096;
constexpr int kSideStep = 64; // keeps the sides even through six mipmap levels

int roundUpSide(int length)
{
    return std::max(1, (length + kSideStep - 1) / kSideStep) * kSideStep;
}

// Gives the size of the texture that the cells then need, unless they do not fit.
std::optional<Box> placeWithin(std::vector<stbrp_rect>& cells, int width)
{
    std::vector<stbrp_node> nodes(width);
    stbrp_context context;
    stbrp_init_target(&context, width, kLargestSide, nodes.data(), width);
    if (stbrp_pack_rects(&context, cells.data(), static_cast<int>(cells.size())) == 0)
        return std::nullopt;
    int height = 0;
    for (const auto& cell : cells)
        height = std::max(height, cell.y + cell.h);
    return Box{0, 0, width, roundUpSide(height)};
}

// Returns an empty texture that holds the cells where they were placed. Of all widths, it has the one that wastes
// least.
Bitmap place(std::vector<stbrp_rect>& cells)
{
    std::optional<Box> best;
    for (int width = kSideStep; width <= kLargestSide; width += kSideStep) {
        const auto size = placeWithin(cells, width);
        if (size && (!best || size->width * size->height < best->width * best->height))
            best = size;
    }
    if (!best)
        throw std::runtime_error(fmt::format("the pictures do not fit into {0} x {0} pixels", kLargestSide));
    placeWithin(cells, best->width);
    return {best->width, best->height};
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
