#pragma once
// One knob: turns the simulation view's encoder bus messages (type 11) of its
// own code into encoder messages, on the manager's thread.
#include <cstdint>

#include "miei/cmsgmieencodervaluechanged.h"
#include "miei/imanualincrementencodermgr.h"
#include "msbi/cmsgbusclient.h"

namespace MIES {

class CManualIncrementEncoder : public MIEI::IManualIncrementEncoder,
                                public MSBI::CMsgBusClient,
                                public MIEI::CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender {
public:
    enum EState { NotStarted, Listening, Uninitialized, Terminated };
    // Steps of one full turn, in every message the encoders send.
    static constexpr int32_t kTicksPerRotation = 96;

    CManualIncrementEncoder(OMThread* thread, uint16_t encoderCode);
    ~CManualIncrementEncoder() override;

    const char* getName() override { return "MIES::CManualIncrementEncoder"; }
    // Subscribes to the bus with priority 1, enables type 11 and starts.
    bool startBehavior() override;
    void onMsgSimEncoderValueChanged(const MSBI::CMsgSimEncoderValueChanged& message) override;

    uint16_t getEncoderCode() const { return encoderCode_; }
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(NotStarted)); }

private:
    const uint16_t encoderCode_;
};

}  // namespace MIES
