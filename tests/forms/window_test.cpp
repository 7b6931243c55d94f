// The window driven through the window system: stacking decides who gets a click, events stay with the
// control they happen on, control arrays pass their index, Load runs before the window shows, and binding
// faults stop the start.

#include "fixtures.h"
#include "pointer.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using forms_test::formWith;
using testing_support::centreOf;
using testing_support::clickAt;
using testing_support::moveTo;
using testing_support::placeIn;

// Gives each test its own assets and window. The order in a test is load, bind the handlers,
// start: start refuses a window that lists an event without a handler, so binding later would be
// too late.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.add("pictures/red.png",
                   forms_test::encoded(forms_test::solidPicture({40, 30}, Qt::red), "PNG"));
        // The path exists but its bytes are no picture, so the description passes the check for
        // known assets and fails only when the picture is decoded.
        assets.add("pictures/bad.png", "no picture at all");
        assets.add("cursors/hand.cur", forms_test::handCursorFile());
        // A good PNG under a cursor's name: the bytes decode as a picture but are not in the
        // cursor format.
        assets.add("cursors/bad.cur",
                   forms_test::encoded(forms_test::solidPicture({32, 32}, Qt::red), "PNG"));
    }

    // Loads a window holding the records; the test binds handlers, then calls start().
    void load(const QString& records, const QString& formFields = QString()) {
        // The helper is called with its namespace, since the plain name would find this member
        // function. It returns null when the description is refused, which the check below
        // reports.
        window = forms_test::load(formWith(records, formFields), assets);
        ASSERT_TRUE(window);
    }
    void start() { forms_test::startAndWait(*window); }
    // The path is given without the window's name, so "outer/inner" stands for
    // "Form1/outer/inner".
    QWidget* widget(const QString& path) const { return forms_test::widgetOf(*window, "Form1/" + path); }
    QWidget* form() const { return &window->form(); }

    forms::MemoryAssets assets;
    // Declared after the assets, so it is destroyed before them.
    std::unique_ptr<forms::Window> window;
};

// ---------------------------------------------------------------------------------------------------------
// Stacking

// Two labels overlapping in one row of pixels (y = 24): the first record lies on top.
const char* const overlappingLabels = R"(
    {"name": "top", "class": "Label", "place": [0, 0, 1500, 375], "events": ["Click"]},
    {"name": "bottom", "class": "Label", "place": [0, 360, 1500, 375], "events": ["Click"]})";

// What is done to the two overlapping labels before the click, and the label that must then
// receive it.
struct StackingCase {
    std::string name;
    // Runs once the window is shown, so it changes live widgets and not the initial build.
    std::function<void(const forms::Window&)> before;
    QString receiver;
};

void PrintTo(const StackingCase& row, std::ostream* out) {
    *out << row.name;
}

class Stacking : public WindowTest, public ::testing::WithParamInterface<StackingCase> {};

// The description fixes the stacking once, and hiding or showing a label at run time must not
// reorder it.
TEST_P(Stacking, DecidesWhoGetsAClickWhereControlsOverlap) {
    load(overlappingLabels);
    QStringList clicked;
    // Both labels list Click, so both need a handler before start, whichever of them the row
    // expects to be hit.
    window->onClick("top", [&] { clicked << "top"; });
    window->onClick("bottom", [&] { clicked << "bottom"; });
    start();
    GetParam().before(*window);
    // Lets the pending show and hide events take effect before the pointer acts.
    testing_support::settle();

    // At 15 twips to a pixel, the top label is 375 / 15 = 25 pixels high and covers rows 0 to 24,
    // while the bottom one begins at 360 / 15 = 24. Row 24 is the only one they share, and x = 50
    // is the middle of their 100 pixels.
    clickAt(form(), QPoint(50, 24));
    // Compares the whole list, so a click that reached both labels would fail as well.
    EXPECT_EQ(clicked, QStringList{GetParam().receiver});
}

// The reference is to the live control, so calling setVisible on it changes the window although
// the window is passed as const.
forms::Label& labelOf(const forms::Window& w, const char* name) {
    return w.control<forms::Label>(name);
}

