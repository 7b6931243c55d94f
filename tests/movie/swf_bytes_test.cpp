// One table of encodings shared by the writer and the reader: each row writes a value, compares the bytes
// with the expected ones (worked out by hand from the file format), and reads those bytes back.

#include "bit_reader.h"
#include "swf_format.h"
#include "swf_writer.h"
#include "test_movies.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

namespace {

using movie::BitReader;
using swfwriter::BitWriter;
using swfwriter::Bytes;
using namespace movie::action;

// "18 FA 07 D0" as hex, or "b:0 0 01100 ..." as bits padded with zeros to a whole byte.
Bytes bytesOf(const std::string& text) {
    Bytes out;
    // Searching backwards from position 0 can only match at the very start, so this tests for the
    // prefix. Text without it is read as hex.
    if (text.rfind("b:", 0) == 0) {
        int used = 0;
        for (char c : text.substr(2)) {
            if (c != '0' && c != '1') {
                continue;
            }
            // Each eighth digit opens a fresh zero byte, so an unfinished last byte is already
            // padded. "b:10001" gives the single byte 0x88.
            if (used % 8 == 0) {
                out.push_back(0);
            }
            if (c == '1') {
                // The first digit lands in the highest bit: digit 0 sets 0x80, digit 4 sets 0x08.
                out.back() = static_cast<std::uint8_t>(out.back() | (0x80 >> (used % 8)));
            }
            ++used;
        }
        return out;
    }
    // Characters that are not hex digits are skipped, and each digit found takes its neighbour
    // with it. Every byte must therefore be written with two digits, as in "00 0C".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::isxdigit(static_cast<unsigned char>(text[i])) != 0) {
            out.push_back(static_cast<std::uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
            ++i;
        }
    }
    return out;
}

// The writer test uses `write` and the reader test uses `read`, both against `expected`. The
// reader never sees the writer's output, so a mistake made alike on both sides cannot cancel out.
struct ByteCase {
    std::string name;
    std::string expected;
    std::function<void(BitWriter&)> write;
    std::function<void(const Bytes&)> read;
};

// Reads the bytes with a bit reader, which must then have used them all.
std::function<void(const Bytes&)> bits(std::function<void(BitReader&)> read) {
    // The returned function outlives the parameter, so it keeps its own copy of `read`.
    return [read](const Bytes& bytes) {
        BitReader r(bytes.data(), bytes.size());
        read(r);
        // Steps over the padding bits of the last byte. A five-bit value followed by three padding
        // bits then counts as fully read.
        r.align();
        EXPECT_TRUE(r.atEnd()) << r.remaining() << " bytes left unread";
    };
}

// Both x edges come before both y edges. Coordinates are in twentieths of a pixel, so 16000 is 800
// pixels.
movie::Rect rect(std::int32_t xMin, std::int32_t xMax, std::int32_t yMin, std::int32_t yMax) {
    return movie::Rect{xMin, xMax, yMin, yMax};
}

// The two scales and the two rotation terms are 16.16 fixed point, where 65536 stands for 1. The
// translation is in twentieths of a pixel.
movie::Matrix matrix(std::int32_t sx, std::int32_t sy, std::int32_t r0, std::int32_t r1, std::int32_t tx,
                     std::int32_t ty) {
    return movie::Matrix{sx, sy, r0, r1, tx, ty};
}

// Both lists hold four terms in the order red, green, blue, alpha. A multiplier of 256 leaves a
// channel as it is, and so does an added 0.
movie::ColorTransform colour(std::initializer_list<std::int32_t> mult,
                             std::initializer_list<std::int32_t> add) {
    movie::ColorTransform c;
    std::copy(mult.begin(), mult.end(), c.mult);
    std::copy(add.begin(), add.end(), c.add);
    return c;
}

// The tag, alone in frame 1 of a movie (after a rectangle shape 1 when it places something), read back.
std::shared_ptr<const movie::Movie> readTag(const Bytes& tag, bool withShape = false) {
    // The reader refuses to place an undefined character, so a placing tag needs the shape, and it
    // has to name character 1.
    return testmovies::read(
        testmovies::movieOf(withShape ? testmovies::rectangle(1, 0, 0, 10, 10, 0xFF0000) : Bytes{}, {tag}));
}

std::vector<movie::Action> actionsOf(const Bytes& doActionTag) {
    const auto movie = readTag(doActionTag);
    // ASSERT_EQ needs a function returning void, so this one only records the failure. The return
    // below then has to cope with an empty list itself, or indexing would run off its end.
    EXPECT_EQ(movie->root.frames[0].actions.size(), 1u);
    return movie->root.frames[0].actions.empty() ? std::vector<movie::Action>{}
                                                 : movie->root.frames[0].actions[0];
}

