#pragma once

// The content of a movie file as the reader leaves it: the header, the dictionary of characters (shapes and
// sprites) and the timelines with their display-list tags, labels and actions. Nothing here depends on a
// widget toolkit; coordinates are integer twips (20 to a pixel).

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace movie {

struct Rect {
    std::int32_t xMin = 0;
    std::int32_t xMax = 0;
    std::int32_t yMin = 0;
    std::int32_t yMax = 0;
    bool operator==(const Rect&) const = default;
};

struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Rgba&) const = default;
};

// A 2x3 matrix as stored: scales and skews are 16.16 fixed-point, translations twips.
//   x' = scaleX * x + skew1 * y + translateX
//   y' = skew0 * x + scaleY * y + translateY
struct Matrix {
    static constexpr std::int32_t one = 65536;
    std::int32_t scaleX = one;
    std::int32_t scaleY = one;
    std::int32_t skew0 = 0;
    std::int32_t skew1 = 0;
    std::int32_t translateX = 0;
    std::int32_t translateY = 0;
    bool operator==(const Matrix&) const = default;
};

// Per channel (r, g, b, a): out = clamp(in * mult / 256 + add).
struct ColorTransform {
    std::int32_t mult[4] = {256, 256, 256, 256};
    std::int32_t add[4] = {0, 0, 0, 0};
    bool operator==(const ColorTransform&) const = default;
    Rgba apply(Rgba colour) const;
    // This transform followed by outer (a child's transform inside its parent's).
    ColorTransform then(const ColorTransform& outer) const;
};

struct GradientStop {
    std::uint8_t ratio = 0;
    Rgba colour;
    bool operator==(const GradientStop&) const = default;
};

struct FillStyle {
    enum class Kind { Solid, LinearGradient, RadialGradient, Bitmap };
    Kind kind = Kind::Solid;
    Rgba colour;                     // Solid
    Matrix matrix;                   // gradients and bitmaps: fill space to shape space
    std::vector<GradientStop> stops; // gradients
    std::uint16_t bitmap = 0;        // Bitmap: a character this reader does not draw
    bool operator==(const FillStyle&) const = default;
};

struct LineStyle {
    std::uint16_t width = 0; // twips
    Rgba colour;
    bool operator==(const LineStyle&) const = default;
};

// A point of a path: an on-curve point, or the control point of a quadratic curve that ends at the next
// point.
struct PathPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool control = false;
    bool operator==(const PathPoint&) const = default;
};

// A list of points starting with an on-curve point; a fill contour ends where it started when closed.
using PathRun = std::vector<PathPoint>;

// Every contour of one fill style in one layer, to be filled together with the even-odd rule.
struct FillPath {
    std::size_t style = 0; // index into ShapeLayer::fills
    std::vector<PathRun> contours;
};

struct StrokePath {
    std::size_t style = 0; // index into ShapeLayer::lines
    std::vector<PathRun> runs;
};

// The styles in force between two new-styles records and what was drawn with them. Later layers paint over
// earlier ones; within a layer fills paint in style order, then strokes over them.
struct ShapeLayer {
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    std::vector<FillPath> fillPaths;
    std::vector<StrokePath> strokePaths;
};

struct Shape {
    Rect bounds;
    std::vector<ShapeLayer> layers;
};

// A value of the action machine: a string or a number.
struct Value {
    enum class Kind { String, Number };
    Kind kind = Kind::String;
    double number = 0;
    std::string text;
    bool operator==(const Value&) const = default;
};

// Tag codes of versions 1 to 4.
namespace tag {
constexpr std::uint16_t End = 0;
constexpr std::uint16_t ShowFrame = 1;
constexpr std::uint16_t DefineShape = 2;
constexpr std::uint16_t PlaceObject = 4;
constexpr std::uint16_t RemoveObject = 5;
constexpr std::uint16_t DefineBits = 6;
constexpr std::uint16_t DefineButton = 7;
constexpr std::uint16_t JPEGTables = 8;
constexpr std::uint16_t SetBackgroundColor = 9;
constexpr std::uint16_t DefineFont = 10;
constexpr std::uint16_t DefineText = 11;
constexpr std::uint16_t DoAction = 12;
constexpr std::uint16_t DefineSound = 14;
constexpr std::uint16_t DefineBitsLossless = 20;
constexpr std::uint16_t DefineBitsJPEG2 = 21;
constexpr std::uint16_t DefineShape2 = 22;
constexpr std::uint16_t PlaceObject2 = 26;
constexpr std::uint16_t RemoveObject2 = 28;
constexpr std::uint16_t DefineShape3 = 32;
constexpr std::uint16_t DefineText2 = 33;
constexpr std::uint16_t DefineButton2 = 34;
constexpr std::uint16_t DefineBitsJPEG3 = 35;
constexpr std::uint16_t DefineBitsLossless2 = 36;
constexpr std::uint16_t DefineEditText = 37;
constexpr std::uint16_t DefineSprite = 39;
constexpr std::uint16_t FrameLabel = 43;
constexpr std::uint16_t DefineMorphShape = 46;
constexpr std::uint16_t DefineFont2 = 48;
} // namespace tag

