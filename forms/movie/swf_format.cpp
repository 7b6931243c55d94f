/*
 * Implements the calculations and lookups on the movie's data: colour transforms, frame labels and
 * the character dictionary.
 */
#include "swf_format.h"

#include <algorithm>

namespace movie {

namespace {

std::uint8_t channel(std::int64_t value) {
    return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255));
}

char lowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

} // namespace

Rgba ColorTransform::apply(Rgba colour) const {
    const std::int64_t in[4] = {colour.r, colour.g, colour.b, colour.a};
    std::uint8_t out[4];
    for (int i = 0; i < 4; ++i) {
        // The product is divided before the addition, truncating towards zero: 200 with mult 128
        // and add 10 gives 110.
        out[i] = channel(in[i] * mult[i] / 256 + add[i]);
    }
    return Rgba{out[0], out[1], out[2], out[3]};
}

ColorTransform ColorTransform::then(const ColorTransform& outer) const {
    ColorTransform result;
    for (int i = 0; i < 4; ++i) {
        const std::int64_t m = std::int64_t{mult[i]} * outer.mult[i] / 256;
        // The outer multiplier scales the inner addition too: add 20 under mult 128 and add 5
        // gives 15. Intermediate colours are not clamped to 0..255 here, only the final result in
        // apply.
        const std::int64_t a = std::int64_t{add[i]} * outer.mult[i] / 256 + outer.add[i];
        // The bounds keep the factors within 32 bits however many transforms are chained.
        result.mult[i] = static_cast<std::int32_t>(std::clamp<std::int64_t>(m, -(1 << 24), 1 << 24));
        result.add[i] = static_cast<std::int32_t>(std::clamp<std::int64_t>(a, -(1 << 24), 1 << 24));
    }
    return result;
}

std::size_t Timeline::frameOfLabel(const std::string& label) const {
    for (const FrameLabel& l : labels) {
        if (equalIgnoringCase(l.name, label)) {
            return l.frame;
        }
    }
    return 0;
}

const Character* Movie::character(std::uint16_t id) const {
    const auto found = dictionary.find(id);
    // The pointer refers to the map's own entry, which stays in place when further characters are
    // added.
    return found == dictionary.end() ? nullptr : &found->second;
}

} // namespace movie
