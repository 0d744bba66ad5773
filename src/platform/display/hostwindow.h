#pragma once
// The window the machine screen is shown in, used on one thread only (wake from any thread).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "display/displayevent.h"

namespace display {

enum class Cursor { Arrow, Hand };

// A rectangle of the frame buffer: left, top, width, height.
struct Area {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const Area&) const = default;
};

class HostWindow {
public:
    virtual ~HostWindow() = default;

    // x and y already centred and corrected from the registry.
    virtual bool create(const std::string& title, int32_t width, int32_t height, int32_t x, int32_t y) = 0;
    virtual std::optional<std::pair<int32_t, int32_t>> desktopSize() = 0;
    virtual std::pair<int32_t, int32_t> position() = 0;
    // Shows one rectangle of the 32-bit frame buffer (stride in pixels) 1:1 at the same place.
    virtual void present(const Area& area, const uint32_t* pixels, int32_t stride) = 0;
    // Blocks until input, a wanted tick or a wake.
    virtual DisplayEvent wait() = 0;
    virtual std::optional<DisplayEvent> poll() = 0;
    // Any thread: makes a pending wait return.
    virtual void wake() = 0;
    virtual void setCursor(Cursor cursor) = 0;
    virtual void captureMouse(bool on) = 0;
    // Ticks on a grid of one point every period. A tick event stands for the periods given in its
    // repeat (at least one) and comes only while one is wanted; the periods that passed come
    // before the input that follows them.
    virtual void startTicks(uint32_t periodMs) = 0;
    // The tick wanted: the ticks-th point of the grid from now; 0 wants none.
    virtual void wantTick(uint32_t ticks) = 0;
    // Whether a call may stay inside a library for ever (a display server that stops answering):
    // such a window is served on a thread of its own, which the UI thread hands its calls to.
    virtual bool servedApart() const { return false; }
};

}  // namespace display
