/*
 * Holds what the page strip writes for each page: a caption looked up by position and a back
 * colour found by testing page-number ranges. Form1::hscroll1_Change reads both tables directly,
 * and pageColour answers the colour question for a single number.
 */
#include "page_tables.h"

namespace gallery {

// Position is the only link to a page, so a title that spans several pages is repeated: rows 24 to
// 26 serve pages 25 to 27. A row left out would still compile, shift the later captions and leave
// the last one empty.
const std::array<QString, PageCount> pageCaptions{
    QStringLiteral("  1980: Notte di Vetro"),
    QStringLiteral("  1983: Luna Park"),
    QStringLiteral("  1984: Sabbia Rossa"),
    QStringLiteral("  1984: Danza Lontana"),
    QStringLiteral("  1984: Fuoco--Ghiaccio"),
    QStringLiteral("  1984: Fuoco--Ghiaccio"),
    QStringLiteral("  1984: Pilota Automatico"),
    QStringLiteral("  1984: Tanz Zeit "),
    QStringLiteral("  1985: Dorme la Citta"),
    QStringLiteral("  1985: Ultimo Treno"),
    QStringLiteral("  1986: Inno alla Sera"),
    QStringLiteral("  1987: Bambole di Carta"),
    QStringLiteral("  1987: Polvere di Stelle"),
    QStringLiteral("  1987: Specchi"),
    QStringLiteral("  1987: Yes Tomorrow"),
    QStringLiteral("  1988: Cuore di Latta"),
    QStringLiteral("  1989: Orizzonte"),
    QStringLiteral("  1990: Vento del Nord"),
    QStringLiteral("  1990: Sound of Rain"),
    QStringLiteral("  1991: Marea"),
    QStringLiteral("  1992: Cometa"),
    QStringLiteral("  1993: Neon"),
    QStringLiteral("  1997: Klever"),
    QStringLiteral("  1998: Solo Andata"),
    QStringLiteral("  2001: Antologia 1980-2001"),
    QStringLiteral("  2001: Antologia 1980-2001"),
    QStringLiteral("  2001: Antologia 1980-2001"),
    QStringLiteral("  2002: Ritorno"),
    QStringLiteral("  2003: Stelle Cadenti"),
    QStringLiteral("  2003: Ancora Noi"),
    QStringLiteral("  2003: Lampi"),
    QStringLiteral("  2005: Diario "),
    QStringLiteral("  COPERTINE VARIE"),
};

// Keep the ranges apart: pageColour stops at the first match, while hscroll1_Change lets the last
// one win.
const std::array<PageColourTest, 7> pageColourTests{{
    {1, 1, colours::Blue},
    {15, 15, colours::Magenta},
    {19, 20, colours::Orange},
    {22, 22, colours::DarkGreen},
    {23, 24, colours::Blue},
    {32, 32, colours::Blue},
    {33, 33, colours::Black},
}};

// Page 20 fails the first two tests and gets Orange from the range 19 to 20; page 21 matches none
// and falls through to Red, as would a number outside 1 to 33.
std::uint32_t pageColour(int pageNumber) {
    for (const PageColourTest& test : pageColourTests)
        if (pageNumber >= test.from && pageNumber <= test.to)
            return test.colour;
    return colours::Red;
}

} // namespace gallery
