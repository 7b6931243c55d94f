// Playing timelines: display lists built by playing and by jumping, frame actions, addresses the movie may
// open, looping, and movies that try to make the player work without end.

#include "player.h"
#include "swf_writer.h"
#include "test_movies.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using movie::Player;
using swfwriter::ActionWriter;
using swfwriter::Bytes;
using testmovies::concat;
using testmovies::place;
using namespace movie::action;

// The root's list without the sprites' own lists, which depend on where their play heads are.
std::vector<movie::DisplayEntry> rootList(const Player& player) {
    // This is the caller's own vector, so emptying the children below leaves the player as it was.
    // What remains of each entry is compared with ==, so two lists match only if their depths and
    // placements agree.
    std::vector<movie::DisplayEntry> list = player.displayList();
    for (movie::DisplayEntry& e : list) {
        e.children.clear();
    }
    return list;
}

// Gives a borrowed pointer, or null when nothing stands at that depth; the tests use null to show
// that an object is gone. The parent's map owns the object, so the pointer holds only while the
// object stays in the list.
const movie::DisplayObject* at(const movie::DisplayObject& parent, std::uint16_t depth) {
    const auto found = parent.children.find(depth);
    return found == parent.children.end() ? nullptr : found->second.get();
}

// start() already stands on frame 1, so on a playing movie without jumps n ticks lead to frame n +
// 1. That is why the tests below pass the wanted frame less one.
void tick(Player& player, int times) {
    for (int i = 0; i < times; ++i) {
        player.tick();
    }
}

// The placement comes in by value, so the caller's record stays uncoloured and the changed copy
// can go straight into placeObject2.
movie::PlaceObject withColour(movie::PlaceObject p, const movie::ColorTransform& c) {
    p.colorTransform = c;
    return p;
}

// Eight frames that place, move, replace, remove and place again, with a sprite among them.
Bytes busyMovie() {
    const Bytes shapes = concat({testmovies::rectangle(1, 0, 0, 10, 10, 0xFF0000),
                                 testmovies::rectangle(2, 0, 0, 20, 10, 0x00FF00),
                                 testmovies::rectangle(3, 0, 0, 10, 20, 0x0000FF)});
    // The sprite has three frames against the root's eight and moves its own child on each, so its
    // inner list depends on how many ticks it has lived through, not on the root's frame. That is
    // the part rootList() leaves out.
    const Bytes sprite = swfwriter::defineSprite(
        10, 3,
        concat({swfwriter::placeObject2(place(1, 1)), swfwriter::showFrame(),
                swfwriter::placeObject2(testmovies::move(1, swfwriter::translate(5, 0))),
                swfwriter::showFrame(),
                swfwriter::placeObject2(testmovies::move(1, swfwriter::translate(10, 0))),
                swfwriter::showFrame(), swfwriter::end()}));
    // A move that also names a character swaps what stands at depth 1 for character 2 without a
    // removal first. A plain placement would not do, since the depth is taken by then.
    movie::PlaceObject replace = testmovies::move(1, swfwriter::translate(30, 10));
    replace.character = 2;
    // Depth 2 is empty after the removal on frame 6, so this places a second sprite there. Its
    // matrix and ratio differ from those of frame 1, which tells the two placements apart when
    // lists are compared.
    movie::PlaceObject again = place(2, 10, swfwriter::translate(60, 60));
    again.ratio = 7;
    movie::PlaceObject tinted = testmovies::move(4, swfwriter::translate(0, 40));
    tinted.colorTransform = swfwriter::tint(1, 0.5, 0.5, 1);
    // Without this the tag would carry the matrix (0, 40), the very one depth 4 already has, and
    // the test could not tell a kept matrix from one set again.
    tinted.matrix.reset();
    return testmovies::movieOf(
        concat({shapes, sprite}),
        {
            concat({swfwriter::placeObject2(place(1, 1, swfwriter::translate(10, 10))),
                    swfwriter::placeObject2(place(2, 10, swfwriter::translate(50, 50)))}),
            concat({swfwriter::placeObject2(testmovies::move(1, swfwriter::translate(20, 10))),
                    swfwriter::placeObject2(place(3, 2))}),
            concat({swfwriter::removeObject2(3),
                    swfwriter::placeObject2(
                        withColour(place(4, 3, swfwriter::translate(0, 40)), swfwriter::alpha(0.5)))}),
            concat({swfwriter::placeObject2(replace),
                    swfwriter::placeObject2(testmovies::move(2, swfwriter::transform(2, 2, 10, 50, 50)))}),
            concat({swfwriter::placeObject2(place(3, 1, swfwriter::translate(70, 0))),
                    swfwriter::placeObject2(place(4, 1))}), // depth 4 is taken: ignored
            swfwriter::removeObject(10, 2),
            swfwriter::placeObject2(again),
            swfwriter::placeObject2(tinted),
        });
}

