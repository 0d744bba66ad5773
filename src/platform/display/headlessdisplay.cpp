/*
 * Stands in for a real window: calls that would change the screen just record their arguments, and
 * events come out of a queue that any thread may fill. wait() and poll() share one routine, which
 * looks at the tick grid first and the queue second. The mutex covers the queue and the grid; the
 * recorded values are not locked.
 */
#include "display/headlessdisplay.h"

#include <algorithm>
#include <chrono>
#include <climits>

#include "platform/clock.h"

namespace display {

HeadlessDisplay::HeadlessDisplay(Ticks ticks) : ticks_(ticks) {}

bool HeadlessDisplay::create(const std::string& title, int32_t width, int32_t height, int32_t x, int32_t y) {
    title_ = title;
    width_ = width;
    height_ = height;
    x_ = x;
    y_ = y;
    return width > 0 && height > 0;
}

std::optional<std::pair<int32_t, int32_t>> HeadlessDisplay::desktopSize() { return std::nullopt; }

std::pair<int32_t, int32_t> HeadlessDisplay::position() { return {x_, y_}; }

void HeadlessDisplay::present(const Area& area, const uint32_t* pixels, int32_t stride) {
    if (area.isEmpty()) return;
    ++presentCount_;
    // Keeps the pointer, not the pixels, so a later reader sees the buffer as it is then, and the
    // buffer must still exist.
    pixels_ = pixels;
    stride_ = stride;
    if (presented_.isEmpty()) {
        presented_ = area;
        return;
    }
    // The union is taken over edges, since widths cannot be merged directly: {10, 10, 20, 20} and
    // {40, 0, 10, 10} give {10, 0, 40, 30}.
    const int32_t left = std::min(presented_.x, area.x), top = std::min(presented_.y, area.y);
    const int32_t right = std::max(presented_.x + presented_.width, area.x + area.width);
    const int32_t bottom = std::max(presented_.y + presented_.height, area.y + area.height);
    presented_ = {left, top, right - left, bottom - top};
}

void HeadlessDisplay::clearPresented() {
    presentCount_ = 0;
    presented_ = {};
}

// The caller passes mutex_ locked; the waits below let go of it while they sleep, which is what
// lets inject() in.
std::optional<DisplayEvent> HeadlessDisplay::take(std::unique_lock<std::mutex>& lock, bool block) {
    const bool ticking = ticks_ == Ticks::RealTime;
    bool waited = false;
    for (;;) {
        // The periods that passed come before the input that followed them.
        if (ticking) {
            if (const uint32_t periods = grid_.take(platform::clock::counter(), waited)) {
                DisplayEvent tick = DisplayEvent::of(DisplayEvent::Kind::Tick);
                tick.repeat = static_cast<int32_t>(std::min<uint32_t>(periods, INT32_MAX));
                return tick;
            }
        }
        if (!events_.empty()) {
            DisplayEvent event = std::move(events_.front());
            events_.pop_front();
            return event;
        }
        if (!block) return std::nullopt;
        const std::optional<uint64_t> due = ticking ? grid_.dueUs() : std::nullopt;
        if (due) {
            const uint64_t now = platform::clock::counter();
            if (*due > now) ready_.wait_for(lock, std::chrono::microseconds(*due - now));
        } else {
            ready_.wait(lock);
        }
        // From now on a late tick reports all the periods slept through. An early or spurious
        // wake-up does no harm, as the loop just checks again.
        waited = true;
    }
}

DisplayEvent HeadlessDisplay::wait() {
    std::unique_lock lock(mutex_);
    // A blocking take leaves its loop only with an event, so the optional is never empty here.
    return *take(lock, true);
}

std::optional<DisplayEvent> HeadlessDisplay::poll() {
    std::unique_lock lock(mutex_);
    return take(lock, false);
}

void HeadlessDisplay::wake() { inject(DisplayEvent::of(DisplayEvent::Kind::Wake)); }

void HeadlessDisplay::inject(DisplayEvent event) {
    {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }
    // Notified after the lock is gone, so the woken thread does not run straight into a held
    // mutex.
    ready_.notify_one();
}

void HeadlessDisplay::setCursor(Cursor cursor) { cursor_ = cursor; }
void HeadlessDisplay::captureMouse(bool on) { captured_ = on; }

void HeadlessDisplay::startTicks(uint32_t periodMs) {
    std::lock_guard lock(mutex_);
    grid_.start(periodMs, platform::clock::counter());
}

void HeadlessDisplay::wantTick(uint32_t ticks) {
    std::lock_guard lock(mutex_);
    grid_.want(ticks);
}

}  // namespace display
