#pragma once
// A framework with working threads from the thread manager, for message tests:
// named owners with priority numbers and code run on a given thread.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "support/frameworkharness.h"
#include "support/functionref.h"
#include "thmi/ithreadowner.h"

class OMThread;

namespace platform {
class EventFlag;
}

namespace msgitest {

class Owner : public THMI::IThreadOwner {
public:
    Owner(std::string name, uint32_t priority) : name_(std::move(name)), priority_(priority) {}
    const char* getName() const override { return name_.c_str(); }
    uint32_t getDefaultPriority() const override { return priority_; }

private:
    std::string name_;
    uint32_t priority_;
};

class Runner;

// Framework, thread manager and threads for one test.
class Threads {
public:
    Threads();
    ~Threads();

    // A working thread of the owner name with that priority number
    // (0-10 highest, 11-20 above normal, 21-26 normal, 27-28 below normal).
    OMThread* thread(const std::string& name, uint32_t priority = 25);
    // Runs fn on the thread and returns when it has run.
    void runOn(OMThread* thread, testsupport::FunctionRef fn);
    // Queues fn on the thread without waiting.
    void post(OMThread* thread, std::function<void()> fn);
    // Keeps the thread busy until the flag answered is signalled (10 s at most); returns once the
    // thread is held, with the flag (null when the thread was not held within 10 s).
    std::shared_ptr<platform::EventFlag> hold(OMThread* thread);
    // A second pass catches what an event already being dispatched when the
    // first pass began queued on other threads (the first pass counts such an
    // event as no work).
    void drain() {
        harness_->drain();
        harness_->drain();
    }
    void advance(uint32_t ticks) { harness_->advance(ticks); }
    testsupport::FrameworkHarness& harness() { return *harness_; }

private:
    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    std::vector<std::unique_ptr<Owner>> owners_;
    std::map<OMThread*, std::unique_ptr<Runner>> runners_;
};

// A thread-safe log of what handlers saw.
template <typename T>
class Log {
public:
    void add(const T& value) {
        std::lock_guard<std::mutex> guard(mutex_);
        values_.push_back(value);
    }
    std::vector<T> values() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return values_;
    }
    size_t size() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return values_.size();
    }
    void clear() {
        std::lock_guard<std::mutex> guard(mutex_);
        values_.clear();
    }
    // The values so far; the log is empty after.
    std::vector<T> take() {
        std::lock_guard<std::mutex> guard(mutex_);
        std::vector<T> taken;
        taken.swap(values_);
        return taken;
    }

private:
    mutable std::mutex mutex_;
    std::vector<T> values_;
};

uint32_t currentThreadId();

}  // namespace msgitest
