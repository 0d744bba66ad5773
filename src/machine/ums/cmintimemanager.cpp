/*
 * Runs two mechanisms over one list of windows. For speed, onNewTimeSet creates or drops a
 * temporary stop for the window, then resetTempStop gives the controller either 0, while a stop is
 * set, or the result of calcMaxSpeed. For starts, wantStart enters a statechart that ends in
 * toStartAccept or toStartRefuse, unless cancelStart leaves it first. Each temporary stop has its
 * own small chart, driven by window entries and a timer, and reports back through onTempStopSet
 * and resetTempStop. The stops hold raw pointers to the manager and to their window.
 */
#include "ums/cmintimemanager.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "ossi/iosservicemgr.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"
#include "ums/cmanager2encoder.h"
#include "ums/cpositioncontroller.h"
#include "ums/cwindowencodermanager.h"
#include "ums/umsevents.h"

namespace UMS {

namespace {
TCSI::CPackageTrace mtrace{"UMS_CMinTimeManager", TCSI::TL_WARNING};
TCSI::CPackageTrace ttrace{"UMS_CTempStopControl", TCSI::TL_WARNING};

std::string mtNum(int64_t value) { return std::to_string(value); }

void mtInfo(const TCSI::CPackageTrace& source, const std::string& text) {
    if (source.isEnabled(TCSI::TL_INFO)) source(TCSI::TL_INFO, text);
}
}  // namespace

CMinTimeManager::CMinTimeManager(OMThread* thread)
    : OMReactive(thread),
      calcTime_("Max Speed calc time (us)", mtrace.source(), 0),
      speedLimit_("Speed Max minTime(rpm)", mtrace.source(), 0) {
    using C = CMinTimeManager;
    auto waitForStartState = chart_.leaf("waitForStart").tag(waitForStart);
    // The overall limit for one start request. It encloses checkWait, so re-entering checkWait for
    // a new window does not restart it: with the default 5000 ms, a required wait of 6000 ms ends
    // in a refusal.
    auto checkTimeOutState =
        chart_.orState("checkTimeOut").tag(checkTimeOut).entry([](C& o) { o.elapsed_ = 0; }).timeout([](C& o) {
            return o.timeoutMs_;
        });
    auto checkWaitState =
        chart_.orState("checkWait", checkTimeOutState).tag(checkWait).timeout([](C& o) { return o.waitTimeMs_; });
    auto countState = chart_.leaf("Count", checkWaitState).tag(Count).timeout(10);
    // The action runs before checkWait is entered, so the timeout of checkWait already uses the
    // wait computed for this request.
    chart_.on<toWantStart_CMinTimeManager_Event>(waitForStartState).action(&C::computeWaitTime).to(checkTimeOutState);
    chart_.onTimeout(checkTimeOutState)
        .action([](C& o) {
            if (o.controller_ != nullptr) o.controller_->toStartRefuse();
        })
        .to(waitForStartState);
    // Applies while the nested checkWait and Count are active too; the controller is not told.
    chart_.on<toCancelStart_CMinTimeManager_Event>(checkTimeOutState).to(waitForStartState);
    chart_.onTimeout(checkWaitState)
        .action([](C& o) {
            if (o.controller_ != nullptr) o.controller_->toStartAccept();
        })
        .to(waitForStartState);
    // Re-entering checkWait restarts its timeout with the value extendWaitTime has just stored.
    chart_.on<toNewWindow_CMinTimeManager_Event>(checkWaitState)
        .action([](C& o, toNewWindow_CMinTimeManager_Event& e) { o.extendWaitTime(e.timeMs); })
        .to(checkWaitState);
    chart_.onTimeout(countState).action([](C& o) { o.elapsed_ += 10; }).to(countState);
    setRootState(chart_.getRoot());
}

CMinTimeManager::~CMinTimeManager() {
    // Ends the stops while the manager's own chart and members still exist, because each stop
    // keeps a raw pointer to the manager.
    tempStops_.clear();
    setRootState(nullptr);
}

void CMinTimeManager::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "MinSpeed", minSpeed_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

bool CMinTimeManager::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    // A missing configuration is no error: the result is true either way, and the defaults from
    // the header (MinSpeed 70, TimeoutMs 5000) then apply.
    if (persistence == nullptr || !persistence->loadObject(*this)) mtInfo(mtrace, "No Configuration Loaded");
    return true;
}

