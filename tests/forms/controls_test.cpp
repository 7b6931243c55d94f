// Controls as the run time builds and paints them: class defaults, colours, borders and sizes, pointers, and
// which writes repaint.

#include "fixtures.h"
#include "pointer.h"

#include "forms/colour.h"

#include <QApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using forms_test::formWith;

// The three channels differ, so a picture decoded with red and blue swapped would not match.
const QColor tint(0x12, 0x34, 0x56);

// Assets made in the tests, and a palette whose roles all differ, so that a system colour painted with the
// wrong role shows.
class ControlsTest : public ::testing::Test {
protected:
    // The palette belongs to the whole application, so the old one is kept for TearDown. The new
    // one is in place before a test loads its window, and expectations that read
    // QApplication::palette() later in the test see the same colours.
    void SetUp() override {
        saved_ = QApplication::palette();
        QPalette p = saved_;
        // Base and Text stand behind the window colours, Button and ButtonText behind the button
        // colours. A label painted with Base where Button is meant would come out white instead of
        // (200, 200, 200).
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, QColor(0, 0, 128));
        p.setColor(QPalette::ButtonText, QColor(0, 100, 0));
        p.setColor(QPalette::Button, QColor(200, 200, 200));
        p.setColor(QPalette::Window, QColor(180, 190, 200));
        p.setColor(QPalette::Dark, QColor(64, 64, 64));
        QApplication::setPalette(p);

        // The pictures are encoded in memory, one format each for PNG, BMP and JPEG, so that
        // loading them also exercises the decoders. All three measure 40 by 30 pixels, the size
        // that the geometry rows count on: 40 by 30 without a border, 42 by 32 with one.
        assets.add("pictures/red.png",
                   forms_test::encoded(forms_test::solidPicture({40, 30}, Qt::red), "PNG"));
        assets.add("pictures/blue.bmp",
                   forms_test::encoded(forms_test::solidPicture({40, 30}, Qt::blue), "BMP"));
        // The rows use this picture for its size alone; JPEG is lossy, so its pixels need not be
        // exactly Qt::green.
        assets.add("pictures/green.jpg",
                   forms_test::encoded(forms_test::solidPicture({40, 30}, Qt::green), "JPEG"));
        // At 20 by 20 pixels this picture covers the sample point (6, 6) but leaves (50, 50) of a
        // 100 by 100 picture box to the back colour.
        assets.add("pictures/tint.png", forms_test::encoded(forms_test::solidPicture({20, 20}, tint), "PNG"));
        assets.add("cursors/hand.cur", forms_test::handCursorFile());
    }
    // The window goes first, so that none of its widgets has to follow the change back to the old
    // palette.
    void TearDown() override {
        window.reset();
        QApplication::setPalette(saved_);
    }

    // Loads a window holding the records and shows it.
    void show(const QString& records) {
        // The records become the controls of a form named Form1, which is why the lookups below
        // put "Form1/" in front of a name.
        window = forms_test::load(formWith(records), assets);
        ASSERT_TRUE(window);
        forms_test::startAndWait(*window);
    }
    // The name is a path below the form: "c" for a control directly on it, "f/c" for one inside
    // the container "f".
    QWidget* widget(const QString& name) const { return forms_test::widgetOf(*window, "Form1/" + name); }
    // Compares full paths, so a control inside a container is found by its container's name as
    // well. Gives null when no path matches; the caller has to check before using the result.
    forms::Control* control(const QString& name) const {
        for (forms::Control* c : window->controls())
            if (c->path() == "Form1/" + name)
                return c;
        return nullptr;
    }

    // Declared before the window that is loaded from them: members are destroyed in reverse order,
    // so the assets outlive the window.
    forms::MemoryAssets assets;
    std::unique_ptr<forms::Window> window;

private:
    QPalette saved_;
};

// ---------------------------------------------------------------------------------------------------------
// Class defaults

struct DefaultsCase {
    // Becomes the last part of the test's name through the lambda at the end of the instantiation.
    // GoogleTest wants it unique within the suite and made of letters, digits and underscores,
    // hence no spaces.
    std::string name;
    QString record; // a control "c" storing nothing but what the class requires
    // Colour numbers as a control stores them, not painted colours: system colours stay unresolved
    // here, and the tests further down check what the palette makes of them.
    std::uint32_t back;
    std::uint32_t fore;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const DefaultsCase& row, std::ostream* out) {
    *out << row.name;
}

// Joins the palette and assets of ControlsTest with a row parameter. Each row is a test of its
// own, with its own SetUp, window and TearDown.
class ClassDefaults : public ControlsTest, public ::testing::WithParamInterface<DefaultsCase> {};

