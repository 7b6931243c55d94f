// The edition selectors. A click selector paints every label unchosen and hides every panel, then
// chooses the clicked label and shows its panel; a pointing selector does the same for the label under
// the pointer. Neither looks at what is chosen now.

#include "form1.h"
#include "page_tables.h"

namespace gallery {

// Clears the whole group before choosing, so the result doesn't depend on the earlier choice. For
// VL with Index 2, the loop greys labels 0 to 3 and hides panels 0 to 3, then label 2 turns blue
// with yellow text and panel 2 appears. Index needs an element in both arrays; otherwise the
// lookup throws after the group has been cleared.
void Form1::choose(const ClickSelector& group, std::int16_t Index) {
    loopCounter = 0;
    while (loopCounter <= group.highest) {
        // Only yes sets this flag. It changes the order of the writes, not the final state.
        if (group.hidePanelFirst)
            group.panels(loopCounter).setVisible(false);
        group.labels(loopCounter).setBackColor(colours::Grey);
        group.labels(loopCounter).setForeColor(colours::ButtonText);
        if (!group.hidePanelFirst)
            group.panels(loopCounter).setVisible(false);
        loopCounter = forms::add16(loopCounter, 1);
    }
    // By now the loop has hidden every panel, so two panels of the group are never shown together
    // in their common place.
    if (group.hidePanelFirst)
        group.panels(Index).setVisible(true);
    group.labels(Index).setBackColor(colours::Blue);
    group.labels(Index).setForeColor(colours::Yellow);
    if (!group.hidePanelFirst)
        group.panels(Index).setVisible(true);
}

void Form1::kova_Click(std::int16_t Index) {
    choose(kova, Index);
}
void Form1::VL_Click(std::int16_t Index) {
    choose(VL, Index);
}
void Form1::dnlab_Click(std::int16_t Index) {
    choose(dnlab, Index);
}
void Form1::pilo_Click(std::int16_t Index) {
    choose(pilo, Index);
}
void Form1::TZ_Click(std::int16_t Index) {
    choose(TZ, Index);
}
void Form1::yes_Click(std::int16_t Index) {
    choose(yes, Index);
}

// Page 11: label 0 shows the picture osgar(1), label 1 shows osgar(0).
void Form1::inn_Click(std::int16_t Index) {
    // An Index other than 0 or 1 matches neither test and leaves the pictures and labels as they
    // are.
    if (Index == 0) {
        osgar(1).setVisible(true);
        osgar(0).setVisible(false);
        inn(0).setBackColor(colours::Blue);
        inn(0).setForeColor(colours::Yellow);
        inn(1).setBackColor(colours::Grey);
        inn(1).setForeColor(colours::ButtonText);
    }
    if (Index == 1) {
        osgar(0).setVisible(true);
        osgar(1).setVisible(false);
        inn(1).setBackColor(colours::Blue);
        inn(1).setForeColor(colours::Yellow);
        inn(0).setBackColor(colours::Grey);
        inn(0).setForeColor(colours::ButtonText);
    }
}

// Works for groups of exactly two labels and marks the chosen one red, where choose() uses blue.
// For dorn with Index 1, dornel1 appears, dornel2 is hidden, label 1 turns red and label 0 grey.
// Further moves over the same label write the same values again.
void Form1::point(const PointingSelector& group, std::int16_t Index) {
    if (Index == 0) {
        group.shownBy0->setVisible(true);
        group.shownBy1->setVisible(false);
        group.labels(0).setBackColor(colours::Red);
        group.labels(0).setForeColor(colours::Yellow);
        group.labels(1).setBackColor(colours::Grey);
        group.labels(1).setForeColor(colours::ButtonText);
    }
    if (Index == 1) {
        group.shownBy1->setVisible(true);
        group.shownBy0->setVisible(false);
        group.labels(1).setBackColor(colours::Red);
        group.labels(1).setForeColor(colours::Yellow);
        group.labels(0).setBackColor(colours::Grey);
        group.labels(0).setForeColor(colours::ButtonText);
    }
}

// The pointer's position within the label plays no part; the index alone decides.
void Form1::dorn_MouseMove(std::int16_t Index, const forms::MouseArgs&) {
    point(dorn, Index);
}
void Form1::ban_MouseMove(std::int16_t Index, const forms::MouseArgs&) {
    point(ban, Index);
}
void Form1::SOU_MouseMove(std::int16_t Index, const forms::MouseArgs&) {
    point(SOU, Index);
}
void Form1::KLEV_MouseMove(std::int16_t Index, const forms::MouseArgs&) {
    point(KLEV, Index);
}

} // namespace gallery
