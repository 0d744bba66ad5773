#pragma once
// The host window on SDL2: opened, used and closed on a thread of its own ("WinOpen", where the
// video driver's start may wait for ever on a session bus and a stopped display server holds a
// call for ever), which the UI thread hands its calls to: a streaming texture updated per
// presented rectangle, a user event for the wake, ticks from a wait with a time-out while one is
// wanted, the arrow and hand cursors, mouse capture, keys as Windows virtual keys, text as
// Windows-1252 bytes, control letters as their control characters, modifiers published to the
// platform, the wheel and two-finger gestures.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "display/hostwindow.h"

namespace displaysdl {

class SdlDisplay : public display::HostWindow {
public:
    // The display, or null when none opens (no SDL video device).
    static std::unique_ptr<SdlDisplay> open();
    // Why the last open on this thread gave none (the video driver's words); empty after one opened.
    static const std::string& openFailure();
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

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
    // The display server may stop answering.
    bool servedApart() const override { return true; }

    // UTF-8 text as Windows-1252 bytes; characters outside it are dropped.
    static std::string toWindows1252(const std::string& utf8);
    // The Windows virtual key of an SDL key code; 0 when none.
    static int32_t virtualKeyOf(int32_t sdlKey);

private:
    struct State;
    SdlDisplay();
    // Turns one SDL event into the host events it makes (none, one or two).
    void translate(const void* sdlEvent);
    // A tick for the periods that passed, when one is wanted.
    std::optional<display::DisplayEvent> takeTick(bool waited);

    std::unique_ptr<State> state_;
    std::deque<display::DisplayEvent> pending_;
};

}  // namespace displaysdl
