/*
 * Carries an X and Y coordinate pair from the sender to the receivers through accept. It overrides
 * no refusal check, unlike the requests that move the hoop to a position.
 */
#pragma once
// A hoop position.
#include <cstdint>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYHoopPosition : public MSGI::TMessage<CMsgEBYHoopPosition, "CMsgEBYHoopPosition", 8> {
public:
    class CMsgEBYHoopPositionSender : public Sender {
    public:
        using Sender::send;
        // Both arguments are int32_t, so a swapped pair compiles; X goes first here, in the
        // constructor and in the attributes.
        uint32_t send(int32_t positionX, int32_t positionY) { return sendNew(positionX, positionY); }
    };
    class CMsgEBYHoopPositionReceiver : public Receiver {
    public:
        virtual void onMsgEBYHoopPosition(const CMsgEBYHoopPosition& message) = 0;
    };

    CMsgEBYHoopPosition() = default;
    CMsgEBYHoopPosition(int32_t positionX, int32_t positionY) : positionX_(positionX), positionY_(positionY) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYHoopPositionReceiver*>(receiver)->onMsgEBYHoopPosition(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getPositionX() const { return positionX_; }
    int32_t getPositionY() const { return positionY_; }

private:
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
};

}  // namespace EBYI
