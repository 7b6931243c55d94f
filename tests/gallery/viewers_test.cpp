// The cover viewers: one step a click, whatever else happens to the page or panel they stand on.

#include "gallery_fixture.h"

#include "gallery/page_tables.h"

using forms::CommandButton;
using forms::PictureBox;
using namespace gallery::colours;

namespace {

// Where a viewer stands, and what brings it into sight: its page and, inside a selector, the label that
// shows its panel (none where the panel shows at start).
struct Viewer {
    bool threeSided;
    // Counts within the viewer's own control array, so two-sided 1 and three-sided 1 are different
    // viewers.
    std::int16_t index;
    int page;
    // With nullptr bringIntoSight just turns to the page and relies on the panel chosen at start
    // still being the one shown.
    const char* selector = nullptr;
    std::int16_t label = 0;
    bool pointing = false;
};

void PrintTo(const Viewer& v, std::ostream* os) {
    *os << (v.threeSided ? "pulsanteBIS" : "pulsante") << v.index;
}

// Two-sided viewers 0 to 21, then three-sided ones 0 to 3. A page may hold two, as 19 and 26 do.
const Viewer viewers[] = {
    {false, 0, 4},   {false, 1, 19, "SOU", 1, true},
    {false, 2, 19},  {false, 3, 31},
    {false, 4, 20},  {false, 5, 10},
    {false, 6, 15},  {false, 7, 16},
    {false, 8, 17},  {false, 9, 3},
    {false, 10, 24}, {false, 11, 7},
    {false, 12, 26}, {false, 13, 26},
    {false, 14, 28}, {false, 15, 29},
    {false, 16, 18}, {false, 17, 9},
    {false, 18, 14}, {false, 19, 8, "TZ", 1},
    {false, 20, 5},  {false, 21, 30},
    {true, 0, 25},   {true, 1, 12},
    {true, 2, 22},   {true, 3, 21},
};

struct Side {
    const char* caption;
    std::uint32_t colour;
};

} // namespace

class ViewerTest : public GalleryTest {
protected:
    // Can be called repeatedly in one test: the gallery is entered only when another screen shows,
    // and the label is simply chosen again.
    void bringIntoSight(const Viewer& v) {
        if (screen() != Screen::Gallery)
            enterGallery();
        goToPage(v.page);
        if (v.selector) {
            if (v.pointing)
                pointAt(v.selector, v.label);
            else
                click(v.selector, v.label);
        }
    }

    CommandButton& button(const Viewer& v) {
        return element<CommandButton>(v.threeSided ? "pulsanteBIS" : "pulsante", v.index);
    }

    // The pictures of the viewer, front first.
    std::vector<PictureBox*> sides(const Viewer& v) {
        // The order of the names is the order of the clicks, so the position in this list is the
        // side number that expectSide takes.
        const QStringList names =
            v.threeSided ? QStringList{"frontebis", "retrobis", "inside"} : QStringList{"fronte", "retro"};
        std::vector<PictureBox*> result;
        for (const QString& n : names)
            result.push_back(&element<PictureBox>(n, v.index));
        return result;
    }

    // Checks a viewer at rest: caption and colour of its button, exactly one of its pictures in
    // sight, and the flags of both arrays at 0. All 25 entries are looked at, so a click that left
    // another viewer's flag set would show too.
    void expectSide(const Viewer& v, std::size_t side, const Side& look) {
        EXPECT_EQ(button(v).caption(), look.caption);
        EXPECT_EQ(button(v).backColor(), look.colour);
        const auto pictures = sides(v);
        for (std::size_t i = 0; i < pictures.size(); ++i)
            EXPECT_EQ(seen(*pictures[i]), i == side) << "picture " << i << " with " << look.caption;
        for (int k = 0; k < 25; ++k) {
            EXPECT_EQ(form1().flipGuard(k), 0);
            EXPECT_EQ(form1().flipGuardBis(k), 0);
        }
    }
};

class EveryViewer : public ViewerTest, public ::testing::WithParamInterface<Viewer> {};

TEST_P(EveryViewer, TakesOneStepPerClickThroughItsSides) {
    const Viewer& v = GetParam();
    bringIntoSight(v);
    const std::vector<Side> cycle =
        v.threeSided ? std::vector<Side>{{"FRONT", Yellow}, {"BACK", Green}, {"INSIDE", Cyan}}
                     : std::vector<Side>{{"FRONT", Yellow}, {"BACK", Green}};
    expectSide(v, 0, cycle[0]);
    // Qt reports BitmapCursor for a cursor made from a picture, so this tells a custom cursor from
    // the built-in shapes.
    EXPECT_EQ(button(v).cursor().shape(), Qt::BitmapCursor) << "the hand cursor";
    // After the last side the cycle starts over: clicks 1, 2 and 3 on a three-sided viewer lead to
    // sides 1, 2 and 0, and clicks 1 and 2 on a two-sided one to sides 1 and 0.
    for (std::size_t click = 1; click <= cycle.size(); ++click) {
        clickWidget(button(v));
        expectSide(v, click % cycle.size(), cycle[click % cycle.size()]);
    }
}

