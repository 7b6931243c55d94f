// Moving between the four screens, and the info button's hover picture.

#include "gallery_fixture.h"

#include "gallery/page_tables.h"

using forms::CommandButton;
using forms::PictureBox;
using testing_support::centreOf;
using testing_support::clickAt;
using testing_support::moveTo;
using testing_support::placeIn;
using testing_support::widgetAt;

namespace {

using Screen = GalleryTest::Screen;

// One row of the move table: the screen to stand on, the control to click there and the screen
// that must follow. The name becomes part of the test's name, so no two rows may share one.
struct Move {
    const char* name;
    Screen from;
    const char* control;
    Screen to;
};

void PrintTo(const Move& m, std::ostream* os) {
    *os << m.name;
}

const Move moves[] = {
    {"IntroEntraToTitle", Screen::Intro, "Label11", Screen::Title},
    {"TitleIndietroToIntro", Screen::Title, "Label111", Screen::Intro},
    {"TitleGalleryButtonToGallery", Screen::Title, "Command6", Screen::Gallery},
    {"TitleInfoButtonToInfo", Screen::Title, "Command2", Screen::Info},
    {"InfoIndietroToTitle", Screen::Info, "Label4", Screen::Title},
    {"GalleryIndietroToTitle", Screen::Gallery, "CommandButton1", Screen::Title},
};

} // namespace

class ScreenMoves : public GalleryTest, public ::testing::WithParamInterface<Move> {
protected:
    // Walks from the intro, where a fresh window stands, to the wanted screen by clicks. It has to
    // return void because FAIL and ASSERT_EQ leave by a plain return.
    void reach(Screen s) {
        switch (s) {
        case Screen::Intro:
            break;
        case Screen::Title:
            enterTitle();
            break;
        case Screen::Gallery:
            enterGallery();
            break;
        case Screen::Info:
            enterTitle();
            click("Command2");
            break;
        case Screen::Other:
            FAIL();
        }
        ASSERT_EQ(screen(), s);
    }
};

