/*
 * Generates the whole intro animation as an SWF file: shapes and sprites are defined first, then a
 * main timeline places and moves them. Poses are computed in pixels by easing functions and handed
 * to a timeline, which collects tags per frame and writes only what differs from the pose last
 * given for a depth. The record and the equaliser are sprites with short looping timelines of
 * their own, built with the same class. Calls for one depth have to be made in frame order,
 * starting with a placement. The last frame jumps back to a label, so the movie ends in a loop.
 */
#include "intro_movie.h"

#include "glyphs.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace swfwriter {

namespace {

constexpr double pi = 3.14159265358979323846;

// The five act colours, in the order of the bands.
constexpr std::uint32_t actColours[5] = {0xFF0000, 0x0000FF, 0xFF00FF, 0xFF8000, 0x00C000};
// Also used for the spindle on the disc, which therefore looks like a hole.
constexpr std::uint32_t background = 0x0B0E1A;

namespace id {
// Shapes and sprites share one set of ids. Runs are reached by adding an index to the first id, so
// a longer run must not grow into the next one.
constexpr std::uint16_t firstBand = 1; // 1 to 5
constexpr std::uint16_t line = 6;
constexpr std::uint16_t firstLetter = 10; // 10 to 17
constexpr std::uint16_t disc = 21;
constexpr std::uint16_t shine = 22;
constexpr std::uint16_t sleeve = 24;
constexpr std::uint16_t firstCover = 30; // 30 to 33
constexpr std::uint16_t record = 40;     // sprite
constexpr std::uint16_t subtitle = 50;
constexpr std::uint16_t firstBar = 51;  // 51 to 55
constexpr std::uint16_t equaliser = 60; // sprite
} // namespace id

namespace depth {
// Higher depths are drawn over lower ones. The record lies just under the sleeve, which is what
// lets it slide out from behind it. Sprites number their own depths from 1, independently of
// these.
constexpr std::uint16_t firstBand = 1;
constexpr std::uint16_t line = 6;
constexpr std::uint16_t firstLetter = 10;
constexpr std::uint16_t record = 20;
constexpr std::uint16_t sleeve = 21;
constexpr std::uint16_t firstCover = 30;
constexpr std::uint16_t subtitle = 40;
constexpr std::uint16_t leftEqualiser = 41;
constexpr std::uint16_t rightEqualiser = 42;
} // namespace depth

// Where the four covers come to rest, fanned out right of the sleeve.
constexpr double coverX[4] = {470, 555, 640, 725};
constexpr double coverY[4] = {304, 294, 294, 304};
constexpr double coverTurn[4] = {-9, -3, 3, 9};

// Fast at first, then slowing: halfway through the time, 0.875 of the way is done.
double easeOut(double t) {
    return 1 - std::pow(1 - t, 3);
}
// Slow at both ends. The two halves meet at 0.5, and t = 0.25 gives 0.0625 while t = 0.75 gives
// 0.9375.
double easeInOut(double t) {
    return t < 0.5 ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3) / 2;
}
// Starts at 0 and ends at 1, but overshoots to about 1.1 near t = 0.58 before it comes back.
// Values made from it must tolerate going past their target.
double easeOutBack(double t) {
    const double c1 = 1.70158;
    return 1 + (c1 + 1) * std::pow(t - 1, 3) + c1 * std::pow(t - 1, 2);
}
double mix(double a, double b, double t) {
    return a + (b - a) * t;
}
double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

// A factor below 1 darkens towards black, one above 1 lightens towards white, and 2 is pure white.
// Blue 0x0000FF at 1.35 becomes (89, 89, 255), as 255 * 0.35 rounds to 89; at 0.62 its blue falls
// to 158. The result is opaque.
movie::Rgba shade(std::uint32_t colour, double factor) {
    const movie::Rgba c = rgb(colour);
    auto part = [&](std::uint8_t v) {
        const double out = factor >= 1 ? v + (255 - v) * (factor - 1) : v * factor;
        return static_cast<std::uint8_t>(std::clamp(std::lround(out), 0L, 255L));
    };
    return movie::Rgba{part(c.r), part(c.g), part(c.b), 255};
}

movie::GradientStop stop(int ratio, movie::Rgba colour) {
    return movie::GradientStop{static_cast<std::uint8_t>(ratio), colour};
}

