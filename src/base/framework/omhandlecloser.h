#pragma once
// Closes the handles of ended OS threads on its own thread "_omCloseHandle",
// once each thread has really ended, so that no thread waits for itself.
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omthread.h"

struct OMOSHandle;

class OMHandleCloser : public OMReactive {
public:
    using CloseCallback = void (*)(OMOSHandle* handle);

    // Built on the first call; later callbacks are ignored.
    static OMHandleCloser* instance(CloseCallback closeCallback);
    // The closer when it was built, else none.
    static OMHandleCloser* getHandleCloser();
    // Sets the closer's thread up again after an earlier end of the framework.
    static void ensureCloserThread();
    static void startHandleCloser();
    // Hands a handle to the closer; false when it could not take it (the
    // caller keeps the handle).
    static bool closeHandle(OMOSHandle* handle);
    // Waits without limit until the handle's thread has ended, then closes it.
    static void closeHandleWhenEnded(OMOSHandle* handle);

    bool startBehavior() override;

    OMThread* getCloserThread() { return &thread_; }

private:
    class CloserThread : public OMThread {
    public:
        CloserThread();
        void setUpAgain();
    };

    explicit OMHandleCloser(CloseCallback closeCallback);
    void close(OMCloseHandleEvent& event);

    CloseCallback closeCallback_;
    CloserThread thread_;
    // Closing: takes every close-handle event; nothing before the start.
    OMStatechartOf<OMHandleCloser> chart_{this, "OMHandleCloser"};
};
