#pragma once
// A digital input IO-point for tests: it counts the calls of its owner, can
// refuse them, and its level is set by the test, which may fire the change to
// the registered callback.
#include <cstdint>

#include "iopi/idigitalinput.h"
#include "iopi/iinterruptcb.h"

namespace testsupport {

class FakeDigitalInput : public IOPI::IDigitalInput {
public:
    bool stop() override {
        ++stops;
        return acceptStop;
    }
    bool start() override {
        ++starts;
        return true;
    }
    bool initialize() override {
        ++initializations;
        return acceptInitialize;
    }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool getValue(uint32_t& result) override {
        result = value;
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB* cb) override {
        callback = cb;
        return acceptCallback;
    }
    bool removeInterruptCB(IOPI::IInterruptCB* cb) override {
        if (callback != cb) return false;
        callback = nullptr;
        return true;
    }
    // Changes the level and tells the registered callback, as the point's thread would.
    void change(uint32_t level) {
        value = level;
        if (callback != nullptr) callback->onInterrupt();
    }

    uint32_t value = 0;
    IOPI::IInterruptCB* callback = nullptr;
    int stops = 0;
    int starts = 0;
    int initializations = 0;
    bool acceptStop = true;
    bool acceptCallback = true;
    bool acceptInitialize = true;
};

}  // namespace testsupport
