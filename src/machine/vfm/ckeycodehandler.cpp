#include "vfm/ckeycodehandler.h"

#include <algorithm>

#include "framework/ommainthread.h"
#include "fatal/assertionfailed.h"
#include "kici/cmsgkickeystatechanged.h"
#include "msgi/msgithreads.h"
#include "tcsi/ctracesource.h"
#include "thm/cthreadmgr.h"
#include "vfm/ckeycodemap.h"
#include "vfm/ckeycodemapentry.h"
#include "vfm/cstatechangetrigger.h"
#include "vfm/cstateobserverentry.h"
#include "vfm/ckeystatereflectorregistry.h"
#include "vfm/cvirtualfunctiondelegator.h"
#include "vfm/iaudiofeedback.h"
#include "vfm/ivirtualfunctioncb.h"
#include "vfm/vfmtrace.h"
#include "vfmi/cmsgvfmvirtualfunction.h"

namespace VFM {

// The handler's two receivers, bound to the thread that built the handler.
class CKeyCodeHandler::CReceivers : public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver,
                                    public VFMI::CMsgVFMVirtualFunction::CMsgVFMVirtualFunctionReceiver {
public:
    explicit CReceivers(CKeyCodeHandler* handler) : handler_(handler) {}
    void onMsgKICKeyStateChanged(const KICI::CMsgKICKeyStateChanged& message) override {
        handler_->dispatchKeyState(static_cast<uint16_t>(message.getKeyCode()), message.isKeyPressed());
    }
    void onMsgVFMVirtualFunction(const VFMI::CMsgVFMVirtualFunction& message) override {
        handler_->replayVirtualFunction(message.getFunctionId());
    }

private:
    CKeyCodeHandler* handler_;
};

namespace {

// A working thread known to the thread manager (receivers can bind to it).
bool onWorkingThread() {
    THM::CThreadMgr* manager = THM::CThreadMgr::findInstance();
    if (manager == nullptr) return false;
    OMThread* thread = manager->getThreadById(MSGI::currentOsThreadId());
    return thread != nullptr && !MSGI::isMainThread(thread);
}

// The pools exist before the first event is asked for.
const bool kPoolsReady =
    (MMU::CEventPool<8>::pool<VFMevTerminate>(), MMU::CEventPool<32>::pool<VFMevAudioFeedback>(), true);

std::atomic<CKeyCodeHandler*> gAudioHandler{nullptr};
}  // namespace

uint32_t VFMevAudioFeedback::getInUseCount() { return MMU::CEventPool<32>::pool<VFMevAudioFeedback>().getUsedCount(); }

CKeyCodeHandler::CKeyCodeHandler(OMThread* thread) : OMReactive(thread) {
    (void)kPoolsReady;
    auto handling = chart_.orState("HandlingKeyCode");
    auto audioIdle = chart_.leaf("audioIdle", handling).tag(AudioIdle);
    auto audioSound = chart_.leaf("audioSound", handling).tag(AudioSound).timeout(kAudioPauseMs);
    auto terminated = chart_.finalState("ROOT.state_1").tag(Terminated);

    chart_.on<VFMevTerminate>(handling).to(terminated);
    // A request meeting audioSound is discarded.
    chart_.on<VFMevAudioFeedback>(audioIdle).action(&CKeyCodeHandler::playFeedback).to(audioSound);
    chart_.onTimeout(audioSound).to(audioIdle);
    setRootState(chart_.getRoot());
    if (onWorkingThread()) receivers_ = std::make_unique<CReceivers>(this);
}

CKeyCodeHandler::~CKeyCodeHandler() {
    clearAudioFeedback();
    for (CStateChangeTrigger* trigger : triggers_) {
        unregisterVirtualFunction(trigger);
        delete trigger;
    }
    triggers_.clear();
    for (auto& [observer, entry] : stateObservers_) delete entry;
    stateObservers_.clear();
    for (auto& [keyCode, registry] : registries_) delete registry;
    registries_.clear();
    for (CVirtualFunctionDelegator* delegator : delegators_) delete delegator;
    delegators_.clear();
    setRootState(nullptr);
    receivers_.reset();
}

bool CKeyCodeHandler::startBehavior() {
    TQX_CHECK(getThread() != nullptr && getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

void CKeyCodeHandler::registerVirtualFunction(int32_t functionId, IVirtualFunctionCB* callback) {
    TQX_CHECK(callback != nullptr);
    if (CVirtualFunctionDelegator* delegator = getDelegator(functionId, callback)) {
        (void)delegator->addCallback(callback);
    }
}

void CKeyCodeHandler::unregisterVirtualFunction(IVirtualFunctionCB* callback) {
    TQX_CHECK(callback != nullptr);
    const int32_t index = callback->getDelegatorIndex();
    if (index <= 0 || static_cast<size_t>(index) > delegators_.size()) return;
    TQX_CHECK(delegators_[static_cast<size_t>(index - 1)]->removeCallback(callback));
}

CVirtualFunctionDelegator* CKeyCodeHandler::getDelegator(int32_t functionId, IVirtualFunctionCB* callback) {
    TQX_CHECK(callback != nullptr);
    const int32_t index = callback->getDelegatorIndex();
    if (index != 0) {
        // A callback stays with the delegator of its first registration; an
        // index beyond this handler's list belongs to another handler.
        if (index < 0 || static_cast<size_t>(index) > delegators_.size()) {
            trace(TCSI::TL_ERROR, "callback registered at another handler refused");
            return nullptr;
        }
        return delegators_[static_cast<size_t>(index - 1)];
    }
    const CKeyCodeMapEntry* entry = CKeyCodeMap::getInstance()->findEntry(functionId);
    if (entry == nullptr) {
        trace(TCSI::TL_INFO, "no KeyCode Map entry for this functionId");
        return nullptr;
    }
    size_t position = 0;
    while (position < delegators_.size() && !delegators_[position]->isForEntry(entry)) ++position;
    if (position == delegators_.size()) {
        delegators_.push_back(new CVirtualFunctionDelegator(entry, &registries_, this));
    }
    callback->setDelegatorIndex(static_cast<int32_t>(position + 1));
    return delegators_[position];
}

void CKeyCodeHandler::dispatchKeyState(uint16_t keyCode, bool pressed) {
    auto found = registries_.find(keyCode);
    if (found == registries_.end()) return;
    if (pressed) {
        found->second->onKeyPressed(keyCode);
    } else {
        found->second->onKeyReleased(keyCode);
    }
}

bool CKeyCodeHandler::isFunctionActive(int32_t functionId) const {
    const CKeyCodeMapEntry* entry = CKeyCodeMap::getInstance()->findEntry(functionId);
    if (entry == nullptr) return false;
    bool allDown = true;
    for (uint16_t key : entry->getKeyCodes()) allDown = allDown && KICI::CMsgKICKeyStateChanged::getLastKeyState(key);
    return entry->isActivationOnPressed() ? allDown : !allDown;
}

void CKeyCodeHandler::replayVirtualFunction(int32_t functionId) {
    const CKeyCodeMapEntry* entry = CKeyCodeMap::getInstance()->findEntry(functionId);
    if (entry == nullptr) {
        trace(TCSI::TL_INFO,
              "no KeyCode Map entry for this functionId. For using CMsgVFMVirtualFunction you need to define a "
              "keycode for your VF_*");
        return;
    }
    if (entry->getKeyCodes().size() != 1) {
        trace(TCSI::TL_INFO, "Only one Keycode have to exist for the VF_*");
        return;
    }
    dispatchKeyState(entry->getKeyCodes().front(), entry->isActivationOnPressed());
}

void CKeyCodeHandler::subscribeKeyCode(uint16_t keyCode, bool immediate) {
    if (receivers_) receivers_->subscribeKeyCode(keyCode, true, immediate);
}

bool CKeyCodeHandler::registerStateObserver(int32_t enterFunctionId, int32_t exitFunctionId, IStateObserver* observer) {
    CStateObserverEntry*& entry = stateObservers_[observer];
    if (entry == nullptr) entry = new CStateObserverEntry(observer);
    if (entry->addEnterFunction(enterFunctionId)) {
        triggers_.push_back(new CStateEnterTrigger(enterFunctionId, entry));
        registerVirtualFunction(enterFunctionId, triggers_.back());
    }
    if (entry->addExitFunction(exitFunctionId)) {
        triggers_.push_back(new CStateExitTrigger(exitFunctionId, entry));
        registerVirtualFunction(exitFunctionId, triggers_.back());
    }
    return true;
}

bool CKeyCodeHandler::unregisterStateObserver(int32_t, int32_t, IStateObserver* observer) {
    auto found = stateObservers_.find(observer);
    if (found == stateObservers_.end()) return false;
    CStateObserverEntry* entry = found->second;
    std::vector<CStateChangeTrigger*> kept;
    for (CStateChangeTrigger* trigger : triggers_) {
        if (trigger->getObserverEntry() != entry) {
            kept.push_back(trigger);
            continue;
        }
        unregisterVirtualFunction(trigger);
        delete trigger;
    }
    triggers_.swap(kept);
    delete entry;
    stateObservers_.erase(found);
    return true;
}

void CKeyCodeHandler::setAudioFeedback(IAudioFeedback* feedback) {
    TQX_CHECK(feedback != nullptr);
    audioFeedback_ = feedback;
    gAudioHandler.store(this);
}

void CKeyCodeHandler::clearAudioFeedback() {
    audioFeedback_ = nullptr;
    CKeyCodeHandler* self = this;
    gAudioHandler.compare_exchange_strong(self, nullptr);
}

void CKeyCodeHandler::requestAudioFeedback(bool pressed) {
    CKeyCodeHandler* handler = gAudioHandler.load();
    if (handler == nullptr) return;
    // One feedback queued or being played: this one is dropped.
    if (VFMevAudioFeedback::getInUseCount() != 0) return;
    handler->post(new VFMevAudioFeedback(pressed));
}

void CKeyCodeHandler::playFeedback(VFMevAudioFeedback& event) {
    if (audioFeedback_ != nullptr) audioFeedback_->playFeedback(event.pressed);
}

}  // namespace VFM
