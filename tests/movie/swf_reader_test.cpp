// Reading movie files: the committed intro movie, malformed files, tags skipped by their length, and how
// shape edges become fill contours.

#include "shape_geometry.h"
#include "swf_reader.h"
#include "swf_writer.h"
#include "test_movies.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

using swfwriter::Bytes;
using testmovies::concat;
using namespace movie::action;

// A file whose tags are given as they are (the caller adds End when it wants one).
Bytes fileWithTags(const Bytes& tags) {
    // The header declares one frame whatever the tags hold. The rate is 8.8 fixed point, so 12 *
    // 256 is twelve frames a second.
    return swfwriter::movieFile(4, testmovies::stage, 12 * 256, 1, tags);
}

// Works on its own copy, so one valid file can serve several rows. A position past the end throws
// instead of writing outside the file.
Bytes withByte(Bytes file, std::size_t at, std::uint8_t value) {
    file.at(at) = value;
    return file;
}

TEST(IntroMovie, HeaderAndTimelineFacts) {
    const Bytes file = testmovies::introMovieFile();
    const auto movie = testmovies::read(file);
    EXPECT_EQ(file[0], 'F'); // uncompressed
    EXPECT_EQ(movie->version, 4);
    EXPECT_EQ(movie->declaredLength, file.size());
    EXPECT_EQ(movie->frameSize, (movie::Rect{0, 16000, 0, 12000}));
    EXPECT_EQ(movie->framesPerSecond(), 12.0);
    EXPECT_EQ(movie->declaredFrames, 448);
    EXPECT_EQ(movie->root.frames.size(), 448u);
    EXPECT_EQ(movie->root.frameOfLabel("loop"), 142u);

    // The one action of the movie: frame 143 goes back to "loop" and plays on.
    for (std::size_t frame = 1; frame <= movie->root.frames.size(); ++frame) {
        // Frames are numbered from 1 in the movie and from 0 in the vector.
        const auto& actions = movie->root.frames[frame - 1].actions;
        if (frame != 143) {
            EXPECT_TRUE(actions.empty()) << "frame " << frame;
            continue;
        }
        ASSERT_EQ(actions.size(), 1u);
        ASSERT_EQ(actions[0].size(), 2u);
        EXPECT_EQ(actions[0][0].code, Push);
        ASSERT_EQ(actions[0][0].values.size(), 1u);
        EXPECT_EQ(actions[0][0].values[0].text, "loop");
        EXPECT_EQ(actions[0][1].code, GotoFrame2);
        // Only the lowest flag, the one that says to play on after the jump, matters here.
        EXPECT_EQ(actions[0][1].flags & 1, 1);
    }
    // What moves while the movie rests on frame 142 is a sprite placed by then; nothing after 142 changes
    // the display list.
    std::map<std::uint16_t, std::uint16_t> placed;
    // Replays the display tags up to frame 142 to find which character sits at each depth.
    for (std::size_t frame = 1; frame <= 142; ++frame) {
        for (const movie::DisplayTag& tag : movie->root.frames[frame - 1].display) {
            // A tag that is not a removal must be a placement, or std::get throws. A placement
            // without a character only changes what is already at its depth, so it leaves the map
            // alone.
            if (const auto* remove = std::get_if<movie::RemoveObject>(&tag)) {
                placed.erase(remove->depth);
            } else if (const auto& place = std::get<movie::PlaceObject>(tag); place.character) {
                placed.emplace(place.depth, *place.character);
            }
        }
    }
    int sprites = 0;
    for (const auto& [depth, character] : placed) {
        // The map holds character ids. The record found for an id gives its kind and its index in
        // the list for that kind.
        const movie::Character* c = movie->character(character);
        ASSERT_NE(c, nullptr);
        if (c->kind == movie::CharacterKind::Sprite) {
            ++sprites;
            // A sprite with a single frame would stand still, so it must have more than one to
            // count as movement.
            EXPECT_GT(movie->sprites[c->index].timeline.frames.size(), 1u);
        }
    }
    EXPECT_GE(sprites, 1);
    for (std::size_t frame = 143; frame <= 448; ++frame) {
        EXPECT_TRUE(movie->root.frames[frame - 1].display.empty()) << "frame " << frame;
    }
}

