#pragma once

#include "engine/render/Coverage.h"
#include "engine/render/DrawList.h"

namespace engine {

// Cuts out of a frame what could not change a pixel: the transparent parts of its pictures, and whatever lies behind
// opaque ones. It works on a coarse grid, because for software GL a quad costs as much as some hundreds of pixels.
class Trimmer {
public:
    // Null for plain colour.
    using CoverageOf = std::function<const Coverage*(const DrawList::Batch&)>;

    struct Range {
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
    };

    void trim(const DrawList& list, const CoverageOf& coverageOf);

    // The quads of the list's masks keep their places.
    std::span<const DrawList::Quad> quads() const { return _quads; }
    // What is left of each of the list's batches.
    std::span<const Range> ranges() const { return _ranges; }

private:
    class Upright;

    // Columns and rows of the grid. The ends are not included.
    struct Cells {
        int left = 0;
        int right = 0;
        int bottom = 0;
        int top = 0;
    };

    void resetGrid(const DrawList& list);
    void addWhole(const DrawList::Quad& quad, const Rect& clip);
    void addPieces(const Upright& picture, const Rect& clip);
    bool visit(const Upright& picture, const Rect& area, int column, int row);
    void addRun(const Cells& run);

    Cells cellsUnder(const Rect& area) const;
    Rect boxOf(const Cells& cells) const;
    std::uint8_t& hidden(int column, int row) { return _hidden[static_cast<std::size_t>(row) * _columns + column]; }

    Rect _visible;
    Size _cell;
    int _columns = 0;
    int _rows = 0;
    std::vector<std::uint8_t> _hidden; // by something opaque that is nearer than the quad in hand
    std::vector<Cells> _pieces;        // of the quad in hand
    std::vector<DrawList::Quad> _quads;
    std::vector<Range> _ranges;
};

} // namespace engine
