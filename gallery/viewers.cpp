// The cover viewers: each click on a flip button turns its sleeve one step. The flag tells the later
// tests of the same click that a step was already taken.

#include "form1.h"
#include "page_tables.h"

namespace gallery {

// The caption names the side on view and serves as the state. From FRONT, the first block shows
// the back and writes BACK, which the second test would match at once and undo if the guard
// weren't 1 by then.
void Form1::pulsante_Click(std::int16_t Index) {
    if (flipGuard(Index) == 0 && forms::sameText(pulsante(Index).caption(), "FRONT")) {
        flipGuard(Index) = 1;
        pulsante(Index).setCaption("BACK");
        fronte(Index).setVisible(false);
        retro(Index).setVisible(true);
        pulsante(Index).setBackColor(colours::Green);
    }
    if (flipGuard(Index) == 0 && forms::sameText(pulsante(Index).caption(), "BACK")) {
        flipGuard(Index) = 1;
        pulsante(Index).setCaption("FRONT");
        fronte(Index).setVisible(true);
        retro(Index).setVisible(false);
        pulsante(Index).setBackColor(colours::Yellow);
    }
    // Reopens the guard for the next click; left at 1, it would block both steps from then on.
    flipGuard(Index) = 0;
}

// Goes through three states, FRONT to BACK to INSIDE and round to FRONT. Each step sets all three
// pictures, so just one is visible afterwards. Without the guard, a click on FRONT would run
// through all three blocks and end at FRONT again.
void Form1::pulsanteBIS_Click(std::int16_t Index) {
    if (flipGuardBis(Index) == 0 && forms::sameText(pulsanteBIS(Index).caption(), "FRONT")) {
        flipGuardBis(Index) = 1;
        pulsanteBIS(Index).setCaption("BACK");
        frontebis(Index).setVisible(false);
        retrobis(Index).setVisible(true);
        inside(Index).setVisible(false);
        pulsanteBIS(Index).setBackColor(colours::Green);
    }
    if (flipGuardBis(Index) == 0 && forms::sameText(pulsanteBIS(Index).caption(), "BACK")) {
        flipGuardBis(Index) = 1;
        pulsanteBIS(Index).setCaption("INSIDE");
        frontebis(Index).setVisible(false);
        retrobis(Index).setVisible(false);
        inside(Index).setVisible(true);
        pulsanteBIS(Index).setBackColor(colours::Cyan);
    }
    if (flipGuardBis(Index) == 0 && forms::sameText(pulsanteBIS(Index).caption(), "INSIDE")) {
        flipGuardBis(Index) = 1;
        pulsanteBIS(Index).setCaption("FRONT");
        frontebis(Index).setVisible(true);
        retrobis(Index).setVisible(false);
        inside(Index).setVisible(false);
        pulsanteBIS(Index).setBackColor(colours::Yellow);
    }
    flipGuardBis(Index) = 0;
}

} // namespace gallery
