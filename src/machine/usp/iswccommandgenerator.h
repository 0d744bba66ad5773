#pragma once
// A generator of sewing commands that the command supplier makes current,
// with its link back to the supplier.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "usp/ccommandlist.h"

namespace USP {

class CSwcCoordDistributorCB;

class ISwcCommandGenerator {
public:
    virtual ~ISwcCommandGenerator() = default;
    // The caller's current command is ignored unless the generator says so.
    virtual RcCommandPtr getNextCommand(RcCommandPtr current);
    virtual RcCommandPtr getNextCommand() = 0;
    virtual int32_t getGeneratorType() { return 0; }
    virtual bool getUpdatedCommands(CCommandList& list, bool useFirst, RcCommandPtr current, int32_t parameterId,
                                    bool flag) = 0;
    virtual bool hasCommands() { return false; }
    virtual bool hasMoveCommands() { return false; }
    virtual bool hasStartCommand() { return false; }
    virtual void notifyBackSteppingActivated();
    virtual void notifyRegularSewingActivated();
    virtual void restart(int32_t) {}
    virtual void changeBoolParameter(int32_t parameterId, bool value);
    virtual void publishParameter(MMU::CRcPtr<PARI::CParameter> parameter);
    virtual void setStartCommand(RcCommandPtr) {}
    virtual void idle() {}
    virtual int32_t accumulateSegmentLength(float, int32_t, int32_t) { return 0; }

    void setItsCSwcCoordDistributorCB(CSwcCoordDistributorCB* callback) { itsCSwcCoordDistributorCB = callback; }

protected:
    // A sewing stitch made from a stored list element, placed after the offset.
    static RcCommandPtr makeStitch(const RcCommandPtr& element, double xOffset);
    // The machine's X stroke window, -10000 .. 10000 without one.
    static void getStrokeWindow(double& lower, double& upper);

    CSwcCoordDistributorCB* itsCSwcCoordDistributorCB = nullptr;
};

}  // namespace USP
