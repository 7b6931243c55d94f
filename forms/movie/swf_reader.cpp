/*
 * Parses the bytes of a movie file into a Movie, or reports the position and tag where parsing
 * failed. readMovie checks the header, then hands the declared part of the file to a Reader, whose
 * readTags splits it into tags and gathers them into frames. Sprites run through the same loop
 * with their own timeline but share the movie's dictionary, so a character has to be defined
 * before it is placed. Failures travel as FormatError, pick up the name of the innermost tag on
 * the way out and become a ReadError in readMovie.
 */
#include "swf_reader.h"

#include "bit_reader.h"
#include "shape_geometry.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace movie {

std::string tagName(std::uint16_t code) {
    // The position in the array is the tag code, so gaps need a nullptr to keep later names in
    // place. Codes without a name come out as a number, such as "tag 27".
    static const char* const names[] = {
        "End",                 // 0
        "ShowFrame",           // 1
        "DefineShape",         // 2
        "FreeCharacter",       // 3
        "PlaceObject",         // 4
        "RemoveObject",        // 5
        "DefineBits",          // 6
        "DefineButton",        // 7
        "JPEGTables",          // 8
        "SetBackgroundColor",  // 9
        "DefineFont",          // 10
        "DefineText",          // 11
        "DoAction",            // 12
        "DefineFontInfo",      // 13
        "DefineSound",         // 14
        "StartSound",          // 15
        "StopSound",           // 16
        "DefineButtonSound",   // 17
        "SoundStreamHead",     // 18
        "SoundStreamBlock",    // 19
        "DefineBitsLossless",  // 20
        "DefineBitsJPEG2",     // 21
        "DefineShape2",        // 22
        "DefineButtonCxform",  // 23
        "Protect",             // 24
        "PathsArePostScript",  // 25
        "PlaceObject2",        // 26
        nullptr,               // 27
        "RemoveObject2",       // 28
        "SyncFrame",           // 29
        nullptr,               // 30
        "FreeAll",             // 31
        "DefineShape3",        // 32
        "DefineText2",         // 33
        "DefineButton2",       // 34
        "DefineBitsJPEG3",     // 35
        "DefineBitsLossless2", // 36
        "DefineEditText",      // 37
        "DefineVideo",         // 38
        "DefineSprite",        // 39
        "NameCharacter",       // 40
        "SerialNumber",        // 41
        "GeneratorText",       // 42
        "FrameLabel",          // 43
        nullptr,               // 44
        "SoundStreamHead2",    // 45
        "DefineMorphShape",    // 46
        nullptr,               // 47
        "DefineFont2",         // 48
    };
    if (code < std::size(names) && names[code] != nullptr) {
        return names[code];
    }
    return "tag " + std::to_string(code);
}

std::string ReadError::message() const {
    // Gives, for example, "byte 120 in DefineShape (tag at byte 100): ..." for a failure in a tag.
    // The tag "header" is the label readMovie sets, and an empty tag leaves just the byte.
    std::string text = "byte " + std::to_string(offset);
    if (tag == "header") {
        text += " in the header";
    } else if (!tag.empty()) {
        text += " in " + tag + " (tag at byte " + std::to_string(tagOffset) + ")";
    }
    return text + ": " + description;
}

