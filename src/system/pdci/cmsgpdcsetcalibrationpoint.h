#pragma once
// A touch calibration point to be shown; the class keeps the last one delivered.
#include <cstdint>
#include <utility>

#include "msgi/tmessage.h"

namespace PDCI {

class CMsgPDCSetCalibrationPoint : public MSGI::TMessage<CMsgPDCSetCalibrationPoint, "CMsgPDCSetCalibrationPoint", 12,
                                                         MSGI::RetainsLast<std::pair<int32_t, int32_t>>> {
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
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "PositionX", positionX_, SERI::kMayBeLeftOut);
        MSGI::addAttribute(context, "PositionY", positionY_, SERI::kMayBeLeftOut);
    }

    int32_t getPositionX() const { return positionX_; }
    int32_t getPositionY() const { return positionY_; }
    std::pair<int32_t, int32_t> getRetained() const { return {positionX_, positionY_}; }
    static int32_t getLastPositionX() { return getLast().value_or(std::pair<int32_t, int32_t>{0, 0}).first; }
    static int32_t getLastPositionY() { return getLast().value_or(std::pair<int32_t, int32_t>{0, 0}).second; }

private:
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
};

}  // namespace PDCI
