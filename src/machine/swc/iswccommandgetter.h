#pragma once
// Takes the next stitch command from the pattern processor for the coordinate
// distributor and prepares it. Knows in which region of the stitch cycle the
// main shaft is: 0 outside the stitch-clock window, 1 inside it.
#include <cstdint>

#include "uspi/iuspduallayeredcommand.h"

namespace SWC {

class ISewingController;
class ISwcCoordDistributor;

class ISwcCommandGetter {
public:
    using CommandPtr = USPI::RcDualLayeredCommandPtr;

    ISwcCommandGetter(ISewingController* controller, ISwcCoordDistributor* distributor);
    virtual ~ISwcCommandGetter();

    virtual void skipCommand(CommandPtr& command) = 0;
    virtual void updateScenario(CommandPtr& command, int32_t stitch) = 0;
    virtual int32_t getCoordRegion() { return coordRegion_; }
    virtual bool isBreakAtEnd() { return false; }
    virtual CommandPtr getNextCommand(CommandPtr& command, bool resume) = 0;
    virtual void prepareRelativeStep(CommandPtr& command) = 0;

    void setDQPInsertSecuringStitchesIsActive(bool active) { dqpInsertSecuringStitchesIsActive_ = active; }
    bool getDQPInsertSecuringStitchesIsActive() const { return dqpInsertSecuringStitchesIsActive_; }
    void setCoordRegion(bool relative) { coordRegion_ = relative ? 1 : 0; }
    void setSkipAccumulation(bool skip) { skipAccumulation_ = skip; }
    bool getSkipAccumulation() const { return skipAccumulation_; }
    const CommandPtr& getCommandActual() const { return myCommandActual; }

protected:
    bool dqpInsertSecuringStitchesIsActive_ = false;
    CommandPtr myCommandActual;
    bool skipAccumulation_ = false;
    int32_t coordRegion_ = 0;
    ISewingController* itsISewingController_;
    ISwcCoordDistributor* itsISwcCoordDistributor_;
};

}  // namespace SWC