// Hiding and showing either label again must leave "top" in front. Only while "top" stays hidden
// does the click reach the label beneath it.
INSTANTIATE_TEST_SUITE_P(Window, Stacking,
                         ::testing::Values(StackingCase{"AsBuilt", [](const forms::Window&) {}, "top"},
                                           StackingCase{"TopHiddenAndShownAgain",
                                                        [](const forms::Window& w) {
                                                            labelOf(w, "top").setVisible(false);
                                                            labelOf(w, "top").setVisible(true);
                                                        },
                                                        "top"},
                                           StackingCase{"BottomHiddenAndShownAgain",
                                                        [](const forms::Window& w) {
                                                            labelOf(w, "bottom").setVisible(false);
                                                            labelOf(w, "bottom").setVisible(true);
                                                        },
                                                        "top"},
                                           StackingCase{"WhileTheTopIsHidden",
                                                        [](const forms::Window& w) {
                                                            labelOf(w, "top").setVisible(false);
                                                        },
                                                        "bottom"}),
                         [](const ::testing::TestParamInfo<StackingCase>& info) { return info.param.name; });

// The frame and the label "under" cover the same 200 by 200 pixels, with the frame in front.
// Whatever receives a click at one fixed point then shows whether the frame and its content are
// really out of the way.
TEST_F(WindowTest, HidingAContainerHidesWhatItHoldsAndUncoversWhatLiesBeneath) {
    load(R"({"name": "f", "class": "Frame", "place": [0, 0, 3000, 3000], "events": ["Click"],
             "children": [{"name": "inner", "class": "Label", "place": [300, 300, 1500, 1500], "events": ["Click"]}]},
            {"name": "under", "class": "Label", "place": [0, 0, 3000, 3000], "events": ["Click"]})");
    QStringList clicked;
    window->onClick("f", [&] { clicked << "f"; });
    window->onClick("inner", [&] { clicked << "inner"; });
    window->onClick("under", [&] { clicked << "under"; });
    start();
    auto& frame = window->control<forms::Frame>("f");
    auto& inner = window->control<forms::Label>("inner");
    // Taken while the label is still shown and used for both clicks, so the only thing that
    // differs between them is the frame's visibility.
    const QPoint place = centreOf(&inner);

    frame.setVisible(false);
    testing_support::settle();
    // isVisible is the toolkit's answer and is false as soon as a container is hidden; visible is
    // the control's own setting, which hiding the frame must not touch.
    EXPECT_FALSE(inner.isVisible());
    EXPECT_TRUE(inner.visible()) << "the control keeps its own setting";
    clickAt(form(), place);

    frame.setVisible(true);
    testing_support::settle();
    // The label comes back with its frame, without being shown itself.
    EXPECT_TRUE(inner.isVisible());
    clickAt(form(), place);
    // One entry per click: the first went to the label beneath, the second to the inner label. The
    // frame appears in neither, so the click on its content was not passed on to it.
    EXPECT_EQ(clicked, QStringList({"under", "inner"}));
}

// ---------------------------------------------------------------------------------------------------------
// Clicks through the pointer

struct ClickCase {
    std::string name;
    QString record; // a control "c" listing Click
    // The button pressed and released over the centre of the control.
    Qt::MouseButton button;
    // An exact count, so a control that raised Click twice for one click would fail too.
    int clicks;
};

void PrintTo(const ClickCase& row, std::ostream* out) {
    *out << row.name;
}

class Clicks : public WindowTest, public ::testing::WithParamInterface<ClickCase> {};

// One test for every class of control in the table, since each of them must follow the same rule
// for Click.
TEST_P(Clicks, AreRaisedByTheLeftButtonOverTheControl) {
    load(GetParam().record);
    int clicks = 0;
    window->onClick("c", [&] { ++clicks; });
    start();
    // The click is given to the form at the control's centre, not to the control, so finding the
    // control under the pointer is part of what is tested.
    clickAt(form(), centreOf(widget("c")), GetParam().button);
    EXPECT_EQ(clicks, GetParam().clicks);
}