// All 64 pairs are tried: forward, backward and onto the same frame. From 7 to 3, for example,
// depth 1 must go back from character 2 to character 1, the sprite must return to (50, 50) and
// depth 3 must be empty again, all of which needs more than undoing one frame.
TEST(DisplayList, AfterAnyJumpItEqualsTheListOfPlayingStraightThere) {
    const Bytes file = busyMovie();
    for (std::size_t from = 1; from <= 8; ++from) {
        for (std::size_t to = 1; to <= 8; ++to) {
            // The checks below don't stop the test, so this trace is what tells which pair a
            // failure belongs to.
            SCOPED_TRACE("from frame " + std::to_string(from) + " to frame " + std::to_string(to));
            Player jumped(testmovies::read(file));
            jumped.start();
            tick(jumped, static_cast<int>(from) - 1);
            jumped.gotoFrame(to, false);
            // A fresh player that only ever ticks is the yardstick; it never takes the jump path,
            // so an error in jumping can't hide in both lists.
            Player straight(testmovies::read(file));
            straight.start();
            tick(straight, static_cast<int>(to) - 1);
            EXPECT_EQ(jumped.currentFrame(), to);
            EXPECT_EQ(rootList(jumped), rootList(straight));
        }
    }
}

TEST(DisplayList, PlacementRules) {
    // One player runs through the whole test and the ticks add up: 1 + 2 gives frame 3, then 4, 5
    // and 8. A step put in between shifts every later check.
    Player player(testmovies::read(busyMovie()));
    player.start();
    tick(player, 2); // frame 3
    const movie::DisplayObject* tinted = at(player.root(), 4);
    ASSERT_NE(tinted, nullptr);
    EXPECT_EQ(tinted->colorTransform, swfwriter::alpha(0.5));
    EXPECT_EQ(at(player.root(), 3), nullptr) << "removed on frame 3";

    tick(player, 1); // frame 4: depth 1 turns into character 2, at the matrix the tag gives
    ASSERT_NE(at(player.root(), 1), nullptr);
    EXPECT_EQ(at(player.root(), 1)->character, 2);
    EXPECT_EQ(at(player.root(), 1)->matrix, swfwriter::translate(30, 10));

    tick(player, 1); // frame 5: a placement at the taken depth 4 changes nothing
    // The tag on frame 5 offers character 1 with no colour of its own, so either a new character
    // or a lost half alpha would show that it had been applied.
    EXPECT_EQ(at(player.root(), 4)->character, 3);
    EXPECT_EQ(at(player.root(), 4)->colorTransform, swfwriter::alpha(0.5));

    tick(player, 3); // frame 8: a move that gives only a colour keeps the matrix
    EXPECT_EQ(at(player.root(), 4)->matrix, swfwriter::translate(0, 40));
    EXPECT_EQ(at(player.root(), 4)->colorTransform, swfwriter::tint(1, 0.5, 0.5, 1));
}