// Checks visibility twice, as the control reports it and as the Qt widget has it, since the two
// could drift apart.
TEST_P(ClassDefaults, ApplyToWhatTheRecordDoesNotStore) {
    show(GetParam().record);
    forms::Control* c = control("c");
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->visible());
    EXPECT_TRUE(c->widget()->isVisible());
    EXPECT_EQ(c->mousePointer(), 0);
    // The lookup returns the general Control type and the colours belong to Painted. The cast
    // gives null for a control that is not Painted, and the assertion then ends the test before
    // the pointer is used.
    const auto* painted = dynamic_cast<const forms::Painted*>(c);
    ASSERT_TRUE(painted);
    EXPECT_EQ(painted->backColor(), GetParam().back);
    EXPECT_EQ(painted->foreColor(), GetParam().fore);
}

// Frame and PictureBox share a back colour but not a text colour: ButtonText for the first,
// WindowText for the second. The label's text colour is written as the number 0x80000012, the same
// number that the repaint row SameLabelForeColour writes to a label and expects to change nothing.
INSTANTIATE_TEST_SUITE_P(
    Controls, ClassDefaults,
    ::testing::Values(DefaultsCase{"Frame", R"({"name": "c", "class": "Frame", "place": [0, 0, 1500, 1500]})",
                                   forms::colour::ButtonFace, forms::colour::ButtonText},
                      DefaultsCase{"PictureBox",
                                   R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500]})",
                                   forms::colour::ButtonFace, forms::colour::WindowText},
                      DefaultsCase{"Label", R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500]})",
                                   forms::colour::ButtonFace, 0x80000012},
                      DefaultsCase{"CommandButton",
                                   R"({"name": "c", "class": "CommandButton", "place": [0, 0, 1500, 1500]})",
                                   forms::colour::ButtonFace, forms::colour::ButtonText},
                      DefaultsCase{"TextBox",
                                   R"({"name": "c", "class": "TextBox", "place": [0, 0, 1500, 1500]})",
                                   forms::colour::WindowBackground, forms::colour::WindowText}),
    [](const ::testing::TestParamInfo<DefaultsCase>& info) { return info.param.name; });

// 32767 is the largest signed 16-bit number, read here through max16() and value16(). The page
// step is 1 as well, so by default a click in the trough moves the bar no further than a click on
// an arrow.
TEST_F(ControlsTest, AScrollBarByDefaultRunsFromZeroTo32767InSingleSteps) {
    show(R"({"name": "c", "class": "HScrollBar", "place": [0, 0, 3000, 255]})");
    auto& bar = window->control<forms::HScrollBar>("c");
    EXPECT_EQ(bar.minimum(), 0);
    EXPECT_EQ(bar.max16(), 32767);
    EXPECT_EQ(bar.value16(), 0);
    EXPECT_EQ(bar.singleStep(), 1);
    EXPECT_EQ(bar.pageStep(), 1);
}

// ---------------------------------------------------------------------------------------------------------
// Borders

struct BorderCase {
    // Used as the test's name, under the same limits as in DefaultsCase.
    std::string name;
    QString record; // a control "c"
    bool bordered;
};

// Shortens failure messages to the row's name, as for DefaultsCase.
void PrintTo(const BorderCase& row, std::ostream* out) {
    *out << row.name;
}

class Borders : public ControlsTest, public ::testing::WithParamInterface<BorderCase> {};

// Grabs the control into an image and compares its first pixel, where a border line would run,
// with the one at the centre. At 1500 twips, or 100 pixels, a side, the centre lies far from any
// border. The rows give no caption or text, which could otherwise cover the centre and make the
// two differ without a border.
TEST_P(Borders, ShowAsALineOfAnotherColourAtTheCorner) {
    show(GetParam().record);
    const QImage shot = widget("c")->grab().toImage();
    const QColor corner = shot.pixelColor(0, 0);
    const QColor inside = shot.pixelColor(shot.rect().center());
    if (GetParam().bordered)
        EXPECT_NE(corner, inside);
    else
        EXPECT_EQ(corner, inside);
}

