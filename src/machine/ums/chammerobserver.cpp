/*
 * Watches for a machine position that stops changing inside a window, then lets the pulser work
 * for a limited time and declares the drive blocked if the window is not left by then. Window
 * messages, timer ticks and the start, stop and forbid calls all become chart events, so the
 * current state decides what each one means. initialize has to run before startObserve: it settles
 * whether the hammer mode can be used at all and starts the chart.
 */
#include "ums/chammerobserver.h"

#include "exmi/ctqx_maindriveblocked.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "seri/attributes.h"
#include "ums/cpulsebybrake.h"
#include "ums/cpulsebydigitalout.h"
#include "ums/cpulsebydigitaloutenable.h"
#include "ums/cpulsebyfpga.h"
#include "ums/umsevents.h"
#include "ums/umstrace.h"

namespace UMS {

void CHammerObserver::IPulser::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "IntervalMs", intervalMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WeightMs", weightMs_, SERI::kMayBeLeftOut);
}

CHammerObserver::CHammerObserver(CDrive* drive, OMThread* thread) : OMReactive(thread), drive_(drive) {
    using C = CHammerObserver;
    // The states outside observe keep two facts apart: whether observing is wanted and whether it
    // is forbidden. A start made while forbidden is remembered in forbiddenObserve, and a forbid
    // during observe leads there too, so a later permission resumes observing without another
    // start.
    auto deactivatedState = chart_.leaf("deactivated").tag(deactivated);
    auto forbiddenDeactivatedState = chart_.leaf("forbiddenDeactivated").tag(forbiddenDeactivated);
    auto forbiddenObserveState = chart_.leaf("forbiddenObserve").tag(forbiddenObserve);
    auto observe = chart_.orState("observe")
                       .entry([](C& o) {
                           hammerTrace(TCSI::TL_INFO, "start Observe!");
                           o.registerWindow(kWindow, 0);
                           o.readPosition();
                       })
                       .exit([](C& o) {
                           // Runs for a stop as well as for a forbid, from whichever inner state
                           // is current, so the window registration never outlives observe.
                           hammerTrace(TCSI::TL_INFO, "stop Observe");
                           o.unregisterWindow(kWindow);
                       });
    auto outWindowState = chart_.leaf("outWindow", observe).tag(outWindow);
    auto idleState = chart_.leaf("Idle", observe)
                         .tag(Idle)
                         .entry([](C& o) {
                             // Read afresh on entry, so that the first tick compares positions one
                             // full timeoutMs_ apart and not with a value from before the window.
                             o.readPosition();
                             hammerTrace(TCSI::TL_INFO, "Enter Idle");
                             // Periodic, because a tick that finds movement leaves the chart in
                             // Idle and the next tick has to test again.
                             o.startPeriodic(o.timeoutMs_);
                         })
                         .exit([](C& o) {
                             // Idle and Hammer share this one timer with different periods, so
                             // each stops it on leaving.
                             o.MSGI::CMsgTimer::CMsgTimerReceiver::stop();
                             hammerTrace(TCSI::TL_INFO, "Leave Idle");
                         });
    auto hammerState = chart_.leaf("Hammer", observe)
                           .tag(Hammer)
                           .entry([](C& o) {
                               hammerTrace(TCSI::TL_INFO, "start Hammer!");
                               o.getPulser()->startPulsing();
                               // Limits the pulsing: the first tick in this state already leads to
                               // HammerTimeOut.
                               o.startPeriodic(o.timeoutHammerMs_);
                           })
                           .exit([](C& o) {
                               hammerTrace(TCSI::TL_INFO, "stop Hammer!");
                               // Placed in the exit so that pulsing ends on every way out: window
                               // left, time over, observing stopped or forbidden.
                               o.getPulser()->stopPulsing();
                               o.MSGI::CMsgTimer::CMsgTimerReceiver::stop();
                           });
    auto timeOutState = chart_.leaf("HammerTimeOut", observe).tag(HammerTimeOut).entry(&C::declareBlocked);

    chart_.on<toForbid_CHammerObserver_Event>(deactivatedState).to(forbiddenDeactivatedState);
    chart_.on<toStartObserve_CHammerObserver_Event>(deactivatedState).to(observe);
    chart_.on<toPermid_CHammerObserver_Event>(forbiddenDeactivatedState).to(deactivatedState);
    chart_.on<toStartObserve_CHammerObserver_Event>(forbiddenDeactivatedState).to(forbiddenObserveState);
    chart_.on<toPermid_CHammerObserver_Event>(forbiddenObserveState).to(observe);
    chart_.on<toStopObserve_CHammerObserver_Event>(forbiddenObserveState).to(forbiddenDeactivatedState);
    chart_.on<toForbid_CHammerObserver_Event>(observe).to(forbiddenObserveState);
    chart_.on<toStopObserve_CHammerObserver_Event>(observe).to(deactivatedState);
    chart_.on<toWindowEnter_CHammerObserver_Event>(outWindowState).to(idleState);
    // The guard also stores the position it has read, so it must be evaluated just once per tick.
    chart_.on<toTimer_CHammerObserver_Event>(idleState).guard(&C::checkHammer).to(hammerState);
    chart_.on<toWindowLeave_CHammerObserver_Event>(idleState).to(outWindowState);
    chart_.on<toTimer_CHammerObserver_Event>(hammerState).to(timeOutState);
    chart_.on<toWindowLeave_CHammerObserver_Event>(hammerState).to(outWindowState);
    // No timer runs in HammerTimeOut, so a blockage is declared once per entry. Hammering again
    // needs the window to be left and entered, or observing to be started anew.
    chart_.on<toWindowLeave_CHammerObserver_Event>(timeOutState).to(outWindowState);
    setRootState(chart_.getRoot());
}