TEST(DisplayList, SpriteKeepsPlayingAcrossAJumpBackAndLaterObjectsGo) {
    Player player(testmovies::read(busyMovie()));
    player.start();
    tick(player, 1); // frame 2, the sprite on its frame 2
    // The address is kept on purpose: it is compared after the jump to tell a surviving sprite
    // from a new one with the same character and place.
    const movie::DisplayObject* sprite = at(player.root(), 2);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->frame, 2u);
    // Frames 1 and 2 both hold the sprite at depth 2 from the same placement, so the jump has to
    // keep it. Depth 3 first appears on frame 2 and has to go.
    player.gotoFrame(1, true);
    EXPECT_EQ(at(player.root(), 2), sprite) << "the same instance";
    // The jump neither resets nor advances the sprite's play head; only the next tick moves it, to
    // 3. A sprite built again by the jump would be back at its start.
    EXPECT_EQ(sprite->frame, 2u);
    EXPECT_EQ(at(player.root(), 3), nullptr) << "placed on frame 2";
    tick(player, 1);
    EXPECT_EQ(sprite->frame, 3u);
}

TEST(IntroMovie, RestsOnTheLoopFrameWhileItsSpritesPlayOn) {
    Player player(testmovies::read(testmovies::introMovieFile()));
    player.start();
    tick(player, 141);
    EXPECT_EQ(player.currentFrame(), 142u);
    // Taken on the resting frame, this list is what every later tick has to reproduce, so
    // something added, lost or moved by the root's return to that frame would show.
    const auto straight = rootList(player);

    std::vector<const movie::DisplayObject*> sprites;
    for (const auto& [depth, child] : player.root().children) {
        // Only objects with a timeline of their own have a play head to follow; plain shapes carry
        // none.
        if (child->timeline != nullptr) {
            sprites.push_back(child.get());
        }
    }
    // With no sprite found the inner loop below would check nothing and the test would pass
    // without meaning.
    ASSERT_FALSE(sprites.empty());
    std::vector<std::size_t> frames;
    for (const movie::DisplayObject* s : sprites) {
        frames.push_back(s->frame);
    }
    for (int i = 1; i <= 120; ++i) {
        player.tick();
        ASSERT_EQ(player.currentFrame(), 142u) << "tick " << i << " after the opening";
        // The root is not stopped while it rests: it stays in the playing state and still ends
        // each tick on frame 142.
        ASSERT_TRUE(player.isPlaying());
        ASSERT_EQ(rootList(player), straight) << "tick " << i << " after the opening";
        for (std::size_t k = 0; k < sprites.size(); ++k) {
            ASSERT_EQ(at(player.root(), sprites[k]->depth), sprites[k]) << "the sprite was made anew";
            const std::size_t length = sprites[k]->timeline->frames.size();
            // Frames count from 1, so the sum is shifted down by one before the remainder and up
            // again after it. A sprite of 5 frames that began on 3 is at (3 + 4 - 1) % 5 + 1 = 2
            // after four ticks, having passed 4, 5 and 1.
            EXPECT_EQ(sprites[k]->frame, (frames[k] + static_cast<std::size_t>(i) - 1) % length + 1);
        }
    }
}

// The file is a function, so each movie is built when its own test runs. The ticks come after
// start(), which already runs the actions of frame 1; with 0 ticks the check sees what start()
// alone has done.
struct ActionCase {
    std::string name;
    std::function<Bytes()> file;
    int ticks;
    std::function<void(const Player&)> check;
};

// Puts the tags on one frame and leaves the others empty. The position counts from 1 and must lie
// within 1 to count, since 0 would wrap round to an index far outside the vector.
Bytes emptyFrames(std::size_t count, std::size_t at, const Bytes& tags) {
    std::vector<Bytes> frames(count);
    frames[at - 1] = tags;
    return testmovies::movieOf({}, frames);
}

