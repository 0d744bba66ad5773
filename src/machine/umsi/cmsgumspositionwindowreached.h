#pragma once
// The main shaft entered or left a named window. Receivers register for windows
// by name; each window message reaches only the receivers of its window, and
// the channel keeps every window's last delivered state.
#include <cstdint>
#include <mutex>
#include <set>
#include <string>

#include "msgi/tmessage.h"

namespace UMSI {

// What the channel keeps of a window's last delivered message.
struct CWindowState {
    bool inWindow = false;
    int32_t direction = 0;
    int32_t windowTimeUs = 0;
};

class CMsgUMSPositionWindowReached
    : public MSGI::TMessage<CMsgUMSPositionWindowReached, "CMsgUMSPositionWindowReached", 288,
                            MSGI::KeyedBy<std::string>, MSGI::DeliveredByKey, MSGI::RetainsLast<CWindowState>> {
public:
    // A window's receivers and last state; made when the window is first
    // registered and kept for the whole run, so a sender may hold it as the
    // window's handle.
    using CWindow2ReceiverList = Slot;

    class CMsgUMSPositionWindowReachedSender : public Sender {
    public:
        using Sender::send;
        // Addressed to one receiver when target is set; list is the window's
        // handle (none: looked up by the window name).
        uint32_t send(const std::string& windowName, bool inWindow, int32_t direction, int32_t windowTimeUs,
                      MSGI::IMsgReceiver* target = nullptr, CWindow2ReceiverList* list = nullptr,
                      bool* delivered = nullptr) {
            return send(new CMsgUMSPositionWindowReached(windowName, inWindow, direction, windowTimeUs, list), target,
                        delivered);
        }
    };
    class CMsgUMSPositionWindowReachedReceiver : public Receiver {
    public:
        // Leaves every window it joined.
        ~CMsgUMSPositionWindowReachedReceiver() override;
        // Joins the window. The first receiver of a window asks the main drive to
        // watch it (CMsgUMSPositionRegisterWindow); a further receiver gets the
        // window's last state at once. A minimum time other than 0 is then sent
        // to the main drive, with the brake flag set.
        void registerWindow(const std::string& windowName, uint32_t minWindowTimeUs);
        void setMinWindowTime(const std::string& windowName, uint32_t minWindowTimeUs);
        // Leaves the window; the empty name leaves every window. The last
        // receiver leaving tells the main drive to stop watching it.
        void unregisterWindow(const std::string& windowName);
        virtual void onMsgUMSPositionWindowReached(const CMsgUMSPositionWindowReached& message) = 0;

    private:
        void leave(const std::string& windowName);

        std::mutex joinedLock_;
        std::set<std::string> joined_;
    };

    CMsgUMSPositionWindowReached();
    ~CMsgUMSPositionWindowReached() override;
    // With a handle the message refers to the handle's window name instead of copying it.
    CMsgUMSPositionWindowReached(const std::string& windowName, bool inWindow, int32_t direction, int32_t windowTimeUs,
                                 CWindow2ReceiverList* list);

    // Traces a delivery delayed by more than 10 ms, then calls the handler.
    void accept(MSGI::IMsgReceiver* receiver) override;
    // Written with the window's name (its slot's when the message refers to one), read into the message's own.
    void describeAttributes(SERI::ISerContext& context) override;
    // Refuses a window nobody registered. More messages in use than receivers
    // are registered is traced as an error with the pending messages (once per
    // excess); the message is delivered all the same.
    MSGI::Admission admit();
    // The base's trace, then the pending messages when the source is at level Info.
    void traceSend(TCSI::CTraceSource& source) override;
    // One record "Pending Messages: ", then one per window message in use, at the
    // source's current threshold.
    static void dumpPending(TCSI::CTraceSource& source);
    const std::string& getKey() const { return getWindowName(); }
    CWindow2ReceiverList* getSlot() const { return list_; }
    CWindowState getRetained() const { return {inWindow_, direction_, windowTimeUs_}; }

    const std::string& getWindowName() const;
    bool isInWindow() const { return inWindow_; }
    int32_t getDirection() const { return direction_; }
    int32_t getWindowTimeUs() const { return windowTimeUs_; }
    CWindow2ReceiverList* getReceiverList() const { return list_; }

private:
    std::string windowName_;
    bool inWindow_ = false;
    int32_t direction_ = 0;
    int32_t windowTimeUs_ = 0;
    CWindow2ReceiverList* list_ = nullptr;
    // The messages in use, for the pending-message dump.
    CMsgUMSPositionWindowReached* prevInUse_ = nullptr;
    CMsgUMSPositionWindowReached* nextInUse_ = nullptr;
    void link();
    void unlink();
};

}  // namespace UMSI

// The message's channel, compiled once (cmsgumspositionwindowreached.cpp).
extern template class MSGI::TMsgChannel<std::string, UMSI::CWindowState, true>;
