/*
 * Maps window names to receiver lists and routes window messages through them. addReceiver creates
 * a list on first use and may replay the stored state; deliver stores a message's state and passes
 * it to the list. The methods share one recursive mutex, because several of them call find, which
 * locks it again.
 */
#include "umsi/cwindowmanager.h"

#include <vector>

#include "msgi/imsgreceiver.h"
#include "fatal/assertionfailed.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "umsi/cwindow2receiverlist.h"
#include "umsi/umsitrace.h"

namespace UMSI {

namespace {}

// Constructor and destructor are defined here, where CWindow2ReceiverList is complete; the header
// only declares it, and the map's unique_ptr has to be able to delete it.
CWindowManager::CWindowManager() = default;
CWindowManager::~CWindowManager() = default;

CWindowManager& CWindowManager::getInstance() {
    // Kept to the very end of the process: receivers may leave during static tear-down.
    static auto* instance = new CWindowManager();
    return *instance;
}

CWindow2ReceiverList* CWindowManager::find(const std::string& windowName) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    auto it = windows_.find(windowName);
    // The pointer stays valid after the lock is released, since entries are not erased from the
    // map.
    return it == windows_.end() ? nullptr : it->second.get();
}

void CWindowManager::addReceiver(const std::string& windowName, MSGI::IMsgReceiver* receiver) {
    TQX_CHECK(receiver != nullptr);
    // The state is copied under the lock and sent after its release, so sending does not run with
    // the manager locked.
    bool sendState = false;
    bool inWindow = false;
    int32_t direction = 0;
    int32_t windowTimeUs = 0;
    {
        std::lock_guard<std::recursive_mutex> guard(mutex_);
        CWindow2ReceiverList* list = find(windowName);
        if (list == nullptr) {
            list = new CWindow2ReceiverList(windowName);
            windows_.emplace(windowName, std::unique_ptr<CWindow2ReceiverList>(list));
        }
        const std::size_t before = list->getReceivers().size();
        list->getReceivers().add(receiver);
        const bool first = before == 0 && list->getReceivers().size() == 1;
        // The first receiver would make the main drive watch the window; no main
        // drive is part of this build, so the registration is only recorded.
        if (!first && list->getReceivers().size() > before && list->isStateStored()) {
            sendState = true;
            inWindow = list->isInWindow();
            direction = list->getDirection();
            windowTimeUs = list->getWindowTimeUs();
        }
    }
    if (sendState) {
        CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender sender;
        sender.send(windowName, inWindow, direction, windowTimeUs, receiver);
    }
}

void CWindowManager::removeReceiver(const std::string& windowName, MSGI::IMsgReceiver* receiver) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    if (windowName.empty()) {
        // Only the receiver goes; emptied lists stay in the map, so handles to them and their last
        // state remain.
        for (auto& entry : windows_) entry.second->getReceivers().remove(receiver);
        return;
    }
    if (CWindow2ReceiverList* list = find(windowName)) list->getReceivers().remove(receiver);
}

std::size_t CWindowManager::getReceiverCount(const std::string& windowName) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    CWindow2ReceiverList* list = find(windowName);
    return list == nullptr ? 0 : list->getReceivers().size();
}

bool CWindowManager::deliver(CMsgUMSPositionWindowReached* message, MSGI::IMsgReceiver* target) {
    std::lock_guard<std::recursive_mutex> guard(mutex_);
    CWindow2ReceiverList* list = message->getReceiverList();
    // The handle saves the lookup; a message without one is resolved by name, and an unknown name
    // returns false.
    if (list == nullptr) list = find(message->getWindowName());
    if (list == nullptr) return false;
    // More messages in use than receivers exist means the receivers cannot keep up.
    if (CMsgUMSPositionWindowReached::getReceiverCount() < CMsgUMSPositionWindowReached::getPoolUsedCount()) {
        raiseUmsiThreshold(2);
        traceUmsi(2, "There are more Messages Pending than Receivers registered on " + list->getWindowName());
        TQX_FATAL();
    }
    // Stored before the receivers get the message, and also when it is addressed to a single
    // target.
    list->storeState(message->isInWindow(), message->getDirection(), message->getWindowTimeUs());
    return list->getReceivers().deliver(message, target);
}

}  // namespace UMSI