bool CMinTimeManager::startBehavior() {
    TQX_CHECK(OMReactive::getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

void CMinTimeManager::wantStart() { dispatchNow<toWantStart_CMinTimeManager_Event>(); }

void CMinTimeManager::cancelStart() { dispatchNow<toCancelStart_CMinTimeManager_Event>(); }

void CMinTimeManager::computeWaitTime() {
    uint32_t longest = 0;
    for (CManager2Encoder* window : windows_) {
        if (window->isInWindow()) longest = std::max(longest, window->getMinTimeUs());
    }
    // Rounds up to whole milliseconds so that the wait is never shorter than the window asks: 1500
    // us gives 1, and as 1 * 1000 is below 1500 the wait becomes 2 ms. With no occupied window it
    // stays 0.
    waitTimeMs_ = longest / 1000;
    if (waitTimeMs_ * 1000 < longest) ++waitTimeMs_;
    mtInfo(mtrace, "WaitTimeMs set to " + mtNum(waitTimeMs_));
}

void CMinTimeManager::extendWaitTime(uint32_t timeMs) {
    // What is left of the running wait, not below 0 (a wrap would refuse the start).
    const uint32_t left = waitTimeMs_ > elapsed_ ? waitTimeMs_ - elapsed_ : 0;
    waitTimeMs_ = std::max(left, timeMs);
    mtInfo(mtrace, "WaitTimeMs set New to " + mtNum(waitTimeMs_));
}

uint32_t CMinTimeManager::calcMaxSpeed(bool& useBrake) {
    uint32_t result = kNoLimit;
    for (CManager2Encoder* window : windows_) {
        const uint32_t s = window->getMaxSpeed();
        mtInfo(mtrace, "Calc Maxspeed: Window: " + window->getName() + " MaxSpeed: " + mtNum(s));
        // A limit below minSpeed_ counts as minSpeed_, and the standstill it calls for is left to
        // the temporary stop. With minSpeed_ 70 and limits 200, 50 and 120, the result goes from
        // 200 to 70 and stays there, since 120 is not lower. This branch leaves useBrake alone;
        // without windows the result is kNoLimit.
        if (s < minSpeed_) {
            limitingWindow_ = window;
            result = minSpeed_;
        } else if (s < result) {
            result = s;
            limitingWindow_ = window;
            useBrake = window->getUseBrake();
        }
    }
    mtInfo(mtrace, "ActualMaxSpeed Window: " + (limitingWindow_ != nullptr ? limitingWindow_->getName() : "") +
                       " MaxSpeed: " + mtNum(result));
    speedLimit_.setValue(static_cast<int32_t>(result));
    return result;
}

void CMinTimeManager::resetTempStop() {
    mtInfo(mtrace, "call resetTempStop()");
    // One set stop is enough to hold the speed at 0, so a stop that runs out cannot release the
    // drive while another is still waiting. The window limits count again once no stop is set.
    for (const auto& stop : tempStops_) {
        if (stop->isSet()) {
            if (controller_ != nullptr) controller_->setMaxSpeedFromWindowControl(0, true);
            return;
        }
    }
    mtInfo(mtrace, "no more Temp Stop");
    bool useBrake = true;
    const uint32_t speed = calcMaxSpeed(useBrake);
    if (controller_ != nullptr) controller_->setMaxSpeedFromWindowControl(speed, useBrake);
}

void CMinTimeManager::onTempStopSet() {
    if (controller_ != nullptr) controller_->setMaxSpeedFromWindowControl(0, true);
}

CMinTimeManager::CTempStopControl* CMinTimeManager::findTempStop(CManager2Encoder* window) const {
    for (const auto& stop : tempStops_) {
        if (stop->getWindow() == window) return stop.get();
    }
    return nullptr;
}

void CMinTimeManager::onNewTimeSet(CManager2Encoder* window) {
    mtInfo(mtrace, "onNewTimeSet() Windowname " + window->getName());
    int64_t begin = 0;
    OSSI::getTimeStamp(begin);
    const bool below = window->getMaxSpeed() < minSpeed_;
    // The search is needed only if stops exist or this window needs one. A window gets at most one
    // stop, as a new one is made only when findTempStop finds none.
    if (!tempStops_.empty() || below) {
        mtInfo(mtrace, "Size TempStops: " + mtNum(static_cast<int64_t>(tempStops_.size())));
        CTempStopControl* existing = findTempStop(window);
        if (below && existing == nullptr) {
            mtInfo(mtrace, "A new Temp Stop: " + window->getName() + " WaitTime: " + mtNum(waitTimeMs_));
            // The constructor starts the stop's chart, which may call back into this manager
            // before the stop is in tempStops_.
            tempStops_.push_back(std::make_unique<CTempStopControl>(this, window, OMReactive::getThread()));
            limitingWindow_ = nullptr;
        } else if (!below && existing != nullptr) {
            mtInfo(mtrace, "Remove Temp stop: " + window->getName());
            std::erase_if(tempStops_, [existing](const auto& stop) { return stop.get() == existing; });
        }
    }
    // Must follow the change to tempStops_: a stop just added is now found by the scan, and one
    // just removed no longer holds the speed at 0, as its destructor does not report to the
    // manager.
    resetTempStop();
    // Matters only while a start is waiting in checkWait; in waitForStart the chart has no
    // transition for this event.
    if (window->getMinTimeUs() != 0 && window->isInWindow()) {
        dispatchNow<toNewWindow_CMinTimeManager_Event>(window->getMinTimeUs() / 1000);
    }
    int64_t end = 0;
    OSSI::getTimeStamp(end);
    const int32_t us = static_cast<int32_t>(OSSI::getElapsedTime(begin, end));
    if (us > longestCalcUs_) {
        longestCalcUs_ = us;
        calcTime_.setValue(us);
    }
}

void CMinTimeManager::addWindow(CManager2Encoder* window) {
    // Keeps the list free of duplicates, so removeWindow has to erase one entry at most. Adding
    // alone does not change the speed; that takes a later onNewTimeSet or resetTempStop.
    if (std::find(windows_.begin(), windows_.end(), window) == windows_.end()) windows_.push_back(window);
}

void CMinTimeManager::removeWindow(CManager2Encoder* window) {
    auto found = std::find(windows_.begin(), windows_.end(), window);
    // The window leaves the list before resetTempStop, otherwise calcMaxSpeed would still ask it
    // for its limit. limitingWindow_ is cleared as well, because calcMaxSpeed reads its name for
    // the trace. For an unknown window only the recalculation remains.
    if (found != windows_.end()) windows_.erase(found);
    if (limitingWindow_ == window) limitingWindow_ = nullptr;
    resetTempStop();
}

CMinTimeManager::CTempStopControl::CTempStopControl(CMinTimeManager* owner, CManager2Encoder* window, OMThread* thread)
    : OMReactive(thread), waitMs_(window->getMinTimeUs() / 1000), window_(window), owner_(owner) {
    using C = CTempStopControl;
    // The default entry decides by the shaft's place.
    auto entering = chart_.leaf("init");
    auto waitMinTime = chart_.leaf("waitMinTime");
    auto waitForWindow = chart_.leaf("waitForWindow");
    // A shaft already inside the window starts the stop at once, since no entry would be reported
    // for it. The unguarded completion below is the fallback and waits for the next entry.
    chart_.completion(entering).guard([](C& o) { return o.window_->isInWindow(); }).action(&C::set).to(waitMinTime);
    chart_.completion(entering).action(&C::reset).to(waitForWindow);
    chart_.on<toTimeOut_CTempStopControl_Event>(waitMinTime).action(&C::reset).to(waitForWindow);
    chart_.on<toWindowReached_CTempStopControl_Event>(waitForWindow).action(&C::set).to(waitMinTime);
    setRootState(chart_.getRoot());
    mtInfo(ttrace, "Register TempStop Window: " + window_->getName());
    // Has to come before startBehavior, whose first transition may already start the timer with
    // waitMs_.
    if (waitMs_ > kLongestWaitMs) {
        ttrace(TCSI::TL_WARNING,
               "TempStop wait of " + window_->getName() + " clamped to " + mtNum(kLongestWaitMs) + " ms");
        waitMs_ = kLongestWaitMs;
    }
    setManager(CWindowEncoderManager::getInstance(thread));
    registerWindow(window_, true, false, nullptr);
    TQX_CHECK(startBehavior());
}

CMinTimeManager::CTempStopControl::~CTempStopControl() {
    // Timer and window registration end before the chart is detached, so neither can send it
    // another event.
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    mtInfo(ttrace, "Unregister TempStop Window: " + window_->getName());
    registerWindow(window_, false, false, nullptr);
    setRootState(nullptr);
}

bool CMinTimeManager::CTempStopControl::startBehavior() {
    TQX_CHECK(OMReactive::getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

bool CMinTimeManager::CTempStopControl::isSet() const {
    mtInfo(ttrace, "Get TempStop " + mtNum(set_) + " Window: " + window_->getName());
    return set_;
}

void CMinTimeManager::CTempStopControl::onWindow(const std::string&, bool inWindow, int32_t, uint32_t, void*) {
    // Leaving the window does not end the stop, only the timer does. The event has a transition
    // only in waitForWindow, so a second entry during the wait does not restart the timer.
    if (inWindow) dispatchNow<toWindowReached_CTempStopControl_Event>();
}

void CMinTimeManager::CTempStopControl::onMsgTimer(const MSGI::CMsgTimer&) {
    dispatchNow<toTimeOut_CTempStopControl_Event>();
}

void CMinTimeManager::CTempStopControl::set() {
    mtInfo(ttrace, "Set TempStop Window: " + window_->getName());
    startSingleShot(waitMs_);
    owner_->onTempStopSet();
    set_ = true;
}

void CMinTimeManager::CTempStopControl::reset() {
    mtInfo(ttrace, "Reset TempStop Window: " + window_->getName());
    // Cleared before the call, because resetTempStop asks isSet of the stops in the list and would
    // otherwise keep the speed at 0 for this one.
    set_ = false;
    owner_->resetTempStop();
}

}  // namespace UMS
