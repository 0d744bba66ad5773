/*
 * Passes a key's press and release on to the sensor as two function codes and holds a press back
 * until the shaft security is active. The key-code handler calls onStateEntered and onStateExited,
 * the security message calls onMsgUSSState, and each turns its call into an event for a chart with
 * the states idle and waitUss. The chart's actions then call the sensor. activate has to run
 * before keys arrive, and the destructor undoes it.
 */
#include "mssom2/cvfmobserver.h"

#include "mssom2/mssom2events.h"
#include "mssom2/mssom2trace.h"
#include "vfm/ckeycodehandler.h"

namespace MSSOM2 {

CManualSpeedSensor::CVFMObserver::CVFMObserver(int32_t enterCode, int32_t exitCode, CManualSpeedSensor* sensor,
                                               OMThread* thread)
    : OMReactive(thread),
      enterCode_(enterCode),
      exitCode_(exitCode),
      handler_(std::make_unique<VFM::CKeyCodeHandler>(thread)),
      sensor_(sensor) {
    using C = CVFMObserver;
    auto idle = chart_.leaf("idle");
    auto waitUss = chart_.leaf("waitUss");
    auto securityActive = [](C&) { return USSI::CMsgUSSState::getLastActive(); };
    auto forwardPress = [](C& o) { o.sensor_->onVirtualFunction(o.enterCode_); };
    auto forwardRelease = [](C& o) { o.sensor_->onVirtualFunction(o.exitCode_); };
    // This transition has no target, so a press with active security is forwarded without leaving
    // idle. The next line takes the press that fails the guard to waitUss.
    chart_.on<toButtonPressed_CVFMObserver_Event>(idle).guard(securityActive).action(forwardPress);
    chart_.on<toButtonPressed_CVFMObserver_Event>(idle).to(waitUss);
    chart_.on<toButtonReleased_CVFMObserver_Event>(idle).action(forwardRelease).to(idle);
    // The waiting press is made up for here, once, and the chart is back in idle for the release.
    chart_.on<toUSSActivated_CVFMObserver_Event>(waitUss).guard(securityActive).action(forwardPress).to(idle);
    // Releasing the key while waiting drops the press: the sensor then gets the exit code without
    // an enter code before it.
    chart_.on<toButtonReleased_CVFMObserver_Event>(waitUss).action(forwardRelease).to(idle);
    setRootState(chart_.getRoot());
}

CManualSpeedSensor::CVFMObserver::~CVFMObserver() {
    // Comes before the handler is reset, because unregistering still needs it.
    deactivate();
    handler_.reset();
    // Removes events still queued for this object, which would otherwise reach it after its
    // destruction.
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

void CManualSpeedSensor::CVFMObserver::activate() {
    // If the handler does not start, nothing is registered and registered_ stays false, so a later
    // deactivate does nothing.
    if (!handler_->isBehaviorStarted() && !handler_->startBehavior()) return;
    handler_->registerStateObserver(enterCode_, exitCode_, this);
    registered_ = true;
    if (!isBehaviorStarted()) startBehavior();
}

void CManualSpeedSensor::CVFMObserver::deactivate() {
    // The flag makes repeated calls harmless, such as deactivate followed by the destructor.
    if (!registered_) return;
    handler_->unregisterStateObserver(enterCode_, exitCode_, this);
    registered_ = false;
}

bool CManualSpeedSensor::CVFMObserver::isWaitingForSecurity() const {
    const OMChartState* waitUss = chart_.find("waitUss");
    return waitUss != nullptr && waitUss->getState()->isActive();
}

// The function id is not needed, since the handler was given just this one pair of codes.
void CManualSpeedSensor::CVFMObserver::onStateEntered(int32_t) { dispatchNow<toButtonPressed_CVFMObserver_Event>(); }
void CManualSpeedSensor::CVFMObserver::onStateExited(int32_t) { dispatchNow<toButtonReleased_CVFMObserver_Event>(); }

void CManualSpeedSensor::CVFMObserver::onMsgUSSState(const USSI::CMsgUSSState& message) {
    // Only activation is passed on; a loss of security leaves the chart as it is, and the guard
    // asks for the last state at the next press.
    if (message.getActive()) dispatchNow<toUSSActivated_CVFMObserver_Event>();
}

}  // namespace MSSOM2
