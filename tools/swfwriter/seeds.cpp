/*
 * Builds a handful of tiny SWF movies in memory, each a file name paired with its finished bytes.
 * Every block joins tags into one buffer in playing order, and smallMovie then closes it with the
 * End tag and puts the file header in front. The blocks share no state. The frame count given to
 * smallMovie is not derived from the tags, so it has to be kept equal to the number of showFrame
 * calls on the main timeline.
 */
#include "seeds.h"

namespace swfwriter {

namespace {

void append(Bytes& to, const Bytes& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// In twips, twenty to a pixel, ordered xMin, xMax, yMin, yMax: a stage of 100 by 75 pixels.
const movie::Rect stage{0, 2000, 0, 1500};

// The frame rate keeps its fraction in the low byte, so 12 * 256 means 12 frames per second.
// Callers leave out the main timeline's End tag, which is added here.
Bytes smallMovie(const Bytes& tagBytes, std::uint16_t frames) {
    Bytes all = tagBytes;
    append(all, end());
    return movieFile(4, stage, 12 * 256, frames, all);
}

movie::PlaceObject placement(std::uint16_t depth, std::uint16_t character, const movie::Matrix& matrix) {
    movie::PlaceObject p;
    p.depth = depth;
    p.character = character;
    p.matrix = matrix;
    return p;
}

Bytes rectangleShape(std::uint16_t id, std::uint32_t colour) {
    ShapeWriter s(1);
    s.fill(Path::rect(0, 0, 40, 20), s.addFill(solid(rgb(colour))));
    return s.defineTag(id);
}

} // namespace

std::vector<std::pair<std::string, Bytes>> seedMovies() {
    std::vector<std::pair<std::string, Bytes>> seeds;

    { // one shape on one frame
        Bytes t = setBackgroundColor(rgb(0x204080));
        append(t, rectangleShape(1, 0xFF0000));
        append(t, placeObject2(placement(1, 1, translate(10, 5))));
        append(t, showFrame());
        seeds.emplace_back("rectangle.swf", smallMovie(t, 1));
    }
    { // gradients, strokes, curves, a second style layer, alpha colours
        // Shape version 3 is needed twice over: newLayer throws below 2, and alpha is written only
        // from 3 on.
        ShapeWriter s(3);
        s.fill(Path::ellipse(0, 0, 30, 20),
               s.addFill(radialGradient(0, 0, 30, {{0, rgb(0xFFFFFF)}, {255, rgb(0x0000FF, 128)}})));
        s.stroke(Path::rect(-35, -25, 70, 50), s.addLine(movie::LineStyle{40, rgb(0x00FF00, 200)}));
        s.newLayer();
        s.fill(Path::rect(-10, -10, 20, 20),
               s.addFill(linearGradient(-10, -10, 20, 20, 30, {{0, rgb(0xFF0000)}, {255, rgb(0xFFFF00)}})));
        Bytes t = s.defineTag(1);
        movie::PlaceObject p = placement(1, 1, transform(1.5, 0.5, 30, 50, 40));
        p.colorTransform = tint(0.5, 1, 1, 0.8, 20, 0, -20, 0);
        append(t, placeObject2(p));
        append(t, showFrame());
        seeds.emplace_back("gradients.swf", smallMovie(t, 1));
    }
    { // a sprite kept across a jump back, with a label and frame actions
        Bytes t = rectangleShape(1, 0x00C000);
        Bytes inner;
        append(inner, placeObject2(placement(1, 1, translate(0, 0))));
        append(inner, showFrame());
        // No character is set, so this changes the matrix of what already sits at depth 1 instead
        // of placing something new.
        movie::PlaceObject turn;
        turn.depth = 1;
        turn.move = true;
        turn.matrix = transform(1, 1, 45, 0, 0);
        append(inner, placeObject2(turn));
        append(inner, showFrame());
        // The sprite's timeline needs an End tag of its own; defineSprite does not add one.
        append(inner, end());
        append(t, defineSprite(2, 2, inner));
        append(t, placeObject2(placement(1, 2, translate(20, 20))));
        append(t, showFrame());
        // Comes before the second showFrame and so names frame 2, the target of the jump in frame
        // 3.
        append(t, frameLabel("loop"));
        append(t, showFrame());
        append(t, placeObject2(placement(2, 1, translate(60, 40))));
        append(t, doAction(ActionWriter().push("loop").gotoFrame2(true).finish()));
        append(t, showFrame());
        append(t, removeObject2(2));
        append(t, showFrame());
        seeds.emplace_back("sprite-loop.swf", smallMovie(t, 4));
    }
    { // the version-4 stack machine: arithmetic, strings, variables, branches, properties, calls, addresses
        ActionWriter a;
        const int done = a.newMark();
        const int again = a.newMark();
        a.push("n").push(0.0f).op(movie::action::SetVariable);
        a.mark(again);
        // The first "n" stays on the stack as the name for SetVariable while the second is
        // replaced by its value plus 1. The loop is left once n is no longer below 5, after five
        // passes.
        a.push("n").push("n").op(movie::action::GetVariable).push(1.0f).op(movie::action::Add);
        a.op(movie::action::SetVariable);
        a.push("n").op(movie::action::GetVariable).push(5.0f).op(movie::action::Less).op(movie::action::Not);
        a.branchIf(done).jump(again);
        a.mark(done);
        a.push("abc").push("def").op(movie::action::StringAdd).push(2.0f).push(3.0f);
        a.op(movie::action::StringExtract).op(movie::action::StringLength).op(movie::action::Pop);
        a.push("").push(0.0f).op(movie::action::GetProperty).op(movie::action::Trace);
        a.push("http://example.org/").push("_blank").getUrl2(0);
        a.getUrl("mailto:someone@example.org", "");
        a.getUrl("javascript:void(0)", "");
        a.push("2").call();
        a.op(movie::action::Stop);
        Bytes t = doAction(a.finish());
        append(t, showFrame());
        append(t, doAction(ActionWriter()
                               .push(1.0f)
                               .push(0.0f)
                               .op(movie::action::Divide)
                               .op(movie::action::Pop)
                               .finish()));
        append(t, showFrame());
        seeds.emplace_back("actions.swf", smallMovie(t, 2));
    }
    { // tags the reader skips by their length, one of them in the long form
        // tag would give a body this short the two-byte header, so longTag is called directly.
        Bytes t = longTag(8, Bytes{0xFF, 0xD8, 0xFF, 0xD9});
        append(t, longTag(20, Bytes{7, 0, 5, 1, 0, 1, 0, 0x78, 0x9C, 0x03, 0x00}));
        append(t, tag(24, {}));
        append(t, tag(15, Bytes{3, 0, 0}));
        // placeObject takes the character before the depth, the reverse of placement.
        append(t, placeObject(7, 1, translate(1, 1)));
        append(t, showFrame());
        seeds.emplace_back("skipped-tags.swf", smallMovie(t, 1));
    }
    return seeds;
}

} // namespace swfwriter
