#pragma once
// An object that the thread manager gives a framework thread of its own (or the UI thread).
#include <cstdint>

class OMThread;

namespace THMI {

class IThreadOwner {
public:
    virtual ~IThreadOwner() = default;
    // The owner's name: its configuration key and the name of its thread.
    virtual const char* getName() const = 0;
    virtual uint32_t getDefaultStackSize() const { return 0; }
    virtual bool isShareable() const { return false; }
    virtual bool needsWinThread() const { return false; }
    // Priority number used when the thread configuration has no entry.
    virtual uint32_t getDefaultPriority() const = 0;

    // The assigned thread; fatal when none is assigned.
    OMThread* getThread() const;
    OMThread* findThread() const { return thread_; }
    void setThread(OMThread* thread) { thread_ = thread; }

private:
    OMThread* thread_ = nullptr;
};

}  // namespace THMI
