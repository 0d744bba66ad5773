#pragma once
// Moves the hoop to a defined position; the answer is the next hoop status.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYMoveToDefinedPosition
    : public MSGI::TMessage<CMsgEBYMoveToDefinedPosition, "CMsgEBYMoveToDefinedPosition", 8> {
public:
    class CMsgEBYMoveToDefinedPositionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t positionId) { return sendNew(positionId); }
    };
    class CMsgEBYMoveToDefinedPositionReceiver : public Receiver {
    public:
        virtual void onMsgEBYMoveToDefinedPosition(const CMsgEBYMoveToDefinedPosition& message) = 0;
    };

    CMsgEBYMoveToDefinedPosition() = default;
    explicit CMsgEBYMoveToDefinedPosition(int32_t positionId) : positionId_(positionId) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYMoveToDefinedPositionReceiver*>(receiver)->onMsgEBYMoveToDefinedPosition(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // A negative position id: no defined position has one (-1 is the hoop listener's mark for
    // "none yet", so nothing would answer it).
    std::string getRefusal() const override;

    int32_t getPositionId() const { return positionId_; }

private:
    int32_t positionId_ = 0;
};

}  // namespace EBYI
