#pragma once
// A touch calibration point to be shown; the class keeps the last one delivered.
#include <atomic>
#include <cstdint>

#include "msgi/tmessage.h"

namespace PDCI {

class CMsgPDCSetCalibrationPoint : public MSGI::TMessage<CMsgPDCSetCalibrationPoint, "CMsgPDCSetCalibrationPoint", 12> {
public:
    class CMsgPDCSetCalibrationPointSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t x, int32_t y) { return sendNew(x, y); }
    };
    class CMsgPDCSetCalibrationPointReceiver : public Receiver {
    public:
        virtual void onMsgPDCSetCalibrationPoint(const CMsgPDCSetCalibrationPoint& message) = 0;
    };

    CMsgPDCSetCalibrationPoint() = default;
    CMsgPDCSetCalibrationPoint(int32_t x, int32_t y) : positionX_(x), positionY_(y) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPDCSetCalibrationPointReceiver*>(receiver)->onMsgPDCSetCalibrationPoint(*this);
    }
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override {
        lastX_.store(positionX_);
        lastY_.store(positionY_);
        return TMessage::deliver(list, target);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "PositionX", positionX_, SERI::kMayBeLeftOut);
        MSGI::addAttribute(context, "PositionY", positionY_, SERI::kMayBeLeftOut);
    }

    int32_t getPositionX() const { return positionX_; }
    int32_t getPositionY() const { return positionY_; }
    static int32_t getLastPositionX() { return lastX_.load(); }
    static int32_t getLastPositionY() { return lastY_.load(); }

private:
    static inline std::atomic<int32_t> lastX_{0};
    static inline std::atomic<int32_t> lastY_{0};
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
};

}  // namespace PDCI
