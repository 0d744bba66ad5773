#pragma once
// The given mode has been entered; the channel keeps the mode of the last delivered announcement.
#include <cstdint>
#include <utility>

#include "msgi/tmessage.h"

namespace MACI {

class CMsgMACSystemModeChanged : public MSGI::TMessage<CMsgMACSystemModeChanged, "CMsgMACSystemModeChanged", 8,
                                                       MSGI::RetainsLast<std::pair<int32_t, int32_t>>> {
public:
    class CMsgMACSystemModeChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t runMode, int32_t subMode) { return sendNew(runMode, subMode); }
    };
    class CMsgMACSystemModeChangedReceiver : public Receiver {
    public:
        virtual void onMsgMACSystemModeChanged(const CMsgMACSystemModeChanged& message) = 0;
    };

    CMsgMACSystemModeChanged() = default;
    CMsgMACSystemModeChanged(int32_t runMode, int32_t subMode) : runMode_(runMode), subMode_(subMode) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMACSystemModeChangedReceiver*>(receiver)->onMsgMACSystemModeChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // One line with the mode instead of the attribute dump.
    void traceSend(TCSI::CTraceSource& source) override;
    std::pair<int32_t, int32_t> getRetained() const { return {runMode_, subMode_}; }

    // The mode of the last delivered announcement; (9, 163) before the first.
    static void getCurrentSystemMode(int32_t& runMode, int32_t& subMode);

    int32_t getRunMode() const { return runMode_; }
    int32_t getSubMode() const { return subMode_; }

private:
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
};

}  // namespace MACI
