/*
 * Draws the capitals of a geometric face as vector paths and sets words with them. The face is
 * built once, on the first lookup, and is constant from then on. Setting a word looks up each
 * letter, scales its path from the 100-unit grid to pixels and advances by the letter's width plus
 * spacing. The result keeps one path per letter, so callers can fill or animate letters
 * separately.
 */
#include "glyphs.h"

#include <map>
#include <stdexcept>

namespace swfwriter {

namespace {

using Points = std::vector<std::pair<double, double>>;

Glyph polygonGlyph(double advance, const Points& outline, const Points& hole = {}) {
    Glyph g;
    g.advance = advance;
    g.outline = Path::polygon(outline);
    if (!hole.empty()) {
        g.outline.append(Path::polygon(hole));
        g.hasHoles = true;
    }
    return g;
}

// A stem on the left with a round bowl on its right (P, R): the bowl's outer edge reaches 31 units from
// its centre, its hole 11.
Path bowlHole() {
    // The straight part meets the arc at (36, 20), which is the arc's centre y of 31 less its
    // radius of 11, and leaves it at (36, 42). Changing the bowl means changing the points on both
    // sides of the arc.
    Path hole;
    hole.moveTo(22, 20).lineTo(36, 20);
    hole.arc(36, 31, 11, 11, -90, 90);
    hole.lineTo(22, 42).lineTo(22, 20);
    return hole;
}

std::map<char, Glyph> makeFace() {
    std::map<char, Glyph> face;

    {
        // Outer and inner arcs share the centre (30, 50); radii 50 and 28 leave a stroke of 22
        // units, the same as the stem. The outer arc reaches x = 80, which is the advance.
        Glyph d;
        d.advance = 80;
        d.outline.moveTo(0, 0).lineTo(30, 0);
        d.outline.arc(30, 50, 50, 50, -90, 90);
        d.outline.lineTo(0, 100).lineTo(0, 0);
        Path hole;
        hole.moveTo(22, 22).lineTo(30, 22);
        hole.arc(30, 50, 28, 28, -90, 90);
        hole.lineTo(22, 78).lineTo(22, 22);
        d.outline.append(hole);
        d.hasHoles = true;
        face['D'] = d;
    }
    {
        Glyph o;
        o.advance = 88;
        o.outline = Path::ellipse(44, 50, 44, 50);
        o.outline.append(Path::ellipse(44, 50, 22, 28));
        o.hasHoles = true;
        face['O'] = o;
    }
    {
        Glyph c;
        c.advance = 84;
        // One contour, so hasHoles stays false: the outer arc runs from -40 to -320 degrees over
        // the top, left and bottom, and the inner arc runs back. The 80 degrees not covered are
        // the opening on the right.
        c.outline.arc(46, 50, 46, 50, -40, -320);
        c.outline.arc(46, 50, 24, 28, -320, -40); // filling closes it back to the outer edge
        face['C'] = c;
    }
    {
        Glyph u;
        u.advance = 76;
        u.outline.moveTo(0, 0).lineTo(22, 0).lineTo(22, 62);
        // From 180 down to 0 passes through 90, which is downwards here, so the inner curve bulges
        // to y = 78; the outer one comes back the other way and reaches 100.
        u.outline.arc(38, 62, 16, 16, 180, 0);
        u.outline.lineTo(54, 0).lineTo(76, 0).lineTo(76, 62);
        u.outline.arc(38, 62, 38, 38, 0, 180);
        u.outline.lineTo(0, 0);
        face['U'] = u;
    }
    {
        Glyph p;
        p.advance = 68;
        p.outline.moveTo(0, 0).lineTo(36, 0);
        p.outline.arc(36, 31, 31, 31, -90, 90);
        p.outline.lineTo(22, 62).lineTo(22, 100).lineTo(0, 100).lineTo(0, 0);
        p.outline.append(bowlHole());
        p.hasHoles = true;
        face['P'] = p;
    }
    {
        Glyph r;
        r.advance = 72;
        r.outline.moveTo(0, 0).lineTo(36, 0);
        r.outline.arc(36, 31, 31, 31, -90, 90);
        r.outline.lineTo(44, 62).lineTo(72, 100).lineTo(47, 100).lineTo(22, 60).lineTo(22, 100).lineTo(0,
                                                                                                       100);
        r.outline.lineTo(0, 0);
        r.outline.append(bowlHole());
        r.hasHoles = true;
        face['R'] = r;
    }
    face['V'] = polygonGlyph(84, {{0, 0}, {23, 0}, {42, 70}, {61, 0}, {84, 0}, {54, 100}, {30, 100}});
    face['A'] =
        polygonGlyph(84, {{30, 0}, {54, 0}, {84, 100}, {61, 100}, {55, 80}, {29, 80}, {23, 100}, {0, 100}},
                     {{35, 60}, {42, 37}, {49, 60}});
    face['L'] = polygonGlyph(60, {{0, 0}, {22, 0}, {22, 78}, {60, 78}, {60, 100}, {0, 100}});
    face['N'] = polygonGlyph(
        76,
        {{0, 0}, {22, 0}, {54, 58}, {54, 0}, {76, 0}, {76, 100}, {54, 100}, {22, 42}, {22, 100}, {0, 100}});
    face['E'] = polygonGlyph(60, {{0, 0},
                                  {60, 0},
                                  {60, 20},
                                  {22, 20},
                                  {22, 40},
                                  {52, 40},
                                  {52, 60},
                                  {22, 60},
                                  {22, 80},
                                  {60, 80},
                                  {60, 100},
                                  {0, 100}});
    face['T'] =
        polygonGlyph(70, {{0, 0}, {70, 0}, {70, 22}, {46, 22}, {46, 100}, {24, 100}, {24, 22}, {0, 22}});
    face['I'] = polygonGlyph(22, {{0, 0}, {22, 0}, {22, 100}, {0, 100}});
    return face;
}

} // namespace

const Glyph& glyph(char letter) {
    // Built once and never changed, so the references handed out stay valid for later calls.
    static const std::map<char, Glyph> face = makeFace();
    const auto found = face.find(letter);
    if (found == face.end()) {
        throw std::invalid_argument(std::string("the movie's face has no letter ") + letter);
    }
    return found->second;
}

// Throws through glyph() when a character is not in the face, a space or a lower-case letter
// included. Empty text gives no letters and a width of 0.
Lettering letterText(std::string_view text, double capHeight, double spacingUnits) {
    Lettering out;
    const double scale = capHeight / 100.0;
    double x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph& g = glyph(text[i]);
        // The shift by -capHeight brings the baseline from y = 100 units to 0, so letters lie at
        // negative y.
        out.letters.push_back(g.outline.mapped(scale, 0, 0, scale, x, -capHeight));
        out.positions.push_back(x);
        out.widths.push_back(g.advance * scale);
        x += g.advance * scale;
        // Spacing goes between letters only, so centring by width is exact. "DO" at cap height 50
        // with spacing 10: D at 0, 40 wide; O at 45, 44 wide; total 89.
        if (i + 1 < text.size()) {
            x += spacingUnits * scale;
        }
    }
    out.width = x;
    return out;
}

} // namespace swfwriter
