#include "vfm/ckeycodehandler.h"

#include "framework/ommainthread.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"
#include "vfm/ckeycodemap.h"
#include "vfm/ckeystatereflectorregistry.h"
#include "vfm/cvirtualfunctiondelegator.h"
#include "vfm/iaudiofeedback.h"
#include "vfm/ivirtualfunctioncb.h"
#include "vfm/vfmtrace.h"

namespace VFM {

namespace {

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
    auto terminated = chart_.finalState("Terminated").tag(Terminated);

    chart_.on<VFMevTerminate>(handling).to(terminated);
    // A request meeting audioSound is discarded.
    chart_.on<VFMevAudioFeedback>(audioIdle).action(&CKeyCodeHandler::playFeedback).to(audioSound);
    chart_.onTimeout(audioSound).to(audioIdle);
    setRootState(chart_.getRoot());
}

CKeyCodeHandler::~CKeyCodeHandler() {
    clearAudioFeedback();
    for (auto& [keyCode, registry] : registries_) delete registry;
    registries_.clear();
    for (CVirtualFunctionDelegator* delegator : delegators_) delete delegator;
    delegators_.clear();
    setRootState(nullptr);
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
        if (index < 0 || static_cast<size_t>(index) > delegators_.size()) return nullptr;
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
    TQX_CHECK(handler->send(new VFMevAudioFeedback(pressed)));
}

void CKeyCodeHandler::playFeedback(VFMevAudioFeedback& event) {
    if (audioFeedback_ != nullptr) audioFeedback_->playFeedback(event.pressed);
}

}  // namespace VFM
