/*
 * Connects the shaft's IO points with the windows: it loads the windows from the configuration,
 * keeps one edge object per encoder position and routes position events to them.
 * readConfiguration() has to run before initialize(), which creates the edges from encoderSize_
 * and then lets the windows pick theirs. From then on an event's position and direction are turned
 * into an edge, and its object is called if it is subscribed. armed_ counts the users of each
 * position, because neighbouring edges share them.
 */
#include "ums/cwindowencodermanager.h"

#include <atomic>

#include "ccvi/conditionitem.h"
#include "exmi/ctqx_maindriveblocked.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "ums/cencoder2window.h"
#include "ums/cmanager2encoder.h"
#include "ums/cpropagateposparam.h"
#include "ums/csynclostobserver.h"
#include "ums/csyncobserver.h"
#include "ums/ctrigger2encoder.h"
#include "ums/cwindow2encoder.h"
#include "ums/cwindow2msg.h"
#include "ums/cwindowdata.h"
#include "ums/umstrace.h"

namespace UMS {

namespace {
std::atomic<CWindowEncoderManager*> gInstance{nullptr};
constexpr int32_t kMainShaftPositionSynchronized = CCVI::eMainShaftPositionSynchronized;
}  // namespace

CWindowEncoderManager::CWindowEncoderManager(OMThread* thread) : thread_(thread) {
    CWindowEncoderManager* none = nullptr;
    // Only one manager may exist at a time; the slot is free again once the destructor has cleared
    // it.
    TQX_CHECK(gInstance.compare_exchange_strong(none, this));
}

CWindowEncoderManager::~CWindowEncoderManager() {
    // The order matters: the position callback is cleared before the objects it leads to are
    // deleted. The message client goes before the windows, because its destructor removes its
    // callbacks from them, and the edges outlive both, because a window losing its last callback
    // unsubscribes from its edges.
    if (position_ != nullptr) position_->setPositionCB(nullptr);
    propagator_.reset();
    window2Msg_.reset();
    syncObserver_.reset();
    syncLostObserver_.reset();
    windowData_.reset();
    for (auto& entry : windows_) delete entry.second;
    windows_.clear();
    edges_.clear();
    gInstance.store(nullptr);
}

CWindowEncoderManager* CWindowEncoderManager::getInstance(OMThread* thread) {
    CWindowEncoderManager* manager = gInstance.load();
    // A caller asking for another thread gets null, as if there were no manager.
    return manager != nullptr && manager->thread_ == thread ? manager : nullptr;
}

void CWindowEncoderManager::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "EncoderSize", encoderSize_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "ReactionTimeUs", reactionTimeUs_, SERI::kMayBeLeftOut);
    SERI::addCollection(context, "Windows", windows_, this);
}

// Makes the elements of the Windows collection by class name. The objects end up in windows_,
// whose entries the destructor deletes.
SERI::IComplexType* CWindowEncoderManager::create(const std::string& className) {
    if (className == CWindow2Encoder::kClassName) {
        auto* window = new CWindow2Encoder();
        window->setMinTimeCB(minTimeCB_);
        return window;
    }
    if (className == CTrigger2Encoder::kClassName) return new CTrigger2Encoder();
    trace(TCSI::TL_ERROR, "Unknown window class: " + className);
    return nullptr;
}

bool CWindowEncoderManager::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    const bool loaded = persistence != nullptr && persistence->loadObject(*this);
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    // The probe output is optional: if it is missing or does not start, probe_ stays null and the
    // edges get none. The answer of this method depends on the loading alone.
    if (points != nullptr && points->existsIOPoint("doProbe1")) {
        probe_ = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doProbe1"));
        if (probe_ != nullptr && probe_->initialize() && probe_->start()) {
            probe_->setValue(0);
        } else {
            probe_ = nullptr;
        }
    }
    if (!windowData_) windowData_ = std::make_unique<CWindowData>(this);
    return loaded;
}

void CWindowEncoderManager::initialize(SYMI::CConfirmationTokenPtr token) {
    // Missing IO points do not stop the initialisation. Edges and windows are set up all the same,
    // the failure is reported through the token near the end, and later users of the points test
    // them for null.
    bool complete = false;
    if (IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance()) {
        position_ = IOPI::IMachinePosition::fromIOPoint(points->getIOPoint("IO_MachinePosition"));
        if (position_ != nullptr) {
            position_->initialize();
            position_->start();
            position_->setCallbackThread(thread_);
        }
        direction_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diUmsAbDirection"));
        turning_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diSpeed2"));
        complete = position_ != nullptr && direction_ != nullptr && turning_ != nullptr;
        if (complete) {
            direction_->initialize();
            direction_->start();
            turning_->initialize();
            turning_->start();
        }
    }
    TQX_CHECK(encoderSize_ != 0);
    TQX_CHECK(edges_.empty());
    // arm() indexes this table by position without a check, so it needs its full size before the
    // first subscription.
    armed_.assign(encoderSize_, 0);
    edges_.reserve(encoderSize_);
    for (uint32_t i = 0; i < encoderSize_; ++i) {
        edges_.push_back(std::make_unique<CEncoder2Window>(static_cast<int32_t>(i), this, thread_));
        if (probe_ != nullptr) edges_.back()->setProbe(probe_);
    }
    // Edges reach the manager only once the edge objects exist.
    if (position_ != nullptr) position_->setPositionCB(this);
    syncObserver_ = std::make_unique<CSyncObserver>(this, "diSyncState");
    if (position_ != nullptr) {
        position_->queryPosition(syncObserver_.get());
        syncLostObserver_ = std::make_unique<CSyncLostObserver>(this);
        position_->setSyncLostCB(syncLostObserver_.get());
    }
    // init() fetches the edges through getEdge(), which is fatal for an index without an edge
    // object.
    for (auto& entry : windows_) entry.second->init(this, entry.first);
    if (!complete) token->confirmFailed();
    // Created after the windows are initialised: before init() a window has no edges, and a
    // registration would take it for a whole turn and subscribe to nothing.
    window2Msg_ = std::make_unique<CWindow2Msg>(this);
    propagator_ = std::make_unique<CPropagatePosParam>(this);
}