// The first five rows store no borderStyle and fix the default of each class: bordered for Frame,
// PictureBox and TextBox, plain for Label and Image. The last five store the opposite value for
// the same classes, so a control that ignores borderStyle fails there. The images are stretched
// over the whole control, so the red picture reaches both sampled pixels unless a border covers
// the corner.
INSTANTIATE_TEST_SUITE_P(
    Controls, Borders,
    ::testing::Values(
        BorderCase{"FrameByDefault", R"({"name": "c", "class": "Frame", "place": [0, 0, 1500, 1500]})", true},
        BorderCase{"PictureBoxByDefault",
                   R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500]})", true},
        BorderCase{"TextBoxByDefault", R"({"name": "c", "class": "TextBox", "place": [0, 0, 1500, 1500]})",
                   true},
        BorderCase{"LabelByDefault", R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500]})",
                   false},
        BorderCase{
            "ImageByDefault",
            R"({"name": "c", "class": "Image", "place": [0, 0, 1500, 1500], "picture": "pictures/red.png",
                       "stretch": true})",
            false},
        BorderCase{"FrameWithoutBorder",
                   R"({"name": "c", "class": "Frame", "place": [0, 0, 1500, 1500], "borderStyle": 0})",
                   false},
        BorderCase{"PictureBoxWithoutBorder",
                   R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500], "borderStyle": 0})",
                   false},
        BorderCase{"TextBoxWithoutBorder",
                   R"({"name": "c", "class": "TextBox", "place": [0, 0, 1500, 1500], "borderStyle": 0})",
                   false},
        BorderCase{"LabelWithSingleBorder",
                   R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500], "borderStyle": 1})", true},
        BorderCase{
            "ImageWithSingleBorder",
            R"({"name": "c", "class": "Image", "place": [0, 0, 1500, 1500], "picture": "pictures/red.png",
                       "stretch": true, "borderStyle": 1})",
            true}),
    [](const ::testing::TestParamInfo<BorderCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------
// Colours as painted

struct BackColourCase {
    // Used as the test's name, under the same limits as in DefaultsCase.
    std::string name;
    QString record; // a control "c"
    // A function rather than a colour because the rows are built when the tests are registered,
    // before SetUp installs the palette. The test calls it once the palette is in place.
    std::function<QColor(const QPalette&)> expected;
    // Rows that leave this out sample (6, 6), which lies clear of the border line at the edge and
    // still within the 20 by 20 tint picture.
    QPoint at{6, 6}; // where "c" shows its back colour or picture
};

void PrintTo(const BackColourCase& row, std::ostream* out) {
    *out << row.name;
}

class BackColours : public ControlsTest, public ::testing::WithParamInterface<BackColourCase> {};

// Samples a single pixel, so a row must choose a point where neither border nor text is drawn.
TEST_P(BackColours, ArePaintedFromTheValueOrThePalette) {
    show(GetParam().record);
    EXPECT_EQ(forms_test::paintedPixel(widget("c"), GetParam().at),
              GetParam().expected(QApplication::palette()));
}

// Gives rows a QColor from a Qt::GlobalColor such as Qt::red; the conversion happens when the
// argument is passed.
QColor fixedColour(const QColor& c) {
    return c;
}

// Stored colours hold red in the lowest byte, then green, then blue. 0x00336699 is therefore red
// 0x99, green 0x66, blue 0x33, and 0x00FFFF00 is cyan, not yellow. With the top bit set the number
// names a system colour: 0x80000005 is painted with the palette's Base.
// LabelWindowBackgroundIsWhite repeats that row against plain white, so the check does not rest on
// reading the palette alone. PictureBoxAroundItsPicture samples (50, 50), beyond the 20 by 20
// picture, and expects the stored red.
INSTANTIATE_TEST_SUITE_P(
    Controls, BackColours,
    ::testing::Values(
        BackColourCase{
            "LabelBlueGreenRed",
            R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500], "backColor": "0x00336699"})",
            [](const QPalette&) { return QColor(0x99, 0x66, 0x33); }},
        BackColourCase{"LabelByDefaultButtonFace",
                       R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500]})",
                       [](const QPalette& p) { return p.color(QPalette::Button); }},
        BackColourCase{
            "LabelWindowBackground",
            R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500], "backColor": "0x80000005"})",
            [](const QPalette& p) { return p.color(QPalette::Base); }},
        BackColourCase{
            "LabelWindowBackgroundIsWhite",
            R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500], "backColor": "0x80000005"})",
            [](const QPalette&) { return fixedColour(Qt::white); }},
        BackColourCase{
            "FrameGreen",
            R"({"name": "c", "class": "Frame", "place": [0, 0, 1500, 1500], "backColor": "0x0000FF00"})",
            [](const QPalette&) { return fixedColour(Qt::green); }},
        BackColourCase{
            "PictureBoxWindowBackground",
            R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500], "backColor": "0x80000005"})",
            [](const QPalette& p) { return p.color(QPalette::Base); }},
        BackColourCase{"TextBoxByDefaultWindowBackground",
                       R"({"name": "c", "class": "TextBox", "place": [0, 0, 1500, 1500]})",
                       [](const QPalette& p) { return p.color(QPalette::Base); }},
        BackColourCase{"GraphicalButtonCyan",
                       R"({"name": "c", "class": "CommandButton", "place": [0, 0, 1500, 1500], "style": 1,
                           "backColor": "0x00FFFF00"})",
                       [](const QPalette&) { return fixedColour(Qt::cyan); }},
        BackColourCase{"PictureBoxShowsItsPngPicture",
                       R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500],
                           "picture": "pictures/tint.png"})",
                       [](const QPalette&) { return tint; }},
        BackColourCase{"PictureBoxShowsItsBmpPicture",
                       R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500],
                           "picture": "pictures/blue.bmp"})",
                       [](const QPalette&) { return fixedColour(Qt::blue); }},
        BackColourCase{"PictureBoxAroundItsPicture",
                       R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500],
                           "picture": "pictures/tint.png", "backColor": "0x000000FF"})",
                       [](const QPalette&) { return fixedColour(Qt::red); }, QPoint(50, 50)}),
    [](const ::testing::TestParamInfo<BackColourCase>& info) { return info.param.name; });