// A missing variable is reported without ending the test, because the fatal checks can't be used
// in a function that returns a value. The -1 avoids reading past the map's end, and no case here
// expects it as a result.
double number(const Player& player, const std::string& name) {
    const auto found = player.root().variables.find(name);
    EXPECT_NE(found, player.root().variables.end()) << name;
    return found == player.root().variables.end() ? -1 : found->second.number;
}

// The same lookup for the text of a value. Numbers and text are separate fields, so a check has to
// pick the helper that fits the result its actions leave.
std::string text(const Player& player, const std::string& name) {
    const auto found = player.root().variables.find(name);
    EXPECT_NE(found, player.root().variables.end()) << name;
    return found == player.root().variables.end() ? "" : found->second.text;
}

// n = n + 1, the frame counter the action tests use.
ActionWriter& countUp(ActionWriter& a) {
    // The name is pushed twice because GetVariable uses up the upper one, while the lower one
    // waits for SetVariable. With n at 2 the stack goes from n, n to n, 2 to n, 2, 1 to n, 3. A
    // name not set yet counts as 0, which the cases that never set n rely on.
    return a.push("n").push("n").op(GetVariable).push(1.0f).op(Add).op(SetVariable);
}

std::vector<ActionCase> actionCases() {
    return {
        {"GotoFrameIsZeroBasedAndStops",
         [] { return emptyFrames(150, 1, testmovies::actions(ActionWriter().gotoFrame(141))); }, 0,
         [](const Player& p) {
             // The action numbers frames from 0, so 141 means the frame the player calls 142. The
             // jump is done within start(), before any tick.
             EXPECT_EQ(p.currentFrame(), 142u);
             EXPECT_FALSE(p.isPlaying());
         }},
        {"GotoFrameThenPlayGoesOn",
         [] { return emptyFrames(150, 1, testmovies::actions(ActionWriter().gotoFrame(141).op(Play))); }, 1,
         [](const Player& p) {
             // Play after the jump lifts the stop that came with it, so the one tick moves on from
             // 142 to 143.
             EXPECT_EQ(p.currentFrame(), 143u);
             EXPECT_TRUE(p.isPlaying());
         }},
        {"GoToLabelIgnoresCase",
         [] {
             return testmovies::movieOf({}, {testmovies::actions(ActionWriter().goToLabel("LOOP")),
                                             {},
                                             swfwriter::frameLabel("Loop"),
                                             {}});
         },
         0,
         [](const Player& p) {
             EXPECT_EQ(p.currentFrame(), 3u);
             EXPECT_FALSE(p.isPlaying());
         }},
        {"UnknownLabelIsIgnored",
         [] { return emptyFrames(4, 1, testmovies::actions(ActionWriter().goToLabel("nowhere"))); }, 0,
         [](const Player& p) {
             // A label that isn't found has no effect at all: the play head stays and the stop
             // that goes with a found label doesn't happen either.
             EXPECT_EQ(p.currentFrame(), 1u);
             EXPECT_TRUE(p.isPlaying());
         }},
        {"GotoFrame2NumberIsOneBased",
         [] { return emptyFrames(5, 1, testmovies::actions(ActionWriter().push(3.0f).gotoFrame2(false))); },
         0,
         [](const Player& p) {
             // The number comes from the stack and counts from 1, so 3 is frame 3, where the plain
             // action with 3 would mean frame 4.
             EXPECT_EQ(p.currentFrame(), 3u);
             EXPECT_FALSE(p.isPlaying());
         }},
        {"GotoFrame2LabelAndPlay",
         [] {
             return testmovies::movieOf({}, {testmovies::actions(ActionWriter().push("end").gotoFrame2(true)),
                                             {},
                                             {},
                                             swfwriter::frameLabel("end"),
                                             {}});
         },
         0,
         [](const Player& p) {
             // The same action takes a label when the stack holds text, and its true argument
             // keeps the movie playing where false stopped it in the case before.
             EXPECT_EQ(p.currentFrame(), 4u);
             EXPECT_TRUE(p.isPlaying());
         }},
        {"BranchesCountToFive",
         [] {
             ActionWriter a;
             // Both marks are made before the code that uses them because the exit branch points
             // forward, to a place not written yet.
             const int again = a.newMark();
             const int done = a.newMark();
             a.push("n").push(0.0f).op(SetVariable).mark(again);
             countUp(a);
             // Version 4 has no greater-or-equal, so the exit test is Less turned round by Not.
             // For n from 1 to 4 the test n < 5 holds and the jump goes back; at 5 it fails, Not
             // makes it true and the branch leaves with n at 5.
             a.push("n").op(GetVariable).push(5.0f).op(Less).op(Not).branchIf(done).jump(again).mark(done);
             return emptyFrames(2, 1, testmovies::actions(a));
         },
         0, [](const Player& p) { EXPECT_EQ(number(p, "n"), 5); }},
        {"StringsAndNumbersOfVersion4",
         [] {
             ActionWriter a;
             a.push("s").push("abc").push("def").op(StringAdd).op(SetVariable);
             // Positions in the text count from 1: start 2 and length 3 take b, c and d.
             a.push("part").push("abcdef").push(2.0f).push(3.0f).op(StringExtract).op(SetVariable);
             // Text that reads as a number is added as one, so the result is 15 and not a joined
             // 123.
             a.push("sum").push("12").push(3.0f).op(Add).op(SetVariable);
             // The divisor is pushed last, so this is 1 / 0, which leaves the text #ERROR# rather
             // than an infinite number. That is why this result is read with text().
             a.push("quotient").push(1.0f).push(0.0f).op(Divide).op(SetVariable);
             a.push("length").push("dovalune").op(StringLength).op(SetVariable);
             // The fraction is cut off towards zero: -2.7 becomes -2, where rounding down would
             // give -3.
             a.push("whole").push(-2.7f).op(ToInteger).op(SetVariable);
             a.push("same").push("a").push("a").op(StringEquals).op(SetVariable);
             return emptyFrames(2, 1, testmovies::actions(a));
         },
         0,
         [](const Player& p) {
             EXPECT_EQ(text(p, "s"), "abcdef");
             EXPECT_EQ(text(p, "part"), "bcd");
             EXPECT_EQ(number(p, "sum"), 15);
             EXPECT_EQ(text(p, "quotient"), "#ERROR#");
             EXPECT_EQ(number(p, "length"), 8);
             EXPECT_EQ(number(p, "whole"), -2);
             EXPECT_EQ(number(p, "same"), 1);
         }},
        {"GotoTheCurrentFrameRunsNothingAgain",
         [] {
             ActionWriter a;
             // Frame 0 here is the frame the player already stands on. If the jump ran its actions
             // again, n would go past 1 and each run would ask for the next one.
             countUp(a).gotoFrame(0);
             return emptyFrames(3, 1, testmovies::actions(a));
         },
         0,
         [](const Player& p) {
             EXPECT_EQ(number(p, "n"), 1);
             EXPECT_EQ(p.currentFrame(), 1u);
         }},
        {"TheJumpFrameIsNeverShownAndTheTargetRunsOncePerPass",
         [] {
             // The first tick enters frame 2 and makes n 1. Each of the other five steps onto
             // frame 3, is sent straight back and runs frame 2 again, so n is 6 after six ticks.
             // The object frame 3 places at depth 5 is in no finished tick's list.
             ActionWriter count;
             countUp(count);
             return testmovies::movieOf(
                 testmovies::rectangle(1, 0, 0, 10, 10, 0xFF0000),
                 {{},
                  testmovies::actions(count),
                  concat({swfwriter::placeObject2(place(5, 1)),
                          testmovies::actions(ActionWriter().push(2.0f).gotoFrame2(true))})});
         },
         6,
         [](const Player& p) {
             EXPECT_EQ(p.currentFrame(), 2u);
             EXPECT_EQ(number(p, "n"), 6);
             EXPECT_EQ(at(p.root(), 5), nullptr);
         }},
        {"NextFrameStops",
         [] { return emptyFrames(3, 1, testmovies::actions(ActionWriter().op(NextFrame))); }, 0,
         [](const Player& p) {
             EXPECT_EQ(p.currentFrame(), 2u);
             EXPECT_FALSE(p.isPlaying());
         }},
        {"PreviousFrameStops",
         [] { return emptyFrames(3, 3, testmovies::actions(ActionWriter().op(PreviousFrame))); }, 2,
         [](const Player& p) {
             // The action sits on frame 3, so two ticks are needed to reach it; it then steps back
             // to 2 and stops there.
             EXPECT_EQ(p.currentFrame(), 2u);
             EXPECT_FALSE(p.isPlaying());
         }},
        {"CallRunsAnotherFramesActionsInPlace",
         [] {
             return testmovies::movieOf(
                 {}, {testmovies::actions(ActionWriter().push("3").call().op(Stop)),
                      {},
                      testmovies::actions(ActionWriter().push("x").push(7.0f).op(SetVariable))});
         },
         0,
         [](const Player& p) {
             // The variable is set by frame 3's actions although the play head never leaves frame
             // 1. The called frame is given as the text 3, which is taken as a frame number.
             EXPECT_EQ(number(p, "x"), 7);
             EXPECT_EQ(p.currentFrame(), 1u);
         }},
        {"SetTargetSendsActionsToANamedSprite",
         [] {
             Bytes inner;
             // Each showFrame closes one frame, so five of them match the length of 5 given to
             // defineSprite below.
             for (int i = 0; i < 5; ++i) {
                 inner = concat({inner, swfwriter::showFrame()});
             }
             movie::PlaceObject named = place(1, 2);
             // The actions find a sprite by its instance name, so the placement has to carry one;
             // the character's number would not do.
             named.name = "clip";
             return testmovies::movieOf(
                 concat({testmovies::rectangle(1, 0, 0, 10, 10, 0xFF0000),
                         swfwriter::defineSprite(2, 5, concat({inner, swfwriter::end()}))}),
                 {concat({swfwriter::placeObject2(named),
                          testmovies::actions(ActionWriter().setTarget("clip").gotoFrame(2).setTarget(""))}),
                  {}});
         },
         0,
         [](const Player& p) {
             ASSERT_NE(at(p.root(), 1), nullptr);
             // The jump to 2, counted from 0, lands the sprite on its frame 3 and stops the sprite
             // alone. The last setTarget puts the root back as target, and the root has to be
             // still playing.
             EXPECT_EQ(at(p.root(), 1)->frame, 3u);
             EXPECT_FALSE(at(p.root(), 1)->playing);
             EXPECT_TRUE(p.isPlaying());
         }},
    };
}

