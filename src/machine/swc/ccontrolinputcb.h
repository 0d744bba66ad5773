#pragma once
// The pattern processor's observer of control inputs (control links): hands each
// notification to the operations table's CL handler of that kind.
#include <cstdint>

#include "swc/aswcobject.h"
#include "uspi/iuniversalsewingprocessorparameterobserver.h"

namespace SWC {

class CSwcOperations;

class CControlInputCB : public ASwcObject, public USPI::IUniversalSewingProcessorParameterObserver {
public:
    CControlInputCB() = default;
    ~CControlInputCB() override = default;

    // Nothing while no operations table is set.
    void notifyChangeRange(int32_t parameterId) override;
    void notifyChangeScope(int32_t parameterId) override;
    void notifyChangeValue(int32_t parameterId) override;
    void notifyEnterScope(int32_t parameterId) override;
    void notifyExitScope(int32_t parameterId) override;

    void setOperations(CSwcOperations* operations) { operations_ = operations; }

private:
    CSwcOperations* operations_ = nullptr;
};

}  // namespace SWC
