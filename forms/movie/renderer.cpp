/*
 * Draws a tree of display objects into an image by two routes. Unmasked shapes pass through
 * drawList, drawObject and blitShape, which rasterise a shape into a cached bitmap and copy that
 * bitmap's runs of pixels into place. Objects under a mask pass through drawMasked and the paint
 * methods, which draw the same prepared paths straight into the image with a clipped QPainter.
 * Both routes combine matrices and colour transforms from parent to child on the way down. The
 * frame counter advanced by render stamps the bitmaps in use, and trimCache reads those stamps
 * once the drawing is done.
 */
#include "renderer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace movie {

namespace {

// Gradients are drawn in a square of 32768 twips centred on the origin of their own space.
constexpr double gradientHalf = 16384.0;
// A shape's bitmap covers it whole up to this size (16 MB).
constexpr double maxBitmapPixels = 4.0 * 1024 * 1024;

QColor toColor(Rgba c) {
    return QColor(c.r, c.g, c.b, c.a);
}

// A control point and the point after it form one quadratic curve, so the loop consumes both: A,
// control B, C becomes a move to A and a curve to C bent by B. A control point that ends the run
// has no end point to pair with and is joined by a straight line.
QPainterPath toPath(const PathRun& run, bool close) {
    QPainterPath path;
    if (run.empty()) {
        return path;
    }
    path.moveTo(run.front().x, run.front().y);
    for (std::size_t i = 1; i < run.size(); ++i) {
        const PathPoint& p = run[i];
        if (p.control && i + 1 < run.size()) {
            const PathPoint& end = run[i + 1];
            path.quadTo(p.x, p.y, end.x, end.y);
            ++i;
        } else {
            path.lineTo(p.x, p.y);
        }
    }
    if (close) {
        path.closeSubpath();
    }
    return path;
}

// A null colour means the fill's own colours, as for the brushes prepared in the constructor;
// otherwise the transform is applied to the solid colour or to the gradient's stops.
QBrush brushFor(const FillStyle& fill, const ColorTransform* colour) {
    auto tint = [&](Rgba c) { return toColor(colour != nullptr ? colour->apply(c) : c); };
    switch (fill.kind) {
    case FillStyle::Kind::Solid:
        return QBrush(tint(fill.colour));
    case FillStyle::Kind::LinearGradient:
    case FillStyle::Kind::RadialGradient: {
        if (fill.stops.empty()) {
            return QBrush(Qt::black);
        }
        QGradientStops stops;
        for (const GradientStop& stop : fill.stops) {
            double at = stop.ratio / 255.0;
            // Stops must ascend; one out of order is drawn where the previous one is.
            if (!stops.isEmpty() && at < stops.back().first) {
                at = stops.back().first;
            }
            stops.append({at, tint(stop.colour)});
        }
        // The linear gradient runs along the x axis from edge to edge of its square, the radial
        // one from the centre to the middle of an edge. Beyond that the pad spread continues the
        // end colours.
        QGradient gradient = fill.kind == FillStyle::Kind::LinearGradient
                                 ? QGradient(QLinearGradient(-gradientHalf, 0, gradientHalf, 0))
                                 : QGradient(QRadialGradient(0, 0, gradientHalf));
        gradient.setStops(stops);
        gradient.setSpread(QGradient::PadSpread);
        QBrush brush(gradient);
        // The fill's matrix takes the gradient square into the shape's twips; the painter's own
        // transform then applies on top, so the gradient moves and scales with the shape.
        brush.setTransform(toTransform(fill.matrix));
        return brush;
    }
    case FillStyle::Kind::Bitmap:
        break;
    }
    return QBrush(Qt::NoBrush);
}

bool isIdentity(const ColorTransform& c) {
    return c == ColorTransform{};
}

// x * a / 255 for the four 8-bit channels of a pixel at once.
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a) {
    // Two channels are multiplied together, each in a 16-bit lane, so a must not exceed 255 or a
    // product would spill into its neighbour. Adding the product's own high byte and 128 turns the
    // shift by 8 into a rounded division by 255: 200 * 128 = 25600, plus 100 and 128 is 25828, and
    // the shift gives 100.
    std::uint32_t t = (x & 0xff00ff) * a;
    t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
    t &= 0xff00ff;
    x = ((x >> 8) & 0xff00ff) * a;
    // The other two channels were shifted down before multiplying, so their results already stand
    // in the right bytes and only need masking.
    x = (x + ((x >> 8) & 0xff00ff) + 0x800080);
    x &= 0xff00ff00;
    return x | t;
}

} // namespace

