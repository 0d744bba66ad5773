#pragma once
// A script fixture with one object of the test's own on a package's thread:
// the package's commands registered once, the object made on the thread after
// the script fixture's set-up and deleted there after its tear-down.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "support/scriptfixture.h"

namespace testsupport {

template <class Object>
class ScriptObjectFixture : public ScriptFixture {
protected:
    using Registration = void (*)();

    ScriptObjectFixture(Registration registerCreators, std::string threadName, uint32_t priority)
        : registerCreators_(registerCreators), threadName_(std::move(threadName)), priority_(priority) {}

    void SetUp() override {
        ScriptFixture::SetUp();
        static std::set<Registration> registered;
        if (registered.insert(registerCreators_).second) registerCreators_();
        thread = threads.thread(threadName_, priority_);
        threads.runOn(thread, [this] { object = std::make_unique<Object>(); });
        threads.drain();
    }
    void TearDown() override {
        ScriptFixture::TearDown();
        threads.runOn(thread, [this] { object.reset(); });
        threads.drain();
    }
    // Runs fn with the object on its thread, then lets what it sent be delivered.
    template <class F>
    void onObject(F fn) {
        threads.runOn(thread, [&] { fn(*object); });
        threads.drain();
    }

    OMThread* thread = nullptr;
    std::unique_ptr<Object> object;

private:
    Registration registerCreators_;
    std::string threadName_;
    uint32_t priority_;
};

}  // namespace testsupport
