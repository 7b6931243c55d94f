#pragma once

#include <QString>

#include <array>
#include <cstdint>

namespace gallery {

constexpr int PageCount = 33;

// The colours the handlers write: the page captions' (each but black names an act in the info screen's
// colour legend), the flip buttons' sides and the edition labels'.
namespace colours {
constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t Blue = 0x00FF0000;
constexpr std::uint32_t Magenta = 0x00FF00FF;
constexpr std::uint32_t Orange = 0x000080FF;
constexpr std::uint32_t DarkGreen = 0x0000C000;
constexpr std::uint32_t Black = 0x00000000;
constexpr std::uint32_t Yellow = 0x0000FFFF;
constexpr std::uint32_t Green = 0x0000FF00;
constexpr std::uint32_t Cyan = 0x00FFFF00;
constexpr std::uint32_t Grey = 0x00A0A0A0; // an edition label not chosen
constexpr std::uint32_t ButtonText = 0x80000012;
} // namespace colours

// The caption of each page, by page number (row 0 is page 1).
extern const std::array<QString, PageCount> pageCaptions;

// The caption's back colour: red, unless one of these tests holds (they exclude each other).
struct PageColourTest {
    int from; // page numbers from..to
    int to;
    std::uint32_t colour;
};
extern const std::array<PageColourTest, 7> pageColourTests;

// The back colour of a page's caption, by page number 1 to 33.
std::uint32_t pageColour(int pageNumber);

} // namespace gallery