// CommandButton appears twice because a button with style 1 and a picture must still click like a
// plain one. The last two rows press the right button on a button and on a label, and expect no
// Click from either.
INSTANTIATE_TEST_SUITE_P(
    Window, Clicks,
    ::testing::Values(
        ClickCase{"CommandButton",
                  R"({"name": "c", "class": "CommandButton", "place": [150, 150, 1500, 600], "caption": "ok",
                      "events": ["Click"]})",
                  Qt::LeftButton, 1},
        ClickCase{"GraphicalButton",
                  R"({"name": "c", "class": "CommandButton", "place": [150, 150, 1500, 600], "style": 1,
                      "picture": "pictures/red.png", "events": ["Click"]})",
                  Qt::LeftButton, 1},
        ClickCase{"Label",
                  R"({"name": "c", "class": "Label", "place": [150, 150, 1500, 600], "caption": "ok",
                      "events": ["Click"]})",
                  Qt::LeftButton, 1},
        ClickCase{"PictureBox",
                  R"({"name": "c", "class": "PictureBox", "place": [150, 150, 1500, 600],
                      "picture": "pictures/red.png", "events": ["Click"]})",
                  Qt::LeftButton, 1},
        ClickCase{"Frame",
                  R"({"name": "c", "class": "Frame", "place": [150, 150, 1500, 600], "events": ["Click"]})",
                  Qt::LeftButton, 1},
        ClickCase{
            "Image",
            R"({"name": "c", "class": "Image", "place": [150, 150, 1500, 600], "picture": "pictures/red.png",
                      "events": ["Click"]})",
            Qt::LeftButton, 1},
        ClickCase{"TextBox",
                  R"({"name": "c", "class": "TextBox", "place": [150, 150, 1500, 600], "events": ["Click"]})",
                  Qt::LeftButton, 1},
        ClickCase{
            "RightButtonOnAButton",
            R"({"name": "c", "class": "CommandButton", "place": [150, 150, 1500, 600], "events": ["Click"]})",
            Qt::RightButton, 0},
        ClickCase{"RightButtonOnALabel",
                  R"({"name": "c", "class": "Label", "place": [150, 150, 1500, 600], "events": ["Click"]})",
                  Qt::RightButton, 0}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------
// Events stay with the control they happen on

struct ContainedCase {
    std::string name;
    QString records; // a container "outer" handling the event, holding "inner" that handles no such event
    forms::Event event;
    // A listed event without a handler stops the start, so the test has to bind an empty one when
    // this is set.
    bool innerClicks = false; // whether "inner" handles Click
};

void PrintTo(const ContainedCase& row, std::ostream* out) {
    *out << row.name;
}

class ContainedEvents : public WindowTest, public ::testing::WithParamInterface<ContainedCase> {};

// Qt offers a mouse event that a widget ignores to its parent. The controls must not let that
// happen, or a container would see events that belong to what it holds.
TEST_P(ContainedEvents, NeverTravelToTheContainerBeneath) {
    load(GetParam().records);
    int raised = 0;
    if (GetParam().event == forms::Event::Click)
        window->onClick("outer", [&] { ++raised; });
    else
        window->onMouseMove("outer", [&](const forms::MouseArgs&) { ++raised; });
    // The inner handler does nothing. It is there only so that the window can start.
    if (GetParam().innerClicks)
        window->onClick("inner", [] {});
    start();
    QWidget* inner = widget("outer/inner");
    // Acts at a place of the form with the event of the row, so the same steps serve clicks and
    // moves.
    auto act = [&](QPoint place) {
        if (GetParam().event == forms::Event::Click) {
            clickAt(form(), place);
        } else {
            moveTo(form(), place);
            // A second move one pixel further makes sure the pointer moves within the control and
            // does not merely arrive there.
            moveTo(form(), place + QPoint(1, 1));
        }
    };

    act(centreOf(inner));
    // Must be checked before the pointer touches the container itself, because the same counter
    // serves both halves of the test.
    EXPECT_EQ(raised, 0) << "the event over the inner control reached its container";
    // The inner control begins 600 / 15 = 40 pixels in, so a point 4 pixels from the corner
    // belongs to the container alone.
    act(placeIn(widget("outer"), QPoint(4, 4)));
    // Shows that the handler is bound and works; without this, the zero above could come from a
    // handler that never runs. The count is left open because two moves may raise it more than
    // once.
    EXPECT_GT(raised, 0) << "the container's own handler does not run";
}

