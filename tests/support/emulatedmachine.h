#pragma once
// The authored emulated machine on a working thread of the test: the stored
// values of the named expressions are forgotten first, the namespace is
// loaded and resolved on the thread, and the emulator's tick is driven by
// hand together with the framework's.
#include <memory>
#include <string>
#include <vector>

#include "support/threadrunner.h"

class OMThread;

namespace PFE {
class CExpression;
class CExpressionNamespace;
}  // namespace PFE

namespace testsupport {

// n ticks of 10 ms of a namespace loaded on the thread: the framework's, then
// those of the named rotors and derivations, in that order.
void stepMachine(msgitest::Threads& threads, OMThread* thread, PFE::CExpressionNamespace& space, int n,
                 const std::vector<const char*>& tickers = {"MainShaftRotor", "ShaftMotion"});

// The main drive's speed conversion as the object store gives it (the group
// SRC_CALIBRATION_SPEED), with the hammer observer on its brake pulser.
extern const char* const kDriveSpeedConversion;

class EmulatedMachine {
public:
    EmulatedMachine(msgitest::Threads& threads, OMThread* thread, const std::vector<std::string>& forget);
    // Deletes the namespace on its thread.
    ~EmulatedMachine();
    EmulatedMachine(const EmulatedMachine&) = delete;
    EmulatedMachine& operator=(const EmulatedMachine&) = delete;

    PFE::CExpression* top(const char* name) const;
    PFE::CExpressionNamespace& space() { return *space_; }
    // Sets an input expression (an operating item) on the machine's thread.
    void setItem(const char* name, double value);
    // n ticks of 10 ms: the framework's, then those of the named rotors and
    // derivations, in that order.
    void step(int n, const std::vector<const char*>& tickers = {"MainShaftRotor", "ShaftMotion"});

private:
    msgitest::Threads& threads_;
    OMThread* thread_;
    std::unique_ptr<PFE::CExpressionNamespace> space_;
};

}  // namespace testsupport