// The 2x2 part is fixed point and is divided by Matrix::one; the translation stays in twips. skew0
// adds a share of x to y, skew1 a share of y to x.
QTransform toTransform(const Matrix& m) {
    const double one = Matrix::one;
    return QTransform(m.scaleX / one, m.skew0 / one, m.skew1 / one, m.scaleY / one, m.translateX,
                      m.translateY);
}

// Holds the image by reference, so it lives only as long as one render call.
struct Renderer::Target {
    QImage& image;
    bool antialiased;
};

// Splits rows into runs of non-zero pixels that are either all opaque or all partly transparent,
// in ascending x. A row of clear, opaque, opaque, half-clear gives the runs {1, 2, opaque} and {3,
// 1, not opaque}. Testing for zero is enough because a clear premultiplied pixel has no colour
// left in it.
Renderer::Bitmap Renderer::makeBitmap(QImage image) {
    Bitmap bitmap;
    const int width = image.width();
    bitmap.rowRuns.reserve(static_cast<std::size_t>(image.height()) + 1);
    for (int y = 0; y < image.height(); ++y) {
        // Stored before the row is scanned, so a row without visible pixels starts and ends at the
        // same run index.
        bitmap.rowRuns.push_back(static_cast<std::uint32_t>(bitmap.runs.size()));
        const auto* line = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        int x = 0;
        while (x < width) {
            if (line[x] == 0) {
                ++x;
                continue;
            }
            const bool opaque = (line[x] >> 24) == 255;
            int end = x + 1;
            while (end < width && line[end] != 0 && ((line[end] >> 24) == 255) == opaque) {
                ++end;
            }
            bitmap.runs.push_back(
                Run{static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(end - x), opaque});
            x = end;
        }
    }
    // The closing entry gives the last row an end, since composite reads the entry after a row's
    // own.
    bitmap.rowRuns.push_back(static_cast<std::uint32_t>(bitmap.runs.size()));
    bitmap.image = std::move(image);
    return bitmap;
}

// Lays the part of a bitmap that starts at from over a premultiplied image, its opacity scaled by factor /
// 256.
void Renderer::composite(QImage& target, const Bitmap& bitmap, QPoint from, const QRect& to, int factor) {
    // Does no bounds checks of its own: the rectangle must lie inside the target and, shifted to
    // from, inside the bitmap. blitShape ensures this by intersecting the drawn area with the
    // image. Both images must hold 32-bit premultiplied pixels.
    const auto targetStride = static_cast<std::size_t>(target.bytesPerLine());
    uchar* targetBits = target.bits();
    const auto sourceStride = static_cast<std::size_t>(bitmap.image.bytesPerLine());
    const uchar* sourceBits = bitmap.image.constBits();
    // Brings the 0 to 256 opacity into the 0 to 255 range that byteMul accepts; 128 becomes 127.
    const auto scale = static_cast<std::uint32_t>(factor * 255 / 256);
    const int clipLeft = from.x();
    const int clipRight = from.x() + to.width();
    for (int y = 0; y < to.height(); ++y) {
        const int row = from.y() + y;
        const auto* src =
            reinterpret_cast<const std::uint32_t*>(sourceBits + static_cast<std::size_t>(row) * sourceStride);
        // Shifted so that one x, counted in the bitmap, indexes both rows. With from.x 3 and to.x
        // 0, dst[3] is the image's column 0.
        auto* dst = reinterpret_cast<std::uint32_t*>(targetBits +
                                                     static_cast<std::size_t>(to.y() + y) * targetStride) +
                    (to.x() - from.x());
        for (std::uint32_t r = bitmap.rowRuns[static_cast<std::size_t>(row)];
             r < bitmap.rowRuns[static_cast<std::size_t>(row) + 1]; ++r) {
            const Run& run = bitmap.runs[r];
            const int begin = std::max(static_cast<int>(run.x), clipLeft);
            const int end = std::min(static_cast<int>(run.x + run.length), clipRight);
            if (begin >= end) {
                continue;
            }
            if (run.opaque && factor == 256) {
                std::copy(src + begin, src + end, dst + begin);
                continue;
            }
            for (int x = begin; x < end; ++x) {
                const std::uint32_t s = factor == 256 ? src[x] : byteMul(src[x], scale);
                // Source over destination for premultiplied pixels: a source alpha of 128 keeps
                // 127/255 of what lies below, so half-clear white over white gives 128 + 127 =
                // 255.
                dst[x] = s + byteMul(dst[x], 255 - (s >> 24));
            }
        }
    }
}