namespace {

// Decides which tags claim an id in the dictionary. Those that readTag has no case for are still
// registered through this list, so that placing them is not taken for an undefined character.
bool definesCharacter(std::uint16_t code) {
    switch (code) {
    case tag::DefineShape:
    case tag::DefineBits:
    case tag::DefineButton:
    case tag::DefineFont:
    case tag::DefineText:
    case tag::DefineSound:
    case tag::DefineBitsLossless:
    case tag::DefineBitsJPEG2:
    case tag::DefineShape2:
    case tag::DefineShape3:
    case tag::DefineText2:
    case tag::DefineButton2:
    case tag::DefineBitsJPEG3:
    case tag::DefineBitsLossless2:
    case tag::DefineEditText:
    case tag::DefineSprite:
    case tag::DefineMorphShape:
    case tag::DefineFont2:
        return true;
    default:
        return false;
    }
}

// Definitions fill the one dictionary of the file; a sprite's own tag list holds none.
bool isDefinition(std::uint16_t code) {
    // JPEGTables claims no id, but is refused inside a sprite like the definitions.
    return definesCharacter(code) || code == tag::JPEGTables;
}

std::string hex(unsigned value) {
    // Callers pass a byte, which needs four characters and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Holds what has to outlast a single tag while one movie is read. Sprites are read by the same
// object as the main timeline, so its totals and the dictionary cover the whole file.
class Reader {
public:
    explicit Reader(Movie& movie) : movie_(movie) {}

    void readTags(BitReader& r, Timeline& timeline, Sprite* sprite);

private:
    void readTag(std::uint16_t code, BitReader& body, Timeline& timeline, Frame& frame, Sprite* sprite);
    void define(std::uint16_t id, Character character, const BitReader& body, std::size_t idOffset);
    void checkPlaced(std::uint16_t id, const BitReader& body, std::size_t idOffset, Sprite* sprite);
    Shape readShape(BitReader& r, int shapeVersion);
    void readStyles(BitReader& r, int shapeVersion, std::vector<FillStyle>& fills,
                    std::vector<LineStyle>& lines);
    FillStyle readFillStyle(BitReader& r, int shapeVersion);
    PlaceObject readPlaceObject(BitReader& r, Sprite* sprite);
    PlaceObject readPlaceObject2(BitReader& r, Sprite* sprite);
    ActionList readActions(BitReader& r);
    Value readPushValue(BitReader& r);

    Movie& movie_;
    // Points of all shapes read so far, held against one limit for the movie.
    std::size_t points_ = 0;
    bool backgroundSet_ = false;
};

void Reader::readTags(BitReader& r, Timeline& timeline, Sprite* sprite) {
    // The frame being built. Display and action tags add to it until ShowFrame moves it into the
    // timeline.
    Frame frame;
    // Running out of bytes ends the list just as an End tag does.
    while (!r.atEnd()) {
        const std::size_t tagOffset = r.offset();
        std::uint16_t code = 0;
        std::size_t length = 0;
        try {
            const std::uint16_t header = r.u16();
            // The upper ten bits are the code and the lower six the length. A length of 63 means
            // that the real one follows in 32 bits: 0x0040 is ShowFrame with no body, 0x09FF is
            // DefineSprite with a long length.
            code = static_cast<std::uint16_t>(header >> 6);
            length = header & 0x3F;
            if (length == 0x3F) {
                length = r.u32();
            }
        } catch (FormatError& e) {
            // The code may not be known yet at this point, so the failure gets a general label
            // instead of a tag name.
            e.setTag("a tag header", tagOffset);
            throw;
        }
        try {
            if (length > r.remaining()) {
                // Checked before the body is split off so that the message can name the container
                // that is too short and point at the tag itself.
                r.failAt(tagOffset, "the tag's length of " + std::to_string(length) +
                                        " bytes runs past the end of " +
                                        (sprite != nullptr ? "its sprite" : "the file") + " (" +
                                        std::to_string(r.remaining()) + " bytes left)");
            }
            // The body gets its own reader, so a tag cannot read into the next one, and bytes it
            // leaves unread are skipped.
            BitReader body = r.sub(length, "the tag");
            if (code == tag::End) {
                break;
            }
            if (code == tag::ShowFrame) {
                // The test comes before the push, so exactly limits::frames frames are still
                // accepted.
                if (timeline.frames.size() >= limits::frames) {
                    r.failAt(tagOffset,
                             "the timeline has more than " + std::to_string(limits::frames) + " frames");
                }
                timeline.frames.push_back(std::move(frame));
                // The frame was moved from; the next one has to start empty.
                frame = Frame{};
                continue;
            }
            // Since DefineSprite counts as a definition, this also keeps readTags from recursing
            // more than one level.
            if (sprite != nullptr && isDefinition(code)) {
                r.failAt(tagOffset, "a sprite's tags cannot define characters");
            }
            readTag(code, body, timeline, frame, sprite);
        } catch (FormatError& e) {
            // A failure within a sprite was already labelled by the inner readTags. Keeping that
            // label names the tag at fault rather than the DefineSprite around it.
            if (e.tag().empty()) {
                e.setTag(tagName(code), tagOffset);
            }
            throw;
        }
    }
    // Keeps the promise that a timeline has at least one frame: without any ShowFrame, everything
    // read forms a single frame. When there are frames, content after the last ShowFrame is
    // dropped.
    if (timeline.frames.empty()) {
        timeline.frames.push_back(std::move(frame));
    }
}

void Reader::define(std::uint16_t id, Character character, const BitReader& body, std::size_t idOffset) {
    // An id keeps its first meaning; a second definition fails at the byte of the id instead of
    // replacing a character that earlier tags may have placed.
    if (movie_.dictionary.count(id) != 0) {
        body.failAt(idOffset, "character " + std::to_string(id) + " is defined twice");
    }
    movie_.dictionary.emplace(id, character);
}

void Reader::checkPlaced(std::uint16_t id, const BitReader& body, std::size_t idOffset, Sprite* sprite) {
    const Character* character = movie_.character(id);
    if (character == nullptr) {
        // The code below dereferences the character, so it relies on failAt throwing.
        body.failAt(idOffset, "character " + std::to_string(id) + " is not defined");
    }
    if (sprite != nullptr && character->kind == CharacterKind::Sprite) {
        // A sprite is one level deeper than the deepest sprite it places: placing one with nesting
        // 2 makes it 3. The placed sprite is complete by now, so its value is final. Placements on
        // the main timeline are not counted.
        const unsigned nesting = movie_.sprites[character->index].nesting + 1;
        if (nesting > limits::spriteNesting) {
            body.failAt(idOffset,
                        "sprites are nested more than " + std::to_string(limits::spriteNesting) + " deep");
        }
        sprite->nesting = std::max(sprite->nesting, nesting);
    }
}

void Reader::readTag(std::uint16_t code, BitReader& body, Timeline& timeline, Frame& frame, Sprite* sprite) {
    switch (code) {
    case tag::DefineShape:
    case tag::DefineShape2:
    case tag::DefineShape3: {
        const std::size_t idOffset = body.offset();
        const std::uint16_t id = body.u16();
        // The shape version decides whether colours carry alpha (3) and whether style counts can
        // exceed 255 (2 and 3).
        const int version = code == tag::DefineShape ? 1 : code == tag::DefineShape2 ? 2 : 3;
        Shape shape = readShape(body, version);
        // The index is the size before the push, so the character has to be defined before its
        // shape is appended. Sprites below follow the same order.
        define(id, Character{CharacterKind::Shape, movie_.shapes.size(), code}, body, idOffset);
        movie_.shapes.push_back(std::move(shape));
        return;
    }
    case tag::DefineSprite: {
        const std::size_t idOffset = body.offset();
        const std::uint16_t id = body.u16();
        Sprite read;
        read.declaredFrames = body.u16();
        // Tested here as well as in define, so that a repeated id is reported before any of the
        // sprite's tags are read.
        if (movie_.dictionary.count(id) != 0) {
            body.failAt(idOffset, "character " + std::to_string(id) + " is defined twice");
        }
        // The sprite enters the dictionary after its tags are read, so one that places itself
        // fails as undefined. This rules out cycles.
        readTags(body, read.timeline, &read);
        define(id, Character{CharacterKind::Sprite, movie_.sprites.size(), code}, body, idOffset);
        movie_.sprites.push_back(std::move(read));
        return;
    }
    case tag::PlaceObject:
        frame.display.emplace_back(readPlaceObject(body, sprite));
        return;
    case tag::PlaceObject2:
        frame.display.emplace_back(readPlaceObject2(body, sprite));
        return;
    case tag::RemoveObject: {
        // The character id comes first and is dropped; removal goes by depth alone.
        body.u16();
        frame.display.emplace_back(RemoveObject{body.u16()});
        return;
    }
    case tag::RemoveObject2:
        frame.display.emplace_back(RemoveObject{body.u16()});
        return;
    case tag::DoAction:
        frame.actions.push_back(readActions(body));
        return;
    case tag::FrameLabel:
        // The label belongs to the frame under construction: with two frames finished it gets
        // number 3.
        timeline.labels.push_back(FrameLabel{body.string(), timeline.frames.size() + 1});
        return;
    case tag::SetBackgroundColor:
        // The first background on the main timeline wins; later ones and those in sprites are
        // ignored.
        if (sprite == nullptr && !backgroundSet_) {
            movie_.background = body.rgb();
            backgroundSet_ = true;
        }
        return;
    default:
        // Just the id is read from these; the rest of the body is skipped, as are tags that define
        // nothing.
        if (definesCharacter(code)) {
            const std::size_t idOffset = body.offset();
            define(body.u16(), Character{CharacterKind::Other, 0, code}, body, idOffset);
        }
        return;
    }
}

FillStyle Reader::readFillStyle(BitReader& r, int shapeVersion) {
    FillStyle fill;
    const std::size_t typeOffset = r.offset();
    const std::uint8_t type = r.u8();
    // Colours have an alpha byte from shape version 3 on; before that they are three bytes.
    auto colour = [&] { return shapeVersion >= 3 ? r.rgba() : r.rgb(); };
    switch (type) {
    case 0x00:
        fill.kind = FillStyle::Kind::Solid;
        fill.colour = colour();
        break;
    case 0x10:
    case 0x12:
    case 0x13: {
        fill.kind = type == 0x10 ? FillStyle::Kind::LinearGradient : FillStyle::Kind::RadialGradient;
        fill.matrix = r.matrix();
        // The low four bits hold the number of stops, so there are at most 15.
        const unsigned count = r.u8() & 0x0F;
        for (unsigned i = 0; i < count; ++i) {
            GradientStop stop;
            stop.ratio = r.u8();
            stop.colour = colour();
            fill.stops.push_back(stop);
        }
        if (type == 0x13) {
            // The value still has to be consumed, or the next style would start two bytes early.
            r.s16(); // focal point: drawn as a plain radial gradient
        }
        break;
    }
    case 0x40:
    case 0x41:
    case 0x42:
    case 0x43:
        fill.kind = FillStyle::Kind::Bitmap;
        fill.bitmap = r.u16();
        fill.matrix = r.matrix();
        break;
    default:
        r.failAt(typeOffset, "unknown fill style type " + hex(type));
    }
    return fill;
}

void Reader::readStyles(BitReader& r, int shapeVersion, std::vector<FillStyle>& fills,
                        std::vector<LineStyle>& lines) {
    const std::size_t colourBytes = shapeVersion >= 3 ? 4 : 3;
    auto readCount = [&](const char* what, std::size_t minimumBytes) {
        const std::size_t countOffset = r.offset();
        std::size_t count = r.u8();
        // In version 1 the byte 0xFF simply means 255 styles. From version 2 on it announces a
        // 16-bit count.
        if (count == 0xFF && shapeVersion >= 2) {
            count = r.u16();
        }
        // The count is held against the bytes left before anything is reserved, so a few bytes
        // cannot ask for a huge allocation.
        if (count * minimumBytes > r.remaining()) {
            r.failAt(countOffset, std::to_string(count) + " " + what + " cannot fit in the " +
                                      std::to_string(r.remaining()) + " bytes left in the tag");
        }
        return count;
    };
    const std::size_t fillCount = readCount("fill styles", 1 + colourBytes);
    // readShape passes in vectors it has moved from, so they are emptied before use.
    fills.clear();
    fills.reserve(fillCount);
    for (std::size_t i = 0; i < fillCount; ++i) {
        fills.push_back(readFillStyle(r, shapeVersion));
    }
    const std::size_t lineCount = readCount("line styles", 2 + colourBytes);
    lines.clear();
    lines.reserve(lineCount);
    for (std::size_t i = 0; i < lineCount; ++i) {
        LineStyle line;
        line.width = r.u16();
        line.colour = shapeVersion >= 3 ? r.rgba() : r.rgb();
        lines.push_back(line);
    }
}

// Decodes the bit-packed shape records and feeds them to a ShapeBuilder, which tracks the pen and
// the runs. The records run until one whose type bit and five flags are all zero.
Shape Reader::readShape(BitReader& r, int shapeVersion) {
    const Rect bounds = r.rect();
    ShapeBuilder builder;
    std::vector<FillStyle> fills;
    std::vector<LineStyle> lines;
    readStyles(r, shapeVersion, fills, lines);
    // The counts are taken before the vectors move into the builder, because the index checks
    // below still need them.
    std::size_t fillCount = fills.size();
    std::size_t lineCount = lines.size();
    builder.beginLayer(std::move(fills), std::move(lines));
    // The widths in bits of the fill and line indices in the records that follow, until new styles
    // bring new widths.
    unsigned fillBits = r.ub(4);
    unsigned lineBits = r.ub(4);
    const std::size_t pointsBefore = points_;

    for (;;) {
        const std::size_t recordOffset = r.offset();
        // A leading 0 marks a style change or the end, a leading 1 an edge.
        if (r.ub(1) == 0) {
            const unsigned flags = r.ub(5);
            if (flags == 0) {
                break;
            }
            std::int32_t moveX = 0;
            std::int32_t moveY = 0;
            if ((flags & 0x01) != 0) {
                const unsigned bits = r.ub(5);
                // The position is absolute within the shape, not relative to the pen.
                moveX = r.sb(bits);
                moveY = r.sb(bits);
            }
            // The indices precede any new style arrays in the record, so they are read here with
            // the old widths but applied after beginLayer. That call resets the styles to none,
            // and the indices are checked against the new counts.
            const std::size_t fill0 = (flags & 0x02) != 0 ? r.ub(fillBits) : 0;
            const std::size_t fill1 = (flags & 0x04) != 0 ? r.ub(fillBits) : 0;
            const std::size_t line = (flags & 0x08) != 0 ? r.ub(lineBits) : 0;
            if ((flags & 0x10) != 0) {
                // Style arrays start on a byte boundary, while the fields before them end at any
                // bit.
                r.align();
                readStyles(r, shapeVersion, fills, lines);
                fillCount = fills.size();
                lineCount = lines.size();
                builder.beginLayer(std::move(fills), std::move(lines));
                fillBits = r.ub(4);
                lineBits = r.ub(4);
            }
            if ((flags & 0x01) != 0) {
                builder.moveTo(moveX, moveY);
            }
            // An index beyond the style array means no style.
            if ((flags & 0x02) != 0) {
                builder.setFill0(fill0 <= fillCount ? fill0 : 0);
            }
            if ((flags & 0x04) != 0) {
                builder.setFill1(fill1 <= fillCount ? fill1 : 0);
            }
            if ((flags & 0x08) != 0) {
                builder.setLine(line <= lineCount ? line : 0);
            }
            continue;
        }
        const bool straight = r.ub(1) != 0;
        // The stored width is two less than the real one, giving 2 to 17 bits.
        const unsigned bits = r.ub(4) + 2;
        if (straight) {
            std::int32_t dx = 0;
            std::int32_t dy = 0;
            // A first bit of 1 means both deltas are stored. Otherwise a second bit picks a
            // vertical (1) or horizontal (0) line with a single delta.
            if (r.ub(1) != 0) {
                dx = r.sb(bits);
                dy = r.sb(bits);
            } else if (r.ub(1) != 0) {
                dy = r.sb(bits);
            } else {
                dx = r.sb(bits);
            }
            builder.lineBy(dx, dy);
        } else {
            const std::int32_t controlDx = r.sb(bits);
            const std::int32_t controlDy = r.sb(bits);
            // The anchor is relative to the control point, not to the pen; curveBy adds the two
            // up.
            const std::int32_t anchorDx = r.sb(bits);
            const std::int32_t anchorDy = r.sb(bits);
            builder.curveBy(controlDx, controlDy, anchorDx, anchorDy);
        }
        // builder.points() is already a running total for this shape, so it is added to the count
        // from before the shape. Testing after every edge keeps the overshoot small: one curve
        // adds at most nine points, three for each of three runs.
        points_ = pointsBefore + builder.points();
        if (points_ > limits::pathPoints) {
            r.failAt(recordOffset,
                     "the movie's shapes hold more than " + std::to_string(limits::pathPoints) + " points");
        }
    }
    return builder.finish(bounds);
}

PlaceObject Reader::readPlaceObject(BitReader& r, Sprite* sprite) {
    PlaceObject place;
    const std::size_t idOffset = r.offset();
    place.character = r.u16();
    checkPlaced(*place.character, r, idOffset, sprite);
    place.depth = r.u16();
    place.matrix = r.matrix();
    // The colour transform has no flag in this tag; leftover bytes are the sign that it is there.
    if (!r.atEnd()) {
        place.colorTransform = r.colorTransform(false);
    }
    return place;
}

// The flags say which fields follow, and those come in a fixed order, so the reads below cannot be
// rearranged. Flags 0x06 place a character with a matrix, 0x05 give the object at the depth a new
// matrix, and 0x03 replace its character.
PlaceObject Reader::readPlaceObject2(BitReader& r, Sprite* sprite) {
    PlaceObject place;
    const std::size_t flagsOffset = r.offset();
    const std::uint8_t flags = r.u8();
    place.depth = r.u16();
    place.move = (flags & 0x01) != 0;
    if ((flags & 0x80) != 0) {
        r.failAt(flagsOffset, "clip actions need version 5 or later");
    }
    // Without either flag there is no character to show and no existing object to change.
    if (!place.move && (flags & 0x02) == 0) {
        r.failAt(flagsOffset, "the tag neither places a character nor moves one");
    }
    if ((flags & 0x02) != 0) {
        const std::size_t idOffset = r.offset();
        place.character = r.u16();
        checkPlaced(*place.character, r, idOffset, sprite);
    }
    if ((flags & 0x04) != 0) {
        place.matrix = r.matrix();
    }
    if ((flags & 0x08) != 0) {
        place.colorTransform = r.colorTransform(true);
    }
    if ((flags & 0x10) != 0) {
        place.ratio = r.u16();
    }
    if ((flags & 0x20) != 0) {
        place.name = r.string();
    }
    if ((flags & 0x40) != 0) {
        place.clipDepth = r.u16();
    }
    return place;
}

// Reads a type byte and its operand. Types without a counterpart in Value (null, undefined,
// registers, pool entries) become an empty string, so each still pushes one value, and their
// operands are consumed to keep the following values aligned.
Value Reader::readPushValue(BitReader& r) {
    const std::size_t typeOffset = r.offset();
    const std::uint8_t type = r.u8();
    Value value;
    switch (type) {
    case 0:
        value.text = r.string();
        break;
    case 1:
        value.kind = Value::Kind::Number;
        value.number = r.f32();
        break;
    case 2: // null
    case 3: // undefined
        break;
    case 4: // register
        r.u8();
        break;
    case 5:
        value.kind = Value::Kind::Number;
        value.number = r.u8() != 0 ? 1 : 0;
        break;
    case 6: {
        // The two 32-bit halves come with the high one first: 0x3FF00000 followed by 0 is 1.0.
        // They are read in separate statements to fix their order.
        const std::uint64_t high = r.u32();
        const std::uint64_t low = r.u32();
        value.kind = Value::Kind::Number;
        value.number = std::bit_cast<double>((high << 32) | low);
        break;
    }
    case 7:
        value.kind = Value::Kind::Number;
        // The cast restores the sign: 0xFFFFFFFF becomes -1.
        value.number = static_cast<std::int32_t>(r.u32());
        break;
    case 8: // constant pool entries; a version-4 file has no pool
        r.u8();
        break;
    case 9:
        r.u16();
        break;
    default:
        r.failAt(typeOffset, "unknown push value type " + std::to_string(type));
    }
    return value;
}

// Works in two passes. The first decodes the actions and notes where each starts; the second turns
// the byte distances of branches into action indices, since a forward branch aims at an action not
// yet read.
ActionList Reader::readActions(BitReader& r) {
    ActionList actions;
    // Runs parallel to actions and is ascending, which the binary search below needs.
    std::vector<std::size_t> starts;
    struct Branch {
        std::size_t action;
        std::size_t from; // offset just after the branching action
        std::int16_t delta;
    };
    std::vector<Branch> branches;
    std::size_t endOffset = 0;
    for (;;) {
        if (r.atEnd()) {
            endOffset = r.offset();
            break;
        }
        const std::size_t start = r.offset();
        Action a;
        a.code = r.u8();
        if (a.code == 0) {
            // Branches to the closing zero byte count as jumps to the end, so it is the zero's own
            // position that is kept.
            endOffset = start;
            break;
        }
        // Codes from 0x80 up carry a 16-bit length and a payload; lower ones are a single byte.
        if (a.code >= 0x80) {
            const std::size_t length = r.u16();
            BitReader p = r.sub(length, "the action");
            switch (a.code) {
            case action::GotoFrame:
                a.number = p.u16();
                break;
            case action::GetURL:
                a.text = p.string();
                a.text2 = p.string();
                break;
            case action::WaitForFrame:
                a.number = p.u16();
                a.flags = p.u8();
                break;
            case action::SetTarget:
            case action::GoToLabel:
                a.text = p.string();
                break;
            case action::WaitForFrame2:
            case action::GetURL2:
                a.flags = p.u8();
                break;
            case action::Push:
                // One Push can hold several values, with the payload's length as the only end
                // mark.
                while (!p.atEnd()) {
                    a.values.push_back(readPushValue(p));
                }
                break;
            case action::Jump:
            case action::If:
                // actions.size() is the index this action gets when it is appended below. The
                // payload has been split off by now, so r.offset() is the byte after the action,
                // from which the distance counts.
                branches.push_back(Branch{actions.size(), r.offset(), p.s16()});
                break;
            case action::GotoFrame2:
                a.flags = p.u8();
                // The number is stored just when this flag is set; otherwise it stays 0.
                if ((a.flags & 0x02) != 0) {
                    a.number = p.u16();
                }
                break;
            default:
                break; // an action this player does not know: its payload is skipped
            }
        }
        starts.push_back(start);
        actions.push_back(std::move(a));
    }
    for (const Branch& b : branches) {
        // A Jump at byte 100 takes five bytes, so its distance counts from 105: 0 leads to the
        // next action and -5 back to the Jump itself.
        const std::int64_t target = static_cast<std::int64_t>(b.from) + b.delta;
        // At or past the end, the branch gets the list size, one beyond the last action.
        if (target >= static_cast<std::int64_t>(endOffset)) {
            actions[b.action].branch = actions.size();
            continue;
        }
        // A negative target is raised to 0 for the search, as the cast would turn it into a huge
        // offset; the test below then rejects it.
        const auto found = std::lower_bound(starts.begin(), starts.end(),
                                            static_cast<std::size_t>(std::max<std::int64_t>(target, 0)));
        // The search finds the first start at or after the target, so anything but an exact match
        // lies inside an action.
        if (target < 0 || found == starts.end() || static_cast<std::int64_t>(*found) != target) {
            r.failAt(starts[b.action], "a branch jumps to byte " + std::to_string(target) +
                                           ", which is not the start of an action");
        }
        actions[b.action].branch = static_cast<std::size_t>(found - starts.begin());
    }
    return actions;
}

void readHeader(BitReader& r, std::size_t fileSize, Movie& movie) {
    // Covers the signature, version and length, which take eight bytes together.
    if (fileSize < 8) {
        r.failAt(fileSize, "the file is " + std::to_string(fileSize) + " bytes long, too short for a header");
    }
    const std::uint8_t s0 = r.u8();
    const std::uint8_t s1 = r.u8();
    const std::uint8_t s2 = r.u8();
    // Compressed files are told apart from foreign ones to give a clearer message.
    if ((s0 == 'C' || s0 == 'Z') && s1 == 'W' && s2 == 'S') {
        r.failAt(0, "the file is compressed; only uncompressed files are supported");
    }
    if (s0 != 'F' || s1 != 'W' || s2 != 'S') {
        r.failAt(0, "the file does not start with the signature FWS");
    }
    movie.version = r.u8();
    if (movie.version == 0 || movie.version > 4) {
        r.failAt(3, "version " + std::to_string(movie.version) + " is not supported (1 to 4 are)");
    }
    movie.declaredLength = r.u32();
    // A declared length shorter than the file is accepted; readMovie then leaves the extra bytes
    // unread.
    if (movie.declaredLength > fileSize) {
        r.failAt(4, "the header declares " + std::to_string(movie.declaredLength) +
                        " bytes but the file has " + std::to_string(fileSize));
    }
    movie.frameSize = r.rect();
    movie.frameRate = r.u16();
    movie.declaredFrames = r.u16();
    // Without this test the subtraction in readMovie that sizes the tag data could wrap around to
    // a huge length.
    if (movie.declaredLength < r.offset()) {
        r.failAt(4, "the header declares " + std::to_string(movie.declaredLength) +
                        " bytes, fewer than the header itself");
    }
}

} // namespace

// Returns null on a format failure and fills error if one was given; on success error is left
// untouched. Other exceptions, such as a failed allocation, pass through to the caller.
std::shared_ptr<const Movie> readMovie(std::span<const std::uint8_t> file, ReadError* error) {
    auto movie = std::make_shared<Movie>();
    try {
        if (file.size() > limits::fileBytes) {
            // Thrown outside the inner try, so the message names no tag or header.
            throw FormatError(0, "the file is larger than " + std::to_string(limits::fileBytes) + " bytes");
        }
        BitReader whole(file.data(), file.size(), 0, "the file");
        try {
            readHeader(whole, file.size(), *movie);
        } catch (FormatError& e) {
            e.setTag("header", 0);
            throw;
        }
        const std::size_t tagsStart = whole.offset();
        // The tags end at the declared length, not at the end of the file. Passing tagsStart as
        // the base makes reported offsets count from the start of the file.
        BitReader tags(file.data() + tagsStart, movie->declaredLength - tagsStart, tagsStart, "the file");
        Reader reader(*movie);
        reader.readTags(tags, movie->root, nullptr);
    } catch (const FormatError& e) {
        if (error != nullptr) {
            *error = ReadError{e.offset(), e.tag(), e.tagOffset(), e.description()};
        }
        return nullptr;
    }
    return movie;
}

} // namespace movie
