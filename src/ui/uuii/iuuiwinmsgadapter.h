#pragma once
// The owner of the window and the kit's objects on the UI thread: it runs the
// presentation manager's loop and serves the window while the thread waits.
#include "symi/cconfirmationtoken.h"

namespace UUII {

class CUUIWinThread;

class IUUIWinMsgAdapter {
public:
    // The widget framework's deferred redraw, installed by the adapter that makes the kit's objects.
    using RedrawFlush = void (*)();

    virtual ~IUUIWinMsgAdapter() = default;

    virtual void copyScreen() {}
    // Releases the token at once.
    virtual void prepareTerminate(SYMI::CConfirmationTokenPtr token) { token.release(); }
    // Creates the window and the kit's objects and runs the presentation manager's
    // loop; returns when that loop ends. Releases the token before the loop starts.
    virtual void run(SYMI::CConfirmationTokenPtr token) = 0;
    // Any thread: makes a pending waitForInput return.
    virtual void wake() {}
    // The deferred redraw, before the thread waits.
    virtual void flushRedraw();
    // Waits for work: by default until the thread's queue holds an event.
    virtual void waitForInput(CUUIWinThread& thread);

    static void setRedrawFlush(RedrawFlush flush);
};

}  // namespace UUII