// An FNV-1a style hash fed with whole values instead of bytes. It covers the same fields as the
// key's equality; the casts to unsigned keep negative values from being sign-extended to 64 bits.
std::size_t Renderer::BitmapKeyHash::operator()(const BitmapKey& key) const {
    std::uint64_t h = 14695981039346656037ull;
    auto mix = [&h](std::uint64_t v) {
        h ^= v;
        h *= 1099511628211ull;
    };
    mix(key.shape);
    for (std::int32_t v : key.linear) {
        mix(static_cast<std::uint32_t>(v));
    }
    for (std::int32_t v : {key.left, key.top, key.width, key.height}) {
        mix(static_cast<std::uint32_t>(v));
    }
    for (std::int32_t v : key.colour) {
        mix(static_cast<std::uint32_t>(v));
    }
    mix(key.antialiased ? 1 : 0);
    return static_cast<std::size_t>(h);
}

// shapes_ keeps the order of the movie's shapes, so an object's index serves for both. Parts hold
// pointers into the movie's fill and line lists, which stay valid because movie_ shares ownership
// of it. Within a layer the fills come before the strokes, and that is the order of painting.
Renderer::Renderer(std::shared_ptr<const Movie> movie) : movie_(std::move(movie)) {
    shapes_.reserve(movie_->shapes.size());
    for (const Shape& shape : movie_->shapes) {
        CachedShape cached;
        for (const ShapeLayer& layer : shape.layers) {
            for (const FillPath& fill : layer.fillPaths) {
                Part part;
                part.fill = &layer.fills[fill.style];
                // With the odd-even rule a contour lying inside another cuts a hole in it.
                part.path.setFillRule(Qt::OddEvenFill);
                for (const PathRun& contour : fill.contours) {
                    part.path.addPath(toPath(contour, true));
                }
                part.plainBrush = brushFor(*part.fill, nullptr);
                // The rectangle of the control points encloses the curves without computing their
                // exact bounds; being somewhat too large only costs a few clear pixels.
                cached.extent |= part.path.controlPointRect();
                cached.parts.push_back(std::move(part));
            }
            for (const StrokePath& stroke : layer.strokePaths) {
                Part part;
                part.stroke = true;
                part.line = &layer.lines[stroke.style];
                for (const PathRun& run : stroke.runs) {
                    part.path.addPath(toPath(run, false));
                }
                QPainterPathStroker stroker;
                stroker.setWidth(part.line->width);
                stroker.setCapStyle(Qt::RoundCap);
                stroker.setJoinStyle(Qt::RoundJoin);
                part.outline = stroker.createStroke(part.path);
                part.plainBrush = QBrush(toColor(part.line->colour));
                // The centre line counts as well as the outline because thin strokes are painted
                // from it.
                cached.extent |= part.outline.controlPointRect() | part.path.controlPointRect();
                cached.parts.push_back(std::move(part));
            }
        }
        shapes_.push_back(std::move(cached));
    }
}

Renderer::~Renderer() = default;

// The byte count must go back to zero together with the map, as trimCache relies on it being the
// sum over the cached images.
void Renderer::clearCache() {
    cache_.clear();
    cachedBytes_ = 0;
}

// The counter advances first so that bitmaps drawn now carry this frame's number, and trimming
// comes last so that it can recognise and spare them. In the matrix product the left factor
// applies first: root to stage, then stage to pixels.
void Renderer::render(QImage& target, const DisplayObject& root, const QTransform& view, bool antialiased) {
    ++frame_;
    Target t{target, antialiased};
    drawList(t, root, toTransform(root.matrix) * view, root.colorTransform);
    trimCache();
}

