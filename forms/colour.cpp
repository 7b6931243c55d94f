#include "colour.h"

namespace forms::colour {

std::optional<QPalette::ColorRole> systemRole(std::uint32_t value) {
    if (!isSystem(value) || value > 0x800000FFu)
        return std::nullopt;
    switch (value & 0xFFu) {
    case 0x00: // scroll bar
    case 0x0F: // button face
        return QPalette::Button;
    case 0x01: // desktop
    case 0x04: // menu
    case 0x0C: // application workspace
        return QPalette::Window;
    case 0x05: // window background
        return QPalette::Base;
    case 0x06: // window frame
    case 0x15: // 3D dark shadow
        return QPalette::Shadow;
    case 0x07: // menu text
    case 0x08: // window text
        return QPalette::Text;
    case 0x0D: // highlight
        return QPalette::Highlight;
    case 0x0E: // highlighted text
        return QPalette::HighlightedText;
    case 0x10: // button shadow
        return QPalette::Dark;
    case 0x11: // grey text
        return QPalette::PlaceholderText;
    case 0x12: // button text
        return QPalette::ButtonText;
    case 0x14: // 3D highlight
        return QPalette::Light;
    case 0x16: // 3D light
        return QPalette::Midlight;
    case 0x17: // tool tip text
        return QPalette::ToolTipText;
    case 0x18: // tool tip background
        return QPalette::ToolTipBase;
    default:
        return std::nullopt;
    }
}

bool isValid(std::uint32_t value) {
    if (isSystem(value))
        return systemRole(value).has_value();
    return value <= 0x00FFFFFFu;
}

QColor toQColor(std::uint32_t value, const QPalette& palette) {
    if (isSystem(value)) {
        const auto role = systemRole(value);
        return role ? palette.color(QPalette::Active, *role) : QColor(Qt::black);
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace forms::colour
