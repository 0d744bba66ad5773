#pragma once
// Working threads for the benchmark programs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class OMThread;

namespace bench {

// Starts the framework once per program: the OS services, the event
// framework, the thread manager and message delivery.
void startFramework();

// A thread of the thread manager with a runner on its event loop.
class WorkingThread {
public:
    WorkingThread(std::string name, uint32_t priority);
    ~WorkingThread();
    WorkingThread(const WorkingThread&) = delete;
    WorkingThread& operator=(const WorkingThread&) = delete;

    OMThread* thread() const;
    // Runs fn on the thread and returns once it has returned.
    void run(const std::function<void()>& fn);

private:
    class Owner;
    class Runner;
    std::unique_ptr<Owner> owner_;
    std::unique_ptr<Runner> runner_;
};

}  // namespace bench
