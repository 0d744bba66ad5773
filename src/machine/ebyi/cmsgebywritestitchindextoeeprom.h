/*
 * Requests the write without naming the index: send takes no argument, accept calls the receiver's
 * typed callback, and the receiver must find the stitch index itself.
 */
#pragma once
// Keeps the stitch index in the EEPROM.
#include <cstdint>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYWriteStitchIndexToEeprom
    : public MSGI::TMessage<CMsgEBYWriteStitchIndexToEeprom, "CMsgEBYWriteStitchIndexToEeprom", 8> {
public:
    class CMsgEBYWriteStitchIndexToEepromSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgEBYWriteStitchIndexToEepromReceiver : public Receiver {
    public:
        virtual void onMsgEBYWriteStitchIndexToEeprom(const CMsgEBYWriteStitchIndexToEeprom& message) = 0;
    };

    CMsgEBYWriteStitchIndexToEeprom() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        // Valid only for a receiver of this message's own type, since static_cast does not check
        // it.
        static_cast<CMsgEBYWriteStitchIndexToEepromReceiver*>(receiver)->onMsgEBYWriteStitchIndexToEeprom(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace EBYI