// Rows for the text colour need a search over the image instead of one point, because where the
// letters fall depends on the font.
struct TextColourCase {
    std::string name;
    QString record; // a control "c" showing the text "HHHH" in a large bold font
    // Called in the test, after SetUp has installed the palette, for the same reason as in
    // BackColourCase.
    std::function<QColor(const QPalette&)> expected;
};

// Shortens failure messages to the row's name, as for DefaultsCase.
void PrintTo(const TextColourCase& row, std::ostream* out) {
    *out << row.name;
}

class TextColours : public ControlsTest, public ::testing::WithParamInterface<TextColourCase> {};

// Counts the pixels that have the expected colour, wherever the letters happen to lie.
TEST_P(TextColours, ArePaintedFromTheValueOrThePalette) {
    show(GetParam().record);
    const QImage shot = widget("c")->grab().toImage();
    const QColor expected = GetParam().expected(QApplication::palette());
    // Only exact matches count. Smoothed letter edges mix the text and back colours and drop out,
    // and the back colours in these rows differ from the expected text colours, so the background
    // adds nothing.
    int matching = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            matching += shot.pixelColor(x, y) == expected ? 1 : 0;
    // The stems of the letters are several pixels wide, so many pixels show the text colour itself.
    EXPECT_GT(matching, 20) << "text colour " << expected.name().toStdString();
}

// Labels, buttons and frame captions fall back to ButtonText, (0, 100, 0) in the test palette, and
// text boxes to Text, (0, 0, 128); a control using the wrong role finds no matching pixels. The
// stored values cover both kinds: 0x80000008 is a system colour that resolves to Text, and
// 0x000000FF is plain red, with red in the lowest byte.
INSTANTIATE_TEST_SUITE_P(
    Controls, TextColours,
    ::testing::Values(
        TextColourCase{"LabelByDefaultButtonText",
                       R"({"name": "c", "class": "Label", "place": [0, 0, 4500, 1500], "caption": "HHHH",
                           "font": {"face": "Sans", "size": 30, "bold": true}})",
                       [](const QPalette& p) { return p.color(QPalette::ButtonText); }},
        TextColourCase{"LabelWindowText",
                       R"({"name": "c", "class": "Label", "place": [0, 0, 4500, 1500], "caption": "HHHH",
                           "foreColor": "0x80000008", "font": {"face": "Sans", "size": 30, "bold": true}})",
                       [](const QPalette& p) { return p.color(QPalette::Text); }},
        TextColourCase{"LabelRed",
                       R"({"name": "c", "class": "Label", "place": [0, 0, 4500, 1500], "caption": "HHHH",
                           "foreColor": "0x000000FF", "font": {"face": "Sans", "size": 30, "bold": true}})",
                       [](const QPalette&) { return QColor(Qt::red); }},
        TextColourCase{
            "ButtonByDefaultButtonText",
            R"({"name": "c", "class": "CommandButton", "place": [0, 0, 4500, 1500], "caption": "HHHH",
                           "font": {"face": "Sans", "size": 30, "bold": true}})",
            [](const QPalette& p) { return p.color(QPalette::ButtonText); }},
        TextColourCase{"FrameCaptionByDefaultButtonText",
                       R"({"name": "c", "class": "Frame", "place": [0, 0, 4500, 1500], "caption": "HHHH",
                           "font": {"face": "Sans", "size": 30, "bold": true}})",
                       [](const QPalette& p) { return p.color(QPalette::ButtonText); }},
        TextColourCase{"TextBoxByDefaultWindowText",
                       R"({"name": "c", "class": "TextBox", "place": [0, 0, 4500, 1500], "text": "HHHH",
                           "font": {"face": "Sans", "size": 30, "bold": true}})",
                       [](const QPalette& p) { return p.color(QPalette::Text); }}),
    [](const ::testing::TestParamInfo<TextColourCase>& info) { return info.param.name; });

