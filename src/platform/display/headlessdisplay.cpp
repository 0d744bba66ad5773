#include "display/headlessdisplay.h"

#include <algorithm>
#include <chrono>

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
    pixels_ = pixels;
    stride_ = stride;
    if (presented_.isEmpty()) {
        presented_ = area;
        return;
    }
    const int32_t left = std::min(presented_.x, area.x), top = std::min(presented_.y, area.y);
    const int32_t right = std::max(presented_.x + presented_.width, area.x + area.width);
    const int32_t bottom = std::max(presented_.y + presented_.height, area.y + area.height);
    presented_ = {left, top, right - left, bottom - top};
}

void HeadlessDisplay::clearPresented() {
    presentCount_ = 0;
    presented_ = {};
}

std::optional<DisplayEvent> HeadlessDisplay::take(std::unique_lock<std::mutex>& lock, bool block) {
    for (;;) {
        if (!events_.empty()) {
            DisplayEvent event = std::move(events_.front());
            events_.pop_front();
            return event;
        }
        const bool ticking = ticks_ == Ticks::RealTime && periodMs_ > 0;
        if (ticking) {
            const uint64_t now = platform::clock::counter();
            if (now >= nextTickUs_) {
                // Ticks missed while nobody waited are not made up.
                nextTickUs_ = std::max(nextTickUs_ + uint64_t{periodMs_} * 1000, now);
                return DisplayEvent::of(DisplayEvent::Kind::Tick);
            }
            if (!block) return std::nullopt;
            ready_.wait_for(lock, std::chrono::microseconds(nextTickUs_ - now));
            continue;
        }
        if (!block) return std::nullopt;
        ready_.wait(lock);
    }
}

DisplayEvent HeadlessDisplay::wait() {
    std::unique_lock lock(mutex_);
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
    ready_.notify_one();
}

void HeadlessDisplay::setCursor(Cursor cursor) { cursor_ = cursor; }
void HeadlessDisplay::captureMouse(bool on) { captured_ = on; }

void HeadlessDisplay::startTicks(uint32_t periodMs) {
    std::lock_guard lock(mutex_);
    periodMs_ = periodMs;
    nextTickUs_ = platform::clock::counter() + uint64_t{periodMs} * 1000;
}

}  // namespace display
