/*
 * Stores the requested state and answers a disable, but not an enable, echoing the request's
 * serial number.
 */
#include "ums/cdisablestartmanager.h"

namespace UMS {

void CDisableStartManager::onMsgUMSDisableStart(const UMSI::CMsgUMSDisableStart& message) {
    disabled_ = message.getSet();
    if (disabled_) {
        CMsgUMSDisableStartResultSender::send(started_ ? 1 : 0, static_cast<int32_t>(message.getSerialNumber()));
    }
}

}  // namespace UMS
