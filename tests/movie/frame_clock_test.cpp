// When frames are due: the schedule keeps to the movie's rate however late the timer wakes, and a player
// that fell far behind runs only a few frames at once.

#include "frame_clock.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using movie::FrameClock;

constexpr std::int64_t ms = 1'000'000;
constexpr std::int64_t second = 1000 * ms;
constexpr std::uint16_t twelve = 12 * 256;

TEST(FrameClock, FramesAreDueOnePeriodApart) {
    FrameClock clock(twelve);
    clock.start(5 * second);
    EXPECT_EQ(clock.nextDueNs(), 5 * second + 83'333'334);
    EXPECT_EQ(clock.framesDue(5 * second + 83'333'333), 0);
    EXPECT_EQ(clock.framesDue(5 * second + 83'333'334), 1);
    EXPECT_EQ(clock.framesDue(5 * second + 100 * ms), 0);
    EXPECT_EQ(clock.framesDue(5 * second + 170 * ms), 1);
    EXPECT_EQ(clock.nextDueNs(), 5 * second + 250 * ms);
}

TEST(FrameClock, LateWakeUpsDoNotAddUp) {
    // A timer that wakes up to 40 ms late (under half a period) for the whole length of the movie, twenty
    // times over: every frame still runs, on average at exactly twelve a second.
    FrameClock clock(twelve);
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int64_t> lateness(0, 40 * ms);
    clock.start(0);
    std::int64_t now = 0;
    std::int64_t frames = 0;
    while (frames < 448 * 20) {
        now = clock.nextDueNs() + lateness(random);
        const int due = clock.framesDue(now);
        ASSERT_GE(due, 1);
        ASSERT_LE(due, 1) << "a wake-up under a period late never owes two frames";
        frames += due;
    }
    // 8960 frames at 12 a second take 746.67 s; the last one ran at most 40 ms after its time.
    EXPECT_GE(now, 8960 * second / 12);
    EXPECT_LE(now, 8960 * second / 12 + 41 * ms);
    EXPECT_EQ(clock.framesDue(now), 0);
}

TEST(FrameClock, AfterAStallOnlyAFewFramesRunAndTheScheduleStartsAgain) {
    FrameClock clock(twelve);
    clock.start(0);
    EXPECT_EQ(clock.framesDue(250 * ms), 3) << "three frames owed are all run";
    EXPECT_EQ(clock.framesDue(2 * second), FrameClock::maxCatchUp);
    EXPECT_EQ(clock.framesDue(2 * second + 1), 0) << "the rest of the backlog is dropped, not run later";
    EXPECT_EQ(clock.nextDueNs(), 2 * second + 83'333'334);
}

TEST(FrameClock, RestartingResumesOnePeriodLater) {
    FrameClock clock(twelve);
    clock.start(0);
    EXPECT_EQ(clock.framesDue(90 * ms), 1);
    clock.start(10 * second); // shown again after a pause
    EXPECT_EQ(clock.framesDue(10 * second + 50 * ms), 0);
    EXPECT_EQ(clock.framesDue(10 * second + 84 * ms), 1);
}

TEST(FrameClock, FractionalAndZeroRates) {
    FrameClock fractional(12 * 256 + 128); // 12.5 frames a second
    fractional.start(0);
    EXPECT_EQ(fractional.periodNs(), 80 * ms);
    FrameClock zero(0);
    zero.start(0);
    EXPECT_EQ(zero.periodNs(), second);
}

TEST(FrameClock, LongRunsStayExact) {
    // A day of playing, ticked every frame: the count of frames run equals the time elapsed times the rate.
    FrameClock clock(twelve);
    clock.start(0);
    std::int64_t frames = 0;
    std::int64_t now = 0;
    for (std::int64_t i = 0; i < 24 * 3600 * 12; ++i) {
        now = clock.nextDueNs();
        frames += clock.framesDue(now);
    }
    EXPECT_EQ(frames, 24 * 3600 * 12);
    EXPECT_EQ(now, 24 * 3600 * second);
}

} // namespace