// In the rows where "inner" lists no event, nothing in it asks for the mouse, which is the case
// where an event would most easily slip through to the container.
INSTANTIATE_TEST_SUITE_P(
    Window, ContainedEvents,
    ::testing::Values(
        ContainedCase{
            "MoveOverAButtonInAPictureBox",
            R"({"name": "outer", "class": "PictureBox", "place": [0, 0, 3000, 3000], "events": ["MouseMove"],
                          "children": [{"name": "inner", "class": "CommandButton", "place": [600, 600, 1500, 900],
                                        "events": ["Click"]}]})",
            forms::Event::MouseMove, true},
        ContainedCase{
            "MoveOverALabelInAFrame",
            R"({"name": "outer", "class": "Frame", "place": [0, 0, 3000, 3000], "events": ["MouseMove"],
                          "children": [{"name": "inner", "class": "Label", "place": [600, 600, 1500, 900]}]})",
            forms::Event::MouseMove},
        ContainedCase{"ClickOnALabelInAFrame",
                      R"({"name": "outer", "class": "Frame", "place": [0, 0, 3000, 3000], "events": ["Click"],
                          "children": [{"name": "inner", "class": "Label", "place": [600, 600, 1500, 900]}]})",
                      forms::Event::Click},
        ContainedCase{
            "ClickOnAButtonInAPictureBox",
            R"({"name": "outer", "class": "PictureBox", "place": [0, 0, 3000, 3000], "events": ["Click"],
                          "children": [{"name": "inner", "class": "CommandButton", "place": [600, 600, 1500, 900]}]})",
            forms::Event::Click},
        ContainedCase{
            "ClickOnAnImageInAPictureBox",
            R"({"name": "outer", "class": "PictureBox", "place": [0, 0, 3000, 3000], "events": ["Click"],
                          "children": [{"name": "inner", "class": "Image", "place": [600, 600, 1500, 900],
                                        "picture": "pictures/red.png"}]})",
            forms::Event::Click}),
    [](const ::testing::TestParamInfo<ContainedCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------
// The keyboard

TEST_F(WindowTest, SpaceOnTheFocusedButtonRaisesItsClick) {
    // "other" comes first in the records, so a key that went to the first button and not to the
    // focused one would show up in the list.
    load(R"({"name": "other", "class": "CommandButton", "place": [0, 0, 1500, 600], "events": ["Click"]},
            {"name": "c", "class": "CommandButton", "place": [0, 900, 1500, 600], "events": ["Click"]})");
    QStringList clicked;
    window->onClick("other", [&] { clicked << "other"; });
    window->onClick("c", [&] { clicked << "c"; });
    start();
    form()->activateWindow();
    // Keyboard focus takes effect only in an active window, so the test stops here if the window
    // does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    widget("c")->setFocus();
    // The key goes to the window, not to the button, and the toolkit passes it on to the widget
    // with the focus.
    QTest::keyClick(form()->windowHandle(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(clicked, QStringList{"c"});
}

// The value of the bar before a key and the value it must have after it. Equal values mean that no
// Change may be raised.
struct ScrollKeyCase {
    std::string name;
    int start;
    Qt::Key key;
    int value; // after the key
};

void PrintTo(const ScrollKeyCase& row, std::ostream* out) {
    *out << row.name;
}

// The right arrow moves the thumb to the right, towards max, by the small change; the left arrow towards min.
// The page keys move by the large change.
class ScrollKeys : public WindowTest, public ::testing::WithParamInterface<ScrollKeyCase> {};

// Each row starts a bar with the range 0 to 10, a small change of 2 and a large change of 5, and
// sends it one key.
TEST_P(ScrollKeys, MoveTheFocusedBarAndRaiseChangeOnlyWhenTheValueChanges) {
    load(QStringLiteral(
             R"({"name": "hs", "class": "HScrollBar", "place": [0, 0, 3000, 255], "events": ["Change"],
                            "scroll": {"min": 0, "max": 10, "smallChange": 2, "largeChange": 5, "value": %1}})")
             .arg(GetParam().start));
    auto& bar = window->control<forms::HScrollBar>("hs");
    std::vector<int> seen; // the value each Change handler reads
    // The handler reads the bar itself, so this also checks that the new value is already in place
    // when Change is raised.
    window->onChange("hs", [&] { seen.push_back(bar.value16()); });
    start();
    form()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form()));
    bar.setFocus();
    QTest::keyClick(form()->windowHandle(), GetParam().key);
    QApplication::processEvents();
    EXPECT_EQ(bar.value16(), GetParam().value);
    // A key that cannot move the thumb any further must stay silent. Otherwise exactly one Change
    // is expected, and it must read the final value.
    if (GetParam().value == GetParam().start)
        EXPECT_TRUE(seen.empty());
    else
        EXPECT_EQ(seen, std::vector<int>{GetParam().value});
}