// Found by GoogleTest through the argument's namespace. Without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

class FrameActions : public testing::TestWithParam<ActionCase> {};

// The movie has to be started before the ticks, since start() builds frame 1 and runs its actions;
// the check then sees the state after the last tick.
TEST_P(FrameActions, RunAfterTheirFrameIsBuilt) {
    Player player(testmovies::read(GetParam().file()));
    player.start();
    tick(player, GetParam().ticks);
    GetParam().check(player);
}

// The case name becomes part of the test's name, so it has to be unique in the list and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Actions, FrameActions, testing::ValuesIn(actionCases()),
                         [](const testing::TestParamInfo<ActionCase>& info) { return info.param.name; });

struct UrlCase {
    std::string name;
    std::function<void(ActionWriter&)> request;
    // The addresses expected at the handler, in order; an empty list means the request must be
    // dropped.
    std::vector<std::string> opened;
};

// The scheme alone doesn't decide. A request for an http address is still expected to open nothing
// when it targets _level1, when getUrl2 is given 0x40 or 0x80, or when the address holds a line
// break. The scheme is matched whatever its case, but the address is handed on as written.
const UrlCase urlCases[] = {
    {"Http", [](ActionWriter& a) { a.getUrl("http://example.org/", "_blank"); }, {"http://example.org/"}},
    {"Https",
     [](ActionWriter& a) { a.getUrl("https://example.org/a?b=c", ""); },
     {"https://example.org/a?b=c"}},
    {"Mailto",
     [](ActionWriter& a) { a.getUrl("mailto:someone@example.org", ""); },
     {"mailto:someone@example.org"}},
    {"SchemeInCapitals",
     [](ActionWriter& a) { a.getUrl("HTTP://EXAMPLE.ORG/", ""); },
     {"HTTP://EXAMPLE.ORG/"}},
    {"StackForm",
     [](ActionWriter& a) { a.push("https://example.org/").push("_blank").getUrl2(0); },
     {"https://example.org/"}},
    {"BrowserScript", [](ActionWriter& a) { a.getUrl("javascript:alert(1)", ""); }, {}},
    {"OtherScript", [](ActionWriter& a) { a.getUrl("vbscript:msgbox", ""); }, {}},
    {"HostCommand", [](ActionWriter& a) { a.getUrl("FSCommand:quit", ""); }, {}},
    {"LocalFile", [](ActionWriter& a) { a.getUrl("file:///etc/passwd", ""); }, {}},
    {"RelativeMovieFile", [](ActionWriter& a) { a.getUrl("page2.swf", "_level0"); }, {}},
    {"MovieIntoALevel", [](ActionWriter& a) { a.getUrl("http://example.org/more.swf", "_level1"); }, {}},
    {"MovieIntoASprite",
     [](ActionWriter& a) { a.push("http://example.org/more.swf").push("/clip").getUrl2(0x40); },
     {}},
    {"LoadVariables", [](ActionWriter& a) { a.push("http://example.org/vars").push("").getUrl2(0x80); }, {}},
    {"ControlCharacter", [](ActionWriter& a) { a.getUrl("http://example.org/\n", ""); }, {}},
};

