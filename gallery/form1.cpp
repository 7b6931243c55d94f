/*
 * Ties the gallery's window to the code that reacts to it. Construction looks up the controls by
 * name, groups labels and panels into selectors and then registers the handlers, so a Form1 has to
 * exist before Window::start checks the bindings and raises Load. From then on control runs from
 * the window's events into the procedures, which change the controls through the stored
 * references. Several procedures share loopCounter as their loop variable, so its value doesn't
 * last from one event to the next.
 */
#include "form1.h"

using forms::CommandButton;
using forms::Frame;
using forms::HScrollBar;
using forms::Label;
using forms::PictureBox;

namespace gallery {

// Each lookup throws StartupError when the name or the class doesn't match. The number in a click
// selector is the last index that choose() visits: VL's 3 covers elements 0 to 3. In a pointing
// selector the first pointer belongs to label 0, so dorn's label 0 shows dornel2 and its label 1
// shows dornel1.
Form1::Form1(forms::Window& w, links::ShellBinding& shell)
    : window_(w), shell_(shell), Frame72(w.control<Frame>("Frame72")),
      Picture32(w.control<PictureBox>("Picture32")), Frame4(w.control<Frame>("Frame4")),
      mov1(w.control<PictureBox>("mov1")), mov2(w.control<PictureBox>("mov2")),
      Label11(w.control<Label>("Label11")), Label111(w.control<Label>("Label111")),
      Label4(w.control<Label>("Label4")), Command6(w.control<CommandButton>("Command6")),
      Command2(w.control<CommandButton>("Command2")), F(w.array<Frame>("F")),
      hscroll1(w.control<HScrollBar>("hscroll1")), Label2(w.control<Label>("Label2")),
      Label5(w.control<Label>("Label5")), pulsante(w.array<CommandButton>("pulsante")),
      fronte(w.array<PictureBox>("fronte")), retro(w.array<PictureBox>("retro")),
      pulsanteBIS(w.array<CommandButton>("pulsanteBIS")), frontebis(w.array<PictureBox>("frontebis")),
      retrobis(w.array<PictureBox>("retrobis")),
      inside(w.array<PictureBox>("inside")), kova{w.array<Label>("kova"), w.array<Frame>("tordel"), 1, false},
      VL{w.array<Label>("VL"), w.array<Frame>("VALP"), 3, false}, dnlab{w.array<Label>("dnlab"),
                                                                        w.array<Frame>("din"), 7, false},
      pilo{w.array<Label>("pilo"), w.array<Frame>("brask"), 2, false}, TZ{w.array<Label>("TZ"),
                                                                          w.array<Frame>("tan"), 2, false},
      yes{w.array<Label>("yes"), w.array<Frame>("yesK"), 2, true}, inn(w.array<Label>("inn")),
      osgar(w.array<PictureBox>("osgar")), dorn{w.array<Label>("dorn"), &w.control<Frame>("dornel2"),
                                                &w.control<Frame>("dornel1")},
      ban{w.array<Label>("ban"), &w.control<Frame>("bam2"), &w.control<Frame>("bam1")},
      SOU{w.array<Label>("SOU"), &w.control<Frame>("Frame5"), &w.control<Frame>("Frame6")},
      KLEV{w.array<Label>("KLEV"), &w.control<PictureBox>("KLEVg1"), &w.control<PictureBox>("KLEVg2")} {
    bindHandlers();
}

// The lambdas capture this, so the object must stay at one address while the window can raise
// events; createGallery keeps it behind a unique_ptr, which lets a Gallery be moved without moving
// its Form1. An event added to the description also needs a binding here, or start() throws.
void Form1::bindHandlers() {
    forms::Window& w = window_;
    w.onArrayMouseMove("ban", [this](std::int16_t i, const forms::MouseArgs& a) { ban_MouseMove(i, a); });
    w.onClick("Command2", [this] { Command2_Click(); });
    w.onMouseMove("Command2", [this](const forms::MouseArgs& a) { Command2_MouseMove(a); });
    w.onClick("Command6", [this] { Command6_Click(); });
    w.onClick("Command7", [this] { Command7_Click(); });
    w.onClick("Command8", [this] { Command8_Click(); });
    w.onClick("Command9", [this] { Command9_Click(); });
    w.onArrayClick("dnlab", [this](std::int16_t i) { dnlab_Click(i); });
    w.onArrayMouseMove("dorn", [this](std::int16_t i, const forms::MouseArgs& a) { dorn_MouseMove(i, a); });
    w.onArrayClick("inn", [this](std::int16_t i) { inn_Click(i); });
    w.onClick("Label11", [this] { Label11_Click(); });
    w.onClick("Label111", [this] { Label111_Click(); });
    w.onClick("Label4", [this] { Label4_Click(); });
    w.onArrayClick("pilo", [this](std::int16_t i) { pilo_Click(i); });
    w.onMouseMove("Picture32", [this](const forms::MouseArgs& a) { Picture32_MouseMove(a); });
    w.onArrayClick("pulsanteBIS", [this](std::int16_t i) { pulsanteBIS_Click(i); });
    w.onArrayClick("kova", [this](std::int16_t i) { kova_Click(i); });
    w.onClick("Picture25", [this] { Picture25_Click(); });
    w.onArrayClick("pulsante", [this](std::int16_t i) { pulsante_Click(i); });
    w.onClick("CommandButton1", [this] { CommandButton1_Click(); });
    w.onArrayMouseMove("KLEV", [this](std::int16_t i, const forms::MouseArgs& a) { KLEV_MouseMove(i, a); });
    w.onArrayMouseMove("SOU", [this](std::int16_t i, const forms::MouseArgs& a) { SOU_MouseMove(i, a); });
    w.onLoad([this] { Form_Load(); });
    w.onChange("hscroll1", [this] { hscroll1_Change(); });
    w.onArrayClick("TZ", [this](std::int16_t i) { TZ_Click(i); });
    w.onArrayClick("VL", [this](std::int16_t i) { VL_Click(i); });
    w.onArrayClick("yes", [this](std::int16_t i) { yes_Click(i); });
}

// ---------------------------------------------------------------------------------------------------------
// Start-up

void Form1::Form_Load() {
    // Keeps the button's initial picture in mov2, from which Command2_Click and
    // Picture32_MouseMove restore it after Command2_MouseMove has put mov1's picture on the
    // button.
    mov2.setPicture(Command2.picture());
    loopCounter = 0;
    // Visits indexes 0 to 20, so pulsante needs all 21 elements; a gap ends the loop with a
    // RuntimeError from the array lookup.
    while (loopCounter <= 20) {
        pulsante(loopCounter).setMouseIcon(Command2.mouseIcon());
        flipGuard(loopCounter) = 0;
        loopCounter = forms::add16(loopCounter, 1);
    }
}

} // namespace gallery
