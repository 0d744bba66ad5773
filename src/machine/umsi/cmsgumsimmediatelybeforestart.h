#pragma once
// Opens a before-start confirmation cycle. Every enabled participant is asked;
// the manager announces Ok when all confirmed and Failed at the first denial.
#include <cstdint>
#include <vector>

#include "msgi/tmessage.h"
#include "umsi/cmsgumsimmediatelybeforestartfailed.h"
#include "umsi/cmsgumsimmediatelybeforestartok.h"

namespace UMSI {

class CMsgUMSImmediatelyBeforeStart
    : public MSGI::TMessage<CMsgUMSImmediatelyBeforeStart, "CMsgUMSImmediatelyBeforeStart", 8> {
public:
    class CMsgUMSImmediatelyBeforeStartSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    // A participant: disabled (attached to nothing) until enable.
    class CMsgUMSImmediatelyBeforeStartReceiver : public Receiver {
    public:
        CMsgUMSImmediatelyBeforeStartReceiver();
        ~CMsgUMSImmediatelyBeforeStartReceiver() override;
        virtual void onMsgUMSImmediatelyBeforeStart(const CMsgUMSImmediatelyBeforeStart& message) = 0;

        void enable();
        void disable();
        void confirm();
        void deny();
        bool isEnabled() const { return enabled_; }

    private:
        bool enabled_ = false;
    };

    // The participants' records, under one lock that the request's delivery also takes.
    class CImmediatelyBeforeStartManager
        : public CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkSender,
          public CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedSender {
    public:
        struct CImmediatelyBeforeStartReceiver {
            const CMsgUMSImmediatelyBeforeStartReceiver* participant;
            bool pending;
        };

        static CImmediatelyBeforeStartManager& getInstance();
        static void addParticipant(CMsgUMSImmediatelyBeforeStartReceiver* participant);
        static void removeParticipant(CMsgUMSImmediatelyBeforeStartReceiver* participant);
        static void confirm(CMsgUMSImmediatelyBeforeStartReceiver* participant);
        static void deny(CMsgUMSImmediatelyBeforeStartReceiver* participant);
        // Inside the request's delivery (lock held).
        void startCycle();
        // Tests: the number of records and of pending ones.
        static std::size_t getParticipantCount();
        static std::size_t getPendingCount();

    private:
        std::vector<CImmediatelyBeforeStartReceiver> records_;
    };

    CMsgUMSImmediatelyBeforeStart() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSImmediatelyBeforeStartReceiver*>(receiver)->onMsgUMSImmediatelyBeforeStart(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Opens the cycle before any participant gets the request.
    MSGI::Admission admit() {
        CImmediatelyBeforeStartManager::getInstance().startCycle();
        return MSGI::Admission::Deliver;
    }
};

}  // namespace UMSI