// The caption would be drawn in the palette's dark green on the stored white back colour, so a
// trace of it, or of a border, leaves a pixel that is not white.
TEST_F(ControlsTest, AFrameWithoutBorderShowsNoCaption) {
    show(R"({"name": "c", "class": "Frame", "place": [0, 0, 4500, 1500], "caption": "HHHH", "borderStyle": 0,
             "backColor": "0x00FFFFFF", "font": {"face": "Sans", "size": 30, "bold": true}})");
    const QImage shot = widget("c")->grab().toImage();
    // ASSERT_EQ stops at the first wrong pixel and names its place. EXPECT_EQ could report up to
    // 30,000 failures, since the frame measures 300 by 100 pixels.
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            ASSERT_EQ(shot.pixelColor(x, y), QColor(Qt::white)) << "at " << x << "," << y;
}

// ---------------------------------------------------------------------------------------------------------
// Places and sizes

struct GeometryCase {
    // Used as the test's name, under the same limits as in DefaultsCase.
    std::string name;
    QString records; // among them a control "c", maybe inside a container
    // Needed apart from the records because a control in a container is found by the container's
    // name too, as in "f/c".
    QString path;    // of "c", below Form1
    QRect expected;  // in window pixels
};

// Shortens failure messages to the row's name, as for DefaultsCase.
void PrintTo(const GeometryCase& row, std::ostream* out) {
    *out << row.name;
}

class Geometry : public ControlsTest, public ::testing::WithParamInterface<GeometryCase> {};

// Position and size are checked together as one rectangle.
TEST_P(Geometry, FollowsThePlaceInTwipsOrThePicture) {
    show(GetParam().records);
    QWidget* c = widget(GetParam().path);
    ASSERT_TRUE(c);
    // mapTo() adds up the offsets of all the parents between the control and its window, so a
    // control inside a frame is measured from the window's corner and not from the frame's.
    EXPECT_EQ(QRect(c->mapTo(c->window(), QPoint(0, 0)), c->size()), GetParam().expected);
}

// Fifteen twips make a pixel: the place [150, 300, 1500, 450] becomes x 10, y 20, width 100,
// height 30, and -300 becomes -20 without being clipped to the window. Inside the frame at (100,
// 50) the same label lands at (110, 70); the frame has no border that could enter the sum. An
// auto-sized picture box and an unstretched image drop the stored size of 200 by 200 for that of
// the 40 by 30 picture, plus one pixel on each side for a border: 42 by 32.
INSTANTIATE_TEST_SUITE_P(
    Controls, Geometry,
    ::testing::Values(
        GeometryCase{"FifteenTwipsToAPixel",
                     R"({"name": "c", "class": "Label", "place": [150, 300, 1500, 450]})", "c",
                     QRect(10, 20, 100, 30)},
        GeometryCase{"PartlyLeftOfTheWindow",
                     R"({"name": "c", "class": "Label", "place": [-300, 0, 600, 150]})", "c",
                     QRect(-20, 0, 40, 10)},
        GeometryCase{"InsideAFrame",
                     R"({"name": "f", "class": "Frame", "place": [1500, 750, 3000, 3000], "borderStyle": 0,
                         "children": [{"name": "c", "class": "Label", "place": [150, 300, 1500, 450]}]})",
                     "f/c", QRect(110, 70, 100, 30)},
        GeometryCase{
            "AutoSizedPictureBoxWithBorder",
            R"({"name": "c", "class": "PictureBox", "place": [150, 150, 3000, 3000], "autoSize": true,
                         "picture": "pictures/red.png"})",
            "c", QRect(10, 10, 42, 32)},
        GeometryCase{
            "AutoSizedPictureBoxWithoutBorder",
            R"({"name": "c", "class": "PictureBox", "place": [150, 150, 3000, 3000], "autoSize": true,
                         "borderStyle": 0, "picture": "pictures/blue.bmp"})",
            "c", QRect(10, 10, 40, 30)},
        GeometryCase{"PictureBoxWithoutAutoSize",
                     R"({"name": "c", "class": "PictureBox", "place": [150, 150, 3000, 3000],
                         "picture": "pictures/red.png"})",
                     "c", QRect(10, 10, 200, 200)},
        GeometryCase{"ImageWithoutStretch",
                     R"({"name": "c", "class": "Image", "place": [150, 150, 3000, 3000],
                         "picture": "pictures/green.jpg"})",
                     "c", QRect(10, 10, 40, 30)},
        GeometryCase{"ImageWithoutStretchWithBorder",
                     R"({"name": "c", "class": "Image", "place": [150, 150, 3000, 3000], "borderStyle": 1,
                         "picture": "pictures/green.jpg"})",
                     "c", QRect(10, 10, 42, 32)},
        GeometryCase{"StretchedImage",
                     R"({"name": "c", "class": "Image", "place": [150, 150, 3000, 3000], "stretch": true,
                         "picture": "pictures/green.jpg"})",
                     "c", QRect(10, 10, 200, 200)}),
    [](const ::testing::TestParamInfo<GeometryCase>& info) { return info.param.name; });

