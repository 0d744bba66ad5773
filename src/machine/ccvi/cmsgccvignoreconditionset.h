#pragma once
// Withdraws the requester's check-and-assert of the set.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVIgnoreConditionSet : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVIgnoreConditionSet)
public:
    class CMsgCCVIgnoreConditionSetSender : public MSGI::IMsgSender {
    public:
        CMsgCCVIgnoreConditionSetSender();
        using MSGI::IMsgSender::send;
        uint32_t send(const std::string& conditionName);
    };

    class CMsgCCVIgnoreConditionSetReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVIgnoreConditionSetReceiver();
        virtual void onMsgCCVIgnoreConditionSet(CMsgCCVIgnoreConditionSet* message) = 0;
    };

    CMsgCCVIgnoreConditionSet() = default;
    explicit CMsgCCVIgnoreConditionSet(const std::string& conditionName);

    const char* getClassName() override { return "CMsgCCVIgnoreConditionSet"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    const std::string& getConditionName() const { return conditionName_; }

private:
    std::string conditionName_;
};

}  // namespace CCVI
