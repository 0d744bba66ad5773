/*
 * Requests a hoop move to a pair of coordinates. Besides the usual path from the sender through
 * accept to the callback, it overrides getRefusal so that an unreachable position can be turned
 * down with a text; the limits themselves are the module manager's concern, not the message's.
 */
#pragma once
// Moves the hoop to the absolute module position.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYMoveHoopToPosition : public MSGI::TMessage<CMsgEBYMoveHoopToPosition, "CMsgEBYMoveHoopToPosition", 8> {
public:
    class CMsgEBYMoveHoopToPositionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t positionX, int32_t positionY) { return sendNew(positionX, positionY); }
    };
    class CMsgEBYMoveHoopToPositionReceiver : public Receiver {
    public:
        virtual void onMsgEBYMoveHoopToPosition(const CMsgEBYMoveHoopToPosition& message) = 0;
    };

    CMsgEBYMoveHoopToPosition() = default;
    // Takes any pair of values; the range is judged in getRefusal, not at construction.
    CMsgEBYMoveHoopToPosition(int32_t positionX, int32_t positionY) : positionX_(positionX), positionY_(positionY) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYMoveHoopToPositionReceiver*>(receiver)->onMsgEBYMoveHoopToPosition(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // A position whose module position lies beyond the module's travel.
    std::string getRefusal() const override;

    int32_t getPositionX() const { return positionX_; }
    int32_t getPositionY() const { return positionY_; }

private:
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
};

}  // namespace EBYI
