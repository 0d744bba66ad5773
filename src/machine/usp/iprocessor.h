#pragma once
// The stitch processor as its command creator and iterator see it.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace USP {

class IElementPosition;

class IProcessor {
public:
    virtual ~IProcessor() = default;
    virtual bool isCombinationMode() = 0;
    // Set while the processor runs a processing pass (shared by all processors).
    virtual bool isGlobalProcessing() = 0;
    virtual MMU::CRcPtr<PARI::CParameter> getStateOutputParameter(int32_t parameterId) = 0;
    virtual MMU::CRcPtr<PARI::CParameter> getControlInputParameter(int32_t parameterId) = 0;
    // Minimum and maximum of the machine's X range; -10000 .. 10000 without one.
    virtual void getPlainRangeX(double& lower, double& upper) = 0;
    // The processor's own control input only (no element consulted).
    virtual MMU::CRcPtr<PARI::CParameter> getProcessorControlInputParameter(int32_t parameterId) {
        return getControlInputParameter(parameterId);
    }
    // True while the processor draws a stitch snapshot.
    virtual bool isSnapshotMode() { return false; }
    // The position of the processor's own walk (null when it has none).
    virtual IElementPosition* getCurrentIterator() { return nullptr; }
};

}  // namespace USP
