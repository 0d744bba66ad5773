#pragma once
// Framework, thread manager, working threads and a working folder for the
// script engine's tests, plus a configurable test command.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"
#include "support/frameworkharness.h"
#include "support/functionref.h"
#include "support/tempdir.h"
#include "support/tracecapture.h"
#include "thmi/ithreadowner.h"

class OMThread;

namespace cmditest {

class Owner : public THMI::IThreadOwner {
public:
    explicit Owner(std::string name) : name_(std::move(name)) {}
    const char* getName() const override { return name_.c_str(); }
    uint32_t getDefaultPriority() const override { return 25; }

private:
    std::string name_;
};

class Runner;

// Framework with the manual tick, thread manager, message timers and named
// working threads for one test.
class Threads {
public:
    Threads();
    ~Threads();
    OMThread* thread(const std::string& name);
    // The thread's owner leaves it, as a subsystem's at the end of a run: the thread runs on,
    // unknown to the thread manager.
    void leave(OMThread* thread);
    // Runs fn on the thread and returns when it has run.
    void runOn(OMThread* thread, testsupport::FunctionRef fn);
    // Dispatches everything pending on every thread.
    void drain();
    // n ticks of 10 ms, each followed by a drain.
    void advance(uint32_t ticks);
    // n ticks without draining in between (for long time-outs).
    void tickOnly(uint32_t ticks) { harness_->tick().advance(ticks); }

private:
    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    std::vector<std::unique_ptr<Owner>> owners_;
    std::vector<std::unique_ptr<Owner>> left_;
    std::map<OMThread*, std::unique_ptr<Runner>> runners_;
};

// A working folder "AppData" published through the file access facade.
class WorkingFolder {
public:
    WorkingFolder();
    ~WorkingFolder();
    std::string path(const std::string& name) const { return root_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    // Runs a shell command in the working folder.
    void shell(const std::string& command) const;

private:
    testsupport::TempDir dir_;
    std::string root_;
    std::string oldCwd_;
};

// The completion callback of a test: counts and the thread of each report.
class Callback : public CMDI::ICmdCB {
public:
    explicit Callback(OMThread* thread) : thread_(thread) {}
    OMThread* getThread() const override { return thread_; }
    void onFailed() override;
    void onSuccessful() override;

    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
    std::atomic<uint32_t> lastOsThread{0};

private:
    OMThread* thread_;
};

class ExecuterClient : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    void onFailed() override { ++failures; }
    void onSuccessful() override { ++successes; }
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
};

// "CCmdTest": "Mode" 0 succeeds, 1 fails, 2 arms a time-out of "TimeoutMs"
// and succeeds at its expiry, 3 stays running, 4 arms it and then a second
// one of 10 ms, 5 arms it and succeeds at once; "Value" is a bindable long,
// "Count" a bindable unsigned long, "Flag" a bindable bool, "Text" a string.
class CCmdTest : public CMDI::ICmd {
public:
    static void registerCreator();
    const char* getClassName() override { return "CCmdTest"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override { ++cancels; }

    int32_t mode = 0;
    int32_t timeoutMs = 0;
    int32_t value = 0;
    uint32_t count = 0;
    bool flag = false;
    std::string text;
    std::atomic<int> executions{0};
    std::atomic<int> timeouts{0};
    std::atomic<int> cancels{0};
    std::atomic<uint32_t> executeOsThread{0};
    // Every executed test command, in order (name = "Text").
    static std::vector<std::string>& journal();
};

uint32_t currentThreadId();

}  // namespace cmditest
