#include "nbcom3/cneedlebarclutch.h"

#include <atomic>

#include "fatal/assertionfailed.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "nbcom3/nbcom3events.h"
#include "nbcom3/nbcom3trace.h"
#include "platform/clock.h"
#include "seri/attributes.h"

namespace NBCOM3 {

namespace {

std::atomic<CNeedleBarClutch::CMagnetState::Clock> gClock{&platform::clock::counter};

enum ClutchState { kNone = -1, kDisable, kIdle, kPrepare };

}  // namespace

// ---- CMagnetState ----

CNeedleBarClutch::CMagnetState::CMagnetState(OMThread* thread) : OMReactive(thread) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr && points->existsIOPoint(kOutput));
    output_ = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint(kOutput));
    TQX_CHECK(output_ != nullptr);
    switchTimeUs_ = gClock.load()();
    using C = CMagnetState;
    auto off = chart_.leaf("MagnetOff").entry(&C::switchOff);
    auto on = chart_.leaf("MagnetOn").entry(&C::switchOn);
    chart_.on<toMagnetOn_CMagnetState_Event>(off).to(on);
    chart_.on<toMagnetOn_CMagnetState_Event>(on).to(on);
    chart_.on<toMagnetOff_CMagnetState_Event>(on).to(off);
    setRootState(chart_.getRoot());
}

CNeedleBarClutch::CMagnetState::~CMagnetState() {
    stop();
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

void CNeedleBarClutch::CMagnetState::setClockForTest(Clock clock) {
    gClock.store(clock != nullptr ? clock : &platform::clock::counter);
}

void CNeedleBarClutch::CMagnetState::initialize(SYMI::CConfirmationTokenPtr token) {
    output_->stop();
    output_->start();
    token.release();
}

void CNeedleBarClutch::CMagnetState::toMagnetOn() { dispatchNow<toMagnetOn_CMagnetState_Event>(); }
void CNeedleBarClutch::CMagnetState::toMagnetOff() { dispatchNow<toMagnetOff_CMagnetState_Event>(); }
void CNeedleBarClutch::CMagnetState::onMsgTimer(const MSGI::CMsgTimer&) { toMagnetOff(); }

void CNeedleBarClutch::CMagnetState::switchOn() {
    stop();
    output_->setValue(1);
    switchTimeUs_ = gClock.load()();
    magnetOn_ = true;
    startSingleShot(kMaxOnTimeMs);
    switchPending_ = true;
    trace(TCSI::TL_INFO, "Magnet on");
}

void CNeedleBarClutch::CMagnetState::switchOff() {
    stop();
    output_->setValue(0);
    switchTimeUs_ = gClock.load()();
    magnetOn_ = false;
    trace(TCSI::TL_INFO, "Magnet off");
    switchPending_ = true;
}

bool CNeedleBarClutch::CMagnetState::isMagnetized() {
    const int64_t elapsedMs = static_cast<int64_t>(gClock.load()() - switchTimeUs_) / 1000;
    bool result = magnetOn_;
    if (switchPending_) {
        if (elapsedMs >= 0 && elapsedMs < kSettleTimeMs) {
            result = !magnetOn_;
            if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get())
                *w << " Magnet is not (de) magnetized Magnet: " << magnetOn_;
        }
        switchPending_ = false;
    }
    return result;
}

// ---- CNeedleBarClutch ----

CNeedleBarClutch::CNeedleBarClutch(OMThread* thread) : OMReactive(thread) {
    using C = CNeedleBarClutch;
    auto disable = chart_.leaf("disable").tag(kDisable);
    auto enable = chart_.orState("enable").entry(&C::limitSetWindowSpeed).exit(&C::releaseSetWindowSpeed);
    auto idle = chart_.leaf("Idle", enable).tag(kIdle);
    auto prepare = chart_.leaf("Prepare", enable).tag(kPrepare);
    disable.initial();
    chart_.on<toEnableNBC_CNeedleBarClutch_Event>(disable).to(enable);
    chart_.on<toDisableNBC_CNeedleBarClutch_Event>(enable).to(disable);
    chart_.on<toSetWinIn_CNeedleBarClutch_Event>(idle).action(&C::switchMagnetForRequest).to(prepare);
    chart_.on<toSetWinLeft_CNeedleBarClutch_Event>(prepare).to(idle);
    chart_.on<toStateWinIn_CNeedleBarClutch_Event>(prepare).action(&C::announceClutchState).to(idle);
    setRootState(chart_.getRoot());
}

