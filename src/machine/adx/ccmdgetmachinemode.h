#pragma once
// "GetMachineMode": answers the machine's run mode and whether embroidery may
// run, in the record form of the machine-mode notification ("MachineMode").
#include <string>

#include "adx/ccmdbase.h"

namespace ADX {

class CCmdGetMachineMode : public CCmdBase {
public:
    // Every field is passed over with a Warning.
    CCmdGetMachineMode(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    // Builds the record from the service and finishes at once.
    bool execute() override;
    const char* getName() const override { return "GetMachineMode"; }
    // The record; a request refused before it ran gets the status answer with its message.
    std::string& getResult(std::string& out) override { return responseOrStatus(out); }
    bool isAsync() override { return true; }
};

}  // namespace ADX
