#pragma once

#include "swf_writer.h"

#include <string_view>

namespace swfwriter {

// The movie's own lettering: a bold geometric face for capitals, drawn 100 units high on a baseline at
// y = 100 (y pointing down). A letter's first contour is its outline, the others are its holes.
struct Glyph {
    double advance = 0; // width of the letter in units
    Path outline;
    bool hasHoles = false;
};

// The letter for an upper-case character the face has (D O V A L U N E C P R T I); throws for others.
const Glyph& glyph(char letter);

// One letter of text as a path scaled to a cap height in pixels, its baseline at y = 0 and its left edge
// at x = 0; each letter's contours follow one another.
struct Lettering {
    std::vector<Path> letters;     // one path per letter, in place
    std::vector<double> positions; // left edge of each letter
    std::vector<double> widths;
    double width = 0;
};
Lettering letterText(std::string_view text, double capHeight, double spacingUnits);

} // namespace swfwriter
