#pragma once
// The UI thread "WinThread": a framework thread with an event queue of 500
// that serves the reactive objects and message receivers bound to it.
class OMThread;

namespace UUII {

class CUUIWinThread {
public:
    static constexpr const char* kName = "WinThread";
    static constexpr int kEventQueueSize = 500;

    // Creates and starts the thread.
    CUUIWinThread();
    // Stops the thread when that was not done.
    ~CUUIWinThread();
    CUUIWinThread(const CUUIWinThread&) = delete;
    CUUIWinThread& operator=(const CUUIWinThread&) = delete;

    // Null once stopped.
    OMThread* getThread() const { return thread_; }
    // Ends the thread within a bounded time (a thread that does not end is
    // abandoned); later calls do nothing.
    void stop();

private:
    OMThread* thread_ = nullptr;
};

}  // namespace UUII
