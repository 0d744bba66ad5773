#pragma once
// Blocks SIGINT, SIGTERM and SIGUSR1 in the process and calls a handler, on a
// thread of its own, for each that arrives: the termination handler for SIGINT
// and SIGTERM, the screen handler for SIGUSR1.
#include <atomic>
#include <thread>

namespace APP {

class CSignalWatcher {
public:
    using Handler = void (*)();
    explicit CSignalWatcher(Handler handler, Handler screenHandler = nullptr);
    ~CSignalWatcher();
    CSignalWatcher(const CSignalWatcher&) = delete;
    CSignalWatcher& operator=(const CSignalWatcher&) = delete;
    // Ends the watcher thread at once.
    void stop();

private:
    void run();

    Handler handler_;
    Handler screenHandler_;
    std::atomic<bool> stopping_{false};
    int signalFd_ = -1;  // the blocked signals, as they arrive
    int wakeFd_ = -1;    // stop, and signals caught by a handler elsewhere
    std::thread thread_;
};

}  // namespace APP
