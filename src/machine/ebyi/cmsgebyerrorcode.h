/*
 * Publishes an error code and lets code that wasn't listening fetch the latest one. accept
 * dispatches to the receiver, while getRetained and getLastMessage deal in counted references to
 * the message itself rather than copies of the code.
 */
#pragma once
// The module's error code. Keeps the last delivered message.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYErrorCode : public MSGI::TMessage<CMsgEBYErrorCode, "CMsgEBYErrorCode", 32,
                                               MSGI::RetainsLast<MMU::CRcPtr<CMsgEBYErrorCode>>> {
public:
    class CMsgEBYErrorCodeSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t errorCode) { return sendNew(errorCode); }
    };
    class CMsgEBYErrorCodeReceiver : public Receiver {
    public:
        virtual void onMsgEBYErrorCode(const CMsgEBYErrorCode& message) = 0;
    };

    CMsgEBYErrorCode() = default;
    explicit CMsgEBYErrorCode(int32_t errorCode) : errorCode_(errorCode) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYErrorCodeReceiver*>(receiver)->onMsgEBYErrorCode(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // The const_cast is needed because the counted pointer takes a non-const pointer, while this
    // method is const.
    MMU::CRcPtr<CMsgEBYErrorCode> getRetained() const {
        return MMU::CRcPtr<CMsgEBYErrorCode>(const_cast<CMsgEBYErrorCode*>(this));
    }
    // The last message the channel delivered (kept alive by the reference), or none.
    static MMU::CRcPtr<CMsgEBYErrorCode> getLastMessage() {
        // Callers get an empty pointer rather than an empty optional, so one null test is enough.
        return getLast().value_or(MMU::CRcPtr<CMsgEBYErrorCode>());
    }

    int32_t getErrorCode() const { return errorCode_; }

private:
    int32_t errorCode_ = 0;
};

}  // namespace EBYI
