#pragma once

#include "swf_format.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace movie {

// Why a file could not be read: the byte offset of the fault, the tag it lies in ("" for the header) and
// the tag's own offset.
struct ReadError {
    std::size_t offset = 0;
    std::string tag;
    std::size_t tagOffset = 0;
    std::string description;
    // One line: "byte 1234 in DefineShape (tag at byte 1200): the fill styles run past the end of the tag".
    std::string message() const;
};

// Limits on what a file may make the reader and the player hold.
namespace limits {
constexpr std::size_t fileBytes = 32u << 20;
constexpr std::size_t pathPoints = 4u << 20;
constexpr std::size_t frames = 65535;
constexpr unsigned spriteNesting = 32;
} // namespace limits

// Reads an uncompressed movie of version 1 to 4. Returns null and fills *error when the file is malformed.
std::shared_ptr<const Movie> readMovie(std::span<const std::uint8_t> file, ReadError* error);

// The name of a tag code of versions 1 to 4 ("DefineShape"), or "tag <code>" for others.
std::string tagName(std::uint16_t code);

} // namespace movie