INSTANTIATE_TEST_SUITE_P(Viewers, EveryViewer, ::testing::ValuesIn(viewers), [](const auto& info) {
    return std::string(info.param.threeSided ? "ThreeSided" : "TwoSided") + std::to_string(info.param.index);
});

TEST_F(ViewerTest, ViewersSharingAnIndexOrAPageAreIndependent) {
    const Viewer left{false, 12, 26}, right{false, 13, 26};
    bringIntoSight(left);
    clickWidget(button(left));
    expectSide(left, 1, {"BACK", Green});
    expectSide(right, 0, {"FRONT", Yellow});

    // Both have index 1, one in each array. One click here and two there leave them on different
    // sides, BACK and INSIDE, so a shared state would be noticed.
    const Viewer one{false, 1, 19, "SOU", 1, true}, oneBis{true, 1, 12};
    bringIntoSight(one);
    clickWidget(button(one));
    bringIntoSight(oneBis);
    expectSide(oneBis, 0, {"FRONT", Yellow});
    clickWidget(button(oneBis));
    clickWidget(button(oneBis));
    expectSide(oneBis, 2, {"INSIDE", Cyan});
    bringIntoSight(one);
    expectSide(one, 1, {"BACK", Green});
}

TEST_F(ViewerTest, SideIsKeptAcrossPanelSwitchesPagesAndScreens) {
    // Page 8: the viewer in the second panel keeps its back while another panel is chosen.
    const Viewer eight{false, 19, 8, "TZ", 1};
    bringIntoSight(eight);
    clickWidget(button(eight));
    click("TZ", 0);
    // The button goes out of sight with its panel; the later click on TZ(1) brings it back but
    // must not start the viewer afresh.
    EXPECT_FALSE(seen(button(eight)));
    click("TZ", 1);
    expectSide(eight, 1, {"BACK", Green});

    // Page 19: pointing at the other edition and back.
    const Viewer nineteen{false, 2, 19};
    bringIntoSight(nineteen);
    clickWidget(button(nineteen));
    pointAt("SOU", 1);
    pointAt("SOU", 0);
    expectSide(nineteen, 1, {"BACK", Green});

    // Page 5: away to the title screen and back.
    const Viewer five{false, 20, 5};
    bringIntoSight(five);
    clickWidget(button(five));
    click("CommandButton1");
    click("Command6");
    expectSide(five, 1, {"BACK", Green});
}

TEST_F(ViewerTest, ViewersOutOfSightAtStartShowTheirFrontWhenFirstShown) {
    for (const Viewer& v : {Viewer{false, 19, 8, "TZ", 1}, Viewer{false, 1, 19, "SOU", 1, true}}) {
        EXPECT_FALSE(seen(button(v)));
        bringIntoSight(v);
        // No click has been made on the viewer yet, so its front and caption must be in place
        // before it first comes into sight.
        expectSide(v, 0, {"FRONT", Yellow});
    }
}

TEST_F(ViewerTest, CaptionThatIsNotExactlyAStateTakesNoStep) {
    const Viewer two{false, 9, 3}, three{true, 3, 21};
    for (const QString& almost : {QStringLiteral("Front"), QStringLiteral("FRONT "), QStringLiteral(" BACK"),
                                  QStringLiteral("inside")}) {
        for (const Viewer& v : {two, three}) {
            bringIntoSight(v);
            button(v).setCaption(almost);
            const auto pictures = sides(v);
            // Noted after the caption was changed, so what differs later is the work of the click.
            std::vector<bool> before;
            for (auto* p : pictures)
                before.push_back(p->visible());
            clickWidget(button(v));
            EXPECT_EQ(button(v).caption(), almost);
            for (std::size_t i = 0; i < pictures.size(); ++i)
                EXPECT_EQ(pictures[i]->visible(), before[i]);
            EXPECT_EQ(form1().flipGuard(v.index), 0);
            // The pictures haven't moved, so putting the caption back restores the starting state
            // for the next text.
            button(v).setCaption("FRONT");
        }
    }
}

// The arrays have the indices 0 to 24, so 25 and -1 lie just outside on either end. The click
// handler is called directly with 25 and must raise the same error.
TEST_F(ViewerTest, FlagIndexOutsideTheArraysIsARunTimeError) {
    EXPECT_THROW(form1().flipGuard(25), forms::RuntimeError);
    EXPECT_THROW(form1().flipGuardBis(-1), forms::RuntimeError);
    EXPECT_THROW(form1().pulsante_Click(25), forms::RuntimeError);
}
