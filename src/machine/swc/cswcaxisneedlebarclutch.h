/*
 * Declares a two-state axis whose enabling, switching and stitch skipping each go through a
 * separate message sender base. Two independent flags hold the enabling reasons, and the private
 * helpers take them by reference so that primary and secondary calls share the same logic.
 */
#pragma once
// The logical axis of the needle-bar clutch. The clutch may be enabled for a
// primary and a secondary reason; it switches the needle bar only while one
// of them holds.
#include "nbci/cmsgnbcenabledeclutch.h"
#include "nbci/cmsgnbcsetneedlebarclutch.h"
#include "nbci/cmsgnbcskipstitch.h"
#include "swc/cswclogicalaxis.h"

namespace SWC {

class CSwcAxisNeedleBarClutch : public CSwcLogicalAxis,
                                public NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchSender,
                                public NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchSender,
                                public NBCI::CMsgNBCSkipStitch::CMsgNBCSkipStitchSender {
public:
    explicit CSwcAxisNeedleBarClutch(const char* name);
    ~CSwcAxisNeedleBarClutch() override;

    bool doDisableAxis() override;
    bool doDisableAxisSecondary() override;
    bool doEnableAxis() override;
    bool doEnableAxisSecondary() override;
    void doMove(bool aValue) override;
    using CSwcLogicalAxis::doMove;
    // The value for the previous stitch is part of the interface but is not used by the
    // implementation.
    void doSkipStitch(bool aPreviousNbcValue, bool aCurrentNbcValue, bool aNextNbcValue) override;
    bool getActualValue(bool& aValue) override;
    using CSwcLogicalAxis::getActualValue;
    void getLastValue(bool& aValue) override;
    using CSwcLogicalAxis::getLastValue;
    bool getMyIsNeedleBarClutchInvolved() override { return myIsNeedleBarClutchInvolved; }
    bool getMyNeedleBarClutchHasToBeEnabled() override { return myNeedleBarClutchHasToBeEnabled; }
    bool getMyNeedleBarClutchHasToBeEngaged() override { return myNeedleBarClutchHasToBeEngaged; }
    bool isAxisAvailable() override;
    // Changes the primary reason without sending a message, unlike doEnableAxis, yet doMove and
    // the secondary disable both see the new value at once.
    void setMyIsNeedleBarClutchInvolved(bool aValue) override { myIsNeedleBarClutchInvolved = aValue; }
    // Stored for callers to read back; no method of this class acts on it.
    void setMyNeedleBarClutchHasToBeEnabled(bool aValue) override { myNeedleBarClutchHasToBeEnabled = aValue; }
    void setMyNeedleBarClutchHasToBeEngaged(bool aValue) override { myNeedleBarClutchHasToBeEngaged = aValue; }

private:
    // The first argument is the reason to clear, the second the one that may keep the clutch
    // enabled. Swapping them would clear the wrong reason.
    bool disable(bool& reason, bool other);
    bool enable(bool& reason);
    void declutch();
    void clutch();

    bool myIsNeedleBarClutchInvolved = false;
    bool myIsSecondaryEnabled = false;
    bool myLastValue = false;
    bool myNeedleBarClutchHasToBeEnabled = false;
    bool myNeedleBarClutchHasToBeEngaged = false;
};

}  // namespace SWC