// From 5 the arrows give 5 + 2 = 7 and 5 - 2 = 3. From 9 the right arrow would give 11 and stops
// at 10, which still counts as a change. Page Down takes 4 to 4 + 5 = 9, and Page Up would give -1
// and stops at 0. Home and End go straight to 0 and 10.
INSTANTIATE_TEST_SUITE_P(Window, ScrollKeys,
                         ::testing::Values(ScrollKeyCase{"RightArrow", 5, Qt::Key_Right, 7},
                                           ScrollKeyCase{"LeftArrow", 5, Qt::Key_Left, 3},
                                           ScrollKeyCase{"RightArrowStopsAtMax", 9, Qt::Key_Right, 10},
                                           ScrollKeyCase{"RightArrowAtMax", 10, Qt::Key_Right, 10},
                                           ScrollKeyCase{"LeftArrowAtMin", 0, Qt::Key_Left, 0},
                                           ScrollKeyCase{"PageDown", 4, Qt::Key_PageDown, 9},
                                           ScrollKeyCase{"PageUp", 4, Qt::Key_PageUp, 0},
                                           ScrollKeyCase{"Home", 4, Qt::Key_Home, 0},
                                           ScrollKeyCase{"End", 4, Qt::Key_End, 10}),
                         [](const ::testing::TestParamInfo<ScrollKeyCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------------------------------------
// Control arrays

// Elements 0, 3 and 14 of "sel", 14 in another container.
const char* const sparseArray = R"(
    {"name": "sel", "index": 0, "class": "Label", "place": [0, 0, 1500, 600], "events": ["Click", "MouseMove"]},
    {"name": "sel", "index": 3, "class": "Label", "place": [0, 900, 1500, 600], "events": ["Click", "MouseMove"]},
    {"name": "f", "class": "Frame", "place": [1500, 0, 3000, 3000], "borderStyle": 0,
     "children": [{"name": "sel", "index": 14, "class": "Label", "place": [300, 300, 1500, 600],
                   "events": ["Click", "MouseMove"]}]})";

// An array is a set of stored indices and not a range, so the gaps between them are missing
// elements.
TEST_F(WindowTest, AnArrayHoldsOnlyTheIndicesItsRecordsStore) {
    load(sparseArray);
    const auto sel = window->array<forms::Label>("sel");
    // Three records make three elements, although the highest index is 14.
    EXPECT_EQ(sel.size(), 3);
    for (std::int16_t index : {0, 3, 14}) {
        EXPECT_TRUE(sel.contains(index));
        // The argument is the stored index and not a position: sel(3) is the second record here.
        EXPECT_EQ(sel(index).index(), index);
    }
    // The element in the frame belongs to the same array as those on the window; only its path
    // shows the container.
    EXPECT_EQ(sel(14).path(), QStringLiteral("Form1/f/sel(14)"));
    // Covers the gap next to each stored index, the index after the last one, and a negative one.
    for (std::int16_t missing : {1, 2, 13, 15, -1}) {
        try {
            (void)sel(missing);
            ADD_FAILURE() << "element " << missing << " exists";
        } catch (const forms::RuntimeError& e) {
            EXPECT_EQ(e.number(), forms::error::ElementMissing);
        }
    }
}

// One handler serves the whole array, including the element in the frame, and learns from the
// index which element was hit.
TEST_F(WindowTest, ArrayEventsArriveWithTheElementsIndex) {
    load(sparseArray);
    std::vector<int> clicked;
    std::vector<int> moved;
    forms::MouseArgs lastMove;
    window->onArrayClick("sel", [&](std::int16_t index) { clicked.push_back(index); });
    window->onArrayMouseMove("sel", [&](std::int16_t index, const forms::MouseArgs& args) {
        // The number of moves per element is not fixed, so repeated moves over the same element
        // are recorded once. The list then shows the order in which the elements were visited.
        if (moved.empty() || moved.back() != index)
            moved.push_back(index);
        // Ends up holding the last move over element 3, the last one visited.
        lastMove = args;
    });
    start();
    const auto sel = window->array<forms::Label>("sel");
    // The order differs from that of the records, so an index that merely counted elements or
    // events would not match.
    for (std::int16_t index : {14, 0, 3}) {
        // Two moves within the element, ending at pixel (5, 6), where the click then follows.
        moveTo(form(), placeIn(&sel(index), QPoint(4, 6)));
        moveTo(form(), placeIn(&sel(index), QPoint(5, 6)));
        clickAt(form(), placeIn(&sel(index), QPoint(5, 6)));
    }
    EXPECT_EQ(clicked, std::vector<int>({14, 0, 3}));
    EXPECT_EQ(moved, std::vector<int>({14, 0, 3}));
    // Pixel (5, 6) is 5 * 15 = 75 and 6 * 15 = 90 twips. Element 3 begins 900 twips down the
    // window, so a place measured from the window's corner would have given y = 990.
    EXPECT_EQ(lastMove.x, 5.0 * forms::TwipsPerPixel) << "the place is in twips, within the element";
    EXPECT_EQ(lastMove.y, 6.0 * forms::TwipsPerPixel);
}

// ---------------------------------------------------------------------------------------------------------
// Start

TEST_F(WindowTest, LoadRunsOnceAfterTheControlsExistAndBeforeTheWindowShows) {
    // The window's record lists Load, without which onLoad would be refused.
    load(R"({"name": "lbl", "class": "Label", "place": [0, 0, 1500, 600]})", R"("events": ["Load"],)");
    int loads = 0;
    // Starts as true, so a Load handler that never runs cannot pass for one that ran while the
    // window was hidden.
    bool shownDuringLoad = true;
    window->onLoad([&] {
        ++loads;
        shownDuringLoad = window->form().isVisible();
        // Looks up a control from within Load, which works only if the controls are already built.
        window->control<forms::Label>("lbl").setCaption("pronto");
    });
    start();
    // Gives a second, late Load the chance to arrive before the count is checked.
    testing_support::settle();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(shownDuringLoad);
    EXPECT_TRUE(window->form().isVisible());
    EXPECT_EQ(window->control<forms::Label>("lbl").caption(), QStringLiteral("pronto"));
}

// A mismatch between the events that the records list and the handlers that the program binds,
// with the control that the message must name.
struct BindingCase {
    std::string name;
    QString records;
    QString formFields;
    // The error may come from the binding itself or from start; the test accepts either, so each
    // row does only what it needs to provoke its fault.
    std::function<void(forms::Window&)> bindAndStart;
    QString path;  // the control the message names
    QString event; // and the event, if any
};

void PrintTo(const BindingCase& row, std::ostream* out) {
    *out << row.name;
}

class BindingErrors : public WindowTest, public ::testing::WithParamInterface<BindingCase> {};

// These faults must surface before the window appears, and not later as a click that does nothing.
TEST_P(BindingErrors, StopTheStartNamingTheControl) {
    load(GetParam().records, GetParam().formFields);
    try {
        GetParam().bindAndStart(*window);
        FAIL() << "no StartupError";
    } catch (const forms::StartupError& e) {
        const QString message = QString::fromStdString(e.what());
        // The path is escaped because "sel(3)" contains parentheses. The part after it refuses a
        // longer path: "Form1/lbl" does not count as naming "Form1", and "sel(3)" does not count
        // as naming "sel".
        const QRegularExpression path(QRegularExpression::escape(GetParam().path) + R"((?![\w(/]))");
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(GetParam().event)) << message.toStdString();
    }
    // The window was loaded but must still be hidden after the failed start.
    EXPECT_FALSE(window->form().isVisible());
}