// Loads the form record directly, since show() takes only the controls and this test is about
// properties of the form itself.
TEST_F(ControlsTest, TheWindowsClientAreaIsItsClientSizeInPixels) {
    window = forms_test::load(
        R"({"name": "Form1", "class": "Form", "clientSize": [4500, 3000], "borderStyle": 1, "maxButton": false})",
        assets);
    ASSERT_TRUE(window);
    forms_test::startAndWait(*window);
    // 4500 by 3000 twips at fifteen to the pixel. The size() of a top-level widget leaves out the
    // window frame, so this compares the client area alone.
    EXPECT_EQ(window->form().size(), QSize(300, 200));
    // Equal minimum and maximum sizes are how Qt fixes a window's size.
    EXPECT_EQ(window->form().minimumSize(), window->form().maximumSize())
        << "a fixed border cannot be resized";
}

// ---------------------------------------------------------------------------------------------------------
// Pointers

TEST(HandCursor, IsReadFromTheCommittedFileWithItsHotSpot) {
    // Decodes the same bytes that SetUp stores as cursors/hand.cur. If this test fails, failures
    // of the hand rows in Pointers most likely follow from it.
    const auto cursor = forms::decodeCursor(forms_test::handCursorFile());
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->image.size(), QSize(32, 32));
    // The hot spot is the pixel that counts as the place of a click. The Pointers rows expect the
    // same (12, 1) from the cursor set on a widget.
    EXPECT_EQ(cursor->hotSpot, QPoint(12, 1));
    // One transparent and one opaque pixel together show that the transparency was decoded: an
    // image left fully opaque fails the first check, a fully transparent one the second.
    EXPECT_EQ(qAlpha(cursor->image.pixel(0, 31)), 0) << "the corner away from the hand is transparent";
    EXPECT_EQ(qAlpha(cursor->image.pixel(cursor->hotSpot)), 255) << "the fingertip is drawn";
}

// The shape alone tells the two outcomes apart: Qt reports BitmapCursor for a cursor made from a
// picture and ArrowCursor for the ordinary pointer.
struct PointerCase {
    std::string name;
    QString record; // a control "c"
    Qt::CursorShape shape;
};

// Shortens failure messages to the row's name, as for DefaultsCase.
void PrintTo(const PointerCase& row, std::ostream* out) {
    *out << row.name;
}

class Pointers : public ControlsTest, public ::testing::WithParamInterface<PointerCase> {};

// Reads the cursor from the widget itself, so no mouse has to be moved over it.
TEST_P(Pointers, AreTheControlsOwnCursorOnlyWith99AndAnIcon) {
    show(GetParam().record);
    const QCursor shown = widget("c")->cursor();
    EXPECT_EQ(shown.shape(), GetParam().shape);
    // The shape says only that some picture is used. Hot spot and size tie it to the hand; for an
    // arrow neither applies, so those rows skip the checks.
    if (GetParam().shape == Qt::BitmapCursor) {
        EXPECT_EQ(shown.hotSpot(), QPoint(12, 1));
        EXPECT_EQ(shown.pixmap().size(), QSize(32, 32));
    }
}

// The hand appears when mousePointer is 99 and mouseIcon names a file. IconWithOrdinaryPointer has
// the icon but pointer 0, CustomPointerWithoutIcon has 99 but no icon, and both must fall back to
// the arrow, as must a control that stores neither. The hand rows cover four classes, the scroll
// bar among them.
INSTANTIATE_TEST_SUITE_P(
    Controls, Pointers,
    ::testing::Values(
        PointerCase{"LabelWithHand",
                    R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500], "mousePointer": 99,
                        "mouseIcon": "cursors/hand.cur"})",
                    Qt::BitmapCursor},
        PointerCase{
            "ButtonWithHand",
            R"({"name": "c", "class": "CommandButton", "place": [0, 0, 1500, 1500], "mousePointer": 99,
                        "mouseIcon": "cursors/hand.cur"})",
            Qt::BitmapCursor},
        PointerCase{"PictureBoxWithHand",
                    R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500], "mousePointer": 99,
                        "mouseIcon": "cursors/hand.cur"})",
                    Qt::BitmapCursor},
        PointerCase{"ScrollBarWithHand",
                    R"({"name": "c", "class": "HScrollBar", "place": [0, 0, 1500, 255], "mousePointer": 99,
                        "mouseIcon": "cursors/hand.cur"})",
                    Qt::BitmapCursor},
        PointerCase{"IconWithOrdinaryPointer",
                    R"({"name": "c", "class": "Label", "place": [0, 0, 1500, 1500], "mousePointer": 0,
                        "mouseIcon": "cursors/hand.cur"})",
                    Qt::ArrowCursor},
        PointerCase{"CustomPointerWithoutIcon",
                    R"({"name": "c", "class": "Frame", "place": [0, 0, 1500, 1500], "mousePointer": 99})",
                    Qt::ArrowCursor},
        PointerCase{"ByDefault", R"({"name": "c", "class": "PictureBox", "place": [0, 0, 1500, 1500]})",
                    Qt::ArrowCursor}),
    [](const ::testing::TestParamInfo<PointerCase>& info) { return info.param.name; });

