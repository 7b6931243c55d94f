/*
 * Decodes bytes, bit fields and the records built from them out of a borrowed range. The
 * whole-byte readers and the record readers first align, then read on from a position made of pos_
 * and bit_; ub and sb go on from the exact bit where the last field stopped. Faults are thrown as
 * FormatError with absolute file offsets, which sub keeps right by handing on its own base.
 */
#include "bit_reader.h"

#include <bit>
#include <cstring>

namespace movie {

FormatError::FormatError(std::size_t offset, std::string description)
    : std::runtime_error(description), offset_(offset), description_(std::move(description)) {}

void FormatError::setTag(std::string tag, std::size_t tagOffset) {
    tag_ = std::move(tag);
    tagOffset_ = tagOffset;
}

BitReader::BitReader(const std::uint8_t* data, std::size_t size, std::size_t baseOffset, const char* what)
    : data_(data), size_(size), base_(baseOffset), what_(what) {}

void BitReader::fail(const std::string& description) const {
    throw FormatError(base_ + pos_, description);
}

void BitReader::failAt(std::size_t offset, const std::string& description) const {
    throw FormatError(offset, description);
}

void BitReader::need(std::size_t bytes) const {
    // Since pos_ never passes size_, the subtraction can't wrap, while pos_ + bytes could overflow
    // for a huge count.
    if (bytes > size_ - pos_) {
        fail("reading " + std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes") +
             " runs past the end of " + what_);
    }
}

void BitReader::align() {
    // A partly read byte lies inside the range, so stepping over it takes pos_ to size_ at most.
    if (bit_ != 0) {
        bit_ = 0;
        ++pos_;
    }
}

std::uint8_t BitReader::u8() {
    align();
    need(1);
    return data_[pos_++];
}

std::uint16_t BitReader::u16() {
    align();
    need(2);
    const auto value = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return value;
}

std::uint32_t BitReader::u32() {
    align();
    need(4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | data_[pos_ + static_cast<std::size_t>(i)];
    }
    pos_ += 4;
    return value;
}

std::int16_t BitReader::s16() {
    return static_cast<std::int16_t>(u16());
}

float BitReader::f32() {
    return std::bit_cast<float>(u32());
}

std::string BitReader::string() {
    align();
    const auto* start = data_ + pos_;
    const auto* end = static_cast<const std::uint8_t*>(std::memchr(start, 0, size_ - pos_));
    if (end == nullptr) {
        // Thrown before pos_ moves, so the reported offset is where the string starts.
        fail(std::string("a string runs past the end of ") + what_ + " without its terminating 0");
    }
    std::string text(reinterpret_cast<const char*>(start), static_cast<std::size_t>(end - start));
    pos_ += text.size() + 1;
    return text;
}

void BitReader::skip(std::size_t bytes) {
    align();
    need(bytes);
    pos_ += bytes;
}

BitReader BitReader::sub(std::size_t bytes, const char* what) {
    align();
    need(bytes);
    // The part shares these bytes without copying them, so the data must outlive both readers.
    BitReader part(data_ + pos_, bytes, base_ + pos_, what);
    pos_ += bytes;
    return part;
}

std::uint32_t BitReader::ub(unsigned bits) {
    if (bits > 32) {
        fail("a bit field of " + std::to_string(bits) + " bits is wider than 32");
    }
    std::uint32_t value = 0;
    while (bits > 0) {
        if (pos_ >= size_) {
            fail(std::string("a bit field runs past the end of ") + what_);
        }
        // Takes what the current byte can give and appends it below the bits gathered so far. With
        // 0xB2 (10110010), ub(5) gives 10110 = 22; a following ub(5) takes the last 010, then two
        // bits of the next byte.
        const unsigned available = 8 - bit_;
        const unsigned take = bits < available ? bits : available;
        const unsigned shift = available - take;
        const unsigned chunk = (data_[pos_] >> shift) & ((1u << take) - 1u);
        value = (value << take) | chunk;
        bits -= take;
        bit_ += take;
        if (bit_ == 8) {
            bit_ = 0;
            ++pos_;
        }
    }
    return value;
}

std::int32_t BitReader::sb(unsigned bits) {
    const std::uint32_t raw = ub(bits);
    if (bits == 0) {
        return 0;
    }
    // Copies the sign bit upwards: the five bits 10110 are 22 raw and become -10. A 32-bit field
    // already has its sign in place, and shifting by 32 would be undefined.
    if (bits < 32 && (raw & (1u << (bits - 1))) != 0) {
        return static_cast<std::int32_t>(raw | ~((1u << bits) - 1u));
    }
    return static_cast<std::int32_t>(raw);
}

Rect BitReader::rect() {
    align();
    // One 5-bit width serves all four edges; a width of 0 makes them 0 without reading more.
    const unsigned bits = ub(5);
    Rect r;
    r.xMin = sb(bits);
    r.xMax = sb(bits);
    r.yMin = sb(bits);
    r.yMax = sb(bits);
    align();
    return r;
}

Matrix BitReader::matrix() {
    align();
    Matrix m;
    if (ub(1) != 0) {
        const unsigned bits = ub(5);
        m.scaleX = fb(bits);
        m.scaleY = fb(bits);
    }
    if (ub(1) != 0) {
        const unsigned bits = ub(5);
        m.skew0 = fb(bits);
        m.skew1 = fb(bits);
    }
    // The translation has no presence flag, unlike scale and skew, which keep the defaults of
    // Matrix when absent.
    const unsigned bits = ub(5);
    m.translateX = sb(bits);
    m.translateY = sb(bits);
    align();
    return m;
}

ColorTransform BitReader::colorTransform(bool withAlpha) {
    align();
    // The add flag comes first, yet the multipliers are stored before the addends, so the two
    // blocks below must keep their order.
    const bool hasAdd = ub(1) != 0;
    const bool hasMult = ub(1) != 0;
    const unsigned bits = ub(4);
    const int channels = withAlpha ? 4 : 3;
    ColorTransform cx;
    if (hasMult) {
        for (int i = 0; i < channels; ++i) {
            cx.mult[i] = sb(bits);
        }
    }
    if (hasAdd) {
        for (int i = 0; i < channels; ++i) {
            cx.add[i] = sb(bits);
        }
    }
    align();
    return cx;
}

Rgba BitReader::rgb() {
    Rgba c;
    c.r = u8();
    c.g = u8();
    c.b = u8();
    return c;
}

Rgba BitReader::rgba() {
    Rgba c = rgb();
    c.a = u8();
    return c;
}

} // namespace movie
