#pragma once
// The emulator window on the UI thread: it creates the window on the host
// display with the kit's screen, queue and presentation manager, runs the
// presentation manager's loop, and translates the window's input into kit
// messages. Pointer input goes out as CMsgPDCPointingStateChanged and comes
// back through the adapter's own receiver, so that recorders, the host and
// scripts see and make clicks.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <optional>
#include <string>

#include "display/hostwindow.h"
#include "pdci/cmsgpdcpointingstatechanged.h"
#include "peg/pegrecords.h"
#include "symi/cconfirmationtoken.h"
#include "uuii/iuuiwinmsgadapter.h"

namespace platform {
class RegistryStore;
}
namespace peg {
class PegPresentationManager;
class PegScreen;
}  // namespace peg
namespace UUII {
class CTqxPegMessageQueue;
}

namespace UUIWin32 {

class CWinMsgAdapter : public UUII::IUUIWinMsgAdapter,
                       public PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedReceiver,
                       public PDCI::CMsgPDCPointingStateChanged::CMsgPDCPointingStateChangedSender {
public:
    static constexpr const char* kRegistryKey = "Software\\Corvane\\Tqx\\UUIWin32\\MainWindow";
    static constexpr const char* kScreenCopyFile = "EmulatorScreen.png";
    static constexpr uint32_t kTickMs = 50;
    // The bytes per pixel that choose the screen driver.
    static constexpr int32_t kBytesPerPixel = 4;

    using WindowFactory = std::function<std::unique_ptr<display::HostWindow>()>;
    using CloseHandler = void (*)();

    // The window comes from the factory when run starts: the factory runs on a thread of its own
    // ("WinOpen") while the UI thread waits for its window, and a window on a display server is
    // served from there (CServedWindow), so that a window's library that never returns holds only
    // that thread.
    explicit CWinMsgAdapter(WindowFactory factory, platform::RegistryStore* registry = nullptr);
    ~CWinMsgAdapter() override;

    // The live adapter, or null.
    static CWinMsgAdapter* current();

    void run(SYMI::CConfirmationTokenPtr token) override;
    void copyScreen() override;
    void wake() override;
    void flushRedraw() override;
    void waitForInput(UUII::CUUIWinThread& thread) override;

    void onMsgPDCPointingStateChanged(const PDCI::CMsgPDCPointingStateChanged& message) override;

    // The token is released once the presentation manager's loop runs.
    void confirmWhenRunning(SYMI::CConfirmationTokenPtr token);
    bool isRunning() const { return running_.load(); }

    // The window procedure: one host event.
    void handle(const display::DisplayEvent& event);

    // Where the screen copy goes (default: the working folder).
    void setScreenCopyFolder(const std::string& folder) { copyFolder_ = folder; }
    // Any thread: the whole window as shown is written to the file at the UI thread's next flush.
    static void requestScreenPng(const std::string& path);
    // Closing the window asks for this (the program's orderly end).
    static void setCloseHandler(CloseHandler handler);
    // Any thread, once the run's end is asked for: a window still opening is no longer waited for
    // (its library may never return, as one that waits for a session bus that never answers) and
    // none is opened from now on, and a call of an open window that stays inside its library (a
    // display server that stopped answering) is waited for only for a bounded time; the loop then
    // runs with a headless display in its place, so that the UI's steps to the end come in order.
    // False waits for windows again.
    static void stopWaitingForWindow(bool stop = true);
    // Any thread: waits up to ms for every thread that opened or served a window to end (a window
    // given up is closed on it); false when one is still inside the window's library.
    static bool awaitOpenings(int32_t ms);

    display::HostWindow* window() const { return window_.get(); }
    peg::PegScreen* screen() const { return screen_.get(); }
    peg::PegPresentationManager* presentationManager() const { return manager_.get(); }
    uint16_t keyState() const { return keyState_; }
    uint8_t lastChar() const { return lastChar_; }

private:
    struct Position {
        int32_t x;
        int32_t y;
    };
    Position initialPosition(int32_t width, int32_t height);
    std::string windowTitle();
    void storePosition();
    void push(const peg::PegMessage& message);
    void fold(const peg::PegMessage& message);
    bool deliveryOpen() const;
    void onMouse(const display::DisplayEvent& event);
    void onKey(const display::DisplayEvent& event);
    // The keyboard translation: the message, or none.
    std::optional<peg::PegMessage> translateKey(uint8_t character, bool keyDown, int32_t virtualKey,
                                                uint32_t modifiers);
    void onGesture(const display::DisplayEvent& event);
    void updateCursor();
    void writePendingScreenPng();

    WindowFactory factory_;
    platform::RegistryStore* registry_;
    std::unique_ptr<display::HostWindow> window_;
    std::unique_ptr<peg::PegScreen> screen_;
    std::unique_ptr<UUII::CTqxPegMessageQueue> queue_;
    std::unique_ptr<peg::PegPresentationManager> manager_;
    SYMI::CConfirmationTokenPtr pendingToken_;
    std::atomic<bool> running_{false};
    std::string copyFolder_;
    // The window that wake() reaches from other threads.
    std::atomic<display::HostWindow*> wakeTarget_{nullptr};

    // Window-procedure state.
    int32_t lastMouseX_ = 0;
    int32_t lastMouseY_ = 0;
    uint16_t keyState_ = 0;
    uint8_t lastChar_ = 0;
    bool gestureConfigPending_ = true;
    bool rotateStarting_ = true;
    int32_t lastGestureX_ = 0;
    int32_t lastGestureY_ = 0;
    // Receiver side.
    bool buttonDown_ = false;
};

}  // namespace UUIWin32
