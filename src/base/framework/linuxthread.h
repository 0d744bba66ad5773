#pragma once
// OS thread of the framework on the platform layer. Threads are never killed:
// a thread given up from outside is abandoned and runs on by itself.
#include <cstdint>
#include <memory>

#include "framework/omosfactory.h"
#include "framework/omosthread.h"

struct LinuxThreadState;

// A reference to a thread's shared state; closing it drops the reference.
struct OMOSHandle {
    std::shared_ptr<LinuxThreadState> state;
};

class LinuxThread : public OMOSThread {
public:
    // A new thread, suspended until resume(); the name is given to the OS thread.
    LinuxThread(OMOSFactory::ThreadEntry entry, void* parameter, const char* name, int stackSize);
    // A wrapper of an existing thread (0: the calling one); never ended by the adapter.
    explicit LinuxThread(uint32_t wrappedThreadId);
    ~LinuxThread() override;

    bool isCurrentThread() const override;
    uint32_t getAffinity() override;
    uint32_t getOsHandle(OMOSHandle*& handle) override;
    uint32_t getOsThreadId() const override;
    void getEndFunction(EndFunction& function, OMOSHandle*& handle, bool own) override;
    void resume() override;
    void setAffinity(uint32_t mask) override;
    void setEndOnDestroy(bool endOnDestroy) override { endOnDestroy_ = endOnDestroy; }
    void setPriority(int priority) override { priority_ = priority; }
    void start() override { resume(); }
    void suspend() override {}
    bool isRunning() const override;
    bool isWrapper() const override;

    int getPriority() const { return priority_; }

    // Waits up to ms (-1: no limit) until the thread's entry has returned.
    static bool waitEnded(LinuxThreadState& state, int32_t ms);
    // False for a wrapper and for the calling thread itself.
    static bool isWaitable(const LinuxThreadState& state);

private:
    std::shared_ptr<LinuxThreadState> state_;
    bool endOnDestroy_ = true;
    int priority_ = 0;
};
