/*
 * Registers for one named shaft window and passes the message of entering it on to the callback,
 * together with the id given at construction. Messages arrive only between activate() and
 * deactivate().
 */
#include "asl/cpositionnotification.h"

#include "asl/ipositionnotificationcb.h"

namespace ASL {

CPositionNotification::CPositionNotification(IPositionNotificationCB* callback, uint16_t id,
                                             const std::string& windowName)
    : callback_(callback), id_(id), windowName_(windowName) {
    setSynchronous(true);
}

void CPositionNotification::activate() { registerWindow(windowName_, 0); }

void CPositionNotification::deactivate() { unregisterWindow(windowName_); }

void CPositionNotification::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    // The message also comes with isInWindow() false, which is ignored here, as is a null
    // callback.
    if (message.isInWindow() && callback_ != nullptr) callback_->onPositionReached(id_);
}

}  // namespace ASL
