#pragma once
// The kit on the headless display for screen tests: a 32-bit screen presenting to the display,
// a queue that takes the display's injected input when it runs dry, the presentation manager,
// injected clicks, drags, keys and ticks, and the comparison with reference images.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/headlessdisplay.h"
#include "peg/l32screen.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"

namespace testsupport {

class UiKitScreen : public peg::L32Screen {
public:
    UiKitScreen(const peg::PegRectangle& rect, display::HostWindow& window) : L32Screen(rect), window_(window) {}

protected:
    void present(const peg::PegRectangle& area) override;

private:
    display::HostWindow& window_;
};

// Translates the display's events into kit messages when the queue is empty; a tick is the
// kit's timer step. When nothing is left it asks the idle hook (a test's next step).
class UiKitQueue : public peg::PegMessageQueue {
public:
    explicit UiKitQueue(display::HostWindow& window) : window_(window) {}
    std::function<bool()> idleHook;

protected:
    bool idle() override;

private:
    display::HostWindow& window_;
    bool buttonHeld_ = false;
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
};

class UiKit {
public:
    explicit UiKit(int32_t width = 800, int32_t height = 480);
    ~UiKit();
    UiKit(const UiKit&) = delete;
    UiKit& operator=(const UiKit&) = delete;

    // Runs the presentation manager's loop until the queue and the injected input are used up.
    void settle();
    void click(int32_t x, int32_t y);
    void press(int32_t x, int32_t y);
    void release(int32_t x, int32_t y);
    void drag(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY, int32_t steps);
    void key(int32_t code, uint32_t modifiers = 0);
    void ticks(int32_t count);  // kit timer ticks of 50 ms, then settle

    display::HeadlessDisplay& display() { return display_; }
    UiKitScreen& screen() { return *screen_; }
    UiKitQueue& queue() { return *queue_; }
    peg::PegPresentationManager& manager() { return *manager_; }

private:
    display::HeadlessDisplay display_;
    std::unique_ptr<UiKitScreen> screen_;
    std::unique_ptr<UiKitQueue> queue_;
    std::unique_ptr<peg::PegPresentationManager> manager_;
};

// Compares a rectangle of a 32-bit frame buffer with <folder>/<name>.png, tolerance 0. A
// mismatch writes <name>_actual.png beside it and names the first differing pixel; a missing
// reference fails unless TQX_UPDATE_REFERENCES=1, which (re)writes the reference.
::testing::AssertionResult matchesReference(const std::string& folder, const std::string& name, const uint32_t* pixels,
                                            int32_t width, int32_t height, int32_t stride,
                                            const peg::PegRectangle& rect);
::testing::AssertionResult matchesReference(const std::string& folder, const std::string& name,
                                            const peg::PegScreen& screen, const peg::PegRectangle& rect);

// Whether the children of a thing (a list's tiles, a row's buttons) each lie inside it, as laid
// out by their own rectangles, and none overlaps another; the failure names the first pair.
::testing::AssertionResult childrenApart(const peg::PegThing& parent);

// The RGB pixels (0x00RRGGBB, rows without padding) of a PNG file; false when it cannot be read.
bool readPng(const std::string& path, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height);
// The same of a PNG file's bytes.
bool readPngBytes(const std::string& bytes, std::vector<uint32_t>& pixels, int32_t& width, int32_t& height);

// Encoded pictures for the decoders' tests. A PNG of the RGBA pixels rgbaAt (x, y) gives.
std::vector<uint8_t> encodePng(int32_t w, int32_t h,
                               const std::function<std::array<uint8_t, 4>(int32_t, int32_t)>& rgbaAt);
// An opaque PNG of the RGB pixels (0x00RRGGBB, rows without padding), unfiltered at deflate's
// quickest level: quick to write.
std::vector<uint8_t> encodePng(int32_t w, int32_t h, const uint32_t* rgb);
// A GIF with a global table of 256 entries (index i: red i, green 255 - i, blue 0); frame i is
// (w - i) x (h - i) at (i, i) with the indices indexAt (frame, x, y) gives. Animated ("89a"),
// frame i waits 10 x (i + 1) hundredths and odd frames have the index `transparent` transparent.
std::vector<uint8_t> encodeGif(int32_t w, int32_t h, int32_t frames, bool animated, uint8_t transparent,
                               const std::function<uint8_t(int32_t, int32_t, int32_t)>& indexAt);

}  // namespace testsupport
