#include "adx/cmachinemode.h"

#include "adx/cmessage.h"

namespace ADX {

const char* CMachineMode::runModeName(int32_t runMode) {
    static const char* const kNames[] = {"Sewing",         "Embroidery",    "Service",        "Setup",
                                         "ProductionTest", "UICalibration", "StitchRegulator"};
    if (runMode < 0 || runMode > 6) return "Unknown";
    return kNames[runMode];
}

void CMachineMode::buildRecord(std::string& out) {
    const std::size_t fields = CMessage::beginRecord(out, change_ ? "MachineModeChange" : "MachineMode");
    CMessage::appendField(out, "Mode", runModeName(runMode_));
    CMessage::appendField(out, "EbyRunningAllowed", ebyRunningAllowed_ ? "true" : "false");
    CMessage::patchLength(out, fields);
}

}  // namespace ADX