// Negative fields are two's complement in their own width: -2000 in 12 bits is 4096 - 2000 = 2096,
// or 1000 0011 0000.
const ByteCase cases[] = {
    {"UnsignedField", "b:10001", [](BitWriter& w) { w.ub(17, 5); },
     bits([](BitReader& r) { EXPECT_EQ(r.ub(5), 17u); })},
    {"SignedFieldWithTopBitSet", "b:1000 0011 0000", [](BitWriter& w) { w.sb(-2000, 12); },
     bits([](BitReader& r) { EXPECT_EQ(r.sb(12), -2000); })},
    {"OneBitSignedFieldIsMinusOne", "b:1", [](BitWriter& w) { w.sb(-1, 1); },
     bits([](BitReader& r) { EXPECT_EQ(r.sb(1), -1); })},
    {"ZeroWidthFieldReadsZero", "b:101",
     [](BitWriter& w) {
         // A field of no width adds no bits, so the expected bits hold only the 101 of the next
         // write.
         w.ub(0, 0);
         w.ub(5, 3);
     },
     bits([](BitReader& r) {
         // Reading no bits must also leave the position alone, or the three-bit read below would
         // miss its 5.
         EXPECT_EQ(r.ub(0), 0u);
         EXPECT_EQ(r.sb(0), 0);
         EXPECT_EQ(r.ub(3), 5u);
     })},
    {"FieldsRunAcrossBytes", "b:111111111 1 111101",
     [](BitWriter& w) {
         // The widths 9 + 1 + 6 fill exactly two bytes, with the first field crossing the byte
         // boundary. The last one, -3 in six bits, is 64 - 3 = 61, or 111101.
         w.ub(0x1FF, 9);
         w.ub(1, 1);
         w.sb(-3, 6);
     },
     bits([](BitReader& r) {
         EXPECT_EQ(r.ub(9), 0x1FFu);
         EXPECT_EQ(r.ub(1), 1u);
         EXPECT_EQ(r.sb(6), -3);
     })},
    {"WordAfterBitFieldStartsOnNextByte", "18 34 12",
     [](BitWriter& w) {
         // The five bits 00011 are padded to 0x18 before the word goes out, low byte first.
         // Whole-byte values always start on a byte boundary here, in the writer and the reader
         // alike.
         w.ub(3, 5);
         w.u16(0x1234);
     },
     bits([](BitReader& r) {
         EXPECT_EQ(r.ub(5), 3u);
         EXPECT_EQ(r.u16(), 0x1234);
     })},
    {"LittleEndianDoubleWord", "78 56 34 12", [](BitWriter& w) { w.u32(0x12345678); },
     bits([](BitReader& r) { EXPECT_EQ(r.u32(), 0x12345678u); })},
    {"FrameRateTwelveInEightDotEight", "00 0C", [](BitWriter& w) { w.u16(12 * 256); },
     bits([](BitReader& r) { EXPECT_EQ(r.u16() / 256.0, 12.0); })},
    {"StageRect", "78 00 07 D0 00 00 17 70 00", [](BitWriter& w) { w.rect(rect(0, 16000, 0, 12000)); },
     bits([](BitReader& r) { EXPECT_EQ(r.rect(), rect(0, 16000, 0, 12000)); })},
    {"EmptyRectHasZeroWidthFields", "00", [](BitWriter& w) { w.rect(rect(0, 0, 0, 0)); },
     bits([](BitReader& r) { EXPECT_EQ(r.rect(), rect(0, 0, 0, 0)); })},
    {"RectWithNegativeEdges", "b:00111 1101100 0010100 1011000 0101000",
     [](BitWriter& w) { w.rect(rect(-20, 20, -40, 40)); },
     bits([](BitReader& r) { EXPECT_EQ(r.rect(), rect(-20, 20, -40, 40)); })},
    {"IdentityMatrix", "00", [](BitWriter& w) { w.matrix(movie::Matrix{}); },
     bits([](BitReader& r) { EXPECT_EQ(r.matrix(), movie::Matrix{}); })},
    {"MatrixWithTranslationOnly", "18 FA 07 D0",
     [](BitWriter& w) { w.matrix(swfwriter::translate(100, 50)); },
     bits([](BitReader& r) { EXPECT_EQ(r.matrix(), matrix(65536, 65536, 0, 0, 2000, 1000)); })},
    {"MatrixScaleFixedPointNeedsEighteenBitsForOne",
     "b:1 10011 0100000000000000000 0001000000000000000 0 00000",
     [](BitWriter& w) { w.matrix(matrix(131072, 32768, 0, 0, 0, 0)); }, bits([](BitReader& r) {
         // 2.0 is 131072, which is 2 to the 17th and needs 19 bits with its sign. Both scales
         // share that width (10011), although 0.5 would fit in fewer.
         const movie::Matrix m = r.matrix();
         EXPECT_EQ(m.scaleX / 65536.0, 2.0);
         EXPECT_EQ(m.scaleY / 65536.0, 0.5);
     })},
    {"MatrixQuarterTurn", "b:1 00000 1 10010 010000000000000000 110000000000000000 00000",
     [](BitWriter& w) { w.matrix(matrix(0, 0, 65536, -65536, 0, 0)); },
     bits([](BitReader& r) { EXPECT_EQ(r.matrix(), matrix(0, 0, 65536, -65536, 0, 0)); })},
    {"ColourTransformAddTermsOnly", "b:1 0 0101 01010 10110 00000",
     [](BitWriter& w) {
         // Multipliers of 256 change nothing, so the writer clears their flag and leaves them out.
         // The add terms take five bits each, with -10 as 32 - 10 = 22, or 10110, and no alpha
         // term is written.
         w.colorTransform(colour({256, 256, 256, 256}, {10, -10, 0, 0}), false);
     },
     bits([](BitReader& r) {
         // The multipliers and the alpha terms are absent from the bits, so the reader must fill
         // in 256 and 0 for them.
         EXPECT_EQ(r.colorTransform(false), colour({256, 256, 256, 256}, {10, -10, 0, 0}));
     })},
    {"ColourTransformWithAlpha",
     "b:1 1 1010 0010000000 0100000000 0100000000 0011001101 0000010100 0000000000 1111101100 0000000000",
     [](BitWriter& w) { w.colorTransform(swfwriter::tint(0.5, 1, 1, 0.8, 20, 0, -20, 0), true); },
     bits([](BitReader& r) {
         // 0.8 * 256 is 204.8, which is stored as 205. The width is ten bits because 256 needs
         // nine and a sign bit.
         EXPECT_EQ(r.colorTransform(true), colour({128, 256, 256, 205}, {20, 0, -20, 0}));
     })},
    {"String", "6C 6F 6F 70 00", [](BitWriter& w) { w.string("loop"); },
     bits([](BitReader& r) { EXPECT_EQ(r.string(), "loop"); })},
    {"Rgb", "0B 0E 1A", [](BitWriter& w) { w.rgb(swfwriter::rgb(0x0B0E1A)); }, bits([](BitReader& r) {
         // The file holds three bytes only; the reader supplies the opaque alpha of 255.
         EXPECT_EQ(r.rgb(), (movie::Rgba{0x0B, 0x0E, 0x1A, 255}));
     })},
    {"ShowFrameTag", "40 00", [](BitWriter& w) { w.bytes(swfwriter::showFrame()); },
     bits([](BitReader& r) { EXPECT_EQ(r.u16(), 1 << 6); })},
    {"EndTag", "00 00", [](BitWriter& w) { w.bytes(swfwriter::end()); },
     bits([](BitReader& r) { EXPECT_EQ(r.u16(), 0); })},
    {"SetBackgroundColorTag", "43 02 0B 0E 1A",
     [](BitWriter& w) { w.bytes(swfwriter::setBackgroundColor(swfwriter::rgb(0x0B0E1A))); },
     bits([](BitReader& r) {
         // A tag header is one word with the code above the low six bits, which hold the length: 9
         // * 64 + 3 = 579 = 0x0243, stored as 43 02.
         EXPECT_EQ(r.u16(), (9 << 6) | 3);
         EXPECT_EQ(r.rgb(), (movie::Rgba{0x0B, 0x0E, 0x1A, 255}));
     })},
    {"LongTagHeader", "7F 00 00 00 00 00", [](BitWriter& w) { w.bytes(swfwriter::longTag(1, {})); },
     bits([](BitReader& r) {
         // A length field of 0x3F says that the real length follows as a 32-bit value, here 0 for
         // the empty body.
         EXPECT_EQ(r.u16(), (1 << 6) | 0x3F);
         EXPECT_EQ(r.u32(), 0u);
     })},
    {"Header", "46 57 53 04 17 00 00 00 78 00 07 D0 00 00 17 70 00 00 0C C0 01 00 00",
     [](BitWriter& w) {
         w.bytes(swfwriter::movieFile(4, testmovies::stage, 12 * 256, 448, swfwriter::end()));
     },
     [](const Bytes& file) {
         const auto movie = testmovies::read(file);
         EXPECT_EQ(movie->version, 4);
         // The length counts the whole file: 8 bytes up to and including the length itself, 9 for
         // the stage rectangle, 2 each for rate and frame count, and 2 for the End tag.
         EXPECT_EQ(movie->declaredLength, 23u);
         EXPECT_EQ(movie->frameSize, testmovies::stage);
         EXPECT_EQ(movie->framesPerSecond(), 12.0);
         // The only tag is End, so this number is the header's claim and not a count of frames
         // found.
         EXPECT_EQ(movie->declaredFrames, 448);
     }},
    {"DefineShapeRectangle",
     "9C 00 01 00 60 00 3E 80 00 1F 40 01 00 FF 00 00 00 10 14 1E 87 D0 E5 7D 1D 10 61 CB 06 00",
     [](BitWriter& w) { w.bytes(testmovies::rectangle(1, 0, 0, 100, 50, 0xFF0000)); },
     [](const Bytes& tag) {
         const auto movie = readTag(tag);
         ASSERT_EQ(movie->shapes.size(), 1u);
         const movie::Shape& shape = movie->shapes[0];
         EXPECT_EQ(shape.bounds, rect(0, 2000, 0, 1000));
         ASSERT_EQ(shape.layers.size(), 1u);
         const movie::ShapeLayer& layer = shape.layers[0];
         ASSERT_EQ(layer.fills.size(), 1u);
         EXPECT_EQ(layer.fills[0].colour, (movie::Rgba{255, 0, 0, 255}));
         ASSERT_EQ(layer.fillPaths.size(), 1u);
         // The contour is closed by repeating its first point. Points are absolute, while the file
         // stores each edge as a distance from the last point.
         const std::vector<movie::PathRun> contour{{{0, 0}, {2000, 0}, {2000, 1000}, {0, 1000}, {0, 0}}};
         EXPECT_EQ(layer.fillPaths[0].contours, contour);
     }},
    {"PlaceObject2WithTranslation", "89 06 06 01 00 01 00 18 FA 07 D0",
     [](BitWriter& w) {
         w.bytes(swfwriter::placeObject2(testmovies::place(1, 1, swfwriter::translate(100, 50))));
     },
     [](const Bytes& tag) {
         const auto movie = readTag(tag, true);
         ASSERT_EQ(movie->root.frames[0].display.size(), 1u);
         // The whole struct is compared, so optional parts missing from the tag must come back
         // unset too. std::get throws if the entry is not a placement.
         EXPECT_EQ(std::get<movie::PlaceObject>(movie->root.frames[0].display[0]),
                   testmovies::place(1, 1, matrix(65536, 65536, 0, 0, 2000, 1000)));
     }},
    {"GoToLabelAndPlay", "0A 03 8C 05 00 6C 6F 6F 70 00 06 00",
     [](BitWriter& w) { w.bytes(testmovies::actions(swfwriter::ActionWriter().goToLabel("loop").op(Play))); },
     [](const Bytes& tag) {
         const auto list = actionsOf(tag);
         // The zero byte that ends the list is not an action, so two remain.
         ASSERT_EQ(list.size(), 2u);
         EXPECT_EQ(list[0].code, GoToLabel);
         EXPECT_EQ(list[0].text, "loop");
         EXPECT_EQ(list[1].code, Play);
     }},
    {"GotoFrameIsZeroBased", "07 03 81 02 00 8D 00 06 00",
     [](BitWriter& w) { w.bytes(testmovies::actions(swfwriter::ActionWriter().gotoFrame(141).op(Play))); },
     [](const Bytes& tag) {
         const auto list = actionsOf(tag);
         ASSERT_EQ(list.size(), 2u);
         EXPECT_EQ(list[0].code, GotoFrame);
         // The number is kept as the file has it, counted from 0: 141 means the 142nd frame.
         // Labels, by contrast, resolve to frames counted from 1.
         EXPECT_EQ(list[0].number, 141);
     }},
    {"FrameLabelTag", "C5 0A 6C 6F 6F 70 00", [](BitWriter& w) { w.bytes(swfwriter::frameLabel("loop")); },
     [](const Bytes& tag) {
         const auto movie = readTag(tag);
         EXPECT_EQ(movie->root.frameOfLabel("loop"), 1u);
     }},
    {"PushLabelAndGoTherePlaying", "96 06 00 00 6C 6F 6F 70 00 9F 01 00 01 00",
     [](BitWriter& w) { w.bytes(swfwriter::ActionWriter().push("loop").gotoFrame2(true).finish()); },
     [](const Bytes& list) {
         // This row's bytes are a bare action list, so it is wrapped in a DoAction tag before a
         // movie can be read from it.
         const auto read = actionsOf(swfwriter::doAction(list));
         ASSERT_EQ(read.size(), 2u);
         EXPECT_EQ(read[0].code, Push);
         ASSERT_EQ(read[0].values.size(), 1u);
         EXPECT_EQ(read[0].values[0].text, "loop");
         EXPECT_EQ(read[1].code, GotoFrame2);
         EXPECT_EQ(read[1].flags, 1);
     }},
    {"CallCarriesAZeroLength", "9E 00 00 00",
     [](BitWriter& w) { w.bytes(swfwriter::ActionWriter().call().finish()); },
     [](const Bytes& list) {
         const auto read = actionsOf(swfwriter::doAction(list));
         // Codes from 0x80 up are followed by a 16-bit length even when they carry nothing.
         // Without those two zero bytes the end marker would be taken for part of a length.
         ASSERT_EQ(read.size(), 1u);
         EXPECT_EQ(read[0].code, Call);
     }},
    {"BranchForwardCountsFromTheNextAction", "9D 02 00 01 00 06 07 00",
     [](BitWriter& w) {
         swfwriter::ActionWriter a;
         // A mark can be used before it is placed, so its distance is known only once the list
         // goes on.
         const int skip = a.newMark();
         a.branchIf(skip).op(Play).mark(skip).op(Stop);
         w.bytes(a.finish());
     },
     [](const Bytes& list) {
         const auto read = actionsOf(swfwriter::doAction(list));
         ASSERT_EQ(read.size(), 3u);
         // The file says "1 byte past the end of the branch", which skips the one-byte Play. The
         // reader turns that into an index in the list, and 2 is Stop.
         EXPECT_EQ(read[0].branch, 2u);
     }},
    {"BranchBackward", "06 99 02 00 FA FF 00",
     [](BitWriter& w) {
         swfwriter::ActionWriter a;
         const int top = a.newMark();
         // The jump ends at byte 6 and its target is byte 0, so the stored distance is -6, or FA
         // FF.
         a.mark(top).op(Play).jump(top);
         w.bytes(a.finish());
     },
     [](const Bytes& list) {
         const auto read = actionsOf(swfwriter::doAction(list));
         ASSERT_EQ(read.size(), 2u);
         EXPECT_EQ(read[1].branch, 0u);
     }},
};