CNeedleBarClutch::~CNeedleBarClutch() {
    unregisterWindow("");
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
    magnet_.reset();
}

void CNeedleBarClutch::describeAttributes(SERI::ISerContext& context) {
    unusedTime_ = 0;
    SERI::addAttribute(context, "MagnetSwitchOnTime", unusedTime_);
    SERI::addAttribute(context, "MagnetSwitchOffTime", unusedTime_);
    SERI::addAttribute(context, "MagnetDwellTime", unusedTime_);
    SERI::addAttribute(context, "MaxSpeed", maxSpeed_);
}

bool CNeedleBarClutch::resolveRelations() {
    if (!magnet_) magnet_ = std::make_unique<CMagnetState>(OMReactive::getThread());
    return magnet_ != nullptr;
}

void CNeedleBarClutch::initialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(magnet_ != nullptr);
    magnet_->initialize(token);
    registerWindow(kSetWindow, 0);
    registerWindow(kStateWindow, 0);
    token.release();
}

bool CNeedleBarClutch::start() {
    TQX_CHECK(magnet_ != nullptr);
    return magnet_->startBehavior() && startBehavior();
}

std::string CNeedleBarClutch::getStateName() const {
    switch (chart_.getCurrentTag(kNone)) {
        case kDisable:
            return "disable";
        case kIdle:
            return "Idle";
        case kPrepare:
            return "Prepare";
        default:
            return "";
    }
}

void CNeedleBarClutch::onMsgNBCEnableDeclutch(const NBCI::CMsgNBCEnableDeclutch& message) {
    if (message.isDeclutchEnabled())
        dispatchNow<toEnableNBC_CNeedleBarClutch_Event>();
    else
        dispatchNow<toDisableNBC_CNeedleBarClutch_Event>();
}

void CNeedleBarClutch::onMsgNBCSetNeedleBarClutch(const NBCI::CMsgNBCSetNeedleBarClutch& message) {
    declutchRequested_ = message.getCommand() == 1;
}

void CNeedleBarClutch::onMsgNBCSetBastingMagnet(const NBCI::CMsgNBCSetBastingMagnet& message) {
    switch (message.getBastingMagnetOn()) {
        case 1:
            magnet_->toMagnetOn();
            break;
        case 0:
            magnet_->toMagnetOff();
            break;
        case -1:
            declutchRequested_ = false;
            break;
        default:
            break;
    }
}

void CNeedleBarClutch::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    if (message.getWindowName() == kSetWindow) {
        if (message.isInWindow())
            dispatchNow<toSetWinIn_CNeedleBarClutch_Event>();
        else
            dispatchNow<toSetWinLeft_CNeedleBarClutch_Event>();
        return;
    }
    if (message.isInWindow()) {
        dispatchNow<toStateWinIn_CNeedleBarClutch_Event>();
    } else {
        dispatchNow<toStateWinLeft_CNeedleBarClutch_Event>();
        announceClutchStateIfAutomatic();
    }
}

void CNeedleBarClutch::limitSetWindowSpeed() {
    UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedSender::send(static_cast<uint32_t>(maxSpeed_),
                                                                             kSetWindow, false);
}

void CNeedleBarClutch::releaseSetWindowSpeed() {
    minTimeSender_.send(0, kSetWindow, false);
    magnet_->toMagnetOff();
}

void CNeedleBarClutch::switchMagnetForRequest() {
    if (NBCI::CMsgNBCSetBastingMagnet::getLastBastingMagnetOn() != -1) return;
    if (declutchRequested_)
        magnet_->toMagnetOn();
    else
        magnet_->toMagnetOff();
}

void CNeedleBarClutch::announceClutchState() { announce(magnet_->isMagnetized()); }

void CNeedleBarClutch::announceClutchStateIfAutomatic() {
    const bool magnetized = magnet_->isMagnetized();
    if (NBCI::CMsgNBCSetBastingMagnet::getLastBastingMagnetOn() == -1) announce(magnetized);
}

void CNeedleBarClutch::announce(bool magnetized) {
    const bool clutched = !magnetized;
    const std::optional<bool> last = NBCI::CMsgNBCStateChanged::getLastClutched();
    if (!last || *last != clutched) NBCI::CMsgNBCStateChanged::CMsgNBCStateChangedSender::send(clutched);
}

}  // namespace NBCOM3
