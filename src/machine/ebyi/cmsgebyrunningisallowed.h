/*
 * Publishes a yes or no for running and retains the latest answer. A receiver follows it through
 * its callback, and code that needs the answer between deliveries asks getLastMessage, which can
 * be empty; having no message is thus a third case beside allowed and not allowed.
 */
#pragma once
// Whether the machine may run for embroidery. Keeps the last delivered message.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYRunningIsAllowed : public MSGI::TMessage<CMsgEBYRunningIsAllowed, "CMsgEBYRunningIsAllowed", 8,
                                                      MSGI::RetainsLast<MMU::CRcPtr<CMsgEBYRunningIsAllowed>>> {
public:
    class CMsgEBYRunningIsAllowedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool isAllowed) { return sendNew(isAllowed); }
    };
    class CMsgEBYRunningIsAllowedReceiver : public Receiver {
    public:
        virtual void onMsgEBYRunningIsAllowed(const CMsgEBYRunningIsAllowed& message) = 0;
    };

    CMsgEBYRunningIsAllowed() = default;
    explicit CMsgEBYRunningIsAllowed(bool isAllowed) : isAllowed_(isAllowed) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYRunningIsAllowedReceiver*>(receiver)->onMsgEBYRunningIsAllowed(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    MMU::CRcPtr<CMsgEBYRunningIsAllowed> getRetained() const {
        return MMU::CRcPtr<CMsgEBYRunningIsAllowed>(const_cast<CMsgEBYRunningIsAllowed*>(this));
    }
    // The last message the channel delivered (kept alive by the reference), or none.
    static MMU::CRcPtr<CMsgEBYRunningIsAllowed> getLastMessage() {
        // value_or replaces an absent message by an empty pointer; check for that before calling
        // getIsAllowed.
        return getLast().value_or(MMU::CRcPtr<CMsgEBYRunningIsAllowed>());
    }

    bool getIsAllowed() const { return isAllowed_; }

private:
    // Defaults to not allowed, so a message built without a value grants nothing.
    bool isAllowed_ = false;
};

}  // namespace EBYI
