#pragma once
// The stitch processor as its command creator and iterator see it.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "usp/ccommand.h"

namespace USP {

class CElementPointer;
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
    // The machine range narrowed by the restricted range; the plain range without one.
    virtual void getSewingRangeX(double& lower, double& upper) { getPlainRangeX(lower, upper); }
    // Limits set when still unset, accumulator reset, pending command dropped.
    virtual void prepareCommandSplitter() {}
    // Tells the parameter observers the scopes left and entered between the two positions.
    virtual void switchPosition(const CElementPointer& /*from*/, const CElementPointer& /*to*/) {}
    // Hands a command the walk gave out (possibly null) to the processor's watchers.
    virtual void notifyWatchersOfCommand(const RcCommandPtr& /*command*/) {}
    virtual void reportWarning(int32_t /*code*/, const std::string& /*info*/) {}
    // Keeps a copy of the processor's walk as it stands (the first or the second copy).
    virtual void saveIterator(bool /*second*/) {}
};

}  // namespace USP