// Where an object stands in a frame.
struct Pose {
    // Poses are written as positional lists throughout, so the order of these fields matters: a
    // field inserted in the middle would silently shift the values after it.
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    double rotation = 0;
    double alpha = 1;
    int brighten = 0;

    movie::Matrix matrix() const { return transform(scaleX, scaleY, rotation, x, y); }
    // Alpha scales the object's opacity, while brighten is added equally to red, green and blue.
    movie::ColorTransform colour() const { return tint(1, 1, 1, alpha, brighten, brighten, brighten); }
};

// The control tags of a timeline, frame by frame, and the state last written for each depth so that a
// move only names what changed.
class Timeline {
public:
    explicit Timeline(int frames) : frames_(static_cast<std::size_t>(frames)) {}

    // Frames count from 1. Frame 0 or one past the end throws from at(). Tags of one frame keep
    // the order in which they were added.
    void add(int frame, const Bytes& tagBytes) {
        Bytes& f = frames_.at(static_cast<std::size_t>(frame - 1));
        f.insert(f.end(), tagBytes.begin(), tagBytes.end());
    }

    void place(int frame, std::uint16_t depth, std::uint16_t character, const Pose& pose) {
        movie::PlaceObject p;
        p.depth = depth;
        p.character = character;
        p.matrix = pose.matrix();
        // An untouched colour is left out of the tag, as a new object starts without a transform.
        if (pose.colour() != movie::ColorTransform{}) {
            p.colorTransform = pose.colour();
        }
        add(frame, placeObject2(p));
        last_[depth] = pose;
    }

    // The same with the first, version-1 tag: a matrix and no colour transform.
    void placeFirstKind(int frame, std::uint16_t depth, std::uint16_t character, const Pose& pose) {
        // The pose must keep its default alpha and brighten: the tag cannot carry them, yet last_
        // records them, and later moves would compare against a colour that was never written.
        // Note that placeObject takes the character before the depth.
        add(frame, placeObject(character, depth, pose.matrix()));
        last_[depth] = pose;
    }

    // Compares with the pose given by the previous call for this depth, not with the one of the
    // previous frame, so calls must go forward in time. A depth that was never placed throws from
    // at(). If neither matrix nor colour differs, no tag is written.
    void move(int frame, std::uint16_t depth, const Pose& pose) {
        const Pose& before = last_.at(depth);
        movie::PlaceObject p;
        p.depth = depth;
        p.move = true;
        if (pose.matrix() != before.matrix()) {
            p.matrix = pose.matrix();
        }
        if (pose.colour() != before.colour()) {
            p.colorTransform = pose.colour();
        }
        if (p.matrix || p.colorTransform) {
            add(frame, placeObject2(p));
        }
        last_[depth] = pose;
    }

    // Moves an object on every frame from first to last; t runs from 0 to 1.
    void animate(std::uint16_t depth, int first, int last, const std::function<Pose(double k)>& pose) {
        for (int f = first; f <= last; ++f) {
            // Both ends are included, so frames 2 to 12 give 0, 0.1, up to 1. The first frame gets
            // k = 0; where that repeats the pose already there, nothing is written and motion
            // shows one frame later. A single-frame range goes straight to the end pose.
            move(f, depth, pose(last == first ? 1.0 : double(f - first) / double(last - first)));
        }
    }

    // A frame without tags still gets its ShowFrame, which keeps the number of frames equal to the
    // one given to the constructor. The closing End tag finishes a sprite or the whole file, so
    // nothing may follow it there.
    Bytes build() const {
        Bytes out;
        for (const Bytes& f : frames_) {
            out.insert(out.end(), f.begin(), f.end());
            const Bytes show = showFrame();
            out.insert(out.end(), show.begin(), show.end());
        }
        const Bytes stop = end();
        out.insert(out.end(), stop.begin(), stop.end());
        return out;
    }

private:
    std::vector<Bytes> frames_;
    std::map<std::uint16_t, Pose> last_;
};

void append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// A band of an act colour, 600 pixels high above its origin; one pixel wider than its place so that
// neighbours overlap without a seam.
Bytes bandShape(std::uint16_t character, std::uint32_t colour) {
    ShapeWriter s(1);
    // With the origin at the foot, y = 0 hides the band above the stage and y = 600 covers it, and
    // scaling in height leaves the foot in place.
    s.fill(Path::rect(0, -600, 161, 600), s.addFill(solid(rgb(colour))));
    return s.defineTag(character);
}

