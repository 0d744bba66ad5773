#pragma once
// The main shaft entered or left a named window. Receivers register for windows
// by name; each window message reaches only the receivers of its window.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace UMSI {

class CWindow2ReceiverList;

class CMsgUMSPositionWindowReached : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgUMSPositionWindowReached)
public:
    static constexpr uint32_t kPoolSize = 288;

    class CMsgUMSPositionWindowReachedSender : public MSGI::IMsgSender {
    public:
        CMsgUMSPositionWindowReachedSender();
        using MSGI::IMsgSender::send;
        // Addressed to one receiver when target is set; list is the window's
        // receiver list (none: looked up by the window name).
        uint32_t send(const std::string& windowName, bool inWindow, int32_t direction, int32_t windowTimeUs,
                      MSGI::IMsgReceiver* target = nullptr, CWindow2ReceiverList* list = nullptr,
                      bool* delivered = nullptr);
    };

    class CMsgUMSPositionWindowReachedReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgUMSPositionWindowReachedReceiver();
        // Leaves every window.
        ~CMsgUMSPositionWindowReachedReceiver() override;

        // Joins the window. A minimum window time is a request to the main drive,
        // which this build does not contain: it is not passed on.
        void registerWindow(const std::string& windowName, uint32_t minWindowTimeUs);
        // Leaves the window; the empty name leaves every window.
        void unregisterWindow(const std::string& windowName);

        virtual void onMsgUMSPositionWindowReached(const CMsgUMSPositionWindowReached& message) = 0;
    };

    CMsgUMSPositionWindowReached() = default;
    // With a receiver list the message refers to the list's window name (the
    // window's lists live to the end of the process) instead of copying it.
    CMsgUMSPositionWindowReached(const std::string& windowName, bool inWindow, int32_t direction, int32_t windowTimeUs,
                                 CWindow2ReceiverList* list);

    const char* getClassName() override { return "CMsgUMSPositionWindowReached"; }
    // Reading or writing copies the window name into the message.
    void describeAttributes(SERI::ISerContext& context) override;
    // Traces a delivery delayed by more than 10 ms, then calls the handler.
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    // Delivers to the receivers of the window only (CWindowManager::deliver).
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

    const std::string& getWindowName() const;
    bool isInWindow() const { return inWindow_; }
    int32_t getDirection() const { return direction_; }
    int32_t getWindowTimeUs() const { return windowTimeUs_; }
    CWindow2ReceiverList* getReceiverList() const { return list_; }

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();
    // Messages of the pool in use.
    static uint32_t getPoolUsedCount();

private:
    std::string windowName_;
    bool inWindow_ = false;
    int32_t direction_ = 0;
    int32_t windowTimeUs_ = 0;
    CWindow2ReceiverList* list_ = nullptr;
};

}  // namespace UMSI
