/*
 * Passes commands along as references to handles, so a processing step can replace the caller's
 * command as well as change it. Operations with an empty default body are optional for an
 * implementer; the pure ones must be defined.
 */
#pragma once
// The coordinate distributor as the clock generator and the command getters
// see it: the two stitch steps, the command slots and the window region.
#include <cstdint>

#include "uspi/iuspduallayeredcommand.h"

namespace SWC {

class ISwcCoordDistributor {
public:
    using CommandPtr = USPI::RcDualLayeredCommandPtr;

    virtual ~ISwcCoordDistributor() = default;
    virtual void applyBalanceAndEnableNeedleBarClutch(CommandPtr& command) = 0;
    virtual void applyBalance(CommandPtr& command) = 0;
    virtual void processCommand(CommandPtr& command) = 0;
    virtual void releaseTieUpStitchesIfPending() {}
    virtual bool fitCommandToNeedleBarRanges(CommandPtr& command, bool adjust) = 0;
    // Works on a bare coordinate: value is read and may be rewritten, and adjusted is a second
    // result beside the returned bool.
    virtual bool fitToNeedleBarRanges(double& value, bool adjust, bool& adjusted) = 0;
    // Getters return a handle by value, so reassigning it leaves the slot as it was; use the
    // matching setter.
    virtual CommandPtr getCommandFetchedLast() = 0;
    virtual CommandPtr getCommandBeforeFetch() = 0;
    virtual CommandPtr getCurrentCommand() = 0;
    // The two saved slots are read-only through this interface, as no setter is declared for them.
    virtual CommandPtr getSavedNextCommand() = 0;
    virtual CommandPtr getSavedCurrentCommand() = 0;
    virtual bool isRelativeCoordsRegion() = 0;
    virtual void sendTieUpStitchesParameter() = 0;
    virtual void processAbsoluteCoordsTrigger(CommandPtr& command) = 0;
    virtual void processRelativeCoordsTrigger(CommandPtr& command) = 0;
    virtual void notifyEnterAbsoluteCoordsWindow() {}
    virtual void notifyEnterRelativeCoordsWindow() {}
    virtual void updateCurrentStitch(int32_t stitch) { (void)stitch; }
    virtual void releaseDedicatedTieUpStitches(int32_t count) = 0;
    virtual void setRelativeWindowActive(bool active) { (void)active; }
    virtual void setCommandFetchedLast(const CommandPtr& command) = 0;
    virtual void setCommandBeforeFetch(const CommandPtr& command) = 0;
    virtual void setCurrentCommand(const CommandPtr& command) = 0;
};

}  // namespace SWC