// A Qt widget with no cursor of its own shows its parent's. The label must therefore have an arrow
// set on it explicitly, or it would take over the hand of the picture box around it.
TEST_F(ControlsTest, AControlInsideOneWithTheHandKeepsItsOwnOrdinaryPointer) {
    show(R"({"name": "box", "class": "PictureBox", "place": [0, 0, 3000, 3000], "mousePointer": 99,
             "mouseIcon": "cursors/hand.cur",
             "children": [{"name": "c", "class": "Label", "place": [150, 150, 750, 750]}]})");
    EXPECT_EQ(widget("box")->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(widget("box/c")->cursor().shape(), Qt::ArrowCursor);
}

// ---------------------------------------------------------------------------------------------------------
// Repaints

// Controls that do not overlap: a write to one repaints no other.
const char* const repaintWindow = R"(
    {"name": "lbl1", "class": "Label", "place": [0, 0, 1500, 450], "caption": "uno"},
    {"name": "lbl2", "class": "Label", "place": [0, 600, 1500, 450], "caption": "due"},
    {"name": "btn", "class": "CommandButton", "place": [0, 1200, 1500, 450], "caption": "tre"},
    {"name": "fr", "class": "Frame", "place": [0, 1800, 1500, 600], "caption": "quattro"},
    {"name": "box", "class": "PictureBox", "place": [1800, 0, 1500, 1500], "picture": "pictures/red.png"},
    {"name": "img", "class": "Image", "place": [1800, 1800, 1500, 1500], "stretch": true,
     "picture": "pictures/red.png"},
    {"name": "gb", "class": "CommandButton", "place": [0, 3000, 1500, 900], "style": 1,
     "picture": "pictures/red.png"},
    {"name": "lbl3", "class": "Label", "place": [0, 4050, 1500, 450], "caption": "cinque", "visible": false})";

// One write to the window of repaintWindow and the control that should answer it with a repaint.
struct RepaintCase {
    std::string name;
    // Takes the window as const and still changes its controls, because control() hands out
    // modifiable references from a const window.
    std::function<void(const forms::Window&)> write;
    // Empty when no watched control may repaint; an empty text equals none of the names in the
    // test's list.
    QString repainted; // the one control that must repaint, or none
};

// Shortens failure messages to the row's name, as for DefaultsCase.
void PrintTo(const RepaintCase& row, std::ostream* out) {
    *out << row.name;
}

class Repaints : public ControlsTest, public ::testing::WithParamInterface<RepaintCase> {};

// The order matters: show, watch, settle, reset, write, settle, compare. Each control is checked,
// not just the one written to, so a write that repaints a neighbour or the whole window fails too.
TEST_P(Repaints, HappenOnlyOnTheControlWhoseValueChanged) {
    show(repaintWindow);
    forms_test::PaintCounter counter;
    // Must list the controls of repaintWindow by name; one added there but not here would go
    // unwatched.
    const QStringList names{"lbl1", "lbl2", "btn", "fr", "box", "img", "gb", "lbl3"};
    for (const QString& name : names)
        counter.watch(widget(name));
    // Showing the window leaves paints waiting in the event loop. They have to be delivered before
    // the reset, or they would be counted against the write.
    testing_support::settle();
    counter.reset();

    GetParam().write(*window);
    // Qt only queues a repaint when a widget asks for one, so the counts mean nothing until the
    // events have been handled.
    testing_support::settle();

    for (const QString& name : names) {
        // More than zero rather than exactly one: how many paints a change takes is left open, but
        // a control whose value did not change must have none.
        if (name == GetParam().repainted)
            EXPECT_GT(counter.paintsOf(widget(name)), 0) << name.toStdString() << " did not repaint";
        else
            EXPECT_EQ(counter.paintsOf(widget(name)), 0) << name.toStdString() << " repainted";
    }
}

// Shortens the rows below. T must be the control's class, as Label is for "lbl1", since its own
// setters are called on the result.
template <class T> T& in(const forms::Window& w, const char* name) {
    return w.control<T>(QString::fromLatin1(name));
}

