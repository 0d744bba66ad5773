#include "vfm/ckeycodehandler.h"

#include "framework/ommainthread.h"
#include "framework/omtimeout.h"
#include "mmu/cuntypedmempool.h"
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

MMU::CUntypedMemPool& terminateEvents() {
    static auto* pool = new MMU::CUntypedMemPool(8, sizeof(VFMevTerminate), "VFMevTerminate");
    return *pool;
}

MMU::CUntypedMemPool& audioEvents() {
    static auto* pool = new MMU::CUntypedMemPool(32, sizeof(VFMevAudioFeedback), "VFMevAudioFeedback");
    return *pool;
}

// The pools exist before the first event is asked for.
const bool kPoolsReady = (terminateEvents(), audioEvents(), true);

std::atomic<CKeyCodeHandler*> gAudioHandler{nullptr};
}  // namespace

VFMevTerminate::VFMevTerminate() : OMEvent(VFMevTerminate_id, nullptr) {}

void* VFMevTerminate::operator new(std::size_t) { return terminateEvents().allocate(); }
void VFMevTerminate::operator delete(void* block) { terminateEvents().free(block); }

VFMevAudioFeedback::VFMevAudioFeedback(bool pressed) : OMEvent(VFMevAudioFeedback_id, nullptr), pressed(pressed) {}

void* VFMevAudioFeedback::operator new(std::size_t) { return audioEvents().allocate(); }
void VFMevAudioFeedback::operator delete(void* block) { audioEvents().free(block); }
uint32_t VFMevAudioFeedback::getInUseCount() { return audioEvents().getUsedCount(); }

CKeyCodeHandler::CKeyCodeHandler(OMThread* thread) : OMReactive(thread) { (void)kPoolsReady; }

CKeyCodeHandler::~CKeyCodeHandler() {
    clearAudioFeedback();
    for (auto& [keyCode, registry] : registries_) delete registry;
    registries_.clear();
    for (CVirtualFunctionDelegator* delegator : delegators_) delete delegator;
    delegators_.clear();
    cancelTimeout(audioTimeout_);
}

bool CKeyCodeHandler::startBehavior() {
    TQX_CHECK(getThread() != nullptr && getThread() != OMMainThread::instance(false));
    return OMReactive::startBehavior();
}

bool CKeyCodeHandler::forgetTimeout(OMTimeout* timeout) {
    if (timeout == nullptr || timeout != audioTimeout_) return false;
    audioTimeout_ = nullptr;
    return true;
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
        traceVfm(TCSI::TL_INFO, "no KeyCode Map entry for this functionId");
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

void CKeyCodeHandler::rootStateEnterDefault() { state_.store(AudioIdle); }

int CKeyCodeHandler::rootStateDispatch() {
    IExfEvent* event = getCurrentEvent();
    if (event == nullptr) return NotConsumed;
    const EState state = state_.load();
    if (state == Terminated || state == NotStarted) return NotConsumed;
    if (event->isTypeOf(OMTimeoutEventId)) {
        if (state != AudioSound || event != audioTimeout_) return NotConsumed;
        audioTimeout_ = nullptr;
        state_.store(AudioIdle);
        return Consumed;
    }
    switch (event->getId()) {
        case VFMevTerminate_id:
            cancelTimeout(audioTimeout_);
            state_.store(Terminated);
            return Consumed;
        case VFMevAudioFeedback_id:
            // A request meeting audioSound is discarded.
            if (state != AudioIdle) return NotConsumed;
            if (audioFeedback_ != nullptr)
                audioFeedback_->playFeedback(static_cast<VFMevAudioFeedback*>(event)->pressed);
            state_.store(AudioSound);
            audioTimeout_ = scheduleTimeout(kAudioPauseMs, nullptr);
            return Consumed;
        default:
            return NotConsumed;
    }
}

}  // namespace VFM