// Each row pairs a broken file with the error it must cause. `offset` is a position in the file,
// `tag` the name the reader reports, and `phrase` only a part of the description, so the wording
// around it may change.
struct Malformed {
    std::string name;
    // A function, so the bytes are built when the test runs and not when the table is made.
    std::function<Bytes()> file;
    std::size_t offset;
    std::string tag;
    std::string phrase;
};

// Offsets: the header of a file with the 800x600 stage is 21 bytes, so its first tag starts at byte 21.
std::vector<Malformed> malformedFiles() {
    const Bytes valid = testmovies::movieOf({}, {{}});
    const Bytes rect = testmovies::rectangle(1, 0, 0, 100, 50, 0xFF0000); // 30 bytes: header 2, body 28
    // The rows outlive this function, so their lambdas capture `valid` and `rect` by value; a
    // reference would dangle. Byte 3 of the header is the version and byte 4 the lowest byte of
    // the length, which is what the patched rows change.
    std::vector<Malformed> rows = {
        {"BadSignature", [=] { return withByte(valid, 0, 'X'); }, 0, "header", "signature FWS"},
        {"CompressedFile", [=] { return withByte(valid, 0, 'C'); }, 0, "header", "compressed"},
        {"VersionAboveFour", [=] { return withByte(valid, 3, 5); }, 3, "header",
         "version 5 is not supported"},
        {"ShorterThanAHeader",
         [] {
             // The expected offset is 5, the size of the file, since that is where the header
             // breaks off.
             return Bytes{'F', 'W', 'S', 4, 0};
         },
         5, "header", "too short"},
        {"DeclaredLengthPastTheEnd",
         [=] { return withByte(valid, 4, static_cast<std::uint8_t>(valid.size() + 1)); }, 4, "header",
         "declares"},
        {"DeclaredLengthShorterThanTheHeader", [=] { return withByte(valid, 4, 12); }, 4, "header",
         "fewer than the header"},
        {"FileEndsInsideTheStageRect", [] { return Bytes{'F', 'W', 'S', 4, 10, 0, 0, 0, 0x78, 0x00}; }, 10,
         "header", "runs past the end of the file"},
        {"TagHeaderCut", [] { return fileWithTags({0x40}); }, 21, "a tag header",
         "runs past the end of the file"},
        {"TagLengthPastTheEnd",
         [] {
             // The word 0x06B2 is code 26 with length 50, but only three bytes follow. The error
             // points at the tag's start and not at the end of the file.
             return fileWithTags({0xB2, 0x06, 0x01, 0x00, 0x01});
         },
         21, "PlaceObject2", "length of 50 bytes runs past the end of the file"},
        {"LongTagLengthPastTheEnd",
         [] {
             // The length is 0xFFFFFFF0. Added to the body's position 27 in 32 bits it would wrap
             // round to 11 and look harmless, so the reader's bounds check must not rest on such a
             // sum.
             return fileWithTags({0xBF, 0x06, 0xF0, 0xFF, 0xFF, 0xFF, 0x00});
         },
         21, "PlaceObject2", "runs past the end of the file"},
        {"ShapeOverrunsItsTag",
         [=] {
             // DefineShape with 25 of its 28 bytes
             return testmovies::movieOf(swfwriter::tag(2, Bytes(rect.begin() + 2, rect.begin() + 2 + 25)),
                                        {{}});
         },
         48, "DefineShape", "runs past the end of the tag"},
        {"UndefinedCharacter",
         [] { return testmovies::movieOf({}, {swfwriter::placeObject2(testmovies::place(1, 99))}); }, 26,
         "PlaceObject2", "character 99 is not defined"},
        {"AbsurdFillStyleCount",
         [] {
             // After the id and a one-byte empty rectangle, 0xFF announces a 16-bit count, here
             // 65535. The count itself starts at 21 + 2 + 3 = 26, and four bytes follow it. The
             // reader must weigh the count against those bytes before trying to read the styles.
             return fileWithTags(swfwriter::tag(22, {1, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
         },
         26, "DefineShape2", "65535 fill styles cannot fit in the 4 bytes left"},
        {"UnknownFillStyleType",
         [] {
             // One fill style follows the id and the empty rectangle. Its type byte is at 21 + 2 +
             // 3 + 1 = 27, and the error points at it.
             return fileWithTags(swfwriter::tag(2, {1, 0, 0, 1, 0x20, 0, 0, 0}));
         },
         27, "DefineShape", "unknown fill style type 0x20"},
        {"CharacterDefinedTwice",
         [=] {
             // The first shape takes bytes 21 to 50. The second one's tag starts at 51 and its id,
             // where the error points, is at 53.
             return testmovies::movieOf(concat({rect, rect}), {{}});
         },
         53, "DefineShape", "character 1 is defined twice"},
        {"DefinitionInsideASprite",
         [=] {
             // The sprite's header, id and frame count take six bytes, so the shape tag inside it
             // starts at 27.
             return testmovies::movieOf(
                 swfwriter::defineSprite(2, 1, concat({rect, swfwriter::showFrame(), swfwriter::end()})),
                 {{}});
         },
         27, "DefineShape", "cannot define characters"},
        {"PlacementOfNothing",
         [] {
             // A flags byte of 0 has neither the character bit nor the move bit, which leaves the
             // depth with nothing to act on. The error points at the flags, at byte 23.
             return fileWithTags(swfwriter::tag(26, {0x00, 1, 0}));
         },
         23, "PlaceObject2", "neither places a character nor moves one"},
        {"ClipActionsInVersionFour",
         [] {
             // The top bit of 0x82 announces clip actions. Character 1 is not defined either, so
             // the flags must be checked before the character is looked up.
             return fileWithTags(swfwriter::tag(26, {0x82, 1, 0, 1, 0}));
         },
         23, "PlaceObject2", "clip actions"},
        {"BranchIntoAnAction",
         [] {
             // The jump ends at byte 5 of the list and goes one byte further, to byte 6. The Push
             // starts at byte 5, so the target lies inside it. The error names the jump's own
             // position, not the target's.
             return fileWithTags(swfwriter::doAction({0x99, 2, 0, 1, 0, 0x96, 4, 0, 0, 'a', 'b', 0, 0}));
         },
         23, "DoAction", "not the start of an action"},
        {"ActionPayloadOverrunsItsTag",
         [] {
             // The Push claims 100 bytes where one is left. The offset 26 is where its payload
             // begins, after the code and the two length bytes.
             return fileWithTags(swfwriter::doAction({0x96, 100, 0, 0}));
         },
         26, "DoAction", "runs past the end of the tag"},
    };
    // A chain of sprites each placing the one before: 32 levels are allowed, the 33rd is not.
    rows.push_back({"SpritesNestedTooDeep",
                    [=] {
                        Bytes tags = rect;
                        // Ids 2 to 34 make 33 sprites, and sprite 2 places the shape itself.
                        // Sprite 33 is the last one within the limit of 32 levels; sprite 34 goes
                        // beyond it.
                        for (std::uint16_t id = 2; id <= 34; ++id) {
                            const Bytes inner = concat({swfwriter::placeObject2(testmovies::place(1, id - 1)),
                                                        swfwriter::showFrame(), swfwriter::end()});
                            tags = concat({tags, swfwriter::defineSprite(id, 1, inner)});
                        }
                        // The expected offset adds up the file: the 21-byte header, the 30-byte
                        // shape, 32 accepted sprites of 18 bytes, then 2 + 4 bytes to the last
                        // sprite's first tag and 5 more to its character id, which makes 638.
                        return testmovies::movieOf(tags, {{}});
                    },
                    21 + 30 + 18 * 32 + 2 + 4 + 5, "PlaceObject2", "nested more than 32 deep"});
    return rows;
}

void PrintTo(const Malformed& c, std::ostream* os) {
    *os << c.name;
}

class MalformedFile : public testing::TestWithParam<Malformed> {};

TEST_P(MalformedFile, IsRejectedWithTheOffsetAndTheTag) {
    movie::ReadError error;
    // A failed read yields a null pointer and fills in the error; nothing partly read comes back.
    EXPECT_EQ(movie::readMovie(GetParam().file(), &error), nullptr);
    EXPECT_EQ(error.offset, GetParam().offset) << error.message();
    EXPECT_EQ(error.tag, GetParam().tag) << error.message();
    EXPECT_NE(error.description.find(GetParam().phrase), std::string::npos) << error.message();
    // A message must stay on a single line.
    EXPECT_EQ(error.message().find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedFile, testing::ValuesIn(malformedFiles()),
                         [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

TEST(ReadError, MessageNamesTheByteAndTheTag) {
    movie::ReadError error;
    movie::readMovie(testmovies::movieOf({}, {swfwriter::placeObject2(testmovies::place(1, 99))}), &error);
    EXPECT_EQ(error.message(), "byte 26 in PlaceObject2 (tag at byte 21): character 99 is not defined");
    // The same error object is used again, so the second read must replace what the first one
    // left. This file also has another version and a bad length, but compression is reported
    // before either.
    movie::readMovie(Bytes{'C', 'W', 'S', 6, 0, 0, 0, 0}, &error);
    EXPECT_EQ(error.message(),
              "byte 0 in the header: the file is compressed; only uncompressed files are supported");
}

TEST(Reader, SkipsTagsItDoesNotDrawByTheirLength) {
    const Bytes tags = concat({
        swfwriter::longTag(8, {0xFF, 0xD8, 0xFF, 0xD9}),           // JPEGTables
        swfwriter::longTag(20, {7, 0, 5, 1, 0, 1, 0, 0x78, 0x9C}), // DefineBitsLossless, character 7
        swfwriter::tag(24, {}),                                    // Protect
        swfwriter::tag(63, {1, 2, 3, 4, 5}),                       // a code no version defines
        swfwriter::longTag(77, Bytes(300, 0xAB)),
        testmovies::rectangle(1, 0, 0, 10, 10, 0x00FF00),
    });
    // Frame 1 places the bitmap and frame 2 the shape. Placing an undefined character is an error,
    // so a definition the reader skips must still register its id. The shape comes last among the
    // tags, so it is only found if each length before it was followed exactly.
    const auto movie =
        testmovies::read(testmovies::movieOf(tags, {{swfwriter::placeObject(7, 1, movie::Matrix{})},
                                                    {swfwriter::placeObject2(testmovies::place(2, 1))}}));
    ASSERT_EQ(movie->root.frames.size(), 2u);
    EXPECT_EQ(movie->shapes.size(), 1u);
    ASSERT_NE(movie->character(7), nullptr);
    // The bitmap is known to exist but has no drawable content, hence the kind Other.
    EXPECT_EQ(movie->character(7)->kind, movie::CharacterKind::Other);
    EXPECT_EQ(movie->root.frames[1].display.size(), 1u);
}

// The same tag with a long header instead of a short one.
Bytes lengthened(const Bytes& tag) {
    // The argument must have a short header, since only two bytes are taken off. For a shape
    // starting 9C 00 the word is 0x009C, and shifting out the six length bits leaves code 2.
    const auto header = static_cast<std::uint16_t>(tag[0] | (tag[1] << 8));
    return swfwriter::longTag(static_cast<std::uint16_t>(header >> 6), Bytes(tag.begin() + 2, tag.end()));
}

TEST(Reader, ShortAndLongTagHeadersReadAlike) {
    const Bytes shape = testmovies::rectangle(1, 0, 0, 30, 20, 0x123456);
    // Scale, rotation and colour transform fill the optional parts of the placement, so the
    // comparison covers more than a bare id and depth.
    movie::PlaceObject p = testmovies::place(3, 1, swfwriter::transform(2, 1, 30, 10, 20));
    p.colorTransform = swfwriter::alpha(0.5);
    const Bytes place = swfwriter::placeObject2(p);
    const Bytes label = swfwriter::frameLabel("here");
    const auto shortForm = testmovies::read(testmovies::movieOf(shape, {concat({place, label})}));
    const auto longForm = testmovies::read(
        testmovies::movieOf(lengthened(shape), {concat({lengthened(place), lengthened(label)})}));
    ASSERT_EQ(longForm->shapes.size(), 1u);
    EXPECT_EQ(longForm->shapes[0].layers[0].fillPaths[0].contours,
              shortForm->shapes[0].layers[0].fillPaths[0].contours);
    EXPECT_EQ(longForm->root.frames[0].display, shortForm->root.frames[0].display);
    // Labels are found whatever their case: the tag says "here".
    EXPECT_EQ(longForm->root.frameOfLabel("HERE"), 1u);
}

TEST(Reader, StyleIndexBeyondTheStylesMeansNoFill) {
    // One solid style and two fill bits; the only edge is drawn with fill 1 = 3.
    const Bytes shape = swfwriter::tag(2, {1, 0, 0, 1, 0x00, 0xFF, 0, 0, 0, 0x20, 0x14, 0x1E, 0x02, 0x00});
    // The byte 0x20 gives fill indices two bits and line indices none. Two bits can hold 3
    // although the shape has one style, so such an index can occur in a file that is otherwise
    // well formed.
    const auto movie = testmovies::read(testmovies::movieOf(shape, {{}}));
    ASSERT_EQ(movie->shapes.size(), 1u);
    // The index is treated as no fill, not as an error, and as the only edge has no other fill, no
    // path is left.
    EXPECT_TRUE(movie->shapes[0].layers[0].fillPaths.empty());
}

using Contours = std::map<std::size_t, std::vector<movie::PathRun>>;

// `edges` draws into a builder whose first layer is already open with two fill styles. It numbers
// styles from 1, with 0 for none, while the expected contours number them from 0.
struct ShapeCase {
    std::string name;
    std::function<void(movie::ShapeBuilder&)> edges;
    std::vector<Contours> layers; // per layer: fill style (0-based) to its contours
};

// Makes points that lie on the outline only. A curve's control point needs the flag set, so the
// curve row spells out its points.
movie::PathRun run(std::initializer_list<std::pair<int, int>> points) {
    movie::PathRun r;
    for (const auto& [x, y] : points) {
        r.push_back(movie::PathPoint{x, y, false});
    }
    return r;
}

const ShapeCase shapeCases[] = {
    {"ClockwiseRectangleOnFill1",
     [](movie::ShapeBuilder& b) {
         // Fill 1 lies to the right of the drawing direction. With y growing downwards that is the
         // inside of a clockwise outline, so the edges are kept in the order drawn.
         b.setFill1(1);
         b.moveTo(0, 0);
         b.lineBy(2000, 0);
         b.lineBy(0, 1000);
         b.lineBy(-2000, 0);
         b.lineBy(0, -1000);
     },
     {{{0, {run({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}, {0, 0}})}}}}},
    {"AnticlockwiseRectangleOnFill0IsTheSame",
     [](movie::ShapeBuilder& b) {
         // Fill 0 lies to the left, so its edges are reversed. Down, right, up, left becomes
         // right, down, left, up, the same contour as in the row above.
         b.setFill0(1);
         b.moveTo(0, 0);
         b.lineBy(0, 1000);
         b.lineBy(2000, 0);
         b.lineBy(0, -1000);
         b.lineBy(-2000, 0);
     },
     {{{0, {run({{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}, {0, 0}})}}}}},
    {"RingHasTwoContoursInOneFill",
     [](movie::ShapeBuilder& b) {
         b.setFill1(1);
         b.moveTo(0, 0);
         b.lineBy(30, 0);
         b.lineBy(0, 30);
         b.lineBy(-30, 0);
         b.lineBy(0, -30);
         // Without this the hole's edges would border the fill on both sides. The hole is drawn
         // clockwise too, but as fill 0 it is reversed, so its contour runs against the outer one.
         b.setFill1(0);
         b.setFill0(1);
         b.moveTo(10, 10);
         b.lineBy(10, 0);
         b.lineBy(0, 10);
         b.lineBy(-10, 0);
         b.lineBy(0, -10);
     },
     {{{0,
        {run({{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}}),
         run({{10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}})}}}}},
    {"SharedEdgeBordersTwoFills",
     [](movie::ShapeBuilder& b) {
         b.setFill1(1);
         b.moveTo(0, 0);
         b.lineBy(10, 0);
         // For this one edge both sides are filled. Style 1 gets it as drawn, from (10, 0) to (10,
         // 10), and style 2 gets it reversed.
         b.setFill0(2);
         b.lineBy(0, 10);
         b.setFill0(0);
         b.lineBy(-10, 0);
         b.lineBy(0, -10);
         b.setFill1(2);
         // Draws only the other three sides of the second square. The reversed shared edge,
         // recorded earlier, starts the contour at (10, 10) and closes it.
         b.moveTo(10, 0);
         b.lineBy(10, 0);
         b.lineBy(0, 10);
         b.lineBy(-10, 0);
     },
     {{{0, {run({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}})}},
       {1, {run({{10, 10}, {10, 0}, {20, 0}, {20, 10}, {10, 10}})}}}}},
    {"RunsRecordedOutOfOrderLinkIntoOneContour",
     [](movie::ShapeBuilder& b) {
         b.setFill1(1);
         // Each moveTo breaks the run, so the four sides arrive separately. They are joined where
         // one ends and another starts, beginning with the side recorded first.
         b.moveTo(10, 0);
         b.lineBy(0, 10);
         b.moveTo(0, 0);
         b.lineBy(10, 0);
         b.moveTo(0, 10);
         b.lineBy(0, -10);
         b.moveTo(10, 10);
         b.lineBy(-10, 0);
     },
     {{{0, {run({{10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}})}}}}},
    {"CurveKeepsItsControlPoint",
     [](movie::ShapeBuilder& b) {
         b.setFill1(1);
         b.moveTo(0, 0);
         // The end point is relative to the control point, not to the start: the control point is
         // (10, 0) and the end is (10, 10).
         b.curveBy(10, 0, 0, 10);
         b.lineBy(-10, -10);
     },
     {{{0, {movie::PathRun{{0, 0, false}, {10, 0, true}, {10, 10, false}, {0, 0, false}}}}}}},
    {"OpenContourIsKeptAsItIs",
     [](movie::ShapeBuilder& b) {
         // The last point does not meet the first. No closing edge is added, and the contour is
         // not dropped.
         b.setFill1(1);
         b.moveTo(0, 0);
         b.lineBy(10, 0);
         b.lineBy(0, 10);
     },
     {{{0, {run({{0, 0}, {10, 0}, {10, 10}})}}}}},
    {"NewStylesStartALayerPaintedOver",
     [](movie::ShapeBuilder& b) {
         b.setFill1(1);
         b.moveTo(0, 0);
         b.lineBy(10, 0);
         b.lineBy(0, 10);
         b.lineBy(-10, -10);
         // Edges drawn from here on go to a second layer, and style 1 now means that layer's own
         // first style. The earlier contours stay in layer 0.
         b.beginLayer({movie::FillStyle{}}, {});
         b.setFill1(1);
         b.moveTo(5, 0);
         b.lineBy(5, 5);
         b.lineBy(-5, -5);
     },
     {{{0, {run({{0, 0}, {10, 0}, {10, 10}, {0, 0}})}}}, {{0, {run({{5, 0}, {10, 5}, {5, 0}})}}}}},
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

class ShapeEdges : public testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeEdges, BecomeClosedContoursPerFill) {
    movie::ShapeBuilder builder;
    // Two styles, because the rows use the indices 1 and 2.
    builder.beginLayer({movie::FillStyle{}, movie::FillStyle{}}, {});
    GetParam().edges(builder);
    const movie::Shape shape = builder.finish(movie::Rect{});
    // Stops the test on a mismatch, since the loop uses the same index for both lists.
    ASSERT_EQ(shape.layers.size(), GetParam().layers.size());
    for (std::size_t i = 0; i < shape.layers.size(); ++i) {
        Contours got;
        for (const movie::FillPath& fill : shape.layers[i].fillPaths) {
            // Keyed by style, so the order of the fill paths does not matter. A style without
            // edges must have no path at all, or the maps would differ.
            got[fill.style] = fill.contours;
        }
        EXPECT_EQ(got, GetParam().layers[i]) << "layer " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeEdges, testing::ValuesIn(shapeCases),
                         [](const testing::TestParamInfo<ShapeCase>& info) { return info.param.name; });

} // namespace
