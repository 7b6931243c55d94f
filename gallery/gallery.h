#pragma once

#include "form1.h"

#include "forms/assets.h"
#include "forms/window.h"

#include <memory>

namespace gallery {

// The assets compiled into the program: the window description, its pictures, cursor, icon, font and
// the intro movie.
const forms::AssetSource& assets();

// Prepares the application once: the fixed widget style and the embedded font that stands in for the
// captions' face.
void prepareApplication();

// The gallery: the window built from its description with Form1 bound to it. Throws forms::StartupError
// with a message naming what is wrong.
struct Gallery {
    std::unique_ptr<forms::Window> window;
    std::unique_ptr<Form1> form1;
};
Gallery createGallery(links::ShellBinding& shell);

} // namespace gallery