// The rows up to ButtonHandedThePictureItShows write a value the control already has, or nothing,
// and expect no repaint; from NewLabelCaption on the value changes. SameLabelForeColour and
// SameButtonBackColour write numbers that the records do not store, so they hold only while these
// are the class defaults. ControlHidden expects no repaint although the value changes: a hidden
// label is not painted, and the form uncovered behind it is not among the watched widgets.
INSTANTIATE_TEST_SUITE_P(
    Controls, Repaints,
    ::testing::Values(
        RepaintCase{"NoWrite", [](const forms::Window&) {}, ""},
        RepaintCase{"SameLabelCaption",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl1").setCaption("uno"); }, ""},
        RepaintCase{"SameButtonCaption",
                    [](const forms::Window& w) { in<forms::CommandButton>(w, "btn").setCaption("tre"); }, ""},
        RepaintCase{"SameFrameCaption",
                    [](const forms::Window& w) { in<forms::Frame>(w, "fr").setCaption("quattro"); }, ""},
        RepaintCase{"SameLabelBackColour",
                    [](const forms::Window& w) {
                        // Reads the colour back first, so the row stays true whatever the label's
                        // default is.
                        auto& l = in<forms::Label>(w, "lbl1");
                        l.setBackColor(l.backColor());
                    },
                    ""},
        RepaintCase{"SameLabelForeColour",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl1").setForeColor(0x80000012); }, ""},
        RepaintCase{
            "SameButtonBackColour",
            [](const forms::Window& w) { in<forms::CommandButton>(w, "gb").setBackColor(0x8000000F); }, ""},
        RepaintCase{"ShownControlShownAgain",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl1").setVisible(true); }, ""},
        RepaintCase{"HiddenControlHiddenAgain",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl3").setVisible(false); }, ""},
        RepaintCase{"SamePictureBoxPicture",
                    [](const forms::Window& w) {
                        // The picture comes from the control itself, so writing it back changes
                        // nothing and must be recognised as the same.
                        auto& b = in<forms::PictureBox>(w, "box");
                        b.setPicture(b.picture());
                    },
                    ""},
        RepaintCase{"SameImagePicture",
                    [](const forms::Window& w) {
                        // The same check for an image, whose picture is drawn stretched to the
                        // control's size.
                        auto& i = in<forms::Image>(w, "img");
                        i.setPicture(i.picture());
                    },
                    ""},
        RepaintCase{"ButtonHandedThePictureItShows",
                    [](const forms::Window& w) {
                        // Both controls name pictures/red.png in their records. The button must
                        // recognise the picture as the one it shows although it is handed over
                        // from another control.
                        in<forms::CommandButton>(w, "gb").setPicture(
                            in<forms::PictureBox>(w, "box").picture());
                    },
                    ""},
        RepaintCase{"NewLabelCaption",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl1").setCaption("sei"); }, "lbl1"},
        RepaintCase{"NewButtonCaption",
                    [](const forms::Window& w) { in<forms::CommandButton>(w, "btn").setCaption("sette"); },
                    "btn"},
        RepaintCase{"NewFrameCaption",
                    [](const forms::Window& w) { in<forms::Frame>(w, "fr").setCaption("otto"); }, "fr"},
        RepaintCase{"NewLabelBackColour",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl1").setBackColor(0x000000FF); },
                    "lbl1"},
        RepaintCase{"NewLabelForeColour",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl1").setForeColor(0x00FFFFFF); },
                    "lbl1"},
        RepaintCase{
            "NewButtonBackColour",
            [](const forms::Window& w) { in<forms::CommandButton>(w, "gb").setBackColor(0x0000FFFF); }, "gb"},
        RepaintCase{
            "NewButtonPicture",
            [](const forms::Window& w) {
                // Differs from the red 40 by 30 picture in both size and colour, so it cannot pass
                // for the one already shown.
                in<forms::CommandButton>(w, "gb").setPicture(forms_test::solidPicture({10, 10}, Qt::blue));
            },
            "gb"},
        RepaintCase{
            "NewPictureBoxPicture",
            [](const forms::Window& w) {
                // The box is not auto-sized and keeps its 100 by 100 pixels, so the smaller
                // picture moves no edge and the repaint stays within the box.
                in<forms::PictureBox>(w, "box").setPicture(forms_test::solidPicture({10, 10}, Qt::blue));
            },
            "box"},
        RepaintCase{"HiddenControlShown",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl3").setVisible(true); }, "lbl3"},
        RepaintCase{"ControlHidden",
                    [](const forms::Window& w) { in<forms::Label>(w, "lbl1").setVisible(false); }, ""}),
    [](const ::testing::TestParamInfo<RepaintCase>& info) { return info.param.name; });

} // namespace
