/*
 * Carries a request to move the axis to a position in millimetres, with an optional last and next
 * position. The sender builds the message from its arguments, and accept() hands it to the
 * receiver's callback. Both optional positions use kNull as their marker for absent.
 */
#pragma once
// CMsgNPXMoveToPositionMm0
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace NPXI {

class CMsgNPXMoveToPositionMm : public MSGI::TMessage<CMsgNPXMoveToPositionMm, "CMsgNPXMoveToPositionMm", 32> {
public:
    class CMsgNPXMoveToPositionMmSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(float mm, int32_t behavior, float lastMm = kNull, float nextMm = kNull) {
            return sendNew(mm, behavior, lastMm, nextMm);
        }
    };
    class CMsgNPXMoveToPositionMmReceiver : public Receiver {
    public:
        virtual void onMsgNPXMoveToPositionMm(const CMsgNPXMoveToPositionMm& message) = 0;
    };

    CMsgNPXMoveToPositionMm() = default;
    CMsgNPXMoveToPositionMm(float mm, int32_t behavior, float lastMm = kNull, float nextMm = kNull)
        : mm_(mm), behavior_(behavior), lastMm_(lastMm), nextMm_(nextMm) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked, so receiver must be a CMsgNPXMoveToPositionMmReceiver.
        static_cast<CMsgNPXMoveToPositionMmReceiver*>(receiver)->onMsgNPXMoveToPositionMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // A position beyond the axis's travel, as its last state gives it.
    std::string getRefusal() const override;

    // The stream's null position: a position of exactly 100 mm cannot be carried.
    static constexpr float kNull = 100.0f;

    float getMm() const { return mm_; }
    int32_t getBehavior() const { return behavior_; }
    // False when null.
    bool getLastMm(float& mm) const { return known(lastMm_, mm); }
    bool getNextMm(float& mm) const { return known(nextMm_, mm); }

private:
    // Leaves mm untouched for a null value: 100 returns false, while 12.5 is stored in mm and
    // returns true.
    static bool known(float value, float& mm) {
        if (value == kNull) return false;
        mm = value;
        return true;
    }

    // Described as a plain attribute, so kNull has no special meaning here.
    float mm_ = 0.0f;
    int32_t behavior_ = 0;
    float lastMm_ = kNull;
    float nextMm_ = kNull;
};

}  // namespace NPXI
