#pragma once
// Records a thread and its configured level; boost and restore leave the
// thread's priority unchanged.
#include <cstdint>

class OMThread;

namespace THM {

class CThmThreadPriorityBooster {
public:
    // Fatal for a null thread, a thread the thread manager does not know, or a
    // thread whose name has no configuration entry.
    void setThread(OMThread* thread);
    void boost() {}
    void restore() {}

    int32_t getWin32Level() const { return win32Level_; }
    OMThread* getThread() const { return thread_; }

private:
    int32_t win32Level_ = 0;
    OMThread* thread_ = nullptr;
};

}  // namespace THM