// GoogleTest finds this by argument type, so it must stay in the namespace of ByteCase. Failures
// then show the row's name instead of its raw memory.
void PrintTo(const ByteCase& c, std::ostream* os) {
    *os << c.name;
}

class ByteTable : public testing::TestWithParam<ByteCase> {};

TEST_P(ByteTable, WriterProducesTheBytes) {
    BitWriter w;
    GetParam().write(w);
    EXPECT_EQ(w.take(), bytesOf(GetParam().expected));
}

TEST_P(ByteTable, ReaderReadsTheValueBack) {
    GetParam().read(bytesOf(GetParam().expected));
}

// GoogleTest builds test names from these, so each row's name must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Encodings, ByteTable, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<ByteCase>& info) { return info.param.name; });

TEST(TagHeader, BodiesOfSixtyThreeBytesAndBitmapTagsTakeTheLongForm) {
    // 62 is the longest body a two-byte header can state, because 63 in the six length bits
    // announces the long form. That header takes 2 + 4 = 6 bytes.
    EXPECT_EQ(swfwriter::tag(12, Bytes(62, 0)).size(), 2u + 62u);
    EXPECT_EQ(swfwriter::tag(12, Bytes(63, 0)).size(), 6u + 63u);
    // Code 36 gets the long header whatever its size, even for four bytes.
    EXPECT_EQ(swfwriter::tag(36, Bytes(4, 0)).size(), 6u + 4u);
}

TEST(BitReader, ReadingPastTheEndNamesTheOffset) {
    const Bytes bytes{0xFF, 0xFF};
    // The third argument is where the data starts in the file, so errors carry file offsets and
    // not buffer offsets.
    BitReader r(bytes.data(), bytes.size(), 100, "the tag");
    // Leaves four of the sixteen bits, one too few for the next read.
    r.ub(12);
    try {
        r.ub(5);
        FAIL() << "read past the end";
    } catch (const movie::FormatError& e) {
        // The offset is the end of the data, 100 + 2, and not byte 101, where the failed read
        // began.
        EXPECT_EQ(e.offset(), 102u);
        EXPECT_NE(e.description().find("the tag"), std::string::npos);
    }
}

} // namespace