namespace action {
constexpr std::uint8_t NextFrame = 0x04;
constexpr std::uint8_t PreviousFrame = 0x05;
constexpr std::uint8_t Play = 0x06;
constexpr std::uint8_t Stop = 0x07;
constexpr std::uint8_t ToggleQuality = 0x08;
constexpr std::uint8_t StopSounds = 0x09;
constexpr std::uint8_t Add = 0x0A;
constexpr std::uint8_t Subtract = 0x0B;
constexpr std::uint8_t Multiply = 0x0C;
constexpr std::uint8_t Divide = 0x0D;
constexpr std::uint8_t Equals = 0x0E;
constexpr std::uint8_t Less = 0x0F;
constexpr std::uint8_t And = 0x10;
constexpr std::uint8_t Or = 0x11;
constexpr std::uint8_t Not = 0x12;
constexpr std::uint8_t StringEquals = 0x13;
constexpr std::uint8_t StringLength = 0x14;
constexpr std::uint8_t StringExtract = 0x15;
constexpr std::uint8_t Pop = 0x17;
constexpr std::uint8_t ToInteger = 0x18;
constexpr std::uint8_t GetVariable = 0x1C;
constexpr std::uint8_t SetVariable = 0x1D;
constexpr std::uint8_t SetTarget2 = 0x20;
constexpr std::uint8_t StringAdd = 0x21;
constexpr std::uint8_t GetProperty = 0x22;
constexpr std::uint8_t SetProperty = 0x23;
constexpr std::uint8_t CloneSprite = 0x24;
constexpr std::uint8_t RemoveSprite = 0x25;
constexpr std::uint8_t Trace = 0x26;
constexpr std::uint8_t StartDrag = 0x27;
constexpr std::uint8_t EndDrag = 0x28;
constexpr std::uint8_t StringLess = 0x29;
constexpr std::uint8_t RandomNumber = 0x30;
constexpr std::uint8_t MBStringLength = 0x31;
constexpr std::uint8_t CharToAscii = 0x32;
constexpr std::uint8_t AsciiToChar = 0x33;
constexpr std::uint8_t GetTime = 0x34;
constexpr std::uint8_t MBStringExtract = 0x35;
constexpr std::uint8_t MBCharToAscii = 0x36;
constexpr std::uint8_t MBAsciiToChar = 0x37;
constexpr std::uint8_t GotoFrame = 0x81;
constexpr std::uint8_t GetURL = 0x83;
constexpr std::uint8_t WaitForFrame = 0x8A;
constexpr std::uint8_t SetTarget = 0x8B;
constexpr std::uint8_t GoToLabel = 0x8C;
constexpr std::uint8_t WaitForFrame2 = 0x8D;
constexpr std::uint8_t Push = 0x96;
constexpr std::uint8_t Jump = 0x99;
constexpr std::uint8_t GetURL2 = 0x9A;
constexpr std::uint8_t If = 0x9D;
constexpr std::uint8_t Call = 0x9E;
constexpr std::uint8_t GotoFrame2 = 0x9F;
} // namespace action

// One action record with its payload decoded.
struct Action {
    std::uint8_t code = 0;
    std::uint16_t number = 0;  // GotoFrame: 0-based frame; WaitForFrame: frame; GotoFrame2: scene bias
    std::uint8_t flags = 0;    // GetURL2 and GotoFrame2 flags; WaitForFrame(2) skip count
    std::size_t branch = 0;    // Jump and If: index of the action to continue with (the list size: its end)
    std::string text;          // GetURL: address; SetTarget: path; GoToLabel: label
    std::string text2;         // GetURL: target window
    std::vector<Value> values; // Push
};

using ActionList = std::vector<Action>;

// PlaceObject and PlaceObject2. Fields the tag leaves out are empty.
struct PlaceObject {
    std::uint16_t depth = 0;
    bool move = false; // modify (or replace the character of) the object already at the depth
    std::optional<std::uint16_t> character;
    std::optional<Matrix> matrix;
    std::optional<ColorTransform> colorTransform;
    std::optional<std::uint16_t> ratio;
    std::optional<std::string> name;
    std::optional<std::uint16_t> clipDepth;
    bool operator==(const PlaceObject&) const = default;
};

struct RemoveObject {
    std::uint16_t depth = 0;
    bool operator==(const RemoveObject&) const = default;
};

using DisplayTag = std::variant<PlaceObject, RemoveObject>;

struct Frame {
    std::vector<DisplayTag> display; // in file order
    std::vector<ActionList> actions; // the frame's DoAction tags, in file order
};

struct FrameLabel {
    std::string name;
    std::size_t frame = 0; // 1-based
};

struct Timeline {
    std::vector<Frame> frames; // never empty
    std::vector<FrameLabel> labels;
    // The 1-based frame of a label (ASCII case-insensitive; the first of equal labels wins), 0 if none.
    std::size_t frameOfLabel(const std::string& label) const;
};

struct Sprite {
    std::uint16_t declaredFrames = 0;
    Timeline timeline;
    unsigned nesting = 1; // 1 for a sprite that places no sprite
};

enum class CharacterKind {
    Shape,
    Sprite,
    Other, // defined by a tag this reader skips (bitmaps, text, buttons, fonts, sounds): never drawn
};

struct Character {
    CharacterKind kind = CharacterKind::Other;
    std::size_t index = 0;     // into Movie::shapes or Movie::sprites
    std::uint16_t tagCode = 0; // the tag that defined it
};

struct Movie {
    std::uint8_t version = 0;
    std::uint32_t declaredLength = 0;
    Rect frameSize;
    std::uint16_t frameRate = 0; // 8.8 fixed point, frames a second
    std::uint16_t declaredFrames = 0;
    Rgba background{255, 255, 255, 255};
    std::map<std::uint16_t, Character> dictionary;
    std::vector<Shape> shapes;
    std::vector<Sprite> sprites;
    Timeline root;

    const Character* character(std::uint16_t id) const;
    double framesPerSecond() const { return frameRate / 256.0; }
};

} // namespace movie
