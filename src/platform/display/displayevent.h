#pragma once
// One input or timing event of the host window.
#include <cstdint>
#include <string>

namespace display {

struct DisplayEvent {
    enum class Kind {
        MouseMove,
        ButtonDown,
        ButtonUp,
        Wheel,
        KeyDown,
        KeyUp,
        Text,
        Gesture,
        Tick,
        Expose,
        Moved,
        CloseRequest,
        Wake,
    };
    enum class GesturePhase { Begin, Update, End };
    enum class GestureKind { Zoom, Rotate, Pan, TwoFingerTap };
    // Modifier bits: keys held and locks on.
    enum : uint32_t {
        kShift = 0x01,
        kControl = 0x02,
        kAlt = 0x04,
        kCapsLock = 0x08,
        kNumLock = 0x10,
        kScrollLock = 0x20,
    };

    Kind kind = Kind::Wake;
    int32_t x = 0;  // window coordinates; the window position for Moved
    int32_t y = 0;
    float delta = 0;     // wheel steps, positive away from the user
    int32_t key = 0;     // host key id: the Windows virtual-key number
    int32_t repeat = 0;  // repeated key-downs; the periods a tick stands for
    uint32_t modifiers = 0;
    std::string text;  // Windows-1252 bytes
    GestureKind gesture = GestureKind::Zoom;
    GesturePhase phase = GesturePhase::Update;
    float value = 0;  // zoom factor, degrees or distance

    static DisplayEvent of(Kind kind, int32_t x = 0, int32_t y = 0) {
        DisplayEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        return event;
    }
};

}  // namespace display
