#include "frame_clock.h"

namespace movie {

namespace {
// 256 rate units a frame a second: one frame lasts 256e9 / rate nanoseconds.
constexpr std::int64_t nsPerRateUnit = 256'000'000'000;
// Every 25600 seconds (rate * 100 frames, a whole number at any rate) the start moves forward by exactly
// that time, so the products below stay far from overflowing.
constexpr std::int64_t rebaseNs = 25'600'000'000'000;
} // namespace

FrameClock::FrameClock(std::uint16_t rate) : rate_(rate == 0 ? 256 : rate) {}

void FrameClock::start(std::int64_t nowNs) {
    startNs_ = nowNs;
    count_ = 0;
}

// Rounded up, so that a frame is due by the time its moment has come.
std::int64_t FrameClock::dueNs(std::int64_t frame) const {
    return startNs_ + (frame * nsPerRateUnit + rate_ - 1) / rate_;
}

int FrameClock::framesDue(std::int64_t nowNs) {
    if (nowNs < startNs_) {
        return 0;
    }
    if (nowNs - startNs_ > 2 * rebaseNs) {
        start(nowNs);
        return maxCatchUp;
    }
    const std::int64_t reached = (nowNs - startNs_) * rate_ / nsPerRateUnit;
    const std::int64_t due = reached - count_;
    if (due <= 0) {
        return 0;
    }
    if (due > maxCatchUp) {
        start(nowNs);
        return maxCatchUp;
    }
    count_ += due;
    if (count_ >= rate_ * 100) {
        count_ -= rate_ * 100;
        startNs_ += rebaseNs;
    }
    return static_cast<int>(due);
}

} // namespace movie
