#pragma once
// The host window without a window: presents are recorded, input comes from a thread-safe
// injection queue, and ticks come from the grid of real time while one is wanted, or only from
// the test.
#include <condition_variable>
#include <deque>
#include <mutex>

#include "display/hostwindow.h"
#include "display/tickgrid.h"

namespace display {

class HeadlessDisplay : public HostWindow {
public:
    enum class Ticks { RealTime, Manual };
    explicit HeadlessDisplay(Ticks ticks = Ticks::Manual);

    bool create(const std::string& title, int32_t width, int32_t height, int32_t x, int32_t y) override;
    std::optional<std::pair<int32_t, int32_t>> desktopSize() override;
    std::pair<int32_t, int32_t> position() override;
    void present(const Area& area, const uint32_t* pixels, int32_t stride) override;
    DisplayEvent wait() override;
    std::optional<DisplayEvent> poll() override;
    void wake() override;
    void setCursor(Cursor cursor) override;
    void captureMouse(bool on) override;
    void startTicks(uint32_t periodMs) override;
    void wantTick(uint32_t ticks) override;

    // Any thread.
    void inject(DisplayEvent event);
    void injectTick() { inject(DisplayEvent::of(DisplayEvent::Kind::Tick)); }

    // What was presented: the count of presents, the union of their areas (reset by
    // clearPresented) and the frame buffer they came from.
    int32_t presentCount() const { return presentCount_; }
    const Area& presentedArea() const { return presented_; }
    void clearPresented();
    const uint32_t* framePixels() const { return pixels_; }
    int32_t frameStride() const { return stride_; }
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    const std::string& title() const { return title_; }
    Cursor cursor() const { return cursor_; }
    bool mouseCaptured() const { return captured_; }

private:
    std::optional<DisplayEvent> take(std::unique_lock<std::mutex>& lock, bool block);

    const Ticks ticks_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<DisplayEvent> events_;
    TickGrid grid_;
    std::string title_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t presentCount_ = 0;
    Area presented_;
    const uint32_t* pixels_ = nullptr;
    int32_t stride_ = 0;
    Cursor cursor_ = Cursor::Arrow;
    bool captured_ = false;
};

}  // namespace display
