#pragma once

#include <QColor>
#include <QPalette>

#include <cstdint>
#include <optional>

namespace forms {

// Colours as the window description and the handlers write them: 0x00BBGGRR (red in the low byte), or a
// system colour 0x800000nn named by its index.
namespace colour {
constexpr std::uint32_t ButtonFace = 0x8000000F;
constexpr std::uint32_t ButtonText = 0x80000012;
constexpr std::uint32_t WindowBackground = 0x80000005;
constexpr std::uint32_t WindowText = 0x80000008;

constexpr bool isSystem(std::uint32_t value) {
    return (value & 0x80000000u) != 0;
}

// The palette role a system colour stands for, or nothing for an index the run time does not know.
std::optional<QPalette::ColorRole> systemRole(std::uint32_t value);

// Whether the value is a colour at all: 0x00BBGGRR, or a known system colour.
bool isValid(std::uint32_t value);

// The colour to paint with; system colours come from the palette.
QColor toQColor(std::uint32_t value, const QPalette& palette);
} // namespace colour

} // namespace forms
