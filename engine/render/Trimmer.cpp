/*
 * Reduces a frame's quads to those that can still show, by walking the batches from the nearest to
 * the farthest over a grid of cells. Large upright quads are cut into pieces, and their opaque
 * cells are marked as hiding what comes later in the walk. Other quads are kept or dropped whole
 * and mark nothing. The grid, the pieces and the output are filled anew by each trim, so the
 * results describe the latest list.
 */
#include "engine/render/Trimmer.h"

#include <algorithm>

namespace engine {
namespace {

using Quad = DrawList::Quad;

constexpr Size kCellPoints{32, 32};
constexpr float kLeastAreaToCut = 6000;
// A rasteriser shades square blocks of pixels, so a cut between blocks costs least.
constexpr float kShadedBlock = 4;
// How far from a point the texels lie that can colour it, in texels of the level that is drawn.
constexpr float kFilterReach = 2.5f;

Rect spanned(Vec2 a, Vec2 b)
{
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

// Whether both its places and its texture's run along the axes. It may be mirrored.
bool isUpright(const Quad& quad)
{
    const auto isBox = [&quad](Vec2 DrawList::Vertex::*of) {
        const Vec2 first = quad[0].*of;
        const Vec2 opposite = quad[2].*of;
        return quad[1].*of == Vec2{opposite.x, first.y} && quad[3].*of == Vec2{first.x, opposite.y};
    };
    return isBox(&DrawList::Vertex::position) && isBox(&DrawList::Vertex::texture);
}

bool isWorthCutting(const Quad& quad)
{
    // The area test also keeps quads without width or height away from Upright, which divides by
    // both.
    const Rect box = spanned(quad[0].position, quad[2].position);
    return isUpright(quad) && box.width * box.height > kLeastAreaToCut;
}

} // namespace

// An upright quad, any box of which can be looked at or drawn by itself.
class Trimmer::Upright {
public:
    // The slope is the change of texture coordinate for each point, negative where mirrored: 0.2
    // to 0.6 over 100 points is 0.004. The reach is in texels of the full picture, so at level 2
    // it is 2.5 * 4 = 10.
    Upright(const Quad& quad, const DrawList::Batch& batch, const Coverage* coverage)
        : box(spanned(quad[0].position, quad[2].position)), canHide(quad[0].color.a == 255 && batch.state.mask == 0),
          _corner(quad[0]), _slope{(quad[2].texture.x - _corner.texture.x) / (quad[2].position.x - _corner.position.x),
                                   (quad[2].texture.y - _corner.texture.y) / (quad[2].position.y - _corner.position.y)},
          _coverage(coverage), _texels(coverage ? batch.texture->size() : Size{}),
          _reach(kFilterReach * static_cast<float>(1 << batch.level))
    {}

    Coverage::Kind coverageOf(const Rect& part) const
    {
        if (!_coverage)
            return Coverage::Kind::Opaque;
        // Spanning puts the corners of a mirrored picture in order. The margin on each side takes
        // in neighbouring texels that filtering could blend into the part.
        const Rect used = spanned(vertexAt(part.x, part.y).texture, vertexAt(part.right(), part.top()).texture);
        return _coverage->of({used.x * _texels.width - _reach, used.y * _texels.height - _reach,
                              used.width * _texels.width + 2 * _reach, used.height * _texels.height + 2 * _reach});
    }

    Quad quadOf(const Rect& part) const
    {
        return {vertexAt(part.x, part.y), vertexAt(part.right(), part.y), vertexAt(part.right(), part.top()),
                vertexAt(part.x, part.top())};
    }

    const Rect box;
    const bool canHide; // where its picture is opaque

private:
    DrawList::Vertex vertexAt(float x, float y) const
    {
        const Vec2 along{(x - _corner.position.x) * _slope.x, (y - _corner.position.y) * _slope.y};
        return {{x, y}, _corner.texture + along, _corner.color};
    }

