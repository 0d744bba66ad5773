#pragma once
// The generators' way to the sewing controller: each call goes to the
// registered user callback and is skipped without one.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace USP {

class CUniversalSewingProcessorCB;

class CSwcCoordDistributorCB {
public:
    explicit CSwcCoordDistributorCB(CUniversalSewingProcessorCB* holder) : itsHolder(holder) {}
    virtual ~CSwcCoordDistributorCB() = default;
    virtual void notifyGeneratorFinished();
    virtual void notifyBackSteppingActivated();
    virtual void notifyRegularSewingActivated();
    virtual void changeBoolParameter(int32_t parameterId, bool value);
    virtual void publishParameter(MMU::CRcPtr<PARI::CParameter> parameter);

protected:
    CUniversalSewingProcessorCB* itsHolder;
};

}  // namespace USP
