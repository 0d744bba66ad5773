#pragma once
// The message controller's manager ("MGC", priority 13): typed messages from
// the host on port 6 and copies to the host on port 5.
#include "symi/isubsystemmgr.h"

namespace MGC {

class CMessageReceiver;
class CMessageSender;

class CMessageControllerMGR : public SYMI::ISubSystemMGR {
public:
    CMessageControllerMGR() = default;
    ~CMessageControllerMGR() override;
    CMessageControllerMGR(const CMessageControllerMGR&) = delete;
    CMessageControllerMGR& operator=(const CMessageControllerMGR&) = delete;

    const char* getName() const override { return "MGC"; }
    uint32_t getDefaultPriority() const override { return 13; }
    // Makes the receiver (port 5), then the sender (port 6), on the manager's thread.
    void doCreateSubSystem() override;
    // Opens both ports; true only when both opened.
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    // Closes both ports and deletes both components.
    void doTerminate() override;

    CMessageReceiver* getReceiver() const { return receiver_; }
    CMessageSender* getSender() const { return sender_; }

    // A second registration or a null manager is fatal; registers the manager
    // with the system manager.
    static void registerInstance(CMessageControllerMGR* manager);
    static CMessageControllerMGR* instance();
    static void clearInstance();

private:
    CMessageReceiver* receiver_ = nullptr;
    CMessageSender* sender_ = nullptr;
};

}  // namespace MGC
