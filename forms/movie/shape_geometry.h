#pragma once

#include "swf_format.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

namespace movie {

// Turns the edges of a shape, in the order its records give them, into closed contours per fill style.
//
// Each edge carries up to two fills (fill 0 on its left, fill 1 on its right along the direction of travel)
// and a line style. Consecutive edges with the same styles form a run; a run ends when a style changes, the
// pen jumps or new styles begin. Fill-0 runs are reversed so that every run of a fill has its inside on the
// same side; then the runs of each fill are linked end to start into contours. A contour that never gets
// back to its start is kept as it is (filling closes it).
class ShapeBuilder {
public:
    // Starts a layer with new style arrays; the first call starts the first layer.
    void beginLayer(std::vector<FillStyle> fills, std::vector<LineStyle> lines);
    // Style indices are 1-based into the current layer's arrays; 0 means none.
    void setFill0(std::size_t style);
    void setFill1(std::size_t style);
    void setLine(std::size_t style);
    void moveTo(std::int32_t x, std::int32_t y);
    void lineBy(std::int32_t dx, std::int32_t dy);
    void curveBy(std::int32_t controlDx, std::int32_t controlDy, std::int32_t anchorDx,
                 std::int32_t anchorDy);

    // Points added so far, over all open and filed runs.
    std::size_t points() const { return points_; }

    Shape finish(const Rect& bounds);

    // Links runs whose ends meet into contours (exposed for tests).
    static std::vector<PathRun> link(std::vector<PathRun> runs);

private:
    struct Layer {
        std::vector<FillStyle> fills;
        std::vector<LineStyle> lines;
        std::map<std::size_t, std::vector<PathRun>> fillRuns;
        std::map<std::size_t, std::vector<PathRun>> lineRuns;
    };

    void closeRuns();
    void extend(PathRun& run, std::initializer_list<PathPoint> points);
    static std::int32_t advance(std::int32_t from, std::int32_t by);

    std::vector<Layer> layers_;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::size_t fill0_ = 0;
    std::size_t fill1_ = 0;
    std::size_t line_ = 0;
    PathRun run0_;
    PathRun run1_;
    PathRun runLine_;
    std::size_t points_ = 0;
};

} // namespace movie
