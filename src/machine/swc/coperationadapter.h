#pragma once
// Lets a virtual function of the key-code handler trigger an in-operation.
#include <cstdint>
#include <string>

#include "vfm/ivirtualfunctioncb.h"

namespace SWC {

class CInOperation;

class COperationAdapter : public VFM::IVirtualFunctionCB {
public:
    // A null in-operation is fatal.
    COperationAdapter(CInOperation* inOperation, std::string name);

    // Triggers the in-operation; always true.
    bool execute() override;
    int32_t getDelegatorIndex() override { return itsFunctionId; }
    void setDelegatorIndex(int32_t index) override { itsFunctionId = index; }

    const std::string& getName() const { return itsName; }
    bool isEnabled() const { return itsEnabled; }
    void setEnabled(bool enabled) { itsEnabled = enabled; }
    CInOperation* getInOperation() const { return itsInOperation; }

private:
    bool itsEnabled = false;
    int32_t itsFunctionId = 0;
    std::string itsName;
    CInOperation* itsInOperation;
};

}  // namespace SWC
