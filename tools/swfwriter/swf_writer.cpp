/*
 * Encodes SWF movies from pixel-based drawing calls down to bytes. BitWriter packs bit fields and
 * little-endian numbers; the tag functions use it to build one complete tag each, which callers
 * join in order and hand to movieFile for the header. ShapeWriter collects styles and edges in
 * twips, layer by layer, and encodes them only in defineTag, because field widths depend on how
 * many styles a layer ends up with. ActionWriter likewise fills in branch offsets only in finish,
 * once the marks are placed. Style numbers count from 1 within each layer.
 */
#include "swf_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>

namespace swfwriter {

namespace {

constexpr double pi = 3.14159265358979323846;
// An edge delta is stored in at most 17 signed bits.
constexpr std::int32_t maxDelta = 65535;

// Rounds to the nearest twentieth of a pixel: 1.53 pixels are 30.6 and become 31 twips.
std::int32_t twips(double pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * 20.0));
}

// 16.16 fixed point, the form of matrix scales and skews: 1.5 becomes 98304.
std::int32_t fixed(double value) {
    return static_cast<std::int32_t>(std::lround(value * 65536.0));
}

void append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

// The fewest bits that hold the value: 5 needs 3, and 0 needs none.
unsigned unsignedBits(std::uint32_t value) {
    return static_cast<unsigned>(32 - std::countl_zero(value));
}

// Two's complement needs a sign bit on top of the magnitude. Negative values are inverted first
// because their range reaches one further: 3 and -4 both fit in 3 bits, 4 needs 4. Zero takes no
// bits at all, since a field of width 0 reads back as 0.
unsigned signedBits(std::int32_t value) {
    if (value == 0) {
        return 0;
    }
    const auto magnitude = static_cast<std::uint32_t>(value < 0 ? ~value : value);
    return unsignedBits(magnitude) + 1;
}

// Writes the lowest bits of the value, highest of them first. bit_ counts the bits already used in
// the last byte, so 5 written in 3 bits at a byte boundary gives 10100000. A width of 0 writes
// nothing.
void BitWriter::ub(std::uint32_t value, unsigned bits) {
    for (unsigned i = bits; i-- > 0;) {
        // A byte is added only when a bit needs it, so a field that ends on a boundary leaves no
        // empty byte behind.
        if (bit_ == 0) {
            data_.push_back(0);
        }
        if (((value >> i) & 1u) != 0) {
            data_.back() = static_cast<std::uint8_t>(data_.back() | (0x80u >> bit_));
        }
        bit_ = (bit_ + 1) % 8;
    }
}

void BitWriter::sb(std::int32_t value, unsigned bits) {
    // Cuts off the repeated sign bits above the field. Width 32 is handled apart because shifting
    // a 32-bit value by 32 is undefined.
    const std::uint32_t mask = bits >= 32 ? ~0u : (1u << bits) - 1u;
    ub(static_cast<std::uint32_t>(value) & mask, bits);
}

// The unused bits of the last byte are already 0, so forgetting the position is enough: the next
// bit opens a new byte. Calling it twice adds nothing.
void BitWriter::align() {
    bit_ = 0;
}

void BitWriter::u8(std::uint8_t value) {
    align();
    data_.push_back(value);
}

void BitWriter::u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value & 0xFF));
    u8(static_cast<std::uint8_t>(value >> 8));
}

// Lowest byte first: 0x11223344 is stored as 44 33 22 11.
void BitWriter::u32(std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        u8(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
    }
}

void BitWriter::f32(float value) {
    u32(std::bit_cast<std::uint32_t>(value));
}

// The reader finds the end by the zero byte, so the text must not contain one.
void BitWriter::string(std::string_view text) {
    for (char c : text) {
        u8(static_cast<std::uint8_t>(c));
    }
    u8(0);
}

void BitWriter::bytes(const Bytes& data) {
    align();
    append(data_, data);
}

// All four sides share one width, taken from the side that needs most and stored in 5 bits ahead
// of them. For 0, 2000, 0, 1500 that is 12 bits, so 5 + 48 bits fill 7 bytes.
void BitWriter::rect(const movie::Rect& r) {
    align();
    const unsigned bits =
        std::max({signedBits(r.xMin), signedBits(r.xMax), signedBits(r.yMin), signedBits(r.yMax)});
    ub(bits, 5);
    sb(r.xMin, bits);
    sb(r.xMax, bits);
    sb(r.yMin, bits);
    sb(r.yMax, bits);
    align();
}

// Scale and skew are each announced by one bit and left out when they change nothing. The identity
// matrix thus takes two 0 bits and a 5-bit width of 0, which is a single zero byte.
void BitWriter::matrix(const movie::Matrix& m) {
    align();
    // The test is against one, not 0: a quarter turn has both scales at 0 and they must still be
    // written, or the reader would take them as 1.
    const bool hasScale = m.scaleX != movie::Matrix::one || m.scaleY != movie::Matrix::one;
    ub(hasScale ? 1 : 0, 1);
    if (hasScale) {
        const unsigned bits = std::max(signedBits(m.scaleX), signedBits(m.scaleY));
        ub(bits, 5);
        fb(m.scaleX, bits);
        fb(m.scaleY, bits);
    }
    const bool hasRotate = m.skew0 != 0 || m.skew1 != 0;
    ub(hasRotate ? 1 : 0, 1);
    if (hasRotate) {
        const unsigned bits = std::max(signedBits(m.skew0), signedBits(m.skew1));
        ub(bits, 5);
        fb(m.skew0, bits);
        fb(m.skew1, bits);
    }
    // The translation has no flag of its own; without movement its width is 0 and no values
    // follow.
    const unsigned bits = std::max(signedBits(m.translateX), signedBits(m.translateY));
    ub(bits, 5);
    sb(m.translateX, bits);
    sb(m.translateY, bits);
    align();
}