void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << c.name;
}

class OpenAddress : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenAddress, OnlyWebAndMailAddressesReachTheHandler) {
    ActionWriter a;
    GetParam().request(a);
    Player player(testmovies::read(emptyFrames(2, 1, testmovies::actions(a))));
    std::vector<std::string> opened;
    // Set before start(), because frame 1's request is made during that call and would otherwise
    // be over before anyone listens.
    player.setOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
    player.start();
    EXPECT_EQ(opened, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Addresses, OpenAddress, testing::ValuesIn(urlCases),
                         [](const testing::TestParamInfo<UrlCase>& info) { return info.param.name; });

Bytes threeFrames() {
    // Each of the first two frames adds one object and the third adds none, so the list alone
    // tells whether frame 1 was really restored after the end.
    return testmovies::movieOf(
        testmovies::rectangle(1, 0, 0, 10, 10, 0xFF0000),
        {swfwriter::placeObject2(place(1, 1)), swfwriter::placeObject2(place(2, 1)), {}});
}

TEST(Loop, OnStartsAgainAtFrameOneWithItsList) {
    Player player(testmovies::read(threeFrames()));
    player.start();
    // The three ticks go 1, 2, 3 and back to 1. The object placed on frame 2 must be gone by then,
    // while the one from frame 1 is there again.
    tick(player, 3);
    EXPECT_EQ(player.currentFrame(), 1u);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NE(at(player.root(), 1), nullptr);
    EXPECT_EQ(at(player.root(), 2), nullptr);
}

TEST(Loop, OffStopsOnTheLastFrame) {
    Player player(testmovies::read(threeFrames()));
    player.start();
    player.setLoop(false);
    // Two ticks reach the last frame; the other four must neither wrap round nor move on. Looping
    // is turned off after start(), so the setting has to act on a movie that is already playing.
    tick(player, 6);
    EXPECT_EQ(player.currentFrame(), 3u);
    EXPECT_FALSE(player.isPlaying());
}

// There is no check of its own here: every such movie is held to the same limits.
struct HostileCase {
    std::string name;
    std::function<Bytes()> file;
};

std::vector<HostileCase> hostileCases() {
    return {
        {"EndlessBranch",
         [] {
             ActionWriter a;
             const int top = a.newMark();
             // Nothing takes the pushed text off again, so each round adds to the stack as well as
             // to the number of steps.
             a.mark(top).push("x").jump(top);
             return emptyFrames(2, 1, testmovies::actions(a));
         }},
        {"StringDoublingWithoutEnd",
         [] {
             ActionWriter a;
             const int top = a.newMark();
             a.push("s").push("ab").op(SetVariable).mark(top);
             // Each round reads s twice, joins the two and stores them back, so its length goes 2,
             // 4, 8 and so on. Twenty rounds would give 2,097,152 characters, so a limit on steps
             // alone would come too late.
             a.push("s")
                 .push("s")
                 .op(GetVariable)
                 .push("s")
                 .op(GetVariable)
                 .op(StringAdd)
                 .op(SetVariable)
                 .jump(top);
             return emptyFrames(2, 1, testmovies::actions(a));
         }},
        {"FramesSendingEachOtherBack",
         [] {
             // Each jump lands on a frame whose actions jump again, so without a limit the first
             // start() would never return.
             return testmovies::movieOf({},
                                        {testmovies::actions(ActionWriter().push(2.0f).gotoFrame2(true)),
                                         testmovies::actions(ActionWriter().push(1.0f).gotoFrame2(true))});
         }},
        {"FrameCallingItself",
         [] {
             // Every run calls the frame twice, so the runs double with each level: 1,024 at the
             // tenth. A limit on depth alone would still leave far too many.
             return emptyFrames(2, 1, testmovies::actions(ActionWriter().push("1").call().push("1").call()));
         }},
        {"SpritesDoublingAtEveryLevel",
         [] {
             Bytes tags = testmovies::rectangle(1, 0, 0, 10, 10, 0xFF0000);
             for (std::uint16_t id = 2; id <= 24; ++id) {
                 // Each sprite holds two of the one before it, so character 24 stands for 2 to the
                 // power of 23, or 8,388,608 rectangles, from a file with only 23 sprite
                 // definitions.
                 tags = concat(
                     {tags, swfwriter::defineSprite(id, 1,
                                                    concat({swfwriter::placeObject2(place(1, id - 1)),
                                                            swfwriter::placeObject2(place(2, id - 1)),
                                                            swfwriter::showFrame(), swfwriter::end()}))});
             }
             return testmovies::movieOf(tags, {swfwriter::placeObject2(place(1, 24)), {}});
         }},
    };
}

void PrintTo(const HostileCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileMovie : public testing::TestWithParam<HostileCase> {};

TEST_P(HostileMovie, EveryTickEndsAndWhatItHoldsStaysBounded) {
    Player player(testmovies::read(GetParam().file()));
    player.start();
    // Getting past this line is half of the test: a tick without an end would show as a test that
    // hangs, not as a failed check.
    tick(player, 5);
    // The limits are read from the player itself, so changing one there doesn't need a change
    // here.
    EXPECT_LE(player.liveObjects(), Player::maxObjects);
    EXPECT_LE(player.root().variables.size(), Player::maxVariables);
    for (const auto& [name, value] : player.root().variables) {
        EXPECT_LE(value.text.size(), Player::maxText) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Movies, HostileMovie, testing::ValuesIn(hostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace
