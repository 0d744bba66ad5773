#pragma once
// The window's library kept off the UI thread. A window is opened on a thread of its own
// ("WinOpen"), so that a library that never returns from its start holds only that thread; a
// window that asks for it (servedApart) stays there, and the UI thread hands each of its calls
// over and waits for it. Once the run's end is asked for, the UI thread waits for a call at most
// the end's wait (a wait for input from the first wake it is sent): a call still inside the
// library then (a display server that stopped answering) is given up, the window goes on as a headless display so that
// the UI's steps to the end come in order, and the thread, should the call ever return, closes the window and ends.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/hostwindow.h"

namespace display {
class HeadlessDisplay;
}

namespace UUIWin32 {

class CServedWindow : public display::HostWindow {
public:
    using Factory = std::function<std::unique_ptr<display::HostWindow>()>;
    // How long the UI thread waits for the library once the end is asked for.
    static constexpr int32_t kEndWaitMs = 2000;

    // The factory's window (null when it makes none): served from its thread when it asks for it,
    // else handed over; a headless display when the end came before the window opened.
    static std::unique_ptr<display::HostWindow> open(const Factory& factory);
    // Any thread: from now on (false: no longer) the end is asked for.
    static void stopWaiting(bool stop);
    // Any thread: waits up to ms for every thread that opened or served a window to end; false
    // when one is still inside the window's library.
    static bool awaitThreads(int32_t ms);
    // The end's wait (tests shorten it).
    static void setEndWait(int32_t ms);

    // Closes the window on its thread, waiting for that as long as a call (the thread ends then).
    ~CServedWindow() override;
    CServedWindow(const CServedWindow&) = delete;
    CServedWindow& operator=(const CServedWindow&) = delete;

    bool create(const std::string& title, int32_t width, int32_t height, int32_t x, int32_t y) override;
    std::optional<std::pair<int32_t, int32_t>> desktopSize() override;
    std::pair<int32_t, int32_t> position() override;
    void present(const display::Area& area, const uint32_t* pixels, int32_t stride) override;
    display::DisplayEvent wait() override;
    std::optional<display::DisplayEvent> poll() override;
    void wake() override;
    void setCursor(display::Cursor cursor) override;
    void captureMouse(bool on) override;
    void startTicks(uint32_t periodMs) override;
    void wantTick(uint32_t ticks) override;

    // The library was given up: the headless display serves in its place.
    bool isGivenUp() const { return givenUp_.load(); }

    struct Shared;

private:
    // What a call takes from the library besides its answer: nothing, the wakes sent so far, or
    // input (it waits for it, and is due to return only once a wake was sent).
    enum class Takes { Nothing, Wakes, Input };
    explicit CServedWindow(std::shared_ptr<Shared> shared);
    // Runs the call on the window's thread and waits for it; false when it was given up.
    bool serve(const char* name, std::function<void(display::HostWindow&)> call, Takes takes = Takes::Nothing);
    // The headless display takes over.
    void giveUp();

    std::shared_ptr<Shared> shared_;
    std::unique_ptr<display::HeadlessDisplay> fallback_;
    std::atomic<bool> givenUp_{false};
    // What the headless display takes over.
    std::string title_;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    bool created_ = false;
    uint32_t tickPeriodMs_ = 0;
    uint32_t wantedTicks_ = 0;
};

}  // namespace UUIWin32
