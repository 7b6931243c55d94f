/*
 * Builds small SWF files in memory, tag by tag, and reads movies back for the tests. A test makes
 * definitions and per-frame control tags with the helpers here, joins them into one file, then
 * parses that file into a movie. A file that does not parse, or an intro that does not open,
 * raises an exception, so the test stops at the cause instead of working on an empty result.
 */
#include "test_movies.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testmovies {

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Definitions come before the first frame, so each frame can place them. The rate is 8.8 fixed
// point: the default 12 * 256 means 12 frames a second.
Bytes movieOf(const Bytes& definitions, const std::vector<Bytes>& frames, std::uint16_t frameRate,
              const movie::Rect& frameSize) {
    Bytes tags = definitions;
    for (const Bytes& frame : frames) {
        tags = concat({tags, frame, swfwriter::showFrame()});
    }
    tags = concat({tags, swfwriter::end()});
    return swfwriter::movieFile(4, frameSize, frameRate, static_cast<std::uint16_t>(frames.size()), tags);
}

Bytes rectangle(std::uint16_t id, double x, double y, double width, double height, std::uint32_t colour) {
    swfwriter::ShapeWriter shape(1);
    shape.fill(swfwriter::Path::rect(x, y, width, height),
               shape.addFill(swfwriter::solid(swfwriter::rgb(colour))));
    return shape.defineTag(id);
}

movie::PlaceObject place(std::uint16_t depth, std::uint16_t character, const movie::Matrix& matrix) {
    movie::PlaceObject p;
    p.depth = depth;
    p.character = character;
    p.matrix = matrix;
    return p;
}

// Names no character: the object already at this depth stays and only gets a new matrix.
movie::PlaceObject move(std::uint16_t depth, const movie::Matrix& matrix) {
    movie::PlaceObject p;
    p.depth = depth;
    p.move = true;
    p.matrix = matrix;
    return p;
}

Bytes actions(const swfwriter::ActionWriter& writer) {
    return swfwriter::doAction(writer.finish());
}

std::shared_ptr<const movie::Movie> read(const Bytes& file) {
    movie::ReadError error;
    auto movie = movie::readMovie(file, &error);
    if (!movie) {
        throw std::runtime_error("a test movie does not read: " + error.message());
    }
    return movie;
}

Bytes introMovieFile() {
    std::ifstream in(COPERTINE_INTRO_SWF, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open the intro movie " COPERTINE_INTRO_SWF);
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace testmovies
