#pragma once
// Blocks SIGINT and SIGTERM in the process and calls a handler, on a thread of
// its own, for each that arrives.
#include <atomic>
#include <thread>

namespace APP {

class CSignalWatcher {
public:
    using Handler = void (*)();
    explicit CSignalWatcher(Handler handler);
    ~CSignalWatcher();
    void stop();

private:
    void run();

    Handler handler_;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace APP
