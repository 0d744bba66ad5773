#pragma once
// IO-points for tests that other threads read or write: a counter input whose
// value the test sets or turns, and outputs that keep the value last written.
#include <atomic>
#include <cstdint>

#include "iopi/ianalogoutput.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iinterruptcb.h"

namespace testsupport {

// A counter input of the range 0..max.
class FakeCounter : public IOPI::IDigitalInput {
public:
    explicit FakeCounter(uint32_t max) : max_(max) {}
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return max_; }
    uint32_t getRangeMin() override { return 0; }
    bool getValue(uint32_t& result) override {
        result = value.load();
        return true;
    }
    bool setInterruptCB(IOPI::IInterruptCB*) override { return true; }
    bool removeInterruptCB(IOPI::IInterruptCB*) override { return true; }
    // Advances by n within the range.
    void turn(int32_t n) {
        const int64_t span = int64_t{max_} + 1;
        value = static_cast<uint32_t>(((int64_t{value.load()} + n) % span + span) % span);
    }
    std::atomic<uint32_t> value{0};

private:
    uint32_t max_;
};

// An output of the range 0..max holding value until something is written.
template <class Point>
class FakeOutput : public Point {
public:
    explicit FakeOutput(uint32_t max = 1, uint32_t value = 0) : max(max), value(value) {}
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return max; }
    uint32_t getRangeMin() override { return 0; }
    bool setValue(uint32_t v) override {
        value = v;
        return true;
    }
    uint32_t max;
    std::atomic<uint32_t> value;
};

using FakeAnalogOutput = FakeOutput<IOPI::IAnalogOutput>;
using FakeDigitalOutput = FakeOutput<IOPI::IDigitalOutput>;

}  // namespace testsupport
