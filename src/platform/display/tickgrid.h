#pragma once
// A window's ticks: a grid of one point every period, delivered only while a tick is wanted.
// The periods that pass while the window's thread waits all count; those that pass while it is
// busy elsewhere count as one, as a window system's timer message does.
#include <cstdint>
#include <optional>

namespace display {

class TickGrid {
public:
    // The first point one period after now.
    void start(uint32_t periodMs, uint64_t nowUs);
    bool isRunning() const { return periodUs_ != 0; }
    // The tick wanted: the ticks-th point not yet counted; 0 wants none.
    void want(uint32_t ticks) { wanted_ = ticks; }
    // When the wanted tick is due; none while no tick is wanted.
    std::optional<uint64_t> dueUs() const;
    // Counts the points up to now: the periods to deliver in one tick, 0 when none passed or
    // none is wanted. waited: the thread has waited since it last asked.
    uint32_t take(uint64_t nowUs, bool waited);

private:
    uint64_t periodUs_ = 0;
    uint64_t nextUs_ = 0;  // the first point not yet counted
    uint32_t wanted_ = 0;
};

}  // namespace display