void Renderer::drawList(Target& target, const DisplayObject& parent, const QTransform& transform,
                        const ColorTransform& colour) {
    const auto& children = parent.children;
    for (auto it = children.begin(); it != children.end(); ++it) {
        const DisplayObject& object = *it->second;
        if (object.clipDepth == 0) {
            drawObject(target, object, transform, colour);
            continue;
        }
        // A mask: it is not drawn, it limits the objects above it up to its clip depth.
        auto last = std::next(it);
        // Relies on the children being sorted by depth. For a mask at depth 3 with clip depth 6
        // and further children at 4, 6 and 8, the range covers 4 and 6.
        while (last != children.end() && last->first <= object.clipDepth) {
            ++last;
        }
        drawMasked(target, object, std::next(it), last, transform, colour);
        // The loop's own increment then lands on last. If nothing was masked this is the mask
        // itself, so the loop still moves on.
        it = std::prev(last);
    }
}

template <typename Iterator>
void Renderer::drawMasked(Target& target, const DisplayObject& mask, Iterator first, Iterator last,
                          const QTransform& transform, const ColorTransform& colour) {
    if (first == last) {
        return;
    }
    // Drawn straight into the image, in its pixels.
    const qreal ratio = target.image.devicePixelRatio();
    // The view already maps to real pixels; left in place, the device pixel ratio would make
    // QPainter scale a second time.
    target.image.setDevicePixelRatio(1);
    {
        QPainter painter(&target.image);
        painter.setRenderHint(QPainter::Antialiasing, target.antialiased);
        // The mask area is in image pixels, so it is set while the painter still has its identity
        // transform. The clip stays put when paintShape later changes the transform.
        painter.setClipPath(maskArea(mask, transform));
        for (auto it = first; it != last; ++it) {
            paintObject(painter, *it->second, transform, colour);
        }
    }
    target.image.setDevicePixelRatio(ratio);
}

void Renderer::drawObject(Target& target, const DisplayObject& object, const QTransform& parent,
                          const ColorTransform& colour) {
    if (!object.visible) {
        return;
    }
    // The object's own matrix applies before its parent's, and likewise its own colour transform
    // before the inherited one.
    const QTransform transform = toTransform(object.matrix) * parent;
    const ColorTransform objectColour = object.colorTransform.then(colour);
    if (object.kind == CharacterKind::Shape) {
        blitShape(target, object.index, transform, objectColour);
    } else if (object.timeline != nullptr) {
        drawList(target, object, transform, objectColour);
    }
}