// Fills the place of a handler where a row is only about whether binding is allowed.
void noHandler() {}

const char* const labelWithoutEvents = R"({"name": "lbl", "class": "Label", "place": [0, 0, 1500, 600]})";
const char* const labelWithClick =
    R"({"name": "lbl", "class": "Label", "place": [0, 0, 1500, 600], "events": ["Click"]})";

// The rows check the agreement from both sides. Binding a handler for an event the record does not
// list is refused at once, and for an array every element must list it, so sel(3) is blamed when
// only sel(0) does. A listed event that nobody handles is found by start. The last rows use a name
// that does not exist, or bind an array as a single control and the reverse.
INSTANTIATE_TEST_SUITE_P(
    Window, BindingErrors,
    ::testing::Values(
        BindingCase{"ClickHandlerForALabelListingNone", labelWithoutEvents, "",
                    [](forms::Window& w) { w.onClick("lbl", noHandler); }, "Form1/lbl", "Click"},
        BindingCase{
            "MouseMoveHandlerForAButtonListingClick",
            R"({"name": "btn", "class": "CommandButton", "place": [0, 0, 1500, 600], "events": ["Click"]})",
            "", [](forms::Window& w) { w.onMouseMove("btn", [](const forms::MouseArgs&) {}); }, "Form1/btn",
            "MouseMove"},
        BindingCase{"ChangeHandlerForAScrollBarListingNone",
                    R"({"name": "f", "class": "Frame", "place": [0, 0, 3000, 3000],
                        "children": [{"name": "hs", "class": "HScrollBar", "place": [0, 0, 1500, 255]}]})",
                    "", [](forms::Window& w) { w.onChange("hs", noHandler); }, "Form1/f/hs", "Change"},
        BindingCase{"LoadHandlerForAWindowListingNone", labelWithoutEvents, "",
                    [](forms::Window& w) { w.onLoad(noHandler); }, "Form1", "Load"},
        BindingCase{
            "ArrayHandlerWhereOneElementListsNone",
            R"({"name": "sel", "index": 0, "class": "Label", "place": [0, 0, 1500, 600], "events": ["Click"]},
                       {"name": "sel", "index": 3, "class": "Label", "place": [0, 900, 1500, 600]})",
            "", [](forms::Window& w) { w.onArrayClick("sel", [](std::int16_t) {}); }, "Form1/sel(3)",
            "Click"},
        BindingCase{"ListedClickWithoutHandler", labelWithClick, "", [](forms::Window& w) { w.start(); },
                    "Form1/lbl", "Click"},
        BindingCase{"ListedChangeWithoutHandlerInAFrame",
                    R"({"name": "f", "class": "Frame", "place": [0, 0, 3000, 3000],
                        "children": [{"name": "hs", "class": "HScrollBar", "place": [0, 0, 1500, 255],
                                      "events": ["Change"]}]})",
                    "", [](forms::Window& w) { w.start(); }, "Form1/f/hs", "Change"},
        BindingCase{"ListedLoadWithoutHandler", labelWithoutEvents, R"("events": ["Load"],)",
                    [](forms::Window& w) { w.start(); }, "Form1", "Load"},
        BindingCase{
            "ListedEventOfOneElementWithoutHandler",
            R"({"name": "sel", "index": 0, "class": "Label", "place": [0, 0, 1500, 600], "events": ["Click"]},
                       {"name": "sel", "index": 3, "class": "Label", "place": [0, 900, 1500, 600],
                        "events": ["Click", "MouseMove"]})",
            "",
            [](forms::Window& w) {
                // Accepted, since both elements list Click. That leaves the MouseMove of sel(3) as
                // the only event without a handler when start checks them.
                w.onArrayClick("sel", [](std::int16_t) {});
                w.start();
            },
            "Form1/sel(3)", "MouseMove"},
        BindingCase{"HandlerForAnUnknownName", labelWithClick, "",
                    [](forms::Window& w) { w.onClick("nessuno", noHandler); }, "nessuno", ""},
        BindingCase{
            "SingleHandlerForAnArray",
            R"({"name": "sel", "index": 0, "class": "Label", "place": [0, 0, 1500, 600], "events": ["Click"]})",
            "", [](forms::Window& w) { w.onClick("sel", noHandler); }, "sel", ""},
        BindingCase{"ArrayHandlerForASingleControl", labelWithClick, "",
                    [](forms::Window& w) { w.onArrayClick("lbl", [](std::int16_t) {}); }, "lbl", ""}),
    [](const ::testing::TestParamInfo<BindingCase>& info) { return info.param.name; });