Bytes lineShape() {
    ShapeWriter s(1);
    // Centred on its origin, so widening the scale opens it to both sides.
    s.fill(Path::rect(-400, -1, 800, 2), s.addFill(solid(rgb(0xFFFFFF))));
    return s.defineTag(id::line);
}

// A letter of the title with its origin at the middle of its baseline, over a soft shadow.
Bytes letterShape(std::uint16_t character, const Path& letter, bool holes, double capHeight) {
    // Shape version 3 is needed for the half-transparent shadow, as earlier versions store colours
    // without alpha.
    ShapeWriter s(3);
    s.fill(letter.translated(3, 4), s.addFill(solid(rgb(0x000000, 120))), holes);
    s.newLayer();
    const auto face =
        linearGradient(0, -capHeight, 10, capHeight, 90,
                       {stop(0, rgb(0xFFFFFF)), stop(150, rgb(0xF4F2FF)), stop(255, rgb(0xB8C2F0))});
    s.fill(letter, s.addFill(face), holes);
    return s.defineTag(character);
}

// Has to be filled with the holes flag set, as the callers do; the second ellipse is the hole.
Path ring(double cx, double cy, double outer, double inner) {
    Path p = Path::ellipse(cx, cy, outer, outer);
    p.append(Path::ellipse(cx, cy, inner, inner));
    return p;
}

// The inner arc runs backwards from where the outer one ended, so the two make a single contour
// and no holes flag is needed.
Path sector(double inner, double outer, double from, double to) {
    Path p;
    p.arc(0, 0, outer, outer, from, to);
    p.arc(0, 0, inner, inner, to, from);
    return p;
}

Bytes discShape() {
    ShapeWriter s(2);
    const std::size_t vinyl =
        s.addFill(radialGradient(0, 0, 92,
                                 {stop(0, rgb(0x3A3A3A)), stop(80, rgb(0x121212)), stop(150, rgb(0x222222)),
                                  stop(215, rgb(0x111111)), stop(255, rgb(0x1E1E1E))}));
    s.fill(Path::ellipse(0, 0, 92, 92), vinyl);
    const std::size_t groove = s.addLine(movie::LineStyle{28, rgb(0x343434)});
    for (double r : {48.0, 60.0, 72.0, 84.0}) {
        s.stroke(Path::ellipse(0, 0, r, r), groove);
    }
    // Line widths are in twips, 20 to a pixel: 24 is 1.2 pixels, so a stroke centred on 91.4 ends
    // at 92, the edge of the vinyl.
    const std::size_t rim = s.addLine(movie::LineStyle{24, rgb(0x4A4A4A)});
    s.stroke(Path::ellipse(0, 0, 91.4, 91.4), rim);

    s.newLayer();
    const std::size_t label =
        s.addFill(radialGradient(0, 0, 34, {stop(0, rgb(0xFF4A4A)), stop(255, rgb(0xC80000))}));
    s.fill(Path::ellipse(0, 0, 34, 34), label);
    // Vinyl, grooves and label are all round and would look the same at any angle. These
    // off-centre marks are what makes the turning visible.
    const std::size_t print = s.addFill(solid(rgb(0xFFFFFF)));
    s.fill(Path::rect(-17, -19, 34, 5), print);
    s.fill(Path::rect(-11, 11, 22, 4), print);
    s.fill(Path::ellipse(0, -27, 2.5, 2.5), print);
    const std::size_t spindle = s.addFill(solid(rgb(background)));
    s.fill(Path::ellipse(0, 0, 3.5, 3.5), spindle);
    return s.defineTag(id::disc);
}

// Light caught on the record: it stays where it is while the record turns under it.
Bytes shineShape() {
    ShapeWriter s(3);
    const std::size_t light = s.addFill(solid(rgb(0xFFFFFF, 34)));
    // The two sectors lie exactly opposite each other, 180 degrees apart, and span the grooves
    // between the label and the rim.
    s.fill(sector(40, 88, -150, -112), light);
    s.fill(sector(40, 88, 30, 68), light);
    return s.defineTag(id::shine);
}