void Renderer::blitShape(Target& target, std::size_t index, const QTransform& transform,
                         const ColorTransform& colour) {
    const CachedShape& shape = shapes_[index];
    if (shape.parts.empty()) {
        return;
    }
    // A plain change of opacity is applied while copying; other colour changes are drawn into the bitmap.
    ColorTransform baked = colour;
    int factor = 256;
    // 256 stands for full opacity. An alpha multiplier of 128 without an added term becomes factor
    // 128 with 256 baked in, so a fade reuses one bitmap through all its steps. Otherwise the
    // alpha change is drawn into the bitmap and factor stays 256.
    if (colour.add[3] == 0 && colour.mult[3] >= 0 && colour.mult[3] <= 256) {
        factor = colour.mult[3];
        baked.mult[3] = 256;
    }
    if (factor == 0) {
        return;
    }
    // Bitmaps are laid on whole pixels: an object that only moves is drawn from the same bitmap.
    const double left = std::round(transform.dx());
    const double top = std::round(transform.dy());
    // Written as a negated test so that NaN is rejected too; the limit also keeps the later
    // conversions to int in range.
    if (!(std::fabs(left) < 1e9 && std::fabs(top) < 1e9)) {
        return;
    }
    const QTransform linear(transform.m11(), transform.m12(), transform.m21(), transform.m22(), 0, 0);
    const QTransform placed = linear * QTransform::fromTranslate(left, top);
    // The bitmap holds the whole shape, so that it serves again wherever the shape moves; only a shape
    // drawn far larger than the image is cut to the part in view.
    QRectF bounds = placed.mapRect(shape.extent).adjusted(-1, -1, 1, 1);
    // The bounds include a pixel on each side for antialiased edges and for thin lines, whose pen
    // reaches past the extent. The limit equals 2048 by 2048 pixels; the negated comparison sends
    // a NaN area to the cut as well.
    if (!(bounds.width() * bounds.height() <= maxBitmapPixels)) {
        bounds &= QRectF(target.image.rect());
    }
    if (bounds.isEmpty()) {
        return;
    }
    const QRect area = bounds.toAlignedRect();
    const QRect visible = area & target.image.rect();
    if (visible.isEmpty()) {
        return;
    }

    BitmapKey key;
    key.shape = index;
    const double linearParts[4] = {linear.m11(), linear.m12(), linear.m21(), linear.m22()};
    for (int i = 0; i < 4; ++i) {
        // Transforms that round to the same 1/8192 steps share a bitmap: 0.05 becomes 410. The
        // clamp bounds the result to 819200000, which fits 32 bits.
        key.linear[i] = static_cast<std::int32_t>(std::lround(std::clamp(linearParts[i], -1e5, 1e5) * 8192));
    }
    // Measured from the rounded translation, so movement cancels out: an area starting at 95 for a
    // shape at 100 gives -5, and so does 125 for a shape at 130.
    key.left = area.left() - static_cast<int>(left);
    key.top = area.top() - static_cast<int>(top);
    key.width = area.width();
    key.height = area.height();
    for (int i = 0; i < 4; ++i) {
        // Takes the baked terms, not the incoming ones, so that an opacity applied while copying
        // does not split the cache.
        key.colour[i] = baked.mult[i];
        key.colour[4 + i] = baked.add[i];
    }
    key.antialiased = target.antialiased;

    auto found = cache_.find(key);
    if (found == cache_.end()) {
        QImage image(area.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels, and makeBitmap depends on untouched ones being zero.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, target.antialiased);
        paintShape(painter, shape, placed * QTransform::fromTranslate(-area.left(), -area.top()), baked);
        // Painting must end before the image is moved into the cache, since the painter still
        // refers to it.
        painter.end();
        cachedBytes_ += static_cast<std::size_t>(image.sizeInBytes());
        found = cache_.emplace(key, makeBitmap(std::move(image))).first;
    }
    found->second.lastUsed = frame_;
    // The starting point skips what lies outside the image: an area beginning at x = -5 is read
    // from its column 5.
    composite(target.image, found->second, visible.topLeft() - area.topLeft(), visible, factor);
}

