#pragma once

#include "player.h"
#include "swf_format.h"

#include <QBrush>
#include <QImage>
#include <QPainterPath>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QPainter;

namespace movie {

QTransform toTransform(const Matrix& m);

// Draws display trees of one movie into images. The shapes' outlines become painter paths once, when the
// renderer is made. Each shape drawn is kept as a small bitmap for the transform and colours it was drawn
// with, so a frame in which most objects stay put (or only move) costs little more than copying those
// bitmaps into place.
class Renderer {
public:
    // Bitmaps kept at most, in bytes; the least recently used go first. Bitmaps left unused for some
    // frames go anyway.
    static constexpr std::size_t cacheLimit = 48u << 20;

    explicit Renderer(std::shared_ptr<const Movie> movie);
    ~Renderer();

    // Draws the root's objects over an image of format ARGB32_Premultiplied that already shows the
    // background. view maps stage twips to the image's pixels (not its device-independent units).
    void render(QImage& target, const DisplayObject& root, const QTransform& view, bool antialiased);

    std::size_t cachedBitmaps() const { return cache_.size(); }
    std::size_t cachedBytes() const { return cachedBytes_; }
    void clearCache();

private:
    // A fill or a stroke of one shape, in drawing order.
    struct Part {
        bool stroke = false;
        const FillStyle* fill = nullptr;
        const LineStyle* line = nullptr;
        QPainterPath path;    // fills: the contours; strokes: the centre line
        QPainterPath outline; // strokes: the area the stroke covers at its own width
        QBrush plainBrush;    // the brush without a colour transform
    };
    struct CachedShape {
        std::vector<Part> parts;
        QRectF extent; // twips, strokes included
    };
    struct BitmapKey {
        std::size_t shape = 0;
        std::int32_t linear[4] = {};                           // the transform's 2x2 part, in 1/8192
        std::int32_t left = 0, top = 0, width = 0, height = 0; // drawn area, from the translation's pixel
        std::int32_t colour[8] = {};                           // colour transform terms baked into the bitmap
        bool antialiased = true;
        bool operator==(const BitmapKey&) const = default;
    };
    struct BitmapKeyHash {
        std::size_t operator()(const BitmapKey& key) const;
    };
    // A bitmap with its pixels sorted into runs: transparent pixels are left out, opaque ones copied
    // as they are and the others blended.
    struct Run {
        std::uint32_t x = 0;
        std::uint32_t length = 0;
        bool opaque = false;
    };
    struct Bitmap {
        QImage image;
        std::vector<Run> runs;
        std::vector<std::uint32_t> rowRuns; // index of each row's first run; one more at the end
        std::uint64_t lastUsed = 0;
    };
    static Bitmap makeBitmap(QImage image);
    static void composite(QImage& target, const Bitmap& bitmap, QPoint from, const QRect& to, int factor);
    struct Target;

    void drawList(Target& target, const DisplayObject& parent, const QTransform& transform,
                  const ColorTransform& colour);
    template <typename Iterator>
    void drawMasked(Target& target, const DisplayObject& mask, Iterator first, Iterator last,
                    const QTransform& transform, const ColorTransform& colour);
    void drawObject(Target& target, const DisplayObject& object, const QTransform& parent,
                    const ColorTransform& colour);
    void blitShape(Target& target, std::size_t shape, const QTransform& transform,
                   const ColorTransform& colour);
    void paintShape(QPainter& painter, const CachedShape& shape, const QTransform& transform,
                    const ColorTransform& colour) const;
    void paintObject(QPainter& painter, const DisplayObject& object, const QTransform& parent,
                     const ColorTransform& colour) const;
    void paintList(QPainter& painter, const DisplayObject& parent, const QTransform& transform,
                   const ColorTransform& colour) const;
    QPainterPath maskArea(const DisplayObject& object, const QTransform& parent) const;
    void trimCache();

    std::shared_ptr<const Movie> movie_;
    std::vector<CachedShape> shapes_;
    std::unordered_map<BitmapKey, Bitmap, BitmapKeyHash> cache_;
    std::size_t cachedBytes_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace movie