// Multipliers count 256 as unchanged, added terms 0. Without alpha the fourth channel is neither
// examined nor written, so an alpha change is dropped.
void BitWriter::colorTransform(const movie::ColorTransform& c, bool withAlpha) {
    align();
    const int channels = withAlpha ? 4 : 3;
    bool hasMult = false;
    bool hasAdd = false;
    unsigned bits = 0;
    for (int i = 0; i < channels; ++i) {
        hasMult = hasMult || c.mult[i] != 256;
        hasAdd = hasAdd || c.add[i] != 0;
    }
    // Only groups that will be written count towards the width. A neutral multiplier of 256 alone
    // would need 10 bits, which a transform with nothing but small added terms does not have to
    // pay for.
    for (int i = 0; i < channels; ++i) {
        if (hasMult) {
            bits = std::max(bits, signedBits(c.mult[i]));
        }
        if (hasAdd) {
            bits = std::max(bits, signedBits(c.add[i]));
        }
    }
    // The width is stored in 4 bits, which limits each term to -16384 to 16383.
    if (bits > 15) {
        throw std::invalid_argument("a colour transform term does not fit in 15 bits");
    }
    // The flag for added terms goes first although the multipliers come first among the values.
    ub(hasAdd ? 1 : 0, 1);
    ub(hasMult ? 1 : 0, 1);
    ub(bits, 4);
    if (hasMult) {
        for (int i = 0; i < channels; ++i) {
            sb(c.mult[i], bits);
        }
    }
    if (hasAdd) {
        for (int i = 0; i < channels; ++i) {
            sb(c.add[i], bits);
        }
    }
    align();
}

void BitWriter::rgb(movie::Rgba c) {
    u8(c.r);
    u8(c.g);
    u8(c.b);
}

void BitWriter::rgba(movie::Rgba c) {
    rgb(c);
    u8(c.a);
}

// Refers to the live buffer, so a later write changes what the caller sees.
const Bytes& BitWriter::data() {
    align();
    return data_;
}

// Leaves the writer empty and ready for use again. align has to run as well: with bit_ left in
// mid-byte, the next ub would reach for the last byte of an empty buffer.
Bytes BitWriter::take() {
    align();
    Bytes out = std::move(data_);
    data_.clear();
    return out;
}

// The first 16 bits hold the code above a 6-bit length. A length of 0x3F there says that the real
// one follows in 32 bits: code 8 gives 0x23F, stored as 3F 02.
Bytes longTag(std::uint16_t code, const Bytes& body) {
    BitWriter w;
    w.u16(static_cast<std::uint16_t>((code << 6) | 0x3F));
    w.u32(static_cast<std::uint32_t>(body.size()));
    w.bytes(body);
    return w.take();
}

Bytes tag(std::uint16_t code, const Bytes& body) {
    // DefineBits, DefineBitsJPEG2, DefineBitsJPEG3, DefineBitsLossless, DefineBitsLossless2, SoundStreamBlock
    const bool alwaysLong = code == 6 || code == 21 || code == 35 || code == 20 || code == 36 || code == 19;
    // A body of exactly 63 bytes must go long too, because 63 in the short length is the marker
    // itself. Code 9 with 3 bytes stays short: 9 * 64 + 3 = 0x243.
    if (alwaysLong || body.size() >= 0x3F) {
        return longTag(code, body);
    }
    BitWriter w;
    w.u16(static_cast<std::uint16_t>((code << 6) | body.size()));
    w.bytes(body);
    return w.take();
}

Bytes showFrame() {
    return tag(movie::tag::ShowFrame, {});
}

Bytes end() {
    return tag(movie::tag::End, {});
}

Bytes setBackgroundColor(movie::Rgba colour) {
    BitWriter w;
    w.rgb(colour);
    return tag(movie::tag::SetBackgroundColor, w.take());
}

Bytes frameLabel(std::string_view label) {
    BitWriter w;
    w.string(label);
    return tag(movie::tag::FrameLabel, w.take());
}

// Nothing announces the colour transform; the reader knows it is there because the tag's length
// goes on past the matrix.
Bytes placeObject(std::uint16_t character, std::uint16_t depth, const movie::Matrix& matrix,
                  const std::optional<movie::ColorTransform>& colour) {
    BitWriter w;
    w.u16(character);
    w.u16(depth);
    w.matrix(matrix);
    if (colour) {
        w.colorTransform(*colour, false);
    }
    return tag(movie::tag::PlaceObject, w.take());
}

