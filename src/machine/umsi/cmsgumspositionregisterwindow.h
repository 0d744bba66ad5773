#pragma once
// Sent by the window receivers' side when the first receiver of a window joins
// (Add true) and when the last one leaves (Add false); the receiver list is the
// window's handle, which the main drive passes back with every window message.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace UMSI {

class CMsgUMSPositionRegisterWindow
    : public MSGI::TMessage<CMsgUMSPositionRegisterWindow, "CMsgUMSPositionRegisterWindow", 120> {
public:
    using CWindow2ReceiverList = CMsgUMSPositionWindowReached::CWindow2ReceiverList;

    class CMsgUMSPositionRegisterWindowSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& windowName, bool add, CWindow2ReceiverList* list) {
            return sendNew(windowName, add, list);
        }
    };
    class CMsgUMSPositionRegisterWindowReceiver : public Receiver {
    public:
        virtual void onMsgUMSPositionRegisterWindow(const CMsgUMSPositionRegisterWindow& message) = 0;
    };

    CMsgUMSPositionRegisterWindow() = default;
    CMsgUMSPositionRegisterWindow(const std::string& windowName, bool add, CWindow2ReceiverList* list)
        : windowName_(windowName), add_(add), list_(list) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSPositionRegisterWindowReceiver*>(receiver)->onMsgUMSPositionRegisterWindow(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getWindowName() const { return windowName_; }
    bool getAdd() const { return add_; }
    // Null for a message created by name.
    CWindow2ReceiverList* getReceiverList() const { return list_; }

private:
    std::string windowName_;
    bool add_ = false;
    CWindow2ReceiverList* list_ = nullptr;
};

}  // namespace UMSI
