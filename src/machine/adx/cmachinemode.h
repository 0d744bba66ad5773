#pragma once
// The machine-mode record: "MachineModeChange" as a notification, "MachineMode"
// as the answer to "GetMachineMode"; "Mode" and "EbyRunningAllowed".
#include <cstdint>
#include <string>

#include "adx/cproxycommand.h"

namespace ADX {

class CMachineMode : public CProxyCommand {
public:
    CMachineMode(bool change, bool ebyRunningAllowed, int32_t runMode, int32_t subMode)
        : change_(change), ebyRunningAllowed_(ebyRunningAllowed), runMode_(runMode), subMode_(subMode) {}

    void buildRecord(std::string& out) override;
    // "Sewing" ... "StitchRegulator" for run modes 0-6, "Unknown" otherwise.
    static const char* runModeName(int32_t runMode);
    int32_t getSubMode() const { return subMode_; }

private:
    bool change_;
    bool ebyRunningAllowed_;
    int32_t runMode_;
    int32_t subMode_;  // kept, not written
};

}  // namespace ADX