// The flag byte tells the reader which fields follow, so the writes below must keep this order and
// match the flags. A new placement with character and matrix has flags 0x06, a move with only a
// matrix 0x05. Presence counts, not value: a ratio of 0 is still written.
Bytes placeObject2(const movie::PlaceObject& place) {
    BitWriter w;
    std::uint8_t flags = 0;
    flags |= place.move ? 0x01 : 0;
    flags |= place.character ? 0x02 : 0;
    flags |= place.matrix ? 0x04 : 0;
    flags |= place.colorTransform ? 0x08 : 0;
    flags |= place.ratio ? 0x10 : 0;
    flags |= place.name ? 0x20 : 0;
    flags |= place.clipDepth ? 0x40 : 0;
    w.u8(flags);
    w.u16(place.depth);
    if (place.character) {
        w.u16(*place.character);
    }
    if (place.matrix) {
        w.matrix(*place.matrix);
    }
    if (place.colorTransform) {
        w.colorTransform(*place.colorTransform, true);
    }
    if (place.ratio) {
        w.u16(*place.ratio);
    }
    if (place.name) {
        w.string(*place.name);
    }
    if (place.clipDepth) {
        w.u16(*place.clipDepth);
    }
    return tag(movie::tag::PlaceObject2, w.take());
}

Bytes removeObject(std::uint16_t character, std::uint16_t depth) {
    BitWriter w;
    w.u16(character);
    w.u16(depth);
    return tag(movie::tag::RemoveObject, w.take());
}

Bytes removeObject2(std::uint16_t depth) {
    BitWriter w;
    w.u16(depth);
    return tag(movie::tag::RemoveObject2, w.take());
}

// The actions must already end with the zero byte that ActionWriter::finish adds.
Bytes doAction(const Bytes& actions) {
    return tag(movie::tag::DoAction, actions);
}

// The control tags must include their own End tag, and frames must equal the number of ShowFrame
// tags among them; neither is checked here.
Bytes defineSprite(std::uint16_t id, std::uint16_t frames, const Bytes& controlTags) {
    BitWriter w;
    w.u16(id);
    w.u16(frames);
    w.bytes(controlTags);
    return tag(movie::tag::DefineSprite, w.take());
}

