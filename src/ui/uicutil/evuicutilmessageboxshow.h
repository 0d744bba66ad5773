#pragma once
// A typed box request queued to the message-box service while closes are pending; holds one
// reference of the message, released with the event.
#include <cstdint>

#include "framework/omtypedevent.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace UICUtil {

enum : int16_t { evUICUtilMessageBoxShow_id = 13030 };

class evUICUtilMessageBoxShow : public OMTypedEvent<evUICUtilMessageBoxShow, evUICUtilMessageBoxShow_id> {
public:
    explicit evUICUtilMessageBoxShow(UICI::CMsgUICMessageBoxShow* message) : message(message) { message->addRef(); }
    ~evUICUtilMessageBoxShow() override { message->release(); }
    evUICUtilMessageBoxShow(const evUICUtilMessageBoxShow&) = delete;
    evUICUtilMessageBoxShow& operator=(const evUICUtilMessageBoxShow&) = delete;

    UICI::CMsgUICMessageBoxShow* message;
};

}  // namespace UICUtil
