#pragma once

// Writes uncompressed movie files of version 4: the primitive types and records, tags, shapes built from
// paths, and action lists. The value types are the reader's (forms/movie/swf_format.h), so what is written
// can be read back and compared.

#include "swf_format.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace swfwriter {

using Bytes = std::vector<std::uint8_t>;

// Bits needed for a value: unsigned, or signed with its sign bit (0 needs none, -1 needs one).
unsigned unsignedBits(std::uint32_t value);
unsigned signedBits(std::int32_t value);

class BitWriter {
public:
    void ub(std::uint32_t value, unsigned bits);
    void sb(std::int32_t value, unsigned bits);
    void fb(std::int32_t value, unsigned bits) { sb(value, bits); }
    // Pads a partly written byte with zero bits.
    void align();

    void u8(std::uint8_t value);
    void u16(std::uint16_t value);
    void u32(std::uint32_t value);
    void s16(std::int16_t value) { u16(static_cast<std::uint16_t>(value)); }
    void f32(float value);
    void string(std::string_view text); // with its 0 terminator
    void bytes(const Bytes& data);

    void rect(const movie::Rect& r);
    void matrix(const movie::Matrix& m);
    void colorTransform(const movie::ColorTransform& c, bool withAlpha);
    void rgb(movie::Rgba c);
    void rgba(movie::Rgba c);

    // The bytes written, the last partly written byte padded.
    const Bytes& data();
    Bytes take();

private:
    Bytes data_;
    unsigned bit_ = 0; // bits used in the last byte (0: it is complete)
};

// A tag with its header: the long form for bodies of 63 bytes or more and for the bitmap and stream tags
// that players expect in it, the short form otherwise.
Bytes tag(std::uint16_t code, const Bytes& body);
Bytes longTag(std::uint16_t code, const Bytes& body);

Bytes showFrame();
Bytes end();
Bytes setBackgroundColor(movie::Rgba colour);
Bytes frameLabel(std::string_view label);
Bytes placeObject(std::uint16_t character, std::uint16_t depth, const movie::Matrix& matrix,
                  const std::optional<movie::ColorTransform>& colour = std::nullopt);
Bytes placeObject2(const movie::PlaceObject& place);
Bytes removeObject(std::uint16_t character, std::uint16_t depth);
Bytes removeObject2(std::uint16_t depth);
Bytes doAction(const Bytes& actions);
// A sprite from its control tags (which must end with an End tag).
Bytes defineSprite(std::uint16_t id, std::uint16_t frames, const Bytes& controlTags);

// The whole file: header (its length field filled in) and the tags, which must end with an End tag.
Bytes movieFile(std::uint8_t version, const movie::Rect& frameSize, std::uint16_t frameRate,
                std::uint16_t frameCount, const Bytes& tagBytes);

// Matrices from pixel values.
movie::Matrix translate(double x, double y);
// Scale, then rotate (degrees, clockwise on screen), then move to (x, y).
movie::Matrix transform(double scaleX, double scaleY, double degrees, double x, double y);

// A colour transform that multiplies (1.0 = unchanged) and adds.
movie::ColorTransform tint(double r, double g, double b, double a, int addR = 0, int addG = 0, int addB = 0,
                           int addA = 0);
movie::ColorTransform alpha(double a);

// An outline in pixels made of straight and quadratic segments.
class Path {
public:
    struct Op {
        enum class Kind { Move, Line, Quad };
        Kind kind;
        double x, y;   // end point
        double cx, cy; // control point (Quad)
    };

    Path& moveTo(double x, double y);
    Path& lineTo(double x, double y);
    Path& quadTo(double cx, double cy, double x, double y);
    // An elliptical arc from the current point's angle to another, in degrees, clockwise on screen when
    // to > from; made of quadratic pieces of at most 45 degrees. Starts a contour if there is none.
    Path& arc(double centreX, double centreY, double radiusX, double radiusY, double from, double to);

    static Path rect(double x, double y, double width, double height);
    static Path ellipse(double centreX, double centreY, double radiusX, double radiusY);
    static Path polygon(const std::vector<std::pair<double, double>>& points);

    // Every point mapped by x' = a*x + c*y + tx, y' = b*x + d*y + ty.
    Path mapped(double a, double b, double c, double d, double tx, double ty) const;
    Path translated(double dx, double dy) const { return mapped(1, 0, 0, 1, dx, dy); }
    Path scaled(double s) const { return mapped(s, 0, 0, s, 0, 0); }
    // The same contours traced the other way round.
    Path reversed() const;
    // Positive when the contours run clockwise on screen (y pointing down).
    double signedArea() const;
    Path& append(const Path& other);

