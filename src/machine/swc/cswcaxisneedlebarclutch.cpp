/*
 * Switches the needle-bar clutch by messages and keeps track of the two reasons for which it may
 * be enabled. The enable and disable entry points share one helper each, passing in the flag for
 * their own reason. Moves are checked against those flags and against myActuationsEnabled, and the
 * value of the last move serves as the fallback when no clutch state has been published.
 */
#include "swc/cswcaxisneedlebarclutch.h"

#include "nbci/cmsgnbcstatechanged.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

constexpr int32_t kCSwcAxisNeedleBarClutchClutch = 0;
constexpr int32_t kCSwcAxisNeedleBarClutchDeclutch = 1;

}  // namespace

CSwcAxisNeedleBarClutch::CSwcAxisNeedleBarClutch(const char* name) : CSwcLogicalAxis(name) {
    myNotAvailableMessage = " !!! no NeedleBarClutch available !!!";
}

CSwcAxisNeedleBarClutch::~CSwcAxisNeedleBarClutch() = default;

bool CSwcAxisNeedleBarClutch::isAxisAvailable() { return NBCI::CMsgNBCSetNeedleBarClutch::getReceiverCount() > 0; }

void CSwcAxisNeedleBarClutch::declutch() {
    trace(TCSI::TL_INFO, TCSI::TC_PROCESSING, " NeedleBar declutched --> Magnet Off");
    NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchSender::send(kCSwcAxisNeedleBarClutchDeclutch);
}

void CSwcAxisNeedleBarClutch::clutch() {
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, " NeedleBar   clutched --> Magnet On");
    NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchSender::send(kCSwcAxisNeedleBarClutchClutch);
}

// Clears one reason and sends the disabling message when the other does not hold. With both set,
// the first call only clears its flag and returns true; the second one sends. Without a receiver
// it returns false and the reason stays as it was.
bool CSwcAxisNeedleBarClutch::disable(bool& reason, bool other) {
    if (!isAxisAvailable()) {
        traceNotAvailable();
        return false;
    }
    reason = false;
    if (other) return true;
    trace(TCSI::TL_INFO, TCSI::TC_MANUAL, " NeedleBarClutch    inactive    inactive    inactive    inactive");
    NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchSender::send(false);
    return true;
}

bool CSwcAxisNeedleBarClutch::enable(bool& reason) {
    if (!isAxisAvailable()) {
        traceNotAvailable();
        return false;
    }
    reason = true;
    trace(TCSI::TL_INFO, TCSI::TC_MANUAL, " NeedleBarClutch       active      active      active      active");
    NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchSender::send(true);
    trace(TCSI::TL_WARNING, TCSI::TC_MASTER,
          "CSwcAxisNeedleBarClutch::doEnableAxis()  NeedleBarClutch  On Off hack!!!");
    // The order matters: declutching is enabled first, then the clutch is pulsed on and off, which
    // ends in the declutched state.
    clutch();
    declutch();
    return true;
}

bool CSwcAxisNeedleBarClutch::doDisableAxis() { return disable(myIsNeedleBarClutchInvolved, myIsSecondaryEnabled); }
bool CSwcAxisNeedleBarClutch::doDisableAxisSecondary() {
    return disable(myIsSecondaryEnabled, myIsNeedleBarClutchInvolved);
}
bool CSwcAxisNeedleBarClutch::doEnableAxis() { return enable(myIsNeedleBarClutchInvolved); }
bool CSwcAxisNeedleBarClutch::doEnableAxisSecondary() { return enable(myIsSecondaryEnabled); }

void CSwcAxisNeedleBarClutch::doMove(bool aValue) {
    if (!isAxisAvailable()) {
        traceNotAvailable();
        return;
    }
    if (!myActuationsEnabled) return;
    // While a reason holds, true declutches and false clutches. There is no comparison with
    // myLastValue, so a repeated value is sent again.
    if (myIsNeedleBarClutchInvolved || myIsSecondaryEnabled) {
        if (aValue) {
            declutch();
        } else {
            clutch();
        }
        myLastValue = aValue;
    } else if (myLastValue) {
        declutch();
        myLastValue = false;
    }
}

void CSwcAxisNeedleBarClutch::doSkipStitch(bool, bool aCurrentNbcValue, bool aNextNbcValue) {
    bool actual = aCurrentNbcValue;
    // The current value sent is the one getActualValue reports; the next value goes out as passed.
    getActualValue(actual);
    NBCI::CMsgNBCSkipStitch::CMsgNBCSkipStitchSender::send(actual, aNextNbcValue, false);
}

bool CSwcAxisNeedleBarClutch::getActualValue(bool& aValue) {
    aValue = myLastValue;
    // A published state takes precedence over the remembered value.
    if (const auto clutched = NBCI::CMsgNBCStateChanged::getLastClutched()) aValue = *clutched;
    return aValue != myLastValue;
}

void CSwcAxisNeedleBarClutch::getLastValue(bool& aValue) {
    if (!isAxisAvailable()) {
        // Unlike the feed axes, which report 0.0, this leaves the caller's value untouched when no
        // receiver exists.
        traceNotAvailable();
        return;
    }
    const auto clutched = NBCI::CMsgNBCStateChanged::getLastClutched();
    aValue = clutched ? *clutched : myLastValue;
}

}  // namespace SWC
