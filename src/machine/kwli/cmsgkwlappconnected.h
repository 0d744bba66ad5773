#pragma once
// The add-on device's application ("App", "vn") connected or disconnected.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace KWLI {

class CMsgKWLAppConnected : public MSGI::TMessage<CMsgKWLAppConnected, "CMsgKWLAppConnected", 16> {
public:
    class CMsgKWLAppConnectedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& app, bool connected) { return sendNew(app, connected); }
    };
    class CMsgKWLAppConnectedReceiver : public Receiver {
    public:
        virtual void onMsgKWLAppConnected(const CMsgKWLAppConnected& message) = 0;
    };

    CMsgKWLAppConnected() = default;
    CMsgKWLAppConnected(std::string app, bool connected) : app_(std::move(app)), connected_(connected) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgKWLAppConnectedReceiver*>(receiver)->onMsgKWLAppConnected(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getApp() const { return app_; }
    bool getConnected() const { return connected_; }

private:
    std::string app_;
    bool connected_ = false;
};

}  // namespace KWLI