    const std::vector<Op>& ops() const { return ops_; }

private:
    std::vector<Op> ops_;
};

// Builds a DefineShape, DefineShape2 or DefineShape3 tag. Points are given in pixels and stored as whole
// twips; every contour is closed exactly, long edges are split to fit the record fields.
class ShapeWriter {
public:
    explicit ShapeWriter(int shapeVersion = 2);

    // Styles of the current layer; the returned 1-based index selects them.
    std::size_t addFill(const movie::FillStyle& fill);
    std::size_t addLine(const movie::LineStyle& line);
    // Starts a layer with its own styles, painted over what came before (DefineShape2 and 3).
    void newLayer();

    // Fills the closed contours of a path with fill 1 = style, outer contours clockwise and holes the
    // other way (holes are the contours after the first, when holes is set).
    void fill(const Path& path, std::size_t style, bool holes = false);
    // Strokes the contours of a path with a line style (and no fill).
    void stroke(const Path& path, std::size_t style);

    // Low-level records, in twips. A style change and a move that follow each other share one record.
    void styles(std::optional<std::size_t> fill0, std::optional<std::size_t> fill1,
                std::optional<std::size_t> line);
    void moveTo(std::int32_t x, std::int32_t y);
    void lineTo(std::int32_t x, std::int32_t y);
    void curveTo(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y);

    Bytes defineTag(std::uint16_t id) const;
    movie::Rect bounds() const;

private:
    struct Record {
        enum class Kind { Change, Line, Curve };
        explicit Record(Kind k, std::int32_t a_ = 0, std::int32_t b_ = 0, std::int32_t c_ = 0,
                        std::int32_t d_ = 0)
            : kind(k), a(a_), b(b_), c(c_), d(d_) {}
        Kind kind;
        std::int32_t a, b, c, d; // Change: move-to x, y; Line: dx, dy; Curve: control and anchor deltas
        bool move = false;
        std::optional<std::size_t> fill0, fill1, line;
    };
    struct Layer {
        std::vector<movie::FillStyle> fills;
        std::vector<movie::LineStyle> lines;
        std::vector<Record> records;
    };
    void writeStyles(BitWriter& w, const Layer& layer) const;
    void include(std::int32_t x, std::int32_t y);
    void trace(const Path& path);
    // Sets the styles in force, writing only those that change.
    void use(std::size_t fill0, std::size_t fill1, std::size_t line);
    Record& change();

    int version_;
    std::vector<Layer> layers_;
    std::int32_t x_ = 0, y_ = 0;
    std::int32_t minX_ = 0, minY_ = 0, maxX_ = 0, maxY_ = 0;
    bool empty_ = true;
    std::uint16_t widestLine_ = 0;
    std::size_t fill0_ = 0, fill1_ = 0, line_ = 0;
};

movie::FillStyle solid(movie::Rgba colour);
// A linear gradient across a box, from left to right at 0 degrees, turned clockwise by degrees.
movie::FillStyle linearGradient(double x, double y, double width, double height, double degrees,
                                const std::vector<movie::GradientStop>& stops);
movie::FillStyle radialGradient(double centreX, double centreY, double radius,
                                const std::vector<movie::GradientStop>& stops);
movie::Rgba rgb(std::uint32_t value, std::uint8_t a = 255);

// Builds an action list; branches name marks set later.
class ActionWriter {
public:
    ActionWriter& push(std::string_view text);
    ActionWriter& push(float number);
    ActionWriter& op(std::uint8_t code); // an action without payload
    ActionWriter& gotoFrame(std::uint16_t zeroBasedFrame);
    ActionWriter& goToLabel(std::string_view label);
    ActionWriter& gotoFrame2(bool play);
    ActionWriter& getUrl(std::string_view url, std::string_view target);
    ActionWriter& getUrl2(std::uint8_t flags);
    ActionWriter& setTarget(std::string_view path);
    ActionWriter& call();
    int newMark();
    ActionWriter& mark(int id);
    ActionWriter& jump(int mark);
    ActionWriter& branchIf(int mark);
    // The list with its terminating 0.
    Bytes finish() const;

private:
    void record(std::uint8_t code, const Bytes& payload);
    struct Branch {
        std::size_t at; // offset of the SI16 field
        int mark;
    };
    Bytes data_;
    std::vector<std::optional<std::size_t>> marks_;
    std::vector<Branch> branches_;
};

} // namespace swfwriter
