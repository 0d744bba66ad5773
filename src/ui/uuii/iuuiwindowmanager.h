#pragma once
// The hook through which a part of the UI decides the window's title, size and root window.
#include <cstdint>

namespace peg {
class PegThing;
}

namespace UUII {

class IUUIWindowManager {
public:
    static constexpr int32_t kInitialWidth = 320;
    static constexpr int32_t kInitialHeight = 240;

    virtual ~IUUIWindowManager() = default;

    // Text or null.
    virtual const char* getTitle() = 0;
    // By default the process-wide screen size.
    virtual void screenSize(int32_t& width, int32_t& height);
    // The kit thing on which UI windows are added.
    virtual peg::PegThing* rootWindow() = 0;
    virtual peg::PegThing* applicationWindow() = 0;
    // Called once the window is shown.
    virtual void buildWindow() {}

    // The process-wide screen size: 320 x 240 until the main application sets it.
    static void setScreenSize(int32_t width, int32_t height);
    static void getScreenSize(int32_t& width, int32_t& height);
};

}  // namespace UUII