void Renderer::trimCache() {
    // Bitmaps not used for a while go (what a movie's loop keeps using stays); if the rest is still too
    // large, the least recently used go too.
    constexpr std::uint64_t keepFrames = 96;
    // The sweep runs on every 32nd frame, first at 128. There a bitmap last used in frame 31 goes
    // (31 + 96 < 128), while one from frame 32 stays until the sweep at 160.
    if (frame_ % 32 == 0 && frame_ > keepFrames) {
        for (auto it = cache_.begin(); it != cache_.end();) {
            if (it->second.lastUsed + keepFrames < frame_) {
                cachedBytes_ -= static_cast<std::size_t>(it->second.image.sizeInBytes());
                it = cache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (cachedBytes_ <= cacheLimit) {
        return;
    }
    // The map has no order by age, so stamps and keys are copied out and sorted; the copied keys
    // also stay usable while entries are erased.
    std::vector<std::pair<std::uint64_t, BitmapKey>> byAge;
    byAge.reserve(cache_.size());
    for (const auto& [key, bitmap] : cache_) {
        byAge.emplace_back(bitmap.lastUsed, key);
    }
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [lastUsed, key] : byAge) {
        // Trimming goes down to three quarters of the limit, 36 of 48 MiB, so that it need not run
        // again at once. On reaching a bitmap of the current frame it stops, as those after it are
        // equally recent; one demanding frame can therefore hold the cache above its limit.
        if (cachedBytes_ <= cacheLimit / 4 * 3 || lastUsed == frame_) {
            break;
        }
        const auto found = cache_.find(key);
        cachedBytes_ -= static_cast<std::size_t>(found->second.image.sizeInBytes());
        cache_.erase(found);
    }
}

// The counterpart of drawObject for the direct route: same visibility test and same order of
// transforms, but no bitmap is made or looked up.
void Renderer::paintObject(QPainter& painter, const DisplayObject& object, const QTransform& parent,
                           const ColorTransform& colour) const {
    if (!object.visible) {
        return;
    }
    const QTransform transform = toTransform(object.matrix) * parent;
    const ColorTransform objectColour = object.colorTransform.then(colour);
    if (object.kind == CharacterKind::Shape) {
        paintShape(painter, shapes_[object.index], transform, objectColour);
    } else if (object.timeline != nullptr) {
        paintList(painter, object, transform, objectColour);
    }
}

void Renderer::paintList(QPainter& painter, const DisplayObject& parent, const QTransform& transform,
                         const ColorTransform& colour) const {
    std::vector<std::uint16_t> masks; // clip depths of the masks in force
    for (const auto& [depth, child] : parent.children) {
        // Checked before the child is handled, so a mask with clip depth 5 still limits a child at
        // depth 5 and is lifted before one at depth 6.
        while (!masks.empty() && depth > masks.back()) {
            painter.restore();
            masks.pop_back();
        }
        if (child->clipDepth != 0) {
            painter.save();
            // maskArea returns image pixels, so the clip has to be set under the identity
            // transform. Intersecting keeps the clip already in force, including the one set by
            // drawMasked.
            painter.setTransform(QTransform());
            painter.setClipPath(maskArea(*child, transform), Qt::IntersectClip);
            masks.push_back(child->clipDepth);
            continue;
        }
        paintObject(painter, *child, transform, colour);
    }
    // Masks reaching past the last child are undone here, which balances the saves and keeps their
    // clips off whatever the caller paints next.
    while (!masks.empty()) {
        painter.restore();
        masks.pop_back();
    }
}

// Sets the painter's transform outright instead of adding to it, so callers must pass the complete
// mapping from shape twips to pixels.
void Renderer::paintShape(QPainter& painter, const CachedShape& shape, const QTransform& transform,
                          const ColorTransform& colour) const {
    painter.setTransform(transform);
    const bool plain = isIdentity(colour);
    // The square root of the area scale serves as an average length scale. At 0.05 in both
    // directions, a 40 twip line is 2 pixels wide and uses its outline, a 10 twip line is 0.5 and
    // uses the pen.
    const double deviceScale = std::sqrt(std::fabs(transform.determinant()));
    for (const Part& part : shape.parts) {
        if (!part.stroke) {
            if (part.fill->kind == FillStyle::Kind::Bitmap) {
                continue;
            }
            painter.fillPath(part.path, plain ? part.plainBrush : brushFor(*part.fill, &colour));
            continue;
        }
        const QColor lineColour = plain ? part.plainBrush.color() : toColor(colour.apply(part.line->colour));
        if (part.line->width * deviceScale >= 1.0) {
            painter.fillPath(part.outline, lineColour);
        } else {
            // However thin, a line shows one device pixel wide.
            QPen pen(lineColour, 1.0);
            // A cosmetic pen's width is not scaled by the painter's transform.
            pen.setCosmetic(true);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.strokePath(part.path, pen);
        }
    }
}

// Collects the area in pixels, descending through nested timelines with their matrices combined.
// Strokes add nothing to a mask; only the fill paths count, whatever their colour or opacity.
QPainterPath Renderer::maskArea(const DisplayObject& object, const QTransform& parent) const {
    const QTransform transform = toTransform(object.matrix) * parent;
    QPainterPath area;
    area.setFillRule(Qt::WindingFill);
    if (object.kind == CharacterKind::Shape) {
        for (const Part& part : shapes_[object.index].parts) {
            if (!part.stroke) {
                // Joined by union, so where two fills overlap the spot remains inside the mask.
                area = area.united(transform.map(part.path));
            }
        }
    } else if (object.timeline != nullptr) {
        for (const auto& [depth, child] : object.children) {
            area = area.united(maskArea(*child, transform));
        }
    }
    return area;
}

} // namespace movie
