// Moving between the intro, the title screen, the gallery and the info screen, and the info button's
// hover picture.

#include "form1.h"

namespace gallery {

void Form1::Label11_Click() {
    Frame72.setVisible(false);
}

void Form1::Label111_Click() {
    Frame72.setVisible(true);
}

void Form1::Command6_Click() {
    Picture32.setVisible(false);
    Label2.setCaption(forms::decimalText(forms::add16(hscroll1.value16(), 1)));
}

void Form1::Command2_Click() {
    Picture32.setVisible(false);
    Frame4.setVisible(true);
    Command2.setPicture(mov2.picture());
}

void Form1::Label4_Click() {
    Picture32.setVisible(true);
    Frame4.setVisible(false);
}

void Form1::CommandButton1_Click() {
    Picture32.setVisible(true);
    loopCounter = 0;
    while (loopCounter <= 32) {
        F(loopCounter).setVisible(false);
        loopCounter = forms::add16(loopCounter, 1);
    }
    F(hscroll1.value16()).setVisible(true);
}

void Form1::Command2_MouseMove(const forms::MouseArgs&) {
    Command2.setPicture(mov1.picture());
}

void Form1::Picture32_MouseMove(const forms::MouseArgs&) {
    Command2.setPicture(mov2.picture());
}

} // namespace gallery
