// The edition selectors: a click (or the pointer) on a label chooses its edition, on every page.

#include "gallery_fixture.h"

#include "gallery/page_tables.h"

using forms::Label;
using namespace gallery::colours;
using testing_support::clickAt;
using testing_support::moveTo;
using testing_support::placeIn;

namespace {

// One selector group and how it behaves. The last label index is highest, so a group has highest +
// 1 labels and as many panels; pointing tells whether the pointer alone chooses or a click is
// needed.
struct Group {
    const char* labels;
    int page;
    std::int16_t highest;
    bool pointing;
    std::vector<const char*> panels; // the panel each label shows, by label index ("name(i)" or "name")
    std::int16_t chosenAtStart;
};

void PrintTo(const Group& g, std::ostream* os) {
    *os << g.labels;
}

// Panels stand in label order, which need not be their own order: inn(0) shows osgar(1), and
// inn(1), chosen at start, shows osgar(0). The row order counts as well, since the pointer test
// below picks dorn as groups[7].
const Group groups[] = {
    {"kova", 1, 1, false, {"tordel(0)", "tordel(1)"}, 0},
    {"VL", 2, 3, false, {"VALP(0)", "VALP(1)", "VALP(2)", "VALP(3)"}, 0},
    {"dnlab",
     4,
     7,
     false,
     {"din(0)", "din(1)", "din(2)", "din(3)", "din(4)", "din(5)", "din(6)", "din(7)"},
     0},
    {"pilo", 7, 2, false, {"brask(0)", "brask(1)", "brask(2)"}, 0},
    {"TZ", 8, 2, false, {"tan(0)", "tan(1)", "tan(2)"}, 0},
    {"inn", 11, 1, false, {"osgar(1)", "osgar(0)"}, 1},
    {"yes", 15, 2, false, {"yesK(0)", "yesK(1)", "yesK(2)"}, 0},
    {"dorn", 9, 1, true, {"dornel2", "dornel1"}, 1},
    {"ban", 12, 1, true, {"bam2", "bam1"}, 0},
    {"SOU", 19, 1, true, {"Frame5", "Frame6"}, 0},
    {"KLEV", 23, 1, true, {"KLEVg1", "KLEVg2"}, 0},
};

} // namespace

class SelectorTest : public GalleryTest {
protected:
    void choose(const Group& g, std::int16_t i) {
        if (g.pointing)
            pointAt(g.labels, i);
        else
            click(g.labels, i);
    }

    // Exactly label `chosen` in the chosen look and its panel the one visible panel of the group.
    void expectChosen(const Group& g, std::int16_t chosen) {
        const std::uint32_t back = g.pointing ? Red : Blue;
        for (std::int16_t i = 0; i <= g.highest; ++i) {
            auto& label = element<Label>(g.labels, i);
            if (i == chosen) {
                EXPECT_EQ(label.backColor(), back) << g.labels << "(" << i << ")";
                EXPECT_EQ(label.foreColor(), Yellow) << g.labels << "(" << i << ")";
            } else {
                EXPECT_EQ(label.backColor(), Grey) << g.labels << "(" << i << ")";
                EXPECT_EQ(label.foreColor(), ButtonText) << g.labels << "(" << i << ")";
            }
            EXPECT_EQ(named(g.panels[std::size_t(i)]).visible(), i == chosen) << g.panels[std::size_t(i)];
        }
        // The start-state test finds visible() true for VALP(1) before the gallery is even
        // entered, so the chosen panel must pass seen() as well.
        EXPECT_TRUE(seen(named(g.panels[std::size_t(chosen)])));
    }
};

class EveryGroup : public SelectorTest, public ::testing::WithParamInterface<Group> {};

TEST_P(EveryGroup, EachLabelChoosesItsEditionAndNothingElse) {
    const Group& g = GetParam();
    enterGallery();
    goToPage(g.page);
    for (std::int16_t i = 0; i <= g.highest; ++i) {
        choose(g, i);
        expectChosen(g, i);
        // Two plain C strings would be compared by address, hence the std::string. For the clicked
        // groups other than inn the counter ends one past the last label, so dnlab with labels 0
        // to 7 leaves 8.
        if (!g.pointing && g.labels != std::string("inn")) {
            EXPECT_EQ(form1().loopCounter, g.highest + 1);
        }
    }
    // Again on the label already chosen, then back to the start choice.
    choose(g, g.highest);
    expectChosen(g, g.highest);
    choose(g, g.chosenAtStart);
    expectChosen(g, g.chosenAtStart);
}

TEST_P(EveryGroup, ChoiceOutlivesPagingAndLeavingTheGallery) {
    const Group& g = GetParam();
    enterGallery();
    goToPage(g.page);
    // The choice has to differ from the one at start, or a reset on the way would go unseen: label
    // 0 for inn and dorn, label 1 for the others.
    const std::int16_t other = g.chosenAtStart == 0 ? 1 : 0;
    choose(g, other);
    goToPage(g.page == 33 ? 1 : g.page + 1);
    click("CommandButton1");
    click("Command6");
    goToPage(g.page);
    expectChosen(g, other);
}