// The tag bytes must already end with the End tag. The frame rate is 8.8 fixed point, 256 for each
// frame per second.
Bytes movieFile(std::uint8_t version, const movie::Rect& frameSize, std::uint16_t frameRate,
                std::uint16_t frameCount, const Bytes& tagBytes) {
    BitWriter w;
    w.u8('F');
    w.u8('W');
    w.u8('S');
    w.u8(version);
    // Holds the place of the file length, which is known only after the rectangle of varying size
    // and the tags are written.
    w.u32(0);
    w.rect(frameSize);
    w.u16(frameRate);
    w.u16(frameCount);
    w.bytes(tagBytes);
    Bytes file = w.take();
    const auto length = static_cast<std::uint32_t>(file.size());
    // Bytes 4 to 7 follow the three signature letters and the version. The length counts the whole
    // file, header included.
    for (int i = 0; i < 4; ++i) {
        file[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((length >> (8 * i)) & 0xFF);
    }
    return file;
}

movie::Matrix translate(double x, double y) {
    movie::Matrix m;
    m.translateX = twips(x);
    m.translateY = twips(y);
    return m;
}

// Scales first, then turns, then moves. Because y grows downwards, positive degrees turn
// clockwise: at 90 degrees and scale 1 both scales are 0, skew0 is 65536 and skew1 is -65536,
// which takes the point (10, 0) to (0, 10).
movie::Matrix transform(double scaleX, double scaleY, double degrees, double x, double y) {
    const double r = degrees * pi / 180.0;
    movie::Matrix m;
    m.scaleX = fixed(scaleX * std::cos(r));
    m.skew0 = fixed(scaleX * std::sin(r));
    m.skew1 = fixed(-scaleY * std::sin(r));
    m.scaleY = fixed(scaleY * std::cos(r));
    m.translateX = twips(x);
    m.translateY = twips(y);
    return m;
}

// The factors become fractions of 256, so 0.8 is stored as 205, while the added terms pass through
// unchanged in colour steps.
movie::ColorTransform tint(double r, double g, double b, double a, int addR, int addG, int addB, int addA) {
    movie::ColorTransform c;
    const double mult[4] = {r, g, b, a};
    const int add[4] = {addR, addG, addB, addA};
    for (int i = 0; i < 4; ++i) {
        c.mult[i] = static_cast<std::int32_t>(std::lround(mult[i] * 256.0));
        c.add[i] = add[i];
    }
    return c;
}

movie::ColorTransform alpha(double a) {
    return tint(1, 1, 1, a);
}

Path& Path::moveTo(double x, double y) {
    ops_.push_back(Op{Op::Kind::Move, x, y, 0, 0});
    return *this;
}

Path& Path::lineTo(double x, double y) {
    ops_.push_back(Op{Op::Kind::Line, x, y, 0, 0});
    return *this;
}

// The end point goes into x and y as for the other kinds, so the last op's x and y tell where the
// path stands, whatever its kind.
Path& Path::quadTo(double cx, double cy, double x, double y) {
    ops_.push_back(Op{Op::Kind::Quad, x, y, cx, cy});
    return *this;
}

// Approximates an elliptical arc by quadratic curves. Angles are in degrees from the positive x
// axis and grow clockwise on the screen; with to below from, the arc runs the other way. A path
// already begun is joined to the arc's start by a line, unless it stands there already.
Path& Path::arc(double centreX, double centreY, double radiusX, double radiusY, double from, double to) {
    auto point = [&](double degrees) {
        const double r = degrees * pi / 180.0;
        return std::pair{centreX + radiusX * std::cos(r), centreY + radiusY * std::sin(r)};
    };
    const auto [startX, startY] = point(from);
    if (ops_.empty()) {
        moveTo(startX, startY);
    } else if (std::hypot(ops_.back().x - startX, ops_.back().y - startY) > 1e-9) {
        lineTo(startX, startY);
    }
    // Each piece covers at most 45 degrees, so a full circle takes 8. The small subtraction keeps
    // rounding noise from adding a ninth, and the minimum of 1 avoids dividing by 0 when from
    // equals to.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(to - from) / 45.0 - 1e-9)));
    const double step = (to - from) / pieces;
    for (int i = 0; i < pieces; ++i) {
        const double a0 = from + step * i;
        const double mid = (a0 + step / 2.0) * pi / 180.0;
        // The control point lies where the tangents at both ends of the piece meet, a little
        // outside the ellipse: for 45 degrees at 1 / cos(22.5 degrees), about 1.082 radii.
        const double reach = 1.0 / std::cos(step / 2.0 * pi / 180.0);
        const auto [x, y] = point(a0 + step);
        quadTo(centreX + radiusX * reach * std::cos(mid), centreY + radiusY * reach * std::sin(mid), x, y);
    }
    return *this;
}

// Runs clockwise on the screen and returns to its first corner explicitly, because stroke does not
// close a contour.
Path Path::rect(double x, double y, double width, double height) {
    Path p;
    p.moveTo(x, y).lineTo(x + width, y).lineTo(x + width, y + height).lineTo(x, y + height).lineTo(x, y);
    return p;
}

Path Path::ellipse(double centreX, double centreY, double radiusX, double radiusY) {
    Path p;
    p.arc(centreX, centreY, radiusX, radiusY, 0, 360);
    return p;
}

// Closes itself with a line to the first point; an empty list gives an empty path.
Path Path::polygon(const std::vector<std::pair<double, double>>& points) {
    Path p;
    for (const auto& [x, y] : points) {
        p.ops_.empty() ? p.moveTo(x, y) : p.lineTo(x, y);
    }
    if (!points.empty()) {
        p.lineTo(points.front().first, points.front().second);
    }
    return p;
}

// Computes x' = a*x + c*y + tx and y' = b*x + d*y + ty. Mapping the control points the same way is
// exact for quadratic curves. A mirroring map reverses the direction of travel, which fill
// corrects by itself.
Path Path::mapped(double a, double b, double c, double d, double tx, double ty) const {
    Path p;
    for (Op op : ops_) {
        // Kept because op.x and op.cx are overwritten before the y values are computed from them.
        const double x = op.x;
        const double cx = op.cx;
        op.x = a * x + c * op.y + tx;
        op.y = b * x + d * op.y + ty;
        op.cx = a * cx + c * op.cy + tx;
        op.cy = b * cx + d * op.cy + ty;
        p.ops_.push_back(op);
    }
    return p;
}

// Turns each contour separately and keeps their order. Every op ends where the one before it
// ended, and a curve keeps its control point: move A, line B, curve to C becomes move C, curve to
// B, line A.
Path Path::reversed() const {
    Path p;
    std::size_t start = 0;
    while (start < ops_.size()) {
        std::size_t end = start + 1;
        while (end < ops_.size() && ops_[end].kind != Op::Kind::Move) {
            ++end;
        }
        p.moveTo(ops_[end - 1].x, ops_[end - 1].y);
        for (std::size_t i = end - 1; i > start; --i) {
            const Op& op = ops_[i];
            const Op& before = ops_[i - 1];
            if (op.kind == Op::Kind::Quad) {
                p.quadTo(op.cx, op.cy, before.x, before.y);
            } else {
                p.lineTo(before.x, before.y);
            }
        }
        start = end;
    }
    return p;
}

// Adds up cross products of successive points; the result is positive for clockwise contours, as y
// grows downwards. Path::rect(0, 0, 40, 20) gives (800 + 800) / 2 = 800. Curves are measured along
// their control polygon, so the size is approximate for them, and fill uses just the sign.
double Path::signedArea() const {
    double area = 0;
    double startX = 0, startY = 0, x = 0, y = 0;
    auto edge = [&](double toX, double toY) {
        area += x * toY - toX * y;
        x = toX;
        y = toY;
    };
    for (const Op& op : ops_) {
        if (op.kind == Op::Kind::Move) {
            // Closes the previous contour before the next begins; for the first one this adds 0.
            edge(startX, startY);
            startX = x = op.x;
            startY = y = op.y;
            continue;
        }
        if (op.kind == Op::Kind::Quad) {
            edge(op.cx, op.cy);
        }
        edge(op.x, op.y);
    }
    edge(startX, startY);
    return area / 2.0;
}

Path& Path::append(const Path& other) {
    ops_.insert(ops_.end(), other.ops_.begin(), other.ops_.end());
    return *this;
}

ShapeWriter::ShapeWriter(int shapeVersion) : version_(shapeVersion), layers_(1) {}

// Returns the position counted from 1, since 0 stands for no style. The number holds only in the
// current layer.
std::size_t ShapeWriter::addFill(const movie::FillStyle& fill) {
    layers_.back().fills.push_back(fill);
    return layers_.back().fills.size();
}

std::size_t ShapeWriter::addLine(const movie::LineStyle& line) {
    layers_.back().lines.push_back(line);
    // Kept across all layers, because bounds has to leave room for the thickest line anywhere in
    // the shape.
    widestLine_ = std::max(widestLine_, line.width);
    return layers_.back().lines.size();
}

void ShapeWriter::newLayer() {
    if (version_ < 2) {
        throw std::logic_error("new style layers need DefineShape2 or DefineShape3");
    }
    layers_.emplace_back();
    // Number 1 now means another style. Without the reset, use would see no difference and leave
    // the selection out.
    fill0_ = fill1_ = line_ = 0;
}

// The first point sets all four sides, so that the initial values do not count as a point of the
// drawing.
void ShapeWriter::include(std::int32_t x, std::int32_t y) {
    if (empty_) {
        minX_ = maxX_ = x;
        minY_ = maxY_ = y;
        empty_ = false;
        return;
    }
    minX_ = std::min(minX_, x);
    maxX_ = std::max(maxX_, x);
    minY_ = std::min(minY_, y);
    maxY_ = std::max(maxY_, y);
}

// Successive changes share one record: the style choice and the move that begin a contour are
// written together. An edge record in between forces a new one.
ShapeWriter::Record& ShapeWriter::change() {
    auto& records = layers_.back().records;
    if (records.empty() || records.back().kind != Record::Kind::Change) {
        records.emplace_back(Record::Kind::Change);
    }
    return records.back();
}

void ShapeWriter::styles(std::optional<std::size_t> fill0, std::optional<std::size_t> fill1,
                         std::optional<std::size_t> line) {
    Record& r = change();
    if (fill0) {
        r.fill0 = fill0;
        fill0_ = *fill0;
    }
    if (fill1) {
        r.fill1 = fill1;
        fill1_ = *fill1;
    }
    if (line) {
        r.line = line;
        line_ = *line;
    }
}

// Passes on only what differs from the current selection. When nothing does, the change record may
// stay empty until a move fills it, and defineTag skips it if it remains so.
void ShapeWriter::use(std::size_t fill0, std::size_t fill1, std::size_t line) {
    styles(fill0 != fill0_ ? std::optional(fill0) : std::nullopt,
           fill1 != fill1_ ? std::optional(fill1) : std::nullopt,
           line != line_ ? std::optional(line) : std::nullopt);
}

// The record holds the position itself, measured from the shape's origin, while edges hold
// differences. A second move straight after replaces the first, though both count in the bounds.
void ShapeWriter::moveTo(std::int32_t x, std::int32_t y) {
    Record& r = change();
    r.move = true;
    r.a = x;
    r.b = y;
    x_ = x;
    y_ = y;
    include(x, y);
}

// Splits a line whose longer side exceeds maxDelta: 100000 twips become two pieces of 50000. The
// differences are taken in 64 bits because two 32-bit coordinates can lie further apart than 32
// bits hold.
void ShapeWriter::lineTo(std::int32_t x, std::int32_t y) {
    const std::int64_t dx = std::int64_t{x} - x_;
    const std::int64_t dy = std::int64_t{y} - y_;
    const std::int64_t longest = std::max(std::llabs(dx), std::llabs(dy));
    const std::int64_t pieces = std::max<std::int64_t>(1, (longest + maxDelta - 1) / maxDelta);
    const std::int32_t fromX = x_;
    const std::int32_t fromY = y_;
    for (std::int64_t i = 1; i <= pieces; ++i) {
        // Each end is computed from the original start, so rounding does not build up and the last
        // piece lands exactly on the target.
        const auto px =
            static_cast<std::int32_t>(fromX + std::llround(double(dx) * double(i) / double(pieces)));
        const auto py =
            static_cast<std::int32_t>(fromY + std::llround(double(dy) * double(i) / double(pieces)));
        layers_.back().records.emplace_back(Record::Kind::Line, px - x_, py - y_);
        x_ = px;
        y_ = py;
        include(px, py);
    }
}

// The record holds the control point relative to the pen and the end relative to the control
// point. When either step is too long, the curve is halved, repeatedly if needed.
void ShapeWriter::curveTo(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y) {
    const std::int64_t longest =
        std::max({std::llabs(std::int64_t{cx} - x_), std::llabs(std::int64_t{cy} - y_),
                  std::llabs(std::int64_t{x} - cx), std::llabs(std::int64_t{y} - cy)});
    if (longest > maxDelta) {
        // Split at the middle: the two halves are again quadratic curves.
        const double mx = (x_ + 2.0 * cx + x) / 4.0;
        // From 0 over control 100000 to 200000, the middle is 100000 and the new controls are
        // 50000 and 150000, so each step shrinks to 50000. All points are fixed before the first
        // recursive call, since that moves the pen.
        const double my = (y_ + 2.0 * cy + y) / 4.0;
        const auto c1x = static_cast<std::int32_t>(std::lround((x_ + cx) / 2.0));
        const auto c1y = static_cast<std::int32_t>(std::lround((y_ + cy) / 2.0));
        const auto c2x = static_cast<std::int32_t>(std::lround((cx + x) / 2.0));
        const auto c2y = static_cast<std::int32_t>(std::lround((cy + y) / 2.0));
        curveTo(c1x, c1y, static_cast<std::int32_t>(std::lround(mx)),
                static_cast<std::int32_t>(std::lround(my)));
        curveTo(c2x, c2y, x, y);
        return;
    }
    layers_.back().records.emplace_back(Record::Kind::Curve, cx - x_, cy - y_, x - cx, y - cy);
    // The curve stays within the triangle of its three points, so including the control point
    // covers it, if sometimes generously.
    include(cx, cy);
    include(x, y);
    x_ = x;
    y_ = y;
}

void ShapeWriter::trace(const Path& path) {
    std::int32_t startX = 0, startY = 0;
    bool open = false;
    auto close = [&] {
        // Compares rounded twips, so a contour that already meets its start gets no extra edge of
        // length 0.
        if (open && (x_ != startX || y_ != startY)) {
            lineTo(startX, startY);
        }
    };
    for (const Path::Op& op : path.ops()) {
        switch (op.kind) {
        case Path::Op::Kind::Move:
            close();
            moveTo(twips(op.x), twips(op.y));
            startX = x_;
            startY = y_;
            open = true;
            break;
        case Path::Op::Kind::Line:
            lineTo(twips(op.x), twips(op.y));
            break;
        case Path::Op::Kind::Quad:
            curveTo(twips(op.cx), twips(op.cy), twips(op.x), twips(op.y));
            break;
        }
    }
    close();
}

// Only fill1, the style to the right of the direction of travel, is set. A clockwise contour
// therefore has its colour inside. With holes, the first contour is the outline and the later ones
// run the other way, which puts the colour outside them.
void ShapeWriter::fill(const Path& path, std::size_t style, bool holes) {
    use(0, style, 0);
    // Each contour on its own, turned to run clockwise (or, for holes, the other way).
    const auto& ops = path.ops();
    std::size_t start = 0;
    bool first = true;
    while (start < ops.size()) {
        std::size_t end = start + 1;
        while (end < ops.size() && ops[end].kind != Path::Op::Kind::Move) {
            ++end;
        }
        Path contour;
        for (std::size_t i = start; i < end; ++i) {
            const Path::Op& op = ops[i];
            if (op.kind == Path::Op::Kind::Move) {
                contour.moveTo(op.x, op.y);
            } else if (op.kind == Path::Op::Kind::Line) {
                contour.lineTo(op.x, op.y);
            } else {
                contour.quadTo(op.cx, op.cy, op.x, op.y);
            }
        }
        const bool wantClockwise = !(holes && !first);
        // With holes, a second contour that runs clockwise has a positive area but is wanted the
        // other way, so it is turned.
        if ((contour.signedArea() > 0) != wantClockwise) {
            contour = contour.reversed();
        }
        trace(contour);
        first = false;
        start = end;
    }
}

// Unlike trace, leaves open contours open, so a line's two ends are not joined.
void ShapeWriter::stroke(const Path& path, std::size_t style) {
    use(0, 0, style);
    for (const Path::Op& op : path.ops()) {
        switch (op.kind) {
        case Path::Op::Kind::Move:
            moveTo(twips(op.x), twips(op.y));
            break;
        case Path::Op::Kind::Line:
            lineTo(twips(op.x), twips(op.y));
            break;
        case Path::Op::Kind::Quad:
            curveTo(twips(op.cx), twips(op.cy), twips(op.x), twips(op.y));
            break;
        }
    }
}

movie::Rect ShapeWriter::bounds() const {
    // Half of a line's width lies outside its path. Rounding up keeps odd widths covered: 5 twips
    // widen the box by 3.
    const std::int32_t half = (widestLine_ + 1) / 2;
    return movie::Rect{minX_ - half, maxX_ + half, minY_ - half, maxY_ + half};
}

void ShapeWriter::writeStyles(BitWriter& w, const Layer& layer) const {
    auto count = [&](std::size_t n) {
        // 0xFF in the count byte announces a 16-bit count, so 255 itself already needs the long
        // form, which DefineShape lacks.
        if (n >= 0xFF) {
            if (version_ < 2) {
                throw std::logic_error("DefineShape holds fewer than 255 styles of a kind");
            }
            w.u8(0xFF);
            w.u16(static_cast<std::uint16_t>(n));
        } else {
            w.u8(static_cast<std::uint8_t>(n));
        }
    };
    // Below version 3 the alpha is dropped without an error.
    auto colour = [&](movie::Rgba c) { version_ >= 3 ? w.rgba(c) : w.rgb(c); };
    count(layer.fills.size());
    for (const movie::FillStyle& f : layer.fills) {
        switch (f.kind) {
        case movie::FillStyle::Kind::Solid:
            w.u8(0x00);
            colour(f.colour);
            break;
        case movie::FillStyle::Kind::LinearGradient:
        case movie::FillStyle::Kind::RadialGradient:
            w.u8(f.kind == movie::FillStyle::Kind::LinearGradient ? 0x10 : 0x12);
            w.matrix(f.matrix);
            w.u8(static_cast<std::uint8_t>(f.stops.size()));
            for (const movie::GradientStop& s : f.stops) {
                w.u8(s.ratio);
                colour(s.colour);
            }
            break;
        case movie::FillStyle::Kind::Bitmap:
            w.u8(0x41);
            w.u16(f.bitmap);
            w.matrix(f.matrix);
            break;
        }
    }
    count(layer.lines.size());
    for (const movie::LineStyle& l : layer.lines) {
        w.u16(l.width);
        colour(l.colour);
    }
}

Bytes ShapeWriter::defineTag(std::uint16_t id) const {
    BitWriter w;
    w.u16(id);
    w.rect(bounds());
    unsigned fillBits = 0;
    unsigned lineBits = 0;
    for (std::size_t k = 0; k < layers_.size(); ++k) {
        const Layer& layer = layers_[k];
        if (k == 0) {
            writeStyles(w, layer);
        } else {
            // A later layer starts with a change record that has only the new-styles flag, 0x10;
            // the style lists and fresh index widths follow it.
            w.ub(0, 1);
            w.ub(0x10, 5);
            w.align();
            writeStyles(w, layer);
        }
        // Indexes run from 0, no style, to the count, so 4 fills need 3 bits, and a layer without
        // lines spends no bits on them.
        fillBits = unsignedBits(static_cast<std::uint32_t>(layer.fills.size()));
        lineBits = unsignedBits(static_cast<std::uint32_t>(layer.lines.size()));
        w.ub(fillBits, 4);
        w.ub(lineBits, 4);
        for (const Record& r : layer.records) {
            switch (r.kind) {
            case Record::Kind::Change: {
                const unsigned flags = (r.move ? 0x01u : 0u) | (r.fill0 ? 0x02u : 0u) |
                                       (r.fill1 ? 0x04u : 0u) | (r.line ? 0x08u : 0u);
                if (flags == 0) {
                    break; // nothing changed; written, it would read as the end of the shape
                }
                w.ub(0, 1);
                w.ub(flags, 5);
                if (r.move) {
                    const unsigned bits = std::max(signedBits(r.a), signedBits(r.b));
                    w.ub(bits, 5);
                    w.sb(r.a, bits);
                    w.sb(r.b, bits);
                }
                if (r.fill0) {
                    w.ub(static_cast<std::uint32_t>(*r.fill0), fillBits);
                }
                if (r.fill1) {
                    w.ub(static_cast<std::uint32_t>(*r.fill1), fillBits);
                }
                if (r.line) {
                    w.ub(static_cast<std::uint32_t>(*r.line), lineBits);
                }
                break;
            }
            case Record::Kind::Line: {
                w.ub(1, 1);
                w.ub(1, 1);
                // A level or upright line stores one difference, with one bit telling which. For
                // (0, 400) that is 400 in 10 bits, the width being stored as 8.
                if (r.a == 0 || r.b == 0) {
                    const std::int32_t d = r.a == 0 ? r.b : r.a;
                    const unsigned bits = std::max(2u, signedBits(d));
                    // Widths are stored less 2 in 4 bits, so they range from 2 to 17. That is why
                    // small differences are widened to 2 bits and why maxDelta is 65535, which
                    // needs exactly 17.
                    w.ub(bits - 2, 4);
                    w.ub(0, 1);
                    w.ub(r.a == 0 ? 1 : 0, 1);
                    w.sb(d, bits);
                } else {
                    const unsigned bits = std::max({2u, signedBits(r.a), signedBits(r.b)});
                    w.ub(bits - 2, 4);
                    w.ub(1, 1);
                    w.sb(r.a, bits);
                    w.sb(r.b, bits);
                }
                break;
            }
            case Record::Kind::Curve: {
                w.ub(1, 1);
                w.ub(0, 1);
                const unsigned bits =
                    std::max({2u, signedBits(r.a), signedBits(r.b), signedBits(r.c), signedBits(r.d)});
                w.ub(bits - 2, 4);
                w.sb(r.a, bits);
                w.sb(r.b, bits);
                w.sb(r.c, bits);
                w.sb(r.d, bits);
                break;
            }
            }
        }
    }
    // Six zero bits, a change record without flags, end the shape.
    w.ub(0, 6);
    w.align();
    const std::uint16_t code = version_ == 1   ? movie::tag::DefineShape
                               : version_ == 2 ? movie::tag::DefineShape2
                                               : movie::tag::DefineShape3;
    return tag(code, w.take());
}

movie::FillStyle solid(movie::Rgba colour) {
    movie::FillStyle f;
    f.kind = movie::FillStyle::Kind::Solid;
    f.colour = colour;
    return f;
}

// The gradient's own square is 32768 units wide, and the matrix fits it to the box's extent along
// the gradient direction, so the end colours fall on the box's edges or corners. A 20 by 20 box
// gives a length of 20 pixels at 0 degrees and about 28.3 at 45.
movie::FillStyle linearGradient(double x, double y, double width, double height, double degrees,
                                const std::vector<movie::GradientStop>& stops) {
    const double r = degrees * pi / 180.0;
    const double length = std::fabs(width * std::cos(r)) + std::fabs(height * std::sin(r));
    const double scale = length * 20.0 / 32768.0;
    movie::FillStyle f;
    f.kind = movie::FillStyle::Kind::LinearGradient;
    f.matrix = transform(scale, scale, degrees, x + width / 2.0, y + height / 2.0);
    f.stops = stops;
    return f;
}

// The gradient circle has a radius of 16384 units: for 30 pixels the scale is 600 / 16384, about
// 0.037.
movie::FillStyle radialGradient(double centreX, double centreY, double radius,
                                const std::vector<movie::GradientStop>& stops) {
    const double scale = radius * 20.0 / 16384.0;
    movie::FillStyle f;
    f.kind = movie::FillStyle::Kind::RadialGradient;
    f.matrix = transform(scale, scale, 0, centreX, centreY);
    f.stops = stops;
    return f;
}

movie::Rgba rgb(std::uint32_t value, std::uint8_t a) {
    return movie::Rgba{static_cast<std::uint8_t>((value >> 16) & 0xFF),
                       static_cast<std::uint8_t>((value >> 8) & 0xFF),
                       static_cast<std::uint8_t>(value & 0xFF), a};
}

// The length counts the payload alone, without the code and the two length bytes, and the payload
// must fit in 16 bits.
void ActionWriter::record(std::uint8_t code, const Bytes& payload) {
    data_.push_back(code);
    data_.push_back(static_cast<std::uint8_t>(payload.size() & 0xFF));
    data_.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    append(data_, payload);
}

ActionWriter& ActionWriter::push(std::string_view text) {
    BitWriter w;
    // The type byte tells the reader how to take the value: 0 for text, 1 for a float.
    w.u8(0);
    w.string(text);
    record(movie::action::Push, w.take());
    return *this;
}

ActionWriter& ActionWriter::push(float number) {
    BitWriter w;
    w.u8(1);
    w.f32(number);
    record(movie::action::Push, w.take());
    return *this;
}

ActionWriter& ActionWriter::op(std::uint8_t code) {
    // A code from 0x80 on written without a length would make the reader take the following
    // actions for one.
    if (code >= 0x80) {
        throw std::invalid_argument("actions from 0x80 on carry a length");
    }
    data_.push_back(code);
    return *this;
}

ActionWriter& ActionWriter::gotoFrame(std::uint16_t zeroBasedFrame) {
    BitWriter w;
    w.u16(zeroBasedFrame);
    record(movie::action::GotoFrame, w.take());
    return *this;
}

ActionWriter& ActionWriter::goToLabel(std::string_view label) {
    BitWriter w;
    w.string(label);
    record(movie::action::GoToLabel, w.take());
    return *this;
}

// Takes its frame from the stack, so a label or number has to be pushed first.
ActionWriter& ActionWriter::gotoFrame2(bool play) {
    record(movie::action::GotoFrame2, Bytes{static_cast<std::uint8_t>(play ? 1 : 0)});
    return *this;
}

ActionWriter& ActionWriter::getUrl(std::string_view url, std::string_view target) {
    BitWriter w;
    w.string(url);
    w.string(target);
    record(movie::action::GetURL, w.take());
    return *this;
}

// The address and then the target must have been pushed before.
ActionWriter& ActionWriter::getUrl2(std::uint8_t flags) {
    record(movie::action::GetURL2, Bytes{flags});
    return *this;
}

ActionWriter& ActionWriter::setTarget(std::string_view path) {
    BitWriter w;
    w.string(path);
    record(movie::action::SetTarget, w.take());
    return *this;
}

// Has no payload but still needs a length of 0, so it goes through record instead of op.
ActionWriter& ActionWriter::call() {
    record(movie::action::Call, {});
    return *this;
}

// A mark may be named by branches before its place is known; it stays empty until mark is called.
int ActionWriter::newMark() {
    marks_.emplace_back();
    return static_cast<int>(marks_.size() - 1);
}

// Marks the place of the next action to be written.
ActionWriter& ActionWriter::mark(int id) {
    marks_.at(static_cast<std::size_t>(id)) = data_.size();
    return *this;
}

// Writes an offset of 0 and remembers where it stands, for finish to fill in.
ActionWriter& ActionWriter::jump(int mark) {
    record(movie::action::Jump, Bytes{0, 0});
    branches_.push_back(Branch{data_.size() - 2, mark});
    return *this;
}

ActionWriter& ActionWriter::branchIf(int mark) {
    record(movie::action::If, Bytes{0, 0});
    branches_.push_back(Branch{data_.size() - 2, mark});
    return *this;
}

// Fills in a copy, so the writer can be extended and finished again. The zero byte added last ends
// the action list.
Bytes ActionWriter::finish() const {
    Bytes out = data_;
    for (const Branch& b : branches_) {
        const auto& target = marks_.at(static_cast<std::size_t>(b.mark));
        if (!target) {
            throw std::logic_error("a branch names a mark that was never set");
        }
        // Offsets count from the byte after the branch. With the offset at byte 3 and the mark at
        // 12, it is 12 - 5 = 7; a jump back from 25 to 10 gives -15, stored as F1 FF.
        const auto delta = static_cast<std::int16_t>(static_cast<std::int64_t>(*target) -
                                                     static_cast<std::int64_t>(b.at + 2));
        out[b.at] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(delta) & 0xFF);
        out[b.at + 1] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(delta) >> 8);
    }
    out.push_back(0);
    return out;
}

} // namespace swfwriter
