#include "emmcmdng/cebyhoopstate.h"

#include <mutex>

#include "ccvi/conditionitem.h"

namespace EMMCmdNG {

namespace {
std::mutex gHoopStateLock;
std::atomic<CEbyHoopState*> gHoopState{nullptr};
constexpr int32_t kAttachEmbroideryHoop = CCVI::eAttachEmbroideryHoop;
}  // namespace

CEbyHoopState::CEbyHoopState() = default;

CEbyHoopState* CEbyHoopState::getInstance() {
    if (CEbyHoopState* state = gHoopState.load(std::memory_order_acquire)) return state;
    std::lock_guard<std::mutex> guard(gHoopStateLock);
    CEbyHoopState* state = gHoopState.load(std::memory_order_relaxed);
    if (state == nullptr) {
        state = new CEbyHoopState();
        gHoopState.store(state, std::memory_order_release);
    }
    return state;
}

void CEbyHoopState::deleteInstance() {
    std::lock_guard<std::mutex> guard(gHoopStateLock);
    delete gHoopState.exchange(nullptr);
}

void CEbyHoopState::onMsgCCVConditionItemStateChanged(const CCVI::CMsgCCVConditionItemStateChanged& message) {
    if (message.getConditionItem() != kAttachEmbroideryHoop || changed_.load()) return;
    changed_.store(true);
    startSingleShot(static_cast<uint32_t>(holdTimeMs_));
}

void CEbyHoopState::onMsgTimer(const MSGI::CMsgTimer&) {
    stop();
    changed_.store(false);
}

}  // namespace EMMCmdNG