INSTANTIATE_TEST_SUITE_P(Selectors, EveryGroup, ::testing::ValuesIn(groups),
                         [](const auto& info) { return std::string(info.param.labels); });

// Before the first choice three things differ from what expectChosen asks: kova(1) has its own
// text colour, and VALP(1) and din(6) are visible though label 0 is the choice at start in both
// groups. The other tests therefore choose before they check.
TEST_F(SelectorTest, StartStateHasItsThreeDepartures) {
    EXPECT_EQ(element<Label>("kova", 1).foreColor(), 0x00404040u);
    EXPECT_TRUE(element("VALP", 1).visible());
    EXPECT_TRUE(element("din", 6).visible());
    enterGallery();
    // Only the chosen edition shows, the departures lie under it.
    EXPECT_FALSE(seen(element("VALP", 1)) &&
                 testing_support::widgetAt(&form(), testing_support::centreOf(element("VALP", 1).widget())) ==
                     element("VALP", 1).widget());
    // The first click on kova's group, even on the chosen label, gives kova(1) the button-text colour.
    click("kova", 0);
    EXPECT_EQ(element<Label>("kova", 1).foreColor(), ButtonText);
    goToPage(2);
    // VL(2), and dnlab(3) further down, are neither the start choice nor the label of the extra
    // panel, so any choice in the group has to hide that panel.
    click("VL", 2);
    EXPECT_FALSE(element("VALP", 1).visible());
    goToPage(4);
    click("dnlab", 3);
    EXPECT_FALSE(element("din", 6).visible());
}

TEST_F(SelectorTest, PointerLeavingALabelKeepsTheChoice) {
    enterGallery();
    goToPage(9);
    pointAt("dorn", 0);
    // F(8) is page 9. The pointer goes to a spot on the page and clicks there; dorn(0) must stay
    // chosen, although dorn(1) is the choice at start.
    moveTo(&form(), placeIn(element("F", 8).widget(), QPoint(60, 20)));
    clickAt(&form(), placeIn(element("F", 8).widget(), QPoint(60, 20)));
    expectChosen(groups[7], 0);
}

// Where two labels of a group overlap, one pixel row is shared; the label on top gets the event there.
TEST_F(SelectorTest, OverlapStripGoesToTheLabelOnTop) {
    struct Strip {
        const char* labels;
        int page;
        std::int16_t upper; // the higher label of the pair, by place
        std::int16_t lower;
        // Index and stacking order are independent: pilo(1) wins against both pilo(0) above it and
        // pilo(2) below it.
        std::int16_t winner;
        bool pointing;
    };
    const Strip strips[] = {
        {"kova", 1, 0, 1, 1, false},  {"VL", 2, 0, 1, 1, false},    {"VL", 2, 2, 3, 3, false},
        {"dnlab", 4, 3, 4, 4, false}, {"dnlab", 4, 6, 7, 7, false}, {"yes", 15, 1, 2, 2, false},
        {"pilo", 7, 0, 1, 1, false},  {"pilo", 7, 1, 2, 1, false},  {"TZ", 8, 0, 1, 1, false},
        {"TZ", 8, 1, 2, 1, false},    {"inn", 11, 0, 1, 0, false},  {"dorn", 9, 0, 1, 0, true},
        {"ban", 12, 0, 1, 1, true},   {"SOU", 19, 0, 1, 1, true},   {"KLEV", 23, 1, 0, 1, true},
    };
    enterGallery();
    for (const Strip& s : strips) {
        goToPage(s.page);
        auto& upper = element<Label>(s.labels, s.upper);
        // The middle of the upper label's last pixel row: a label 20 pixels high has rows 0 to 19,
        // hence the minus one.
        const QPoint strip = placeIn(upper.widget(), QPoint(upper.width() / 2, upper.height() - 1));
        // geometry() is given in the parent's coordinates, so the point is mapped from the window
        // into the parent first. If the labels stopped overlapping, the row would prove nothing
        // about which lies on top.
        ASSERT_TRUE(element(s.labels, s.lower)
                        .widget()
                        ->geometry()
                        .contains(upper.widget()->parentWidget()->mapFrom(&form(), strip)))
            << s.labels << ": the labels overlap in that row";
        if (s.pointing)
            moveTo(&form(), strip);
        else
            clickAt(&form(), strip);
        const std::uint32_t chosen = s.pointing ? Red : Blue;
        EXPECT_EQ(element<Label>(s.labels, s.winner).backColor(), chosen)
            << s.labels << "(" << s.upper << "/" << s.lower << ")";
    }
}
