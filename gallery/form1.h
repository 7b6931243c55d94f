#pragma once

#include "forms/runtime.h"
#include "forms/window.h"

#include <QString>

#include <cstdint>

namespace links {
class ShellBinding;
}

namespace gallery {

// A click selector: a column of labels beside panels, one per label, that all lie at one place.
struct ClickSelector {
    forms::ControlArray<forms::Label> labels;
    forms::ControlArray<forms::Frame> panels;
    std::int16_t highest; // the highest index of both arrays
    bool hidePanelFirst;  // the order of the writes in each pass
};

// A pointing selector: two labels, and the panel each of them shows.
struct PointingSelector {
    forms::ControlArray<forms::Label> labels;
    forms::Control* shownBy0;
    forms::Control* shownBy1;
};

// The gallery's window: its controls, bound by name once, its form-level variables and its procedures.
class Form1 {
public:
    // Binds every control the procedures use and every handler to its control; a control missing from
    // the window stops the start with its name (forms::StartupError).
    Form1(forms::Window& window, links::ShellBinding& shell);

    // Form-level variables.
    std::int16_t loopCounter = 0;
    forms::Int16Array<25> flipGuard;
    forms::Int16Array<25> flipGuardBis;

    // The procedures, in the order of the window's method table.
    std::int32_t GoURL(QString DestUrl);

private:
    void GoMail(forms::FormWindow& OwnerForm, QString& DestMail);

public:
    void ban_MouseMove(std::int16_t Index, const forms::MouseArgs& args);
    void Command2_Click();
    void Command2_MouseMove(const forms::MouseArgs& args);
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Command9_Click();
    void dnlab_Click(std::int16_t Index);
    void dorn_MouseMove(std::int16_t Index, const forms::MouseArgs& args);
    void inn_Click(std::int16_t Index);
    void Label11_Click();
    void Label111_Click();
    void Label4_Click();
    void pilo_Click(std::int16_t Index);
    void Picture32_MouseMove(const forms::MouseArgs& args);
    void pulsanteBIS_Click(std::int16_t Index);
    void kova_Click(std::int16_t Index);
    void Picture25_Click();
    void pulsante_Click(std::int16_t Index);
    void CommandButton1_Click();
    void KLEV_MouseMove(std::int16_t Index, const forms::MouseArgs& args);
    void SOU_MouseMove(std::int16_t Index, const forms::MouseArgs& args);
    void Form_Load();
    void hscroll1_Change();
    void TZ_Click(std::int16_t Index);
    void VL_Click(std::int16_t Index);
    void yes_Click(std::int16_t Index);

private:
    void bindHandlers();
    void choose(const ClickSelector& group, std::int16_t Index);
    void point(const PointingSelector& group, std::int16_t Index);
    double pageNumber() const;

    forms::Window& window_;
    links::ShellBinding& shell_;

    // Screens and the info button's pictures.
    forms::Frame& Frame72;
    forms::PictureBox& Picture32;
    forms::Frame& Frame4;
    forms::PictureBox& mov1;
    forms::PictureBox& mov2;
    forms::Label& Label11;
    forms::Label& Label111;
    forms::Label& Label4;
    forms::CommandButton& Command6;
    forms::CommandButton& Command2;

    // The pages and the page strip.
    forms::ControlArray<forms::Frame> F;
    forms::HScrollBar& hscroll1;
    forms::Label& Label2;
    forms::Label& Label5;

    // The cover viewers.
    forms::ControlArray<forms::CommandButton> pulsante;
    forms::ControlArray<forms::PictureBox> fronte;
    forms::ControlArray<forms::PictureBox> retro;
    forms::ControlArray<forms::CommandButton> pulsanteBIS;
    forms::ControlArray<forms::PictureBox> frontebis;
    forms::ControlArray<forms::PictureBox> retrobis;
    forms::ControlArray<forms::PictureBox> inside;

    // The edition selectors.
    ClickSelector kova, VL, dnlab, pilo, TZ, yes;
    forms::ControlArray<forms::Label> inn;
    forms::ControlArray<forms::PictureBox> osgar;
    PointingSelector dorn, ban, SOU, KLEV;
};

} // namespace gallery
