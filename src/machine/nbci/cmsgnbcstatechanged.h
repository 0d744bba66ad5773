#pragma once
// The clutch state as read from the magnet: clutched while it reads off. The class keeps the
// last delivered state.
#include <cstdint>
#include <optional>

#include "msgi/tmessage.h"

namespace NBCI {

class CMsgNBCStateChanged
    : public MSGI::TMessage<CMsgNBCStateChanged, "CMsgNBCStateChanged", 8, MSGI::RetainsLast<bool>> {
public:
    class CMsgNBCStateChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool clutched) { return sendNew(clutched); }
    };
    class CMsgNBCStateChangedReceiver : public Receiver {
    public:
        virtual void onMsgNBCStateChanged(const CMsgNBCStateChanged& message) = 0;
    };

    CMsgNBCStateChanged() = default;
    explicit CMsgNBCStateChanged(bool clutched) : clutched_(clutched) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgNBCStateChangedReceiver*>(receiver)->onMsgNBCStateChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    bool getRetained() const { return clutched_; }

    bool isClutched() const { return clutched_; }
    // The last announced state; nullopt before the first.
    static std::optional<bool> getLastClutched() { return getLast(); }

private:
    bool clutched_ = false;
};

}  // namespace NBCI
