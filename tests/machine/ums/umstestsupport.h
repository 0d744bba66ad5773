/*
 * Stands in for the machine's IO points, so that drive code runs against plain fields which a test
 * sets and reads. Inputs hand out whatever the test stored, outputs keep the last value and a
 * history of the writes, and neither checks a value against its range. The position point works
 * both ways: drive code arms positions and hands in a callback, then the test moves the shaft and
 * the armed positions come back through that callback. A move made before the callback is set
 * changes the position but reports nothing.
 */
#pragma once
// IO points and threads for the main drive's tests.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "iopi/ianaloginput.h"
#include "iopi/ianalogoutput.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iinterruptcb.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "iopmgr/ciopointmgr.h"
#include "symi/imanagercb.h"

namespace ums_tests {

namespace umstest {

// The outcome of a life-cycle token.
struct Outcome : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

class Output : public IOPI::IDigitalOutput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool setValue(uint32_t v) override {
        value = v;
        history.push_back(v);
        return true;
    }
    // 99 lies outside the range 0 to 1, so an output that was never written differs from one set
    // to 0.
    uint32_t value = 99;
    std::vector<uint32_t> history;
};

class AnalogOutput : public IOPI::IAnalogOutput {
public:
    explicit AnalogOutput(uint32_t rangeMax = 65535) : rangeMax_(rangeMax) {}
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return rangeMax_; }
    uint32_t getRangeMin() override { return 0; }
    bool setValue(uint32_t v) override {
        value = v;
        history.push_back(v);
        return true;
    }
    uint32_t value = 0;
    std::vector<uint32_t> history;

private:
    uint32_t rangeMax_;
};

class AnalogInput : public IOPI::IAnalogInput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 4095; }
    uint32_t getRangeMin() override { return 0; }
    bool getValue(uint32_t& v, int32_t) override {
        v = value;
        return true;
    }
    uint32_t value = 2916;
};

class Input : public IOPI::IDigitalInput {
public:
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 9999; }
    uint32_t getRangeMin() override { return 0; }
    bool getValue(uint32_t& v) override {
        v = value;
        // The value is handed over even when the read is reported as failed; only the result tells
        // the caller.
        return readable;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return false; }
    bool removeInterruptCB(IOPI::IInterruptCB*) override { return false; }
    uint32_t value = 0;
    bool readable = true;
};

// The encoder as the emulator has it: it walks every position the shaft
// passes and reports each armed one it arrives at, with the direction.
class Position : public IOPI::IMachinePosition {
public:
    explicit Position(int32_t size) : size_(size) {}
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    bool getPosition(int32_t& p) override {
        p = position.load();
        return true;
    }
    bool isPositionValid(bool& valid) override {
        valid = true;
        return true;
    }
    bool enablePositionEvent(int32_t p) override {
        // Arming a position twice leaves one entry, and a single disable removes it. The entry is
        // made before the hook runs, so a shaft moved inside onArmed already reports this
        // position.
        armed.insert(p);
        if (onArmed) onArmed(p);
        return true;
    }
    bool disablePositionEvent(int32_t p) override {
        armed.erase(p);
        return true;
    }
    bool setPositionCB(IOPI::IInterruptCB* cb) override {
        callback = cb;
        return true;
    }
    bool queryPosition(IOPI::IInterruptCB* cb) override {
        // Answers inside the call, with the forward direction, whether or not the position is
        // armed. Without an answer the result is still true, so the caller sees an accepted query
        // that stays open.
        if (answersQuery) cb->onInterruptData(position.load(), true);
        return true;
    }
    void setCallbackThread(OMThread*) override {}
    // Walks by steps (negative: backwards).
    void move(int32_t steps) {
        const int32_t direction = steps > 0 ? 1 : -1;
        for (int32_t i = 0; i != steps; i += direction) {
            // Adding the size keeps the sum from going negative: with 144 positions, one step back
            // from 0 gives 143, and one step on from 143 gives 288 % 144 = 0.
            const int32_t p = (position.load() + direction + size_) % size_;
            // Stored before the callback, so a handler that reads the position gets the one just
            // reported.
            position.store(p);
            if (callback != nullptr && armed.count(p) != 0) callback->onInterruptData(p, direction > 0);
        }
    }
    // Read by the drive's thread while the test moves the shaft.
    std::atomic<int32_t> position{0};
    bool answersQuery = true;
    // Called as each position is armed, on the arming thread (the shaft may move there).
    std::function<void(int32_t)> onArmed;
    std::set<int32_t> armed;
    IOPI::IInterruptCB* callback = nullptr;

private:
    int32_t size_;
};

}  // namespace umstest

}  // namespace ums_tests
