#pragma once
// The touch controller's answer to a calibration message; the class keeps the
// last one delivered.
#include <cstdint>
#include <utility>

#include "msgi/tmessage.h"

namespace PDCI {

class CMsgPDCCalibrationResult : public MSGI::TMessage<CMsgPDCCalibrationResult, "CMsgPDCCalibrationResult", 12,
                                                       MSGI::RetainsLast<std::pair<int32_t, bool>>> {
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
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "MsgId", msgId_, SERI::kMayBeLeftOut);
        MSGI::addAttribute(context, "Result", result_, SERI::kMayBeLeftOut);
    }

    int32_t getMsgId() const { return msgId_; }
    bool getResult() const { return result_; }
    std::pair<int32_t, bool> getRetained() const { return {msgId_, result_}; }
    static int32_t getLastMsgId() { return getLast().value_or(std::pair<int32_t, bool>{0, false}).first; }
    static bool getLastResult() { return getLast().value_or(std::pair<int32_t, bool>{0, false}).second; }

private:
    int32_t msgId_ = 0;
    bool result_ = false;
};

}  // namespace PDCI