TEST_P(ScreenMoves, ClickLeadsToTheNextScreen) {
    reach(GetParam().from);
    click(GetParam().control);
    EXPECT_EQ(screen(), GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenMoves, ::testing::ValuesIn(moves),
                         [](const auto& info) { return std::string(info.param.name); });

// Clicks and pointer moves anywhere but on a screen's way out leave the screen as it is.
TEST_F(GalleryTest, OnlyTheWaysOutChangeTheScreen) {
    const QStringList waysOut{"Label11", "Label111", "Command6", "Command2", "Label4", "CommandButton1"};
    // Steps over the window in a grid: at 792 by 552 pixels x runs 4, 41 and so on to 781 and y
    // runs 4, 27 and so on to 533, which makes 22 by 24 points for each screen.
    auto sweep = [&](Screen expected) {
        for (int y = 4; y < form().height(); y += 23)
            for (int x = 4; x < form().width(); x += 37) {
                const QPoint p(x, y);
                QWidget* hit = widgetAt(&form(), p);
                // A way out counts as hit when the point falls on the control itself or on a
                // widget inside it.
                const bool wayOut = std::any_of(waysOut.begin(), waysOut.end(), [&](const QString& n) {
                    QWidget* w = control(n).widget();
                    return hit == w || w->isAncestorOf(hit);
                });
                // The pointer passes over the ways out too, since a move alone must not change the
                // screen; only the click is left out there.
                moveTo(&form(), p);
                if (!wayOut)
                    clickAt(&form(), p);
                ASSERT_EQ(screen(), expected) << "at " << x << "," << y;
            }
    };
    sweep(Screen::Intro);
    enterTitle();
    sweep(Screen::Title);
    click("Command2");
    sweep(Screen::Info);
    click("Label4");
    click("Command6");
    sweep(Screen::Gallery);
}

TEST_F(GalleryTest, WindowOpensOnTheIntroWithItsTitleAndSize) {
    EXPECT_EQ(screen(), Screen::Intro);
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Copertine dei Dovalune e dei loro gruppi(13/01/2006)."));
    EXPECT_EQ(form().size(), QSize(792, 552));
    EXPECT_EQ(form().minimumSize(), form().maximumSize()) << "the window can't be resized";
    EXPECT_FALSE(form().windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(seen(control("BaseVerde2")));
    EXPECT_TRUE(seen(control("Label11")));
}

TEST_F(GalleryTest, HoverPictureFollowsThePointerOverTheInfoButton) {
    enterTitle();
    auto& button = control<CommandButton>("Command2");
    const QImage own = control<PictureBox>("mov2").picture();
    const QImage hover = control<PictureBox>("mov1").picture();
    // Null images share the cache key 0, so two missing pictures would look alike in the
    // comparisons below.
    ASSERT_FALSE(own.isNull());
    ASSERT_FALSE(hover.isNull());
    // Copies of a QImage that share their data have one cache key, so equal keys mean the button
    // holds that very picture and not just a similar one.
    EXPECT_EQ(button.picture().cacheKey(), own.cacheKey());

    pointAt("Command2");
    EXPECT_EQ(button.picture().cacheKey(), hover.cacheKey());
    // Onto the background between the buttons: the own picture is back.
    moveTo(&form(), placeIn(control("Picture32").widget(), QPoint(600, 100)));
    EXPECT_EQ(button.picture().cacheKey(), own.cacheKey());

    // A jump straight onto the gallery button reports no move over the background: the hover stays.
    pointAt("Command2");
    pointAt("Command6");
    EXPECT_EQ(button.picture().cacheKey(), hover.cacheKey());

    // The info screen and back: the own picture shows again, with no move in between.
    click("Command2");
    click("Label4");
    EXPECT_EQ(button.picture().cacheKey(), own.cacheKey());
}

TEST_F(GalleryTest, TwoClicksAtOneSpotOfTheBottomBarEndOnTheIntro) {
    enterTitle();
    click("Command2");
    ASSERT_EQ(screen(), Screen::Info);
    // Taken once, while the info screen shows. The second click at the same point has to land on
    // the title's own way back, Label111, so the two controls must overlap there.
    const QPoint spot = centreOf(control("Label4").widget());
    clickAt(&form(), spot);
    EXPECT_EQ(screen(), Screen::Title);
    clickAt(&form(), spot);
    EXPECT_EQ(screen(), Screen::Intro);
}

TEST_F(GalleryTest, LeavingAndReenteringTheGalleryKeepsThePage) {
    enterGallery();
    goToPage(30);
    click("CommandButton1");
    ASSERT_EQ(screen(), Screen::Title);
    EXPECT_EQ(form1().loopCounter, 33);
    click("Command6");
    ASSERT_EQ(screen(), Screen::Gallery);
    // Page numbers start at 1 and the F and pageCaptions indices at 0, so page 30 is F(29) with
    // caption 29, while pageColour takes the page number itself.
    EXPECT_TRUE(seen(element("F", 29)));
    EXPECT_EQ(control<forms::Label>("Label2").caption(), "30");
    EXPECT_EQ(control<forms::Label>("Label5").caption(), gallery::pageCaptions[29]);
    EXPECT_EQ(control<forms::Label>("Label5").backColor(), gallery::pageColour(30));
}

TEST_F(GalleryTest, PictureHoldersNeverShow) {
    for (const char* name : {"mov1", "mov2"}) {
        QWidget* w = control(name).widget();
        // The holder's rectangle is carried into window coordinates, so the test rests on its
        // place outside the window and not on a visibility flag.
        const QRect inWindow(w->mapTo(&form(), QPoint(0, 0)), w->size());
        EXPECT_FALSE(form().rect().intersects(inWindow)) << name;
    }
}
