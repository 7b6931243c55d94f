// The movie control: what it draws where, when it plays and pauses, its context menu, and what it does
// with a movie it cannot read.

#include "player.h"
#include "player_widget.h"
#include "swf_writer.h"
#include "test_movies.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using movie::PlayerWidget;
using swfwriter::ActionWriter;
using swfwriter::Bytes;
using testmovies::concat;

QByteArray bytes(const Bytes& file) {
    // The array copies the bytes, so it stays valid after a file built only for this call is gone.
    return QByteArray(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
}

// The highest byte is the alpha, here fully opaque. QImage::pixel() returns the same layout, so
// the tests can compare whole values.
constexpr QRgb blue = 0xFF0000FF;
constexpr QRgb red = 0xFFFF0000;

// An 800x600 stage on blue with a red rectangle from (100, 100) to (300, 200) pixels.
Bytes redOnBlue(std::size_t frames = 1) {
    // Needs at least one frame, as the first gets the placement. The others stay empty, so every
    // frame of the movie looks the same.
    std::vector<Bytes> list(frames);
    list[0] = swfwriter::placeObject2(testmovies::place(1, 1));
    return testmovies::movieOf(concat({swfwriter::setBackgroundColor(swfwriter::rgb(0x0000FF)),
                                       testmovies::rectangle(1, 100, 100, 200, 100, 0xFF0000)}),
                               list);
}

// A long movie at 30 frames a second, for watching it play.
Bytes longMovie() {
    // The rate is given in 256ths of a frame per second. A thousand frames at 30 a second last
    // about 33 seconds, longer than the waits of the tests that use it, so they don't meet its
    // end.
    return testmovies::movieOf(testmovies::rectangle(1, 0, 0, 10, 10, 0xFF0000), std::vector<Bytes>(1000),
                               30 * 256);
}

QImage rendered(PlayerWidget& player, PlayerWidget::Scale scale, QSize size = QSize(793, 505)) {
    // Starts from default settings, so whatever the player was set to before is replaced along
    // with the scale. The default size is the one the sample points of the scale cases are worked
    // out for.
    PlayerWidget::Settings settings;
    settings.scale = scale;
    player.setSettings(settings);
    return player.renderImage(size);
}

struct ScaleCase {
    std::string name;
    PlayerWidget::Scale scale;
    std::vector<QPoint> inside;  // pixels of the rectangle
    std::vector<QPoint> outside; // pixels of the stage or the margins, which show the background
};

// At 793x505 pixels: ShowAll scales by 505/600 and leaves 59.8 pixels either side; ExactFit scales by
// 793/800 and 505/600; NoScale keeps pixels and centres the stage, 3.5 pixels cut either side.
const ScaleCase scaleCases[] = {
    {"ShowAll",
     PlayerWidget::Scale::ShowAll,
     {{228, 126}, {145, 85}, {311, 167}},
     {{142, 126}, {314, 126}, {228, 82}, {228, 170}, {30, 250}, {770, 250}}},
    {"ExactFit",
     PlayerWidget::Scale::ExactFit,
     {{100, 85}, {197, 126}, {296, 167}},
     {{97, 126}, {299, 126}, {5, 250}}},
    {"NoScale",
     PlayerWidget::Scale::NoScale,
     {{98, 54}, {196, 102}, {295, 151}},
     {{95, 102}, {298, 102}, {196, 50}}},
    {"NoBorder", PlayerWidget::Scale::NoBorder, {{100, 85}, {296, 150}}, {{97, 126}, {300, 126}, {196, 52}}},
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleMode : public testing::TestWithParam<ScaleCase> {};

// NoBorder takes the larger factor, 793/800, and cuts 44.9 pixels off the top and the bottom. The
// rectangle then spans about 99.1 to 297.4 across and 54.3 to 153.4 down, and the sample points
// lie just inside and just outside those edges.
TEST_P(ScaleMode, ShapeLandsAtItsPlaceInItsColour) {
    PlayerWidget player;
    QString error;
    ASSERT_TRUE(player.load(bytes(redOnBlue()), &error)) << error.toStdString();
    const QImage image = rendered(player, GetParam().scale);
    // The points are compared exactly, so they have to keep clear of the edge pixels, where
    // smoothing mixes red and blue.
    for (QPoint p : GetParam().inside) {
        EXPECT_EQ(image.pixel(p), red) << p.x() << "," << p.y();
    }
    for (QPoint p : GetParam().outside) {
        EXPECT_EQ(image.pixel(p), blue) << p.x() << "," << p.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ScaleMode, testing::ValuesIn(scaleCases),
                         [](const testing::TestParamInfo<ScaleCase>& info) { return info.param.name; });

struct ColourCase {
    std::string name;
    movie::ColorTransform transform;
    QRgb expected; // the rectangle's colour over the blue stage
};

void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

// The first four numbers of a tint multiply red, green, blue and alpha, and the next four are
// added afterwards. Half alpha leaves 0x80 of the red and lets 0x7F of the blue stage through; in
// the last case alpha is multiplied to 0 and the added 255 makes the shape opaque again.
const ColourCase colourCases[] = {
    {"Unchanged", movie::ColorTransform{}, red},
    {"HalfRed", swfwriter::tint(0.5, 1, 1, 1), qRgb(0x80, 0, 0)},
    {"GreenAdded", swfwriter::tint(1, 1, 1, 1, 0, 255, 0), qRgb(0xFF, 0xFF, 0)},
    {"HalfOpaque", swfwriter::alpha(0.5), qRgb(0x80, 0, 0x7F)},
    {"Invisible", swfwriter::alpha(0), blue},
    {"AlphaAddedBack", swfwriter::tint(1, 1, 1, 0, 0, 0, 0, 255), red},
};

class ColourTransform : public testing::TestWithParam<ColourCase> {};

TEST_P(ColourTransform, TintsTheShape) {
    movie::PlaceObject p = testmovies::place(1, 1);
    p.colorTransform = GetParam().transform;
    const Bytes file = testmovies::movieOf(concat({swfwriter::setBackgroundColor(swfwriter::rgb(0x0000FF)),
                                                   testmovies::rectangle(1, 100, 100, 200, 100, 0xFF0000)}),
                                           {swfwriter::placeObject2(p)});
    PlayerWidget player;
    ASSERT_TRUE(player.load(bytes(file), nullptr));
    // This is the middle of the rectangle: its centre (200, 150) times 505/600, plus the left
    // margin of 59.8, gives about (228, 126), far from the smoothed edges.
    const QColor got = player.renderImage(QSize(793, 505)).pixelColor(228, 126);
    const QColor want = QColor::fromRgb(GetParam().expected);
    // A little room is left for rounding when the colours are scaled and blended.
    EXPECT_NEAR(got.red(), want.red(), 2);
    EXPECT_NEAR(got.green(), want.green(), 2);
    EXPECT_NEAR(got.blue(), want.blue(), 2);
}

INSTANTIATE_TEST_SUITE_P(Transforms, ColourTransform, testing::ValuesIn(colourCases),
                         [](const testing::TestParamInfo<ColourCase>& info) { return info.param.name; });

TEST(PlayerWidget, MaskShowsOnlyWhatLiesInsideIt) {
    // A mask from (200, 200) to (400, 300) over the depths above it up to 3; depth 4 is outside its reach.
    movie::PlaceObject mask = testmovies::place(1, 2);
    // The mask stands at depth 1 and reaches to depth 3, so it cuts the red rectangle at depth 2
    // and not the green one at depth 4.
    mask.clipDepth = 3;
    // The red rectangle covers the whole stage, so blue can show only where the mask cuts it away.
    // The mask's own shape is black, which would be seen at (300, 250) if it were drawn instead of
    // used for cutting.
    const Bytes file = testmovies::movieOf(
        concat({swfwriter::setBackgroundColor(swfwriter::rgb(0x0000FF)),
                testmovies::rectangle(1, 0, 0, 800, 600, 0xFF0000),
                testmovies::rectangle(2, 200, 200, 200, 100, 0x000000),
                testmovies::rectangle(3, 0, 500, 100, 100, 0x00FF00)}),
        {concat({swfwriter::placeObject2(mask), swfwriter::placeObject2(testmovies::place(2, 1)),
                 swfwriter::placeObject2(testmovies::place(4, 3))})});
    PlayerWidget player;
    ASSERT_TRUE(player.load(bytes(file), nullptr));
    // At the stage's own size one stage pixel is one image pixel, so the points below can be read
    // as stage positions.
    const QImage image = rendered(player, PlayerWidget::Scale::ExactFit, QSize(800, 600));
    EXPECT_EQ(image.pixel(300, 250), red) << "inside the mask";
    EXPECT_EQ(image.pixel(100, 100), blue) << "outside it";
    // This point lies outside the mask's rectangle, so the green would be missing if the mask
    // still applied here.
    EXPECT_EQ(image.pixel(50, 550), qRgb(0, 0xFF, 0)) << "above the masked depths";
}

TEST(PlayerWidget, DrawsHighDensityImagesInTheirPixels) {
    PlayerWidget player;
    ASSERT_TRUE(player.load(bytes(redOnBlue()), nullptr));
    // Twice 793x505 with a pixel ratio of 2 is the same logical size as in the other tests.
    // pixel() counts real pixels, so the known points are doubled below.
    QImage image(QSize(1586, 1010), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    player.renderInto(image);
    EXPECT_EQ(image.pixel(2 * 228, 2 * 126), red);
    EXPECT_EQ(image.pixel(2 * 142, 2 * 126), blue);
    EXPECT_EQ(image.pixel(2 * 311, 2 * 167), red);
}

TEST(PlayerWidget, HighQualitySmoothsEdgesAndLowDoesNot) {
    PlayerWidget player;
    ASSERT_TRUE(player.load(bytes(redOnBlue()), nullptr));
    // Counts pixels that are neither pure red nor pure blue along two short lines across the
    // rectangle's edges; such mixed pixels come only from smoothing.
    auto blended = [&](PlayerWidget::Quality quality) {
        PlayerWidget::Settings settings;
        settings.quality = quality;
        player.setSettings(settings);
        const QImage image = player.renderImage(QSize(793, 505));
        int count = 0;
        for (int x = 135; x < 155; ++x) { // across the left edge, at 144.0, and the top edge, at 84.2
            count += image.pixel(x, 126) != red && image.pixel(x, 126) != blue;
        }
        // The left edge falls exactly between two pixels, so smoothing may leave no trace there.
        // The top edge cuts through pixel row 84, and that gives the mixed colour the High case
        // needs.
        for (int y = 75; y < 95; ++y) {
            count += image.pixel(228, y) != red && image.pixel(228, y) != blue;
        }
        return count;
    };
    EXPECT_GT(blended(PlayerWidget::Quality::High), 0);
    EXPECT_EQ(blended(PlayerWidget::Quality::Low), 0);
}

TEST(PlayerWidget, UnreadableMovieLeavesAPlainBackground) {
    QWidget window;
    PlayerWidget player(&window);
    QPalette palette = player.palette();
    // With no movie loaded the background comes from the control's own palette, so an unusual
    // colour shows that it is really taken from there.
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    player.setPalette(palette);
    QString error;
    EXPECT_FALSE(player.load(QByteArray("not a movie at all"), &error));
    EXPECT_EQ(error, "byte 0 in the header: the file does not start with the signature FWS");
    EXPECT_FALSE(player.isLoaded());
    // Frames of a loaded movie count from 1, so 0 can stand for no movie.
    EXPECT_EQ(player.currentFrame(), 0);
    EXPECT_EQ(player.renderImage(QSize(40, 30)).pixel(20, 15), qRgb(0x12, 0x34, 0x56));
    window.resize(100, 100);
    player.resize(100, 100);
    window.show();
    // grab() goes through the paint event, while renderImage() above draws directly; both have to
    // cope without a movie.
    EXPECT_EQ(player.grab().toImage().pixel(50, 50), qRgb(0x12, 0x34, 0x56));
    // The caller owns the menu, so the temporary pointer deletes it once it has been compared.
    EXPECT_NE(std::unique_ptr<QMenu>(player.createContextMenu(QPoint(5, 5))), nullptr)
        << "the control stays usable";
    // The failed load must not stand in the way of a later good one on the same control.
    EXPECT_TRUE(player.load(bytes(redOnBlue()), &error));
    EXPECT_EQ(player.currentFrame(), 1);
}

TEST(PlayerWidget, RepaintsAnUnchangedFrameFromItsCache) {
    PlayerWidget player;
    ASSERT_TRUE(player.load(bytes(redOnBlue(3)), nullptr));
    player.resize(793, 505);
    // The size is set first, because a change of size asks for a new rendering and would upset the
    // count.
    player.grab();
    const int first = player.renderCount();
    EXPECT_EQ(first, 1);
    player.grab();
    player.grab();
    EXPECT_EQ(player.renderCount(), first);
    // The frame number changes but the picture doesn't, so the cached image has to be used again;
    // keeping it by frame number would render once more here.
    player.advance(1); // frame 2 changes nothing that shows
    player.grab();
    EXPECT_EQ(player.renderCount(), first);
    player.resize(400, 300);
    const QImage smaller = player.grab().toImage();
    EXPECT_EQ(player.renderCount(), first + 1);
    // At 400x300 everything is halved: the rectangle runs from (50, 50) to (150, 100), and this is
    // its middle.
    EXPECT_EQ(smaller.pixel(100, 75), red);
}

TEST(PlayerWidget, PlaysWhileShownAndPausesWhileAnAncestorIsHidden) {
    QWidget screen;
    // As a child the player is hidden and shown along with the screen without a call of its own,
    // which is what the pausing has to notice.
    PlayerWidget player(&screen);
    ASSERT_TRUE(player.load(bytes(longMovie()), nullptr));
    // Over 150 ms a running movie would have gone on about four frames, so a player that starts
    // too early would be caught.
    QTest::qWait(150);
    EXPECT_EQ(player.currentFrame(), 1) << "nothing plays before the control first shows";

    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(player.currentFrame() > 3, 5000);
    screen.hide();
    const int paused = player.currentFrame();
    // About seven frames would pass in this time if the movie ran on while hidden.
    QTest::qWait(250);
    EXPECT_EQ(player.currentFrame(), paused);
    EXPECT_TRUE(player.isPlaying()) << "paused, not stopped";

    screen.show();
    QTRY_VERIFY_WITH_TIMEOUT(player.currentFrame() > paused, 5000);
    // Thirty frames are one second of this movie, which leaves room for a slow machine and still
    // rules out starting over or a large leap ahead.
    EXPECT_LT(player.currentFrame(), paused + 30) << "it goes on from where it was";
}

TEST(PlayerWidget, PlayOffShowsTheFirstFrameStill) {
    PlayerWidget player;
    PlayerWidget::Settings settings;
    // Set before loading, so the movie must come up stopped, with no moment in which it plays.
    settings.playing = false;
    player.setSettings(settings);
    ASSERT_TRUE(player.load(bytes(longMovie()), nullptr));
    EXPECT_FALSE(player.isPlaying());
    // Advancing goes by the playing state, so five steps of a stopped movie leave it on frame 1.
    player.advance(5);
    EXPECT_EQ(player.currentFrame(), 1);
}

class ClickCounter : public QWidget {
public:
    int presses = 0;

protected:
    // Counts the presses that reach the parent, either directly or because a child let them pass;
    // Qt hands a press that a child ignores to its parent.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(PlayerWidget, KeepsItsClicks) {
    ClickCounter parent;
    PlayerWidget player(&parent);
    ASSERT_TRUE(player.load(bytes(redOnBlue()), nullptr));
    parent.resize(200, 200);
    player.setGeometry(0, 0, 100, 100);
    parent.show();
    // The first click lands on the player and has to end there. The second lies outside its
    // 100x100 area, so it reaches the parent and shows that the counter works at all: one press in
    // total, not two.
    QTest::mouseClick(&player, Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseClick(&parent, Qt::LeftButton, {}, QPoint(150, 150));
    EXPECT_EQ(parent.presses, 1);
}

// Finds an item by its exact text, so a renamed item fails here. The menu keeps ownership of the
// action returned.
QAction* item(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
    return nullptr;
}

TEST(PlayerWidget, ContextMenuOffersThePlayerCommands) {
    PlayerWidget player;
    ASSERT_TRUE(player.load(bytes(redOnBlue(5)), nullptr));
    player.resize(793, 505);
    // Moves to frame 3 of 5, away from both ends.
    player.advance(2);
    // The place where the menu opens matters later: zooming in keeps this point where it is.
    auto menu = std::unique_ptr<QMenu>(player.createContextMenu(QPoint(400, 250)));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    EXPECT_EQ(texts, (QStringList{"Zoom In", "Zoom Out", "Show All", "Quality", "Play", "Loop", "Rewind",
                                  "Forward", "Back"}));
    EXPECT_TRUE(item(*menu, "Play")->isChecked());
    EXPECT_TRUE(item(*menu, "Loop")->isChecked());
    QStringList qualities;
    for (QAction* action : item(*menu, "Quality")->menu()->actions()) {
        // A star marks the checked entry, so one comparison covers the names, their order and the
        // current choice.
        qualities << action->text() + (action->isChecked() ? "*" : "");
    }
    EXPECT_EQ(qualities, (QStringList{"Low", "Medium", "High*"}));

    // Rewinding also stops the movie. The steps forward and back that follow work on the stopped
    // movie, one frame each: 1, 2, 3 and back to 2.
    item(*menu, "Rewind")->trigger();
    EXPECT_EQ(player.currentFrame(), 1);
    EXPECT_FALSE(player.isPlaying());
    item(*menu, "Forward")->trigger();
    item(*menu, "Forward")->trigger();
    EXPECT_EQ(player.currentFrame(), 3);
    item(*menu, "Back")->trigger();
    EXPECT_EQ(player.currentFrame(), 2);
    item(*menu, "Play")->trigger();
    EXPECT_TRUE(player.isPlaying());
    // The item switches the setting over; it was checked above, so one trigger turns looping off.
    item(*menu, "Loop")->trigger();
    EXPECT_FALSE(player.settings().loop);
    item(*menu, "Quality")->menu()->actions().at(0)->trigger();
    EXPECT_EQ(player.settings().quality, PlayerWidget::Quality::Low);

    EXPECT_EQ(player.renderImage(player.size()).pixel(200, 50), blue);
    item(*menu, "Zoom In")->trigger();
    EXPECT_EQ(player.zoom(), 2.0);
    const QImage zoomed = player.renderImage(player.size());
    // At twice the size about (400, 250), the pixel (200, 50) shows what was at (300, 150), inside
    // the rectangle. The pixel (228, 126) now shows what was at (314, 188), beyond its right and
    // bottom edges.
    EXPECT_EQ(zoomed.pixel(200, 50), red) << "zoomed in about the point the menu opened at";
    EXPECT_EQ(zoomed.pixel(228, 126), blue);
    item(*menu, "Show All")->trigger();
    EXPECT_EQ(player.zoom(), 1.0);
    EXPECT_EQ(player.renderImage(player.size()).pixel(228, 126), red);

    // Back to the first frame, with the zoom already at 1, so the three commands checked next have
    // nothing left to do.
    item(*menu, "Rewind")->trigger();
    // Replacing the pointer deletes the old menu; the new one is made for the state the player is
    // in now.
    menu.reset(player.createContextMenu(QPoint(0, 0)));
    EXPECT_FALSE(item(*menu, "Rewind")->isEnabled());
    EXPECT_FALSE(item(*menu, "Back")->isEnabled());
    EXPECT_FALSE(item(*menu, "Zoom Out")->isEnabled());

    // Changes a copy of the current settings, so only the menu switch differs when they are put
    // back.
    PlayerWidget::Settings settings = player.settings();
    settings.menu = false;
    player.setSettings(settings);
    EXPECT_EQ(player.createContextMenu(QPoint(0, 0)), nullptr);
}

TEST(PlayerWidget, HandsWebAddressesToItsHandler) {
    const Bytes file = testmovies::movieOf(
        {},
        {testmovies::actions(
             ActionWriter().getUrl("javascript:void(0)", "").getUrl("http://example.org/dovalune", "_blank")),
         {}});
    PlayerWidget player;
    QStringList opened;
    // Set before loading, because the first frame's actions run during load() and no step is taken
    // afterwards.
    player.setOpenUrlHandler([&](const QString& url) { opened << url; });
    ASSERT_TRUE(player.load(bytes(file), nullptr));
    // The script address is dropped without ending the action list, so the web address after it
    // still arrives.
    EXPECT_EQ(opened, QStringList{"http://example.org/dovalune"});
}

TEST(IntroMovie, DrawsTheRestingFrame) {
    PlayerWidget player;
    ASSERT_TRUE(player.load(bytes(testmovies::introMovieFile()), nullptr));
    player.advance(141);
    EXPECT_EQ(player.currentFrame(), 142);
    const QImage image = player.renderImage(QSize(793, 505));
    EXPECT_EQ(image.pixel(10, 250), qRgb(0x0B, 0x0E, 0x1A)) << "the margins show the movie's background";
    EXPECT_EQ(image.pixel(127, 471), red) << "the red band of the colour bar";
    EXPECT_EQ(image.pixel(700, 471), qRgb(0x00, 0xC0, 0x00)) << "the dark green band";
    const QColor stem = image.pixelColor(148, 76); // the stem of the D of the title
    // A lower limit instead of an exact colour leaves room for smoothing at the edges of a narrow
    // letter stem.
    EXPECT_GT(stem.red(), 180);
    EXPECT_GT(stem.green(), 180);
    EXPECT_GT(stem.blue(), 180);
}

} // namespace

int main(int argc, char** argv) {
    // The platform is chosen when the application object is made, so this has to come before it. A
    // value that is already set is kept, which allows a run on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Widgets can't be made without an application object, so it has to exist before the tests run
    // and outlive them.
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
