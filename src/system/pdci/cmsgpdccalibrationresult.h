#pragma once
// The touch controller's answer to a calibration message; the class keeps the
// last one delivered.
#include <atomic>
#include <cstdint>

#include "msgi/tmessage.h"

namespace PDCI {

class CMsgPDCCalibrationResult : public MSGI::TMessage<CMsgPDCCalibrationResult, "CMsgPDCCalibrationResult", 12> {
public:
    class CMsgPDCCalibrationResultSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t msgId, bool result) { return sendNew(msgId, result); }
    };
    class CMsgPDCCalibrationResultReceiver : public Receiver {
    public:
        virtual void onMsgPDCCalibrationResult(const CMsgPDCCalibrationResult& message) = 0;
    };

    CMsgPDCCalibrationResult() = default;
    CMsgPDCCalibrationResult(int32_t msgId, bool result) : msgId_(msgId), result_(result) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPDCCalibrationResultReceiver*>(receiver)->onMsgPDCCalibrationResult(*this);
    }
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override {
        lastMsgId_.store(msgId_);
        lastResult_.store(result_);
        return TMessage::deliver(list, target);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "MsgId", msgId_, SERI::kMayBeLeftOut);
        MSGI::addAttribute(context, "Result", result_, SERI::kMayBeLeftOut);
    }

    int32_t getMsgId() const { return msgId_; }
    bool getResult() const { return result_; }
    static int32_t getLastMsgId() { return lastMsgId_.load(); }
    static bool getLastResult() { return lastResult_.load(); }

private:
    static inline std::atomic<int32_t> lastMsgId_{0};
    static inline std::atomic<bool> lastResult_{false};
    int32_t msgId_ = 0;
    bool result_ = false;
};

}  // namespace PDCI
