#pragma once

#include "swf_format.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace movie {

// A fault in a movie file: where it was found and what is wrong. The reader attaches the tag it was reading.
class FormatError : public std::runtime_error {
public:
    FormatError(std::size_t offset, std::string description);
    std::size_t offset() const { return offset_; }
    const std::string& description() const { return description_; }
    // Empty for faults outside any tag.
    const std::string& tag() const { return tag_; }
    std::size_t tagOffset() const { return tagOffset_; }
    void setTag(std::string tag, std::size_t tagOffset);

private:
    std::size_t offset_;
    std::string description_;
    std::string tag_;
    std::size_t tagOffset_ = 0;
};

// Reads the primitive types of the file from a range of bytes: little-endian integers, bit fields packed
// from the most significant bit down, and the basic records. Reading past the end of the range throws a
// FormatError naming the absolute file offset.
class BitReader {
public:
    // The range holds the bytes from file offset baseOffset on; what names the range in messages ("the tag").
    BitReader(const std::uint8_t* data, std::size_t size, std::size_t baseOffset = 0,
              const char* what = "the file");

    // Absolute offset of the next whole byte to read.
    std::size_t offset() const { return base_ + pos_ + (bit_ ? 1 : 0); }
    // Whole bytes left after the partly read byte.
    std::size_t remaining() const { return size_ - pos_ - (bit_ ? 1 : 0); }
    bool atEnd() const { return remaining() == 0; }

    // Drops the unread bits of a partly read byte.
    void align();

    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    std::int16_t s16();
    float f32();
    std::string string(); // up to and without its 0 terminator
    void skip(std::size_t bytes);
    // A reader over the next bytes, which this reader then skips.
    BitReader sub(std::size_t bytes, const char* what);

    std::uint32_t ub(unsigned bits);
    std::int32_t sb(unsigned bits);
    std::int32_t fb(unsigned bits) { return sb(bits); } // 16.16 fixed point, kept raw

    Rect rect();
    Matrix matrix();
    ColorTransform colorTransform(bool withAlpha);
    Rgba rgb();
    Rgba rgba();

    [[noreturn]] void fail(const std::string& description) const;
    [[noreturn]] void failAt(std::size_t offset, const std::string& description) const;

private:
    void need(std::size_t bytes) const;

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t base_;
    const char* what_;
    std::size_t pos_ = 0;
    unsigned bit_ = 0; // bits already read from data_[pos_]
};

} // namespace movie