    DrawList::Vertex _corner;
    Vec2 _slope;
    const Coverage* _coverage;
    Size _texels;
    float _reach;
};

void Trimmer::trim(const DrawList& list, const CoverageOf& coverageOf)
{
    resetGrid(list);
    _quads.clear();
    // The masks' quads must keep their places, so a copy of the whole list goes first and the
    // trimmed batches follow it.
    if (list.masks().size() > 1)
        _quads.assign(list.quads().begin(), list.quads().end());
    _ranges.resize(list.batches().size());

    // From front to back, so that it is known what hides a quad when its turn comes.
    auto range = _ranges.rbegin();
    const auto batches = list.batches();
    for (auto batch = batches.rbegin(); batch != batches.rend(); ++batch) {
        const Coverage* coverage = coverageOf(*batch);
        const std::size_t first = _quads.size();
        const auto quads = list.quads().subspan(batch->firstQuad, batch->quadCount);
        for (auto quad = quads.rbegin(); quad != quads.rend(); ++quad) {
            if (isWorthCutting(*quad))
                addPieces(Upright(*quad, *batch, coverage), batch->state.clip);
            else
                addWhole(*quad, batch->state.clip);
        }
        // The walk appended this batch from front to back, and drawing needs the opposite. With
        // batches of 2 and 3 uncut quads and no masks, the ranges become {3, 2} and {0, 3}.
        std::ranges::reverse(std::span(_quads).subspan(first));
        *range++ = {first, _quads.size() - first};
    }
}

void Trimmer::resetGrid(const DrawList& list)
{
    // At 1.2 pixels per point a block is 3.33 points, and 32 points become 10 blocks, which is
    // 33.3 points or 40 pixels.
    const auto inWholeBlocks = [block = kShadedBlock / list.pixelsPerPoint()](float points) {
        return std::ceil(points / block) * block;
    };
    _visible = list.visible();
    _cell = {inWholeBlocks(kCellPoints.width), inWholeBlocks(kCellPoints.height)};
    _columns = static_cast<int>(std::ceil(_visible.width / _cell.width));
    _rows = static_cast<int>(std::ceil(_visible.height / _cell.height));
    _hidden.assign(static_cast<std::size_t>(_columns) * _rows, false);
}

void Trimmer::addWhole(const Quad& quad, const Rect& clip)
{
    // One cell that is not hidden keeps the quad entire. A quad outside its clip covers no cells
    // and is dropped.
    const Cells cells = cellsUnder(boundsOf(quad).intersection(clip));
    for (int row = cells.bottom; row < cells.top; ++row) {
        for (int column = cells.left; column < cells.right; ++column) {
            if (!hidden(column, row))
                return _quads.push_back(quad);
        }
    }
}

void Trimmer::addPieces(const Upright& picture, const Rect& clip)
{
    const Rect area = picture.box.intersection(clip);
    const Cells cells = cellsUnder(area);
    _pieces.clear();
    for (int row = cells.bottom; row < cells.top; ++row) {
        int runStart = cells.left;
        // The loop goes one column past the end to close the last run. For cells 2 to 7 with 4 not
        // showing, the runs are 2 to 4 and 5 to 7, ends excluded. A cell is visited once, since a
        // second visit could find it hidden by this very picture.
        for (int column = cells.left; column <= cells.right; ++column) {
            if (column < cells.right && visit(picture, area, column, row))
                continue;
            if (runStart < column)
                addRun({runStart, column, row, row + 1});
            runStart = column + 1;
        }
    }
    for (const Cells& piece : _pieces)
        _quads.push_back(picture.quadOf(boxOf(piece).intersection(picture.box)));
}

// Gives whether the picture shows in the cell, and notes if it hides the cell from then on.
bool Trimmer::visit(const Upright& picture, const Rect& area, int column, int row)
{
    if (hidden(column, row))
        return false;
    const Rect cell = boxOf({column, column + 1, row, row + 1});
    const Coverage::Kind kind = picture.coverageOf(cell.intersection(picture.box));
    // A cell that is covered in part still lets farther quads show beside the picture, so it must
    // not be marked.
    const bool fillsCell =
        area.x <= cell.x && area.y <= cell.y && area.right() >= cell.right() && area.top() >= cell.top();
    hidden(column, row) = kind == Coverage::Kind::Opaque && picture.canHide && fillsCell;
    return kind != Coverage::Kind::Clear;
}

void Trimmer::addRun(const Cells& run)
{
    // Rows come in ascending order, so a run with the same columns as a piece that ends at its
    // lower edge extends that piece, which saves a quad.
    const auto below = std::ranges::find_if(_pieces, [&run](const Cells& piece) {
        return piece.top == run.bottom && piece.left == run.left && piece.right == run.right;
    });
    if (below != _pieces.end())
        below->top = run.top;
    else
        _pieces.push_back(run);
}

Trimmer::Cells Trimmer::cellsUnder(const Rect& area) const
{
    if (area.empty())
        return {};
    // Left and bottom round down, right and top round up, so partly covered cells count. With
    // cells of 32 from 0, an area from 40 to 100 gives 1.25 and 3.125, which is columns 1 to 4
    // without 4. An area beyond an edge gives equal ends, and so no cells.
    const auto within = [](float cells, int count) {
        return static_cast<int>(std::clamp(cells, 0.0f, static_cast<float>(count)));
    };
    return {within((area.x - _visible.x) / _cell.width, _columns),
            within(std::ceil((area.right() - _visible.x) / _cell.width), _columns),
            within((area.y - _visible.y) / _cell.height, _rows),
            within(std::ceil((area.top() - _visible.y) / _cell.height), _rows)};
}

Rect Trimmer::boxOf(const Cells& cells) const
{
    const auto corner = [this](int column, int row) {
        return _visible.origin() +
               Vec2{static_cast<float>(column) * _cell.width, static_cast<float>(row) * _cell.height};
    };
    return spanned(corner(cells.left, cells.bottom), corner(cells.right, cells.top));
}

} // namespace engine
