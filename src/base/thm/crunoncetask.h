#pragma once
// One piece of work on an OS thread of its own, configured by the task's name.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class Thread;
}

namespace THM {

class CRunOnceTask {
public:
    explicit CRunOnceTask(const std::string& name);
    // Waits a bounded time for work still running, then abandons its thread
    // (never stopped from outside).
    virtual ~CRunOnceTask();
    CRunOnceTask(const CRunOnceTask&) = delete;
    CRunOnceTask& operator=(const CRunOnceTask&) = delete;

    void start();  // fatal when started already
    void addRef();
    // Fatal at count 0; the last release waits (bounded) for started work and
    // deletes the task.
    void release();

    const std::string& getName() const { return name_; }
    uint32_t getStackSize() const { return stackSize_; }
    // The Win32 level of the configuration entry (0, normal, without one); kept
    // as data, since host threads run at one priority.
    int32_t getWin32Level() const { return win32Level_; }
    bool isStarted() const { return started_; }
    bool hasFinished() const { return finished_.load(); }

protected:
    virtual void run() = 0;

private:
    static constexpr int32_t kJoinTimeoutMs = 1000;

    bool started_ = false;
    std::string name_;
    uint32_t stackSize_ = 0;
    int32_t win32Level_ = 0;
    std::unique_ptr<platform::Thread> thread_;
    std::atomic<uint32_t> count_{0};
    std::atomic<bool> finished_{false};
};

}  // namespace THM
