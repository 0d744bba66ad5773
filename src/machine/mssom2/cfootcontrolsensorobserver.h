#pragma once
// "MSS_FootControlSensorObserver": polls the pedal's analog input, sorts each
// value into a range (Inactive, Undefined, Kickback, Forward), turns a forward
// value into a speed value, publishes "SRC_FOOT_CONTROL_POSITION" and hands
// each new reading to the sensor; a press waits for the upper shaft security.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "mssom2/cmanualspeedsensor.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "seri/icomplextype.h"
#include "uhdi/iinputpollercb.h"
#include "ussi/cmsgussstate.h"

namespace IOPI {
class IAnalogInput;
}
namespace UHD {
class CAnalogInputPoller;
}

namespace MSSOM2 {

class CManualSpeedSensor::CFootControlSensorObserver
    : public OMReactive,
      public UHDI::IInputPollerCB,
      public SERI::IComplexType,
      public USSI::CMsgUSSState::CMsgUSSStateReceiver,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "MSS_FootControlSensorObserver";
    static constexpr int32_t kPositionParameter = PARI::SRC_FOOT_CONTROL_POSITION;

    // The configured value ranges, in raw units of the pedal's input.
    struct CRanges {
        uint32_t range0Inactive = 5;
        uint32_t range1Undefined = 40;
        uint32_t range2Backward = 55;
        uint32_t range3Undefined = 80;
        uint32_t range4ForwardMin = 105;
        uint32_t range5ForwardPercentage = 175;
    };
    struct CReading {
        int32_t range;
        uint32_t value;
        // Published position in percent (-1 kickback); none for Undefined.
        bool published;
        int32_t position;
    };

    CFootControlSensorObserver(CManualSpeedSensor* sensor, OMThread* thread);
    ~CFootControlSensorObserver() override;

    // Sorts a raw value; low and high: the input's range limits.
    static CReading classify(const CRanges& ranges, uint32_t raw, uint32_t low, uint32_t high);
    static uint32_t speedValue(const CRanges& ranges, uint32_t raw, uint32_t low, uint32_t high);

    // The point of that name as an analog input; false (Error trace) when there is none.
    bool setIOPoint(const std::string& name);
    void setPollingRate(uint32_t ms) { pollingRate_ = ms; }
    // Starts the input and creates the poller; starts the behaviour.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void deinitialize(SYMI::CConfirmationTokenPtr token);
    void startPolling();
    // Forgets the last range, so that the first reading after the next start is reported.
    void stopPolling();
    // The input's range limits (0 and 255 without an input).
    uint32_t getRangeMax() const;
    uint32_t getRangeMin() const;

    void onInputChanged(uint32_t value) override;
    void onMsgUSSState(const USSI::CMsgUSSState& message) override;
    bool startBehavior() override;

    const char* getClassName() override { return kClassName; }
    // A configuration whose forward maximum is not above the forward minimum
    // is taken back to the defaults (Error trace).
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    const CRanges& getRanges() const { return ranges_; }
    void setRanges(const CRanges& ranges) { ranges_ = ranges; }
    int32_t getLastRange() const { return lastRange_; }
    bool isWaitingForSecurity() const;

private:
    void forward();

    CRanges ranges_;
    uint16_t filterCount_ = 5;
    int32_t lastRange_ = -1;
    uint32_t lastValue_ = 0;
    uint32_t pollingRate_ = 0;
    std::unique_ptr<UHD::CAnalogInputPoller> poller_;
    CManualSpeedSensor* sensor_;
    IOPI::IAnalogInput* input_ = nullptr;
    OMStatechartOf<CFootControlSensorObserver> chart_{this, "CFootControlSensorObserver"};
};

}  // namespace MSSOM2