Bytes sleeveShape() {
    ShapeWriter s(2);
    s.fill(Path::rect(-100, -100, 200, 200),
           s.addFill(
               linearGradient(-100, -100, 200, 200, 45,
                              {stop(0, rgb(0xFF3A3A)), stop(140, rgb(0xE00000)), stop(255, rgb(0xA00000))})));
    s.newLayer();
    const std::size_t white = s.addFill(solid(rgb(0xFFFFFF)));
    s.fill(ring(0, -14, 58, 50), white, true);
    s.fill(ring(0, -14, 30, 26), white, true);
    const Lettering name = letterText("DOVALUNE", 15, 14);
    for (std::size_t i = 0; i < name.letters.size(); ++i) {
        const char letter = std::string_view("DOVALUNE")[i];
        // The word is centred on the sleeve by its own width; the hole flag has to come from the
        // same index as the path.
        s.fill(name.letters[i].translated(-name.width / 2, 80), white, glyph(letter).hasHoles);
    }
    const std::size_t edge = s.addLine(movie::LineStyle{30, rgb(0xFFD0D0)});
    s.stroke(Path::rect(-92, -92, 184, 184), edge);
    return s.defineTag(id::sleeve);
}

Bytes coverShape(int which) {
    // The act colours without the red, which the sleeve already has. The array is indexed before
    // the switch, so which must be 0 to 3.
    constexpr std::uint32_t colours[4] = {0x0000FF, 0xFF00FF, 0xFF8000, 0x00C000};
    const std::uint32_t colour = colours[which];
    ShapeWriter s(2);
    s.fill(Path::rect(-60, -60, 120, 120),
           s.addFill(linearGradient(-60, -60, 120, 120, 45,
                                    {stop(0, shade(colour, 1.35)), stop(255, shade(colour, 0.62))})));
    const std::size_t edge = s.addLine(movie::LineStyle{30, rgb(0xF4F4F4)});
    s.stroke(Path::rect(-60, -60, 120, 120), edge);
    s.newLayer();
    switch (which) {
    case 0: { // stripes and a moon
        const std::size_t white = s.addFill(solid(rgb(0xFFFFFF)));
        for (int i = 0; i < 3; ++i) {
            s.fill(Path::rect(-44, -38 + 16 * i, 88 - 22 * i, 7), white);
        }
        s.fill(Path::ellipse(26, 28, 17, 17), s.addFill(solid(rgb(0x90C8FF))));
        break;
    }
    case 1: { // rings
        const std::size_t pale = s.addFill(solid(rgb(0xFFE4FF)));
        s.fill(ring(0, 0, 46, 38), pale, true);
        s.fill(ring(0, 0, 30, 22), pale, true);
        s.fill(Path::ellipse(0, 0, 11, 11), s.addFill(solid(rgb(0xFFFFFF))));
        break;
    }
    case 2: { // a sun over a dark sea
        const std::size_t sun = s.addFill(solid(rgb(0xFFE040)));
        s.fill(Path::ellipse(0, -6, 20, 20), sun);
        // Twelve rays 30 degrees apart around (0, -6). Each is a triangle 12 degrees wide at
        // radius 26 with its tip at 42, leaving a gap of 6 pixels around the disc of the sun.
        for (int i = 0; i < 12; ++i) {
            const double a = i * 30.0 * pi / 180.0;
            const double w = 6.0 * pi / 180.0;
            auto at = [&](double r, double angle) {
                return std::pair{r * std::cos(angle), -6 + r * std::sin(angle)};
            };
            s.fill(Path::polygon({at(26, a - w), at(42, a), at(26, a + w)}), sun);
        }
        s.fill(Path::rect(-60, 34, 120, 26), s.addFill(solid(rgb(0x7A2E00))));
        break;
    }
    default: { // a grid of squares
        const std::size_t light = s.addFill(solid(rgb(0xFFFFFF)));
        const std::size_t mint = s.addFill(solid(rgb(0xA8FFA8)));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col) {
                // Squares of 20 at a step of 28 start at -38, -10 and 18, so the grid ends at 38
                // and is centred. An even sum of row and column picks the light fill, which gives
                // a chequered pattern.
                s.fill(Path::rect(-38 + 28 * col, -38 + 28 * row, 20, 20),
                       (row + col) % 2 == 0 ? light : mint);
            }
        }
        break;
    }
    }
    return s.defineTag(static_cast<std::uint16_t>(id::firstCover + which));
}

