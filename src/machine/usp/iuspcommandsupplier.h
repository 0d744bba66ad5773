#pragma once
// The command supplier as the processor facade reaches it.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "uspi/iuspduallayeredcommand.h"

namespace USP {

class IUspCommandSupplier {
public:
    using CommandPtr = USPI::RcDualLayeredCommandPtr;
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    virtual ~IUspCommandSupplier() = default;
    virtual bool advanceToNextPattern() = 0;
    virtual bool cancelTieUpStitches(double& x, double& y) = 0;
    virtual void checkRegularCommandList() = 0;
    virtual CommandPtr getNextUspDualLayeredCommand(const CommandPtr& current) = 0;
    virtual bool getUpdatedCommands(CommandPtr& first, CommandPtr& second, bool flag, const CommandPtr& current,
                                    int32_t parameterId, bool flag2) = 0;
    virtual void handleBackSteppingMode(int32_t parameterId) = 0;
    virtual void initSecuringStitchMode(ParameterPtr mode) = 0;
    virtual void invalidateRegularHistory() = 0;
    virtual bool isMoveInHistory() = 0;
    virtual void prepareRegularSewing(int32_t patternIndex, bool rebuild) = 0;
    virtual bool rebuildCommandList() = 0;
    virtual void relayParameterChange(CommandPtr current, CommandPtr restart, ParameterPtr parameter) = 0;
    virtual void relayParameterNotification(int32_t, int32_t, int32_t) = 0;
    virtual void remakeSecuringStitchesOnThreadCut(CommandPtr current) = 0;
    virtual void remakeTieUpStitches(int32_t value, CommandPtr command) = 0;
    virtual void setMaxHistorySize(int32_t size) = 0;
    virtual bool startAddOnCommand(CommandPtr command) = 0;
    virtual int32_t updateGenerator(float value, int32_t patternIndex, int32_t segmentIndex) = 0;
    virtual bool usePreviousGenerator() = 0;
    virtual void useRegularGenerator(bool remember) = 0;
    virtual void useSupplierAddOnStitches() = 0;
    virtual void useSupplierTieUpStitches(CommandPtr command) = 0;
};

}  // namespace USP
