#pragma once
// OS thread created suspended behind a start gate; stopped only cooperatively.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Thread {
public:
    using Entry = std::function<void()>;
    // Requested stack sizes are raised to the first and lowered to the second.
    static constexpr std::size_t kMinStackSize = std::size_t{1} << 20;
    static constexpr std::size_t kMaxStackSize = std::size_t{64} << 20;

    // Creates the thread suspended: entry runs only after resume().
    // stackSize 0 means the default; other sizes are kept within 1 MiB and 64 MiB.
    Thread(Entry entry, std::size_t stackSize = 0, std::string name = {});
    ~Thread();  // joins a thread that ended; detaches (abandons) one still running
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool isValid() const;          // the OS created the thread
    void resume();                 // opens the start gate (idempotent)
    bool join(int32_t timeoutMs);  // true when the thread ended within the time (-1: wait forever)
    bool hasEnded() const;
    void detach();        // abandon: the thread runs on by itself
    uint32_t id() const;  // OS id, valid once created (never 0)
    const std::string& name() const;

    static uint32_t currentId();                          // gettid of the caller
    static void setCurrentName(const std::string& name);  // OS-visible name (15 chars)

    struct State;  // shared with the OS thread, which may outlive an abandoned Thread

private:
    std::shared_ptr<State> state_;
};

}  // namespace platform