Bytes subtitleShape() {
    const std::string_view word = "COPERTINE";
    const Lettering text = letterText(word, 34, 10);
    ShapeWriter s(3);
    const std::size_t shadow = s.addFill(solid(rgb(0x000000, 120)));
    // All shadows are filled before the first yellow letter, so no shadow falls on the face of its
    // neighbour.
    for (std::size_t i = 0; i < text.letters.size(); ++i) {
        s.fill(text.letters[i].translated(-text.width / 2 + 2, 3), shadow, glyph(word[i]).hasHoles);
    }
    s.newLayer();
    const std::size_t yellow = s.addFill(solid(rgb(0xFFE600)));
    for (std::size_t i = 0; i < text.letters.size(); ++i) {
        s.fill(text.letters[i].translated(-text.width / 2, 0), yellow, glyph(word[i]).hasHoles);
    }
    return s.defineTag(id::subtitle);
}

Bytes barShape(std::uint16_t character, std::uint32_t colour) {
    ShapeWriter s(2);
    // Stands on its origin, so the equaliser can stretch it upwards by scaling its height alone.
    s.fill(Path::rect(-8, -64, 16, 64),
           s.addFill(
               linearGradient(-8, -64, 16, 64, 90, {stop(0, shade(colour, 1.5)), stop(255, rgb(colour))})));
    return s.defineTag(character);
}

// A record turning at half a revolution a second under a light that stays put.
Bytes recordSprite() {
    constexpr int frames = 24;
    Timeline t(frames);
    t.place(1, 1, id::disc, Pose{});
    t.place(1, 2, id::shine, Pose{});
    // With k = (f - 2) / 22 this is 15 * (f - 1) degrees: 15 on frame 2, 180 on frame 13, 345 on
    // frame 24. The wrap to frame 1, at 0 degrees, is one more step of 15, so the loop shows no
    // jump. A different number of frames needs a different step.
    t.animate(1, 2, frames, [](double k) { return Pose{0, 0, 1, 1, 15.0 * (k * (frames - 2) + 1)}; });
    return defineSprite(id::record, frames, t.build());
}

// Five bars in the act colours bouncing in a cycle of 30 frames.
Bytes equaliserSprite() {
    constexpr int frames = 30;
    constexpr int speeds[5] = {1, 2, 3, 2, 1};
    constexpr double phases[5] = {0.0, 1.9, 0.7, 3.1, 2.3};
    Timeline t(frames);
    // Both waves complete whole turns in 30 frames, because the speeds and the factor 2 are
    // integers; that makes the loop seamless. The amplitudes 0.32 and 0.18 add up to 0.5, so the
    // height stays between 0.22 and 1 and a bar never vanishes.
    auto height = [&](int bar, int frame) {
        const double a = 2 * pi * speeds[bar] * (frame - 1) / frames + phases[bar];
        const double b = 2 * pi * (frame - 1) / frames * 2 + phases[bar] * 1.7;
        return 0.22 + 0.78 * (0.5 + 0.32 * std::sin(a) + 0.18 * std::sin(b));
    };
    for (int bar = 0; bar < 5; ++bar) {
        const auto d = static_cast<std::uint16_t>(bar + 1);
        t.place(1, d, static_cast<std::uint16_t>(id::firstBar + bar),
                Pose{-44.0 + 22 * bar, 0, 1, height(bar, 1)});
        // Bars are written one after another over all frames; the timeline sorts the tags into
        // their frames and remembers each depth separately.
        for (int f = 2; f <= frames; ++f) {
            t.move(f, d, Pose{-44.0 + 22 * bar, 0, 1, height(bar, f)});
        }
    }
    return defineSprite(id::equaliser, frames, t.build());
}

} // namespace

