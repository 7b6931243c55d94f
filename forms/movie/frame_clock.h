#pragma once

#include <cstdint>

namespace movie {

// When the frames of a movie are due. Frame k after a start is due at start + k periods, computed from the
// start each time so that rounding never adds up; a caller that fell behind runs at most a few frames at
// once and then carries on from where it is instead of racing to catch up.
class FrameClock {
public:
    static constexpr int maxCatchUp = 3;

    // The rate in 8.8 fixed point frames a second; 0 plays one frame a second.
    explicit FrameClock(std::uint16_t rate = 12 * 256);

    // Starts (or resumes) the schedule: the next frame is due one period after now.
    void start(std::int64_t nowNs);
    // How many frames to run now, from 0 to maxCatchUp.
    int framesDue(std::int64_t nowNs);
    // When the next frame is due.
    std::int64_t nextDueNs() const { return dueNs(count_ + 1); }
    std::int64_t periodNs() const { return dueNs(1) - startNs_; }

private:
    std::int64_t dueNs(std::int64_t frame) const;

    std::int64_t rate_;
    std::int64_t startNs_ = 0;
    std::int64_t count_ = 0; // frames run since startNs_
};

} // namespace movie
