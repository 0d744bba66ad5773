#pragma once
// Asks the needle bar to be declutched ("Command" 1) or clutched (any other value) from the next
// passage through the set window. The class keeps the last delivered command.
#include <cstdint>
#include <optional>

#include "msgi/tmessage.h"

namespace NBCI {

class CMsgNBCSetNeedleBarClutch
    : public MSGI::TMessage<CMsgNBCSetNeedleBarClutch, "CMsgNBCSetNeedleBarClutch", 8, MSGI::RetainsLast<int32_t>> {
public:
    class CMsgNBCSetNeedleBarClutchSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t command) { return sendNew(command); }
    };
    class CMsgNBCSetNeedleBarClutchReceiver : public Receiver {
    public:
        virtual void onMsgNBCSetNeedleBarClutch(const CMsgNBCSetNeedleBarClutch& message) = 0;
    };

    CMsgNBCSetNeedleBarClutch() = default;
    explicit CMsgNBCSetNeedleBarClutch(int32_t command) : command_(command) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgNBCSetNeedleBarClutchReceiver*>(receiver)->onMsgNBCSetNeedleBarClutch(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getRetained() const { return command_; }

    int32_t getCommand() const { return command_; }
    // The last delivered command; nullopt before the first.
    static std::optional<int32_t> getLastCommand() { return getLast(); }

private:
    int32_t command_ = 0;
};

}  // namespace NBCI
