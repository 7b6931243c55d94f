#pragma once

// Small movies made with the writer for the tests, and the committed intro movie.

#include "swf_format.h"
#include "swf_reader.h"
#include "swf_writer.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testmovies {

using swfwriter::Bytes;

// The 800x600 stage of the intro movie, in twips.
inline const movie::Rect stage{0, 16000, 0, 12000};

// A file with its definitions first, then one list of control tags per frame, each closed by ShowFrame.
Bytes movieOf(const Bytes& definitions, const std::vector<Bytes>& frames, std::uint16_t frameRate = 12 * 256,
              const movie::Rect& frameSize = stage);
// A solid rectangle in pixels, as DefineShape.
Bytes rectangle(std::uint16_t id, double x, double y, double width, double height, std::uint32_t colour);

movie::PlaceObject place(std::uint16_t depth, std::uint16_t character, const movie::Matrix& matrix = {});
movie::PlaceObject move(std::uint16_t depth, const movie::Matrix& matrix);
Bytes actions(const swfwriter::ActionWriter& writer);

Bytes concat(std::initializer_list<Bytes> parts);

// Reads a movie that must be well formed.
std::shared_ptr<const movie::Movie> read(const Bytes& file);

// The committed intro movie.
Bytes introMovieFile();

} // namespace testmovies
