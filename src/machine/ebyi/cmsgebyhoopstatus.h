/*
 * Reports the hoop's state and answers the script commands that wait for it. A sender publishes
 * the six values, and accept hands the message to a receiver's callback; CHoopStatusCmd is such a
 * receiver and by default succeeds when the moving status is 1. The retained last message serves
 * code that asks between deliveries.
 */
#pragma once
// Hoop type, move state (1 completed, 2 cancelled by the user), module position
// within the hoop and the two axis sensors. Keeps the last delivered message.
#include <cstdint>

#include "mmu/crcptr.h"
#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYHoopStatus : public MSGI::TMessage<CMsgEBYHoopStatus, "CMsgEBYHoopStatus", 100,
                                                MSGI::RetainsLast<MMU::CRcPtr<CMsgEBYHoopStatus>>> {
public:
    class CMsgEBYHoopStatusSender : public Sender {
    public:
        using Sender::send;
        // Four integers are followed by two booleans, so a swap within either group compiles
        // unnoticed; the order matches the constructor.
        uint32_t send(int32_t hoopType, int32_t movingStatus, int32_t posInHoopX, int32_t posInHoopY, bool xSensorIsOk,
                      bool ySensorIsOk) {
            return sendNew(hoopType, movingStatus, posInHoopX, posInHoopY, xSensorIsOk, ySensorIsOk);
        }
    };
    class CMsgEBYHoopStatusReceiver : public Receiver {
    public:
        virtual void onMsgEBYHoopStatus(const CMsgEBYHoopStatus& message) = 0;
    };

    CMsgEBYHoopStatus() = default;
    CMsgEBYHoopStatus(int32_t hoopType, int32_t movingStatus, int32_t posInHoopX, int32_t posInHoopY, bool xSensorIsOk,
                      bool ySensorIsOk)
        : hoopType_(hoopType),
          movingStatus_(movingStatus),
          posInHoopX_(posInHoopX),
          posInHoopY_(posInHoopY),
          xSensorIsOk_(xSensorIsOk),
          ySensorIsOk_(ySensorIsOk) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYHoopStatusReceiver*>(receiver)->onMsgEBYHoopStatus(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // The returned pointer refers to this very message, so holders share one object and see the
    // same values.
    MMU::CRcPtr<CMsgEBYHoopStatus> getRetained() const {
        return MMU::CRcPtr<CMsgEBYHoopStatus>(const_cast<CMsgEBYHoopStatus*>(this));
    }
    // The last message the channel delivered (kept alive by the reference), or none.
    static MMU::CRcPtr<CMsgEBYHoopStatus> getLastMessage() {
        return getLast().value_or(MMU::CRcPtr<CMsgEBYHoopStatus>());
    }

    int32_t getHoopType() const { return hoopType_; }
    int32_t getMovingStatus() const { return movingStatus_; }
    int32_t getPosInHoopX() const { return posInHoopX_; }
    int32_t getPosInHoopY() const { return posInHoopY_; }
    bool getXSensorIsOk() const { return xSensorIsOk_; }
    bool getYSensorIsOk() const { return ySensorIsOk_; }

private:
    int32_t hoopType_ = 0;
    // Starts at 0, which is neither completed (1) nor cancelled (2), so a default-constructed
    // status doesn't pass the default success test of CHoopStatusCmd.
    int32_t movingStatus_ = 0;
    int32_t posInHoopX_ = 0;
    int32_t posInHoopY_ = 0;
    // Both sensor flags start false, so a default-constructed status claims no working sensor.
    bool xSensorIsOk_ = false;
    bool ySensorIsOk_ = false;
};

}  // namespace EBYI
