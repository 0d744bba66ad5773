/*
 * Combines a hoop move and a stitch selection in one message, so a receiver gets both together and
 * needn't match two separate requests. The refusal test looks at the position alone. Sending,
 * dispatch through accept and description follow the pattern of the plain hoop move, with the
 * stitch index as the third value.
 */
#pragma once
// Moves the hoop to the position and makes the stitch the current one.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYMoveHoopToPositionAndSetStitchIndex
    : public MSGI::TMessage<CMsgEBYMoveHoopToPositionAndSetStitchIndex, "CMsgEBYMoveHoopToPositionAndSetStitchIndex",
                            8> {
public:
    class CMsgEBYMoveHoopToPositionAndSetStitchIndexSender : public Sender {
    public:
        using Sender::send;
        // The signed coordinates come before the unsigned index. A negative index would convert to
        // a large value: -1 becomes 4294967295.
        uint32_t send(int32_t positionX, int32_t positionY, uint32_t stitchIndex) {
            return sendNew(positionX, positionY, stitchIndex);
        }
    };
    class CMsgEBYMoveHoopToPositionAndSetStitchIndexReceiver : public Receiver {
    public:
        virtual void onMsgEBYMoveHoopToPositionAndSetStitchIndex(
            const CMsgEBYMoveHoopToPositionAndSetStitchIndex& message) = 0;
    };

    CMsgEBYMoveHoopToPositionAndSetStitchIndex() = default;
    CMsgEBYMoveHoopToPositionAndSetStitchIndex(int32_t positionX, int32_t positionY, uint32_t stitchIndex)
        : positionX_(positionX), positionY_(positionY), stitchIndex_(stitchIndex) {}

    // Relies on the caller passing a receiver of this message type; nothing verifies it at run
    // time.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYMoveHoopToPositionAndSetStitchIndexReceiver*>(receiver)
            ->onMsgEBYMoveHoopToPositionAndSetStitchIndex(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // A position whose module position lies beyond the module's travel.
    std::string getRefusal() const override;

    int32_t getPositionX() const { return positionX_; }
    int32_t getPositionY() const { return positionY_; }
    uint32_t getStitchIndex() const { return stitchIndex_; }

private:
    int32_t positionX_ = 0;
    int32_t positionY_ = 0;
    uint32_t stitchIndex_ = 0;
};

}  // namespace EBYI