// A description that cannot be built into a window, with the record and the field its error must
// name.
struct BuildErrorCase {
    std::string name;
    // The whole description and not only the child records, because the icon row needs a field of
    // the window itself.
    QByteArray json;
    QString path;
    QString field;
};

void PrintTo(const BuildErrorCase& row, std::ostream* out) {
    *out << row.name;
}

class BuildErrors : public WindowTest, public ::testing::WithParamInterface<BuildErrorCase> {};

// The loader is called directly here: the load helper of the fixture would catch the StartupError
// and report it as a failed test.
TEST_P(BuildErrors, StopTheStartNamingTheRecordAndTheField) {
    try {
        (void)forms::Window::load(GetParam().json, assets);
        FAIL() << "no StartupError";
    } catch (const forms::StartupError& e) {
        const QString message = QString::fromStdString(e.what());
        // Here the message must begin with the path, as the messages of the description loader do.
        EXPECT_TRUE(message.startsWith(GetParam().path)) << message.toStdString();
        EXPECT_TRUE(message.contains(GetParam().field)) << message.toStdString();
    }
}

// The first three rows name assets that exist but cannot be decoded, which shows only when the
// window is built. The last one has an unknown field and fails while the description is read; both
// kinds must arrive as the same StartupError.
INSTANTIATE_TEST_SUITE_P(
    Window, BuildErrors,
    ::testing::Values(
        BuildErrorCase{
            "PictureThatIsNoPicture",
            formWith(R"({"name": "box", "index": 2, "class": "PictureBox", "place": [0, 0, 1500, 1500],
                                    "picture": "pictures/bad.png"})"),
            "Form1/box(2)", "picture"},
        BuildErrorCase{
            "CursorThatIsNoCursor",
            formWith(R"({"name": "lbl", "class": "Label", "place": [0, 0, 1500, 1500], "mousePointer": 99,
                                    "mouseIcon": "cursors/bad.cur"})"),
            "Form1/lbl", "mouseIcon"},
        BuildErrorCase{"IconThatIsNoPicture", formWith("", R"("icon": "pictures/bad.png",)"), "Form1",
                       "icon"},
        BuildErrorCase{
            "MalformedDescription",
            formWith(R"({"name": "lbl", "class": "Label", "place": [0, 0, 1500, 1500], "colour": 1})"),
            "Form1/lbl", "colour"}),
    [](const ::testing::TestParamInfo<BuildErrorCase>& info) { return info.param.name; });

} // namespace