CManager2Encoder* CWindowEncoderManager::getWindow(const std::string& name) {
    auto it = windows_.find(name);
    if (it != windows_.end()) return it->second;
    // Names come from scripts and host messages: an unknown one is no window.
    trace(TCSI::TL_ERROR, "Unknown Window: " + name);
    return nullptr;
}

int32_t CWindowEncoderManager::getDirection() {
    uint32_t turning = 0;
    // 0 stands for a shaft at rest as well as for a missing or unreadable input; the direction
    // input counts only while the shaft turns.
    if (turning_ == nullptr || !turning_->getValue(turning) || turning == 0) return 0;
    return isDirectionInputSet() ? 1 : -1;
}

bool CWindowEncoderManager::getPosition(uint32_t& position) {
    int32_t value = 0;
    // On failure the caller's position stays untouched.
    if (position_ == nullptr || !position_->getPosition(value)) return false;
    position = static_cast<uint32_t>(value);
    return true;
}

bool CWindowEncoderManager::isDirectionInputSet() {
    uint32_t value = 0;
    return direction_ != nullptr && direction_->getValue(value) && value != 0;
}

CEncoder2Window* CWindowEncoderManager::getEdge(uint32_t index) {
    TQX_CHECK(index < edges_.size());
    return edges_[index].get();
}

// Hands the position to the active windows as if an edge had been crossed, so that they settle
// their state and tell their clients. A window registered before this has its own synchronised_
// false, which keeps onEdge() from tracing that first state as a repeated one.
void CWindowEncoderManager::synchronise(int32_t position, bool forward) {
    for (auto& entry : windows_) {
        if (entry.second->isActive()) entry.second->onEdge(position, forward);
    }
    synchronised_.store(true, std::memory_order_release);
}

void CWindowEncoderManager::raiseSyncError() {
    // The message and the trace below go out even without an exception manager.
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(new EXMI::CTQX_MainDriveBlocked("Sync Error"));
    }
    send(kMainShaftPositionSynchronized, false, false);
    trace(TCSI::TL_ERROR, "Main Motor Blocked: Sync Error");
}

void CWindowEncoderManager::arm(uint32_t position, bool on) {
    // The event is enabled for the first user of a position and disabled after the last. Edges 10
    // and 11 both need position 10, so dropping one of them must not silence the other.
    uint8_t& count = armed_[position];
    if (on) {
        if (count++ == 0 && position_ != nullptr) position_->enablePositionEvent(static_cast<int32_t>(position));
    } else if (count > 0) {
        if (--count == 0 && position_ != nullptr) position_->disablePositionEvent(static_cast<int32_t>(position));
    }
}

void CWindowEncoderManager::registerInterruptOnEdge(int32_t edge) {
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_OUT, "Register Interrupt on Edge " + std::to_string(edge));
    }
    // A forward crossing arrives at the edge, a backward one at the position before it.
    arm(static_cast<uint32_t>(edge), true);
    // Adding encoderSize_ first keeps the unsigned value from wrapping below zero: edge 0 of 360
    // arms position 359.
    arm((static_cast<uint32_t>(edge) + encoderSize_ - 1) % encoderSize_, true);
}

void CWindowEncoderManager::unregisterInterruptOnEdge(int32_t edge) {
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, TCSI::TC_OUT, "Unregister Interrupt on Edge " + std::to_string(edge));
    }
    // Releases the same two positions that registering took, so that their counts can return to 0.
    arm(static_cast<uint32_t>(edge), false);
    arm((static_cast<uint32_t>(edge) + encoderSize_ - 1) % encoderSize_, false);
}

void CWindowEncoderManager::dispatch(uint32_t edge, bool forward) {
    // edges_ is empty until initialize() fills it, so an earlier event is dropped here.
    if (edge >= edges_.size()) return;
    CEncoder2Window* object = edges_[edge].get();
    // The neighbouring arrivals armed for a watched edge belong to unwatched edges.
    if (object->isInterruptEnabled()) object->onEdge(forward);
}

void CWindowEncoderManager::onInterruptData(int32_t position, bool forward) {
    // A size of 0 would make the modulo below divide by zero.
    if (position < 0 || encoderSize_ == 0) return;
    const uint32_t p = static_cast<uint32_t>(position) % encoderSize_;
    // Reverses the arming: a forward arrival at p crossed edge p, a backward one crossed edge p +
    // 1. Arriving backward at 359 of 360 means edge 0, which CWindow2Encoder::onEdge() turns back
    // into position 359.
    dispatch(forward ? p : (p + 1) % encoderSize_, forward);
}

void CWindowEncoderManager::onInterrupt() {
    // This event carries no data, so position and direction are read now and describe the shaft at
    // this moment, not at the crossing.
    int32_t position = 0;
    if (position_ == nullptr || !position_->getPosition(position)) return;
    const bool forward = isDirectionInputSet();
    if (position == 2147483647 && !forward) return;
    if (position < 0) return;
    const uint32_t p = static_cast<uint32_t>(position) % encoderSize_;
    dispatch(forward ? p : (p + 1) % encoderSize_, forward);
}

}  // namespace UMS
