#pragma once
// The pattern processor's observer of state outputs: hands each
// notification to the operations table's SO handler of that kind.
#include <cstdint>

#include "swc/aswcobject.h"
#include "uspi/iuniversalsewingprocessorparameterobserver.h"

namespace SWC {

class CSwcOperations;

class CStateOutputCB : public ASwcObject, public USPI::IUniversalSewingProcessorParameterObserver {
public:
    CStateOutputCB() = default;
    ~CStateOutputCB() override = default;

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
