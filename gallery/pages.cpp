// The page strip: the scroll bar shows one page and writes its number and caption.

#include "form1.h"
#include "page_tables.h"

namespace gallery {

// Reads the number back from Label2's caption, so hscroll1_Change has to write that caption before
// it calls this.
double Form1::pageNumber() const {
    return forms::toNumber(Label2.caption());
}

// With the bar at 18, Label2 gets 19, only F(18) stays visible, Label5 takes caption row 18 and
// its colour becomes Orange.
void Form1::hscroll1_Change() {
    Label2.setCaption(forms::decimalText(forms::add16(hscroll1.value16(), 1)));

    const std::int16_t last = hscroll1.max16();
    loopCounter = 0;
    while (loopCounter <= last) {
        forms::Frame& page = F(loopCounter);
        page.setVisible(page.index() == hscroll1.value16());
        loopCounter = forms::add16(loopCounter, 1);
    }

    for (int row = 1; row <= PageCount; ++row)
        if (pageNumber() == row)
            Label5.setCaption(pageCaptions[row - 1]);

    // Red goes first as the default, which a matching test then overwrites.
    Label5.setBackColor(colours::Red);
    for (const PageColourTest& test : pageColourTests)
        if (pageNumber() >= test.from && pageNumber() <= test.to)
            Label5.setBackColor(test.colour);
}

} // namespace gallery