CHammerObserver::~CHammerObserver() {
    // Stopped first, so that no tick reaches the chart while it is being detached.
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    setRootState(nullptr);
    // The pulser made by create belongs to this object; deleting null is harmless when none was
    // configured.
    delete pulser_;
}

void CHammerObserver::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "InUse", inUse_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutHammerMs", timeoutHammerMs_, SERI::kMayBeLeftOut);
    SERI::addComplexAttribute(context, "Pulser", pulser_, this);
}

// Makes the pulser named in the configuration; the caller gets null for an unknown name. Only the
// two digital output pulsers are given the drive.
SERI::IComplexType* CHammerObserver::create(const std::string& className) {
    IPulser* pulser = nullptr;
    if (className == CPulseByFpga::kClassName) {
        pulser = new CPulseByFpga();
    } else if (className == CPulseByBrake::kClassName) {
        pulser = new CPulseByBrake();
    } else if (className == CPulseByDigitalOut::kClassName) {
        pulser = new CPulseByDigitalOut();
        pulser->setDrive(drive_);
    } else if (className == CPulseByDigitalOutEnable::kClassName) {
        pulser = new CPulseByDigitalOutEnable();
        pulser->setDrive(drive_);
    } else {
        hammerTrace(TCSI::TL_ERROR, "unknown pulser: " + className);
    }
    return pulser;
}

// inUse_ stays true only if a pulser exists, the machine position point is found and the pulser's
// own initialization succeeds. In every other case startObserve and stopObserve do nothing.
void CHammerObserver::initialize() {
    if (inUse_ && pulser_ == nullptr) {
        // A configuration error: without a pulser there is nothing to hammer with.
        hammerTrace(TCSI::TL_ERROR, "InUse without a Pulser: the hammer mode is off");
        inUse_ = false;
    }
    if (inUse_) {
        IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
        // The cast gives null for a point of another type as well, which switches the hammer mode
        // off below.
        machinePosition_ = points != nullptr
                               ? dynamic_cast<IOPI::IMachinePosition*>(points->getIOPoint("IO_MachinePosition"))
                               : nullptr;
        if (machinePosition_ != nullptr) {
            machinePosition_->initialize();
            machinePosition_->start();
            inUse_ = getPulser()->initialize();
        } else {
            inUse_ = false;
        }
    }
    // Started even when the mode is off, because forbid and window messages are dispatched without
    // looking at inUse_.
    startBehavior();
}

void CHammerObserver::startObserve() {
    if (inUse_) dispatchNow<toStartObserve_CHammerObserver_Event>();
}

void CHammerObserver::stopObserve() {
    if (inUse_) dispatchNow<toStopObserve_CHammerObserver_Event>();
}

// Repeating the same message has no effect, as the state reached has no transition for that event.
void CHammerObserver::onMsgUMSHammerForbid(const UMSI::CMsgUMSHammerForbid& message) {
    if (message.getForbid()) {
        dispatchNow<toForbid_CHammerObserver_Event>();
    } else {
        dispatchNow<toPermid_CHammerObserver_Event>();
    }
}

void CHammerObserver::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    inWindow_ = message.isInWindow();
    if (inWindow_) {
        // Only outWindow reacts to this, so a repeated report does not restart the Idle timer or a
        // running pulse.
        dispatchNow<toWindowEnter_CHammerObserver_Event>();
    } else {
        dispatchNow<toWindowLeave_CHammerObserver_Event>();
    }
}

void CHammerObserver::onMsgTimer(const MSGI::CMsgTimer&) { dispatchNow<toTimer_CHammerObserver_Event>(); }

void CHammerObserver::readPosition() {
    if (machinePosition_ != nullptr) machinePosition_->getPosition(previousPosition_);
}

// Tells whether the position is exactly the same as at the previous reading. With readings of 120,
// 121 and 121, the first tick sees movement and stores 121, and the second returns true and starts
// the hammering. Even one unit of movement per tick therefore prevents it. Without a position
// point the answer is false.
bool CHammerObserver::checkHammer() {
    hammerTrace(TCSI::TL_INFO, "check Hammer!");
    if (machinePosition_ == nullptr) return false;
    machinePosition_->getPosition(position_);
    const bool still = position_ == previousPosition_;
    previousPosition_ = position_;
    return still;
}

// Raises the kind of exception that CExceptionConsumer answers with an immediate stop. The
// condition item is reported as not fulfilled even when there is no exception manager.
void CHammerObserver::declareBlocked() {
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(new EXMI::CTQX_MainDriveBlocked("Blocked in HammerMode"));
    }
    CMsgCCVConditionItemStateChangedSender::send(kMainDriveUnblocked, false, false);
    hammerTrace(TCSI::TL_ERROR, "Main Motor Blocked: Blocked in Hammer Mode");
}

}  // namespace UMS
