/*
 * Collects the edges of a shape into runs of points and joins the runs of a fill into contours.
 * lineBy and curveBy extend up to three open runs at once, one per style in force. Style changes,
 * pen moves and new layers go through closeRuns, which files the open runs in the current layer,
 * and finish links the fill runs and hands out the layers. Runs are filed under the style still
 * set at closing, so closing has to come before the change.
 */
#include "shape_geometry.h"

#include <algorithm>
#include <unordered_map>

namespace movie {

namespace {

// Pen positions stay well inside 32 bits however many deltas a file adds up.
constexpr std::int64_t coordinateLimit = std::int64_t{1} << 30;

std::uint64_t pointKey(const PathPoint& p) {
    // Both halves go through uint32 so that a negative y does not sign-extend over x: (1, -1)
    // gives 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(p.x)) << 32) |
           static_cast<std::uint32_t>(p.y);
}

bool samePlace(const PathPoint& a, const PathPoint& b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

void ShapeBuilder::beginLayer(std::vector<FillStyle> fills, std::vector<LineStyle> lines) {
    // closeRuns would add an empty layer of its own if called before the first one exists. The pen
    // position carries over into the new layer, while the styles go back to none.
    if (!layers_.empty()) {
        closeRuns();
    }
    fill0_ = fill1_ = line_ = 0;
    layers_.push_back(Layer{std::move(fills), std::move(lines), {}, {}});
}

void ShapeBuilder::setFill0(std::size_t style) {
    closeRuns();
    fill0_ = style;
}

void ShapeBuilder::setFill1(std::size_t style) {
    closeRuns();
    fill1_ = style;
}

void ShapeBuilder::setLine(std::size_t style) {
    closeRuns();
    line_ = style;
}

void ShapeBuilder::moveTo(std::int32_t x, std::int32_t y) {
    closeRuns();
    x_ = advance(0, x);
    y_ = advance(0, y);
}

std::int32_t ShapeBuilder::advance(std::int32_t from, std::int32_t by) {
    const std::int64_t to =
        std::clamp<std::int64_t>(std::int64_t{from} + by, -coordinateLimit, coordinateLimit);
    return static_cast<std::int32_t>(to);
}

void ShapeBuilder::extend(PathRun& run, std::initializer_list<PathPoint> points) {
    // The first edge of a run also adds the pen position as its start, so callers must move the
    // pen after extending. A non-empty run therefore has at least two points.
    if (run.empty()) {
        run.push_back(PathPoint{x_, y_, false});
        ++points_;
    }
    run.insert(run.end(), points);
    points_ += points.size();
}

void ShapeBuilder::lineBy(std::int32_t dx, std::int32_t dy) {
    const PathPoint end{advance(x_, dx), advance(y_, dy), false};
    if (fill0_ != 0) {
        extend(run0_, {end});
    }
    if (fill1_ != 0) {
        extend(run1_, {end});
    }
    if (line_ != 0) {
        extend(runLine_, {end});
    }
    x_ = end.x;
    y_ = end.y;
}

void ShapeBuilder::curveBy(std::int32_t controlDx, std::int32_t controlDy, std::int32_t anchorDx,
                           std::int32_t anchorDy) {
    const PathPoint control{advance(x_, controlDx), advance(y_, controlDy), true};
    const PathPoint end{advance(control.x, anchorDx), advance(control.y, anchorDy), false};
    if (fill0_ != 0) {
        extend(run0_, {control, end});
    }
    if (fill1_ != 0) {
        extend(run1_, {control, end});
    }
    if (line_ != 0) {
        extend(runLine_, {control, end});
    }
    x_ = end.x;
    y_ = end.y;
}

void ShapeBuilder::closeRuns() {
    if (layers_.empty()) {
        layers_.push_back(Layer{});
    }
    Layer& layer = layers_.back();
    if (run0_.size() > 1) {
        // Reversing keeps curves intact because a control point stays between its two ends: A,
        // control, B becomes B, control, A.
        std::reverse(run0_.begin(), run0_.end());
        layer.fillRuns[fill0_].push_back(std::move(run0_));
    }
    if (run1_.size() > 1) {
        layer.fillRuns[fill1_].push_back(std::move(run1_));
    }
    if (runLine_.size() > 1) {
        layer.lineRuns[line_].push_back(std::move(runLine_));
    }
    // The runs may have been moved from, so clearing brings them back to a known empty state.
    run0_.clear();
    run1_.clear();
    runLine_.clear();
}

std::vector<PathRun> ShapeBuilder::link(std::vector<PathRun> runs) {
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> startingAt;
    // Filling the lists from the last run to the first leaves the lowest index at the back, so
    // runs that share a start point are taken in file order.
    for (std::size_t i = runs.size(); i-- > 0;) {
        startingAt[pointKey(runs[i].front())].push_back(i);
    }
    std::vector<bool> used(runs.size(), false);
    auto takeRunStartingAt = [&](const PathPoint& p) -> std::size_t {
        const auto found = startingAt.find(pointKey(p));
        if (found == startingAt.end()) {
            return runs.size();
        }
        auto& candidates = found->second;
        // Runs that began a contour of their own are still listed here, so used entries are
        // dropped when met.
        while (!candidates.empty() && used[candidates.back()]) {
            candidates.pop_back();
        }
        if (candidates.empty()) {
            return runs.size();
        }
        const std::size_t index = candidates.back();
        candidates.pop_back();
        return index;
    };

    std::vector<PathRun> contours;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (used[i]) {
            continue;
        }
        used[i] = true;
        PathRun contour = std::move(runs[i]);
        // A run that already ends at its start is a contour by itself. Otherwise runs are appended
        // until the contour closes or no unused run starts at its end.
        while (!samePlace(contour.back(), contour.front())) {
            const std::size_t next = takeRunStartingAt(contour.back());
            if (next == runs.size()) {
                break;
            }
            used[next] = true;
            // The first point is skipped because it repeats the contour's last one.
            contour.insert(contour.end(), runs[next].begin() + 1, runs[next].end());
        }
        contours.push_back(std::move(contour));
    }
    return contours;
}

Shape ShapeBuilder::finish(const Rect& bounds) {
    closeRuns();
    Shape shape;
    shape.bounds = bounds;
    for (Layer& layer : layers_) {
        ShapeLayer out;
        out.fills = std::move(layer.fills);
        out.lines = std::move(layer.lines);
        for (auto& [style, runs] : layer.fillRuns) {
            // Only non-zero styles collect points, so the 1-based key can be lowered to an index
            // without wrapping. The map's ascending keys give the paint order. Strokes below keep
            // their runs unlinked.
            out.fillPaths.push_back(FillPath{style - 1, link(std::move(runs))});
        }
        for (auto& [style, runs] : layer.lineRuns) {
            out.strokePaths.push_back(StrokePath{style - 1, std::move(runs)});
        }
        shape.layers.push_back(std::move(out));
    }
    layers_.clear();
    return shape;
}

} // namespace movie