Bytes introMovie() {
    Bytes tagBytes;
    append(tagBytes, setBackgroundColor(rgb(background)));

    // Definitions.
    for (int i = 0; i < 5; ++i) {
        append(tagBytes, bandShape(static_cast<std::uint16_t>(id::firstBand + i), actColours[i]));
    }
    append(tagBytes, lineShape());
    const std::string_view name = "DOVALUNE";
    constexpr double titleCap = 88;
    const Lettering title = letterText(name, titleCap, 12);
    // The advances of the name add up to 608 units, plus 7 gaps of 12 makes 692; at 0.88 pixels a
    // unit the title is about 609 wide and starts near x = 95.5.
    const double titleLeft = (intro::stageWidth - title.width) / 2;
    constexpr double titleBaseline = 132;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Each letter is drawn around its own middle. The placements further down add the same
        // middle back, so both sums must stay in step.
        const double middle = title.positions[i] + title.widths[i] / 2;
        append(tagBytes,
               letterShape(static_cast<std::uint16_t>(id::firstLetter + i),
                           title.letters[i].translated(-middle, 0), glyph(name[i]).hasHoles, titleCap));
    }
    append(tagBytes, discShape());
    append(tagBytes, shineShape());
    append(tagBytes, sleeveShape());
    for (int i = 0; i < 4; ++i) {
        append(tagBytes, coverShape(i));
    }
    append(tagBytes, subtitleShape());
    for (int i = 0; i < 5; ++i) {
        append(tagBytes, barShape(static_cast<std::uint16_t>(id::firstBar + i), actColours[i]));
    }
    // Sprites follow the shapes they place, since a character has to be defined before it is used.
    append(tagBytes, recordSprite());
    append(tagBytes, equaliserSprite());

    Timeline t(intro::frameCount);

    // Frames 1-30: a line of light opens across the middle and fades as the bands fall over it.
    t.placeFirstKind(1, depth::line, id::line, Pose{400, 300, 0.08});
    // The width grows from 0.08 of 800 pixels, which is 64, to the full stage.
    t.animate(depth::line, 2, 12, [](double k) { return Pose{400, 300, mix(0.08, 1, easeOut(k))}; });
    t.animate(depth::line, 20, 28, [](double k) { return Pose{400, 300, 1, 1, 0, 1 - k}; });
    t.add(30, removeObject(id::line, depth::line));

    // Frames 8-40: the five bands fall one after another until they fill the stage.
    for (int i = 0; i < 5; ++i) {
        const auto d = static_cast<std::uint16_t>(depth::firstBand + i);
        const int first = 8 + 3 * i;
        const double x = 160.0 * i;
        t.place(first, d, static_cast<std::uint16_t>(id::firstBand + i), Pose{x, 0});
        // Bands start 3 frames apart, at 8, 11, 14, 17 and 20, and each has landed 10 frames
        // later, so the last one rests from frame 30.
        t.animate(d, first + 1, first + 10, [x](double k) { return Pose{x, 600 * easeOut(k)}; });
    }
    // Frames 40-62: they shrink into a bar of the five colours near the foot of the stage.
    for (int i = 0; i < 5; ++i) {
        const auto d = static_cast<std::uint16_t>(depth::firstBand + i);
        const int first = 40 + 2 * i;
        const double x = 160.0 * i;
        t.animate(d, first, first + 12, [x](double k) {
            const double e = easeInOut(k);
            // The foot rises from 600 to 572 while the height shrinks to 0.04 of 600, so each band
            // ends as a strip 24 pixels high, from y = 548 to 572. At k = 0 this equals the landed
            // pose, so nothing jumps.
            return Pose{x, mix(600, 572, e), 1, mix(1, 0.04, e)};
        });
    }

    // Frames 50-86: the letters of the name drop in one by one and settle with a small bounce.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto d = static_cast<std::uint16_t>(depth::firstLetter + i);
        const int first = 50 + 4 * static_cast<int>(i);
        const double x = titleLeft + title.positions[i] + title.widths[i] / 2;
        t.place(first, d, static_cast<std::uint16_t>(id::firstLetter + i),
                Pose{x, titleBaseline - 150, 1, 1, 0, 0});
        t.animate(d, first + 1, first + 8, [x](double k) {
            // Letters start 150 pixels up and invisible, and are opaque by half time. The
            // overshoot of the easing carries them about 15 pixels below the baseline before they
            // settle on it.
            return Pose{x, titleBaseline - 150 * (1 - easeOutBack(k)), 1, 1, 0, clamp01(k * 2)};
        });
    }

    // Frames 64-100: the sleeve slides in from the left, then its record slides out to the right, turning.
    constexpr double sleeveX = 170;
    constexpr double sleeveY = 300;
    constexpr double sleeveTurn = -4;
    auto sleeveAt = [&](double k) {
        const double e = easeOut(k);
        return Pose{mix(-160, sleeveX, e), sleeveY, 1, 1, sleeveTurn};
    };
    t.place(64, depth::sleeve, id::sleeve, sleeveAt(0));
    t.animate(depth::sleeve, 65, 78, sleeveAt);
    for (int f = 66; f <= 78; ++f) {
        // (f - 65) / 13 is the same k the sleeve gets in its animation over frames 65 to 78, so
        // the record shares its x on each frame. At 0.96 its radius is about 88, less than the
        // sleeve's half side of 100, so it stays hidden. If the sleeve's range changes, this must
        // change with it.
        const Pose inSleeve{sleeveAt((f - 65) / 13.0).x, sleeveY, 0.96, 0.96};
        f == 66 ? t.place(f, depth::record, id::record, inSleeve) : t.move(f, depth::record, inSleeve);
    }
    t.animate(depth::record, 82, 100, [](double k) {
        return Pose{mix(sleeveX, 300, easeInOut(k)), sleeveY, 0.96, 0.96};
    });

    // Frames 84-118: four covers fly in from the right and fan out.
    for (int i = 0; i < 4; ++i) {
        const auto d = static_cast<std::uint16_t>(depth::firstCover + i);
        const int first = 84 + 6 * i;
        auto at = [i](double k) {
            const double e = easeOut(k);
            // Covers start beyond the right edge. They rest 85 pixels apart but are 120 wide, so
            // each later one, at a higher depth, overlaps the one before.
            return Pose{mix(900, coverX[i], e), mix(coverY[i] - 60, coverY[i], e), 1, 1, coverTurn[i]};
        };
        t.place(first, d, static_cast<std::uint16_t>(id::firstCover + i), at(0));
        t.animate(d, first + 1, first + 12, at);
    }

    // Frames 114-126: COPERTINE rises into place under the covers.
    auto subtitleAt = [](double k) {
        const double e = easeOut(k);
        // Rises 42 pixels while fading in, both on the same eased value.
        return Pose{400, mix(516, 474, e), 1, 1, 0, e};
    };
    t.place(114, depth::subtitle, id::subtitle, subtitleAt(0));
    t.animate(depth::subtitle, 115, 126, subtitleAt);

    // Frames 122-130: the two equalisers fade in either side of it.
    t.place(122, depth::leftEqualiser, id::equaliser, Pose{150, 490, 1, 1, 0, 0});
    // The same sprite is placed twice in one frame, so both equalisers start their cycle together.
    t.place(122, depth::rightEqualiser, id::equaliser, Pose{650, 490, 1, 1, 0, 0});
    t.animate(depth::leftEqualiser, 123, 130, [](double k) { return Pose{150, 490, 1, 1, 0, k}; });
    t.animate(depth::rightEqualiser, 123, 130, [](double k) { return Pose{650, 490, 1, 1, 0, k}; });

    // Frames 122-140: a gleam runs along the name, letter by letter.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto d = static_cast<std::uint16_t>(depth::firstLetter + i);
        const int first = 122 + static_cast<int>(i) * 2;
        const double x = titleLeft + title.positions[i] + title.widths[i] / 2;
        t.animate(d, first, first + 4, [x](double k) {
            // Over five frames brighten is 0, 78, 110, 78, 0, so the letter returns to its plain
            // colour. The next letter starts 2 frames later, just as this one peaks.
            return Pose{x, titleBaseline, 1, 1, 0, 1, static_cast<int>(std::lround(110 * std::sin(pi * k)))};
        });
    }

    // Frame 142 is where the movie rests; frame 143 sends it back there, playing.
    t.add(intro::loopFrame, frameLabel(intro::loopLabel));
    // The actions push the label and go to that frame with play set, so the movie keeps running
    // instead of stopping there. Both are SWF 4 actions, which fits the 4 given to movieFile. The
    // last gleam ends on frame 140, so the jump interrupts no main-timeline motion.
    t.add(intro::jumpFrame, doAction(ActionWriter().push(intro::loopLabel).gotoFrame2(true).finish()));

    // Goes in last, because the timeline brings the End tag of the file.
    append(tagBytes, t.build());
    const movie::Rect stage{0, intro::stageWidth * 20, 0, intro::stageHeight * 20};
    // The rate is 8.8 fixed point, and the stage above is in twips. The frame count must be the
    // one the timeline was built with.
    return movieFile(4, stage, intro::framesPerSecond * 256, intro::frameCount, tagBytes);
}

} // namespace swfwriter
