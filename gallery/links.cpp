// The info screen's ways out: three web addresses and the contact address, handed to the desktop.

#include "form1.h"

#include "links/addresses.h"
#include "links/hand_offs.h"

namespace gallery {

std::int32_t Form1::GoURL(QString DestUrl) {
    return links::goUrl(shell_, DestUrl);
}

void Form1::GoMail(forms::FormWindow& OwnerForm, QString& DestMail) {
    links::goMail(shell_, OwnerForm.handle(), DestMail);
}

void Form1::Command7_Click() {
    GoURL(links::webAddress1);
}
void Form1::Command8_Click() {
    GoURL(links::webAddress2);
}
void Form1::Command9_Click() {
    GoURL(links::webAddress3);
}

void Form1::Picture25_Click() {
    QString address = links::contactAddress;
    GoMail(window_.form(), address);
}

} // namespace gallery
